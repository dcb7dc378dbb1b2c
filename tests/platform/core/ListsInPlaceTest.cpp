// The engine keeps its frame lists in depth-first order. A subtree that is added or goes changes
// them in place (a pawn's firework comes and goes many times a match) instead of having them made
// again: whatever the change, the every-frame step must visit the nodes as a fresh listing would.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

class OrderProbe : public Behaviour {
public:
    static void describe(Describer<OrderProbe>&) {}
    void update() override { note(node()->name()); }
};
DT_REGISTER_CLASS(OrderProbe);

class ListsInPlaceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        load(1);  // one root of its own, whose probe writes "Plain.update@N" each frame
        for (const char* name : {"R1", "R2"}) probed(name, nullptr);
        probed("a", find("R1"));
        probed("b", find("R1"));
        probed("b1", find("b"));
        probed("c", find("R2"));
        steps(1);
        takeJournal();
    }
    Node* probed(const std::string& name, Node* parent) {
        Node* n = engine_->createNode(name, parent);
        n->add<OrderProbe>();
        return n;
    }
    Node* find(const std::string& name) const { return engine_->findAny(name); }
    Node* copyOf(const std::string& name, Node* parent, const std::string& as) {
        Node* copy = engine_->instantiate(*find(name), parent);
        copy->setName(as);  // a new name is a change of the tree: the lists are made again...
        return copy;
    }
    Node* plainCopyOf(const std::string& name, Node* parent) {  // ...and a plain copy is not
        return engine_->instantiate(*find(name), parent);
    }
    /// The probes' names in depth-first order of the tree as it stands.
    std::vector<std::string> treeOrder() const {
        std::vector<std::string> out;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (!n->activeInHierarchy()) return;
            if (n->get<OrderProbe>()) out.push_back(n->name());
            for (std::size_t i = 0; i < n->childCount(); ++i) walk(n->child(i));
        };
        for (Node* r : engine_->roots()) walk(r);
        return out;
    }
    void expectFrameVisitsTheTreeInOrder(const std::string& after) {
        takeJournal();
        steps(1);
        std::vector<std::string> visited = takeJournal();
        std::erase_if(visited, [](const std::string& line) { return line.starts_with("Plain."); });
        EXPECT_EQ(visited, treeOrder()) << "after " << after;
    }
};

TEST_F(ListsInPlaceTest, AddedAndGoneSubtreesKeepTheFrameInTreeOrder) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a copy of b (with its child) after b's subtree", [&] { plainCopyOf("b", find("R1")); }},
        {"a copy of a as the first child of c", [&] { plainCopyOf("a", find("c")); }},
        {"the first copy going", [&] { engine_->destroy(find("R1")->child(2)); }},
        {"a copy of a as the first child of c, again", [&] { plainCopyOf("a", find("c")); }},
        {"a root copy of R2 at the end of the screen", [&] { plainCopyOf("R2", nullptr); }},
        {"R1 going", [&] { engine_->destroy(find("R1")); }},
        {"two copies in one frame", [&] {
             plainCopyOf("c", find("R2"));
             plainCopyOf("c", nullptr);
         }},
        {"a renamed copy", [&] { copyOf("c", find("R2"), "renamed"); }},
    };
    for (const Change& change : changes) {
        change.apply();
        expectFrameVisitsTheTreeInOrder(change.what);
    }
}

TEST_F(ListsInPlaceTest, ARootAddedAfterAKeptOneGoesBeforeItAndNamesFindTheFirstInTreeOrder) {
    Node* kept = probed("K", nullptr);
    engine_->keep(kept);
    steps(1);
    plainCopyOf("b", nullptr);  // a root of the screen: before the kept roots
    expectFrameVisitsTheTreeInOrder("a root added while a kept one stands last");
    EXPECT_EQ(engine_->findAny("b"), find("R1")->child(1));
    engine_->destroy(find("R1"));
    steps(1);
    EXPECT_EQ(engine_->findAny("b")->parent(), nullptr) << "the copy is the only b left";
    EXPECT_EQ(engine_->findAny("b1")->parent(), engine_->findAny("b"));
}

}  // namespace
}  // namespace platform::test
