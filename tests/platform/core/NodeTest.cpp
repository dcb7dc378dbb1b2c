// Weak references, deferred and timed destruction, and copies of subtrees.

#include "platform/core/Node.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/components/Collider2D.h"
#include "platform/components/UiButton.h"
#include "platform/core/CoreProbe.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

/// Holds references of every kind into and out of its own subtree.
class CoreLinker : public Behaviour {
public:
    // In scene 5, self is the linker's own node, part is its child and outside is a node under
    // World, so a copy has to redirect the first two and leave the third alone.
    NodeRef self, part, outside;
    ComponentRef<Collider2D> partCollider;
    std::vector<NodeRef> parts;
    int number = 0;

    static void describe(Describer<CoreLinker>& d) {
        d.field("self", &CoreLinker::self);
        d.field("part", &CoreLinker::part);
        d.field("outside", &CoreLinker::outside);
        d.field("partCollider", &CoreLinker::partCollider);
        d.field("parts", &CoreLinker::parts);
        d.field("number", &CoreLinker::number);
    }
};
DT_REGISTER_CLASS(CoreLinker);

using NodeTest = EngineTest;

TEST_F(NodeTest, ReferencesReadEmptyOnceTheDestroyedNodeGoesAtTheEndOfTheFrame) {
    load(5);
    Node* prefab = node("Prefab");
    const CoreLinker& linker = *prefab->get<CoreLinker>();
    // These are copies held by the test, because the linker and its own fields go away with the
    // prefab at the end of the frame.
    const NodeRef part = linker.part;
    const ComponentRef<Collider2D> collider = linker.partCollider;
    // Stops the test if either reference starts out empty; otherwise the checks for emptiness
    // after the step would prove nothing.
    ASSERT_TRUE(part && collider);

    engine_->destroy(prefab);
    EXPECT_TRUE(part && collider) << "destruction waits for the end of the frame";
    EXPECT_TRUE(part->destroyPending()) << "a child goes with its parent";
    // Being referenced by the doomed linker does not matter; destruction follows the tree, not the
    // references.
    EXPECT_FALSE(node("World/Outside")->destroyPending());
    steps(1);
    EXPECT_FALSE(part);
    EXPECT_EQ(part.get(), nullptr);
    EXPECT_EQ(collider.get(), nullptr);
    EXPECT_EQ(engine_->findAny("Prefab"), nullptr);
    EXPECT_THAT(takeJournal(), IsSupersetOf({"Part.disable", "Part.destroy"}));
}

TEST_F(NodeTest, DestroyAfterADelayWaitsThatManySecondsOfScaledTime) {
    load(5);
    const NodeRef part = node("Prefab/Part")->ref();
    engine_->destroy(part.get(), 0.5f);
    engine_->setTimeScale(0.5f);
    // Each step adds 0.125 * 0.5 = 0.0625 scaled seconds, so seven steps reach 0.4375 and the
    // eighth reaches exactly 0.5. These fractions are exact in binary, so rounding cannot move the
    // boundary. The time scale is set after the destroy call and still applies to the wait.
    steps(7, 0.125f);
    EXPECT_TRUE(part);
    steps(1, 0.125f);
    EXPECT_FALSE(part);
}

TEST_F(NodeTest, InstantiateCopiesTheSubtreeAndPointsInnerReferencesAtTheCopy) {
    load(5);
    Node* original = node("Prefab");
    Node* world = node("World");
    Node* outside = node("World/Outside");
    // Gets the original's first frame out of the way, so the start line expected at the end can
    // only come from the copy.
    steps(1);
    takeJournal();

    Node* copy = engine_->instantiate(*original, world);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->parent(), world);
    EXPECT_EQ(copy->path(), "World/Prefab");
    EXPECT_EQ(copy->localPosition(), original->localPosition());
    EXPECT_EQ(copy->localRotation(), 30);
    Node* copyPart = copy->child(0);
    ASSERT_NE(copyPart, nullptr);
    EXPECT_EQ(copyPart->localPosition(), (Vec3{0, 1, 0}));

    const CoreLinker& l = *copy->get<CoreLinker>();
    EXPECT_EQ(l.number, 42);
    // References into the copied subtree must follow the copy, whether they name a node, a
    // component, a list entry or a button's target. A reference leading out of the subtree keeps
    // its old node, and one list may hold both kinds, as parts does.
    EXPECT_EQ(l.self.get(), copy);
    EXPECT_EQ(l.part.get(), copyPart);
    EXPECT_EQ(l.partCollider.get(), copyPart->get<Collider2D>());
    EXPECT_EQ(l.outside.get(), outside);
    EXPECT_THAT(l.parts, ElementsAre(copyPart->ref(), outside->ref()));
    EXPECT_EQ(copy->get<UiButton>()->onClick.at(0).target.get(), copyPart);

    // Redirecting the copy's references must not have changed those of the original.
    const CoreLinker& o = *original->get<CoreLinker>();
    EXPECT_EQ(o.self.get(), original);
    EXPECT_EQ(o.part.get(), original->child(0));
    EXPECT_THAT(takeJournal(), ElementsAre("Part.awake", "Part.enable"));  // the copy's probe
    steps(1);
    // The engine walks depth-first: World comes first with Outside and then the copy's Part,
    // followed by the original's Part. Both are named Part, so their lines read the same. The
    // frame is number 2 because one step ran before the copy was made.
    EXPECT_THAT(takeJournal(),
                ElementsAre("Part.start", "Outside.update@2", "Part.update@2", "Part.update@2"));
}

}  // namespace
}  // namespace platform::test
