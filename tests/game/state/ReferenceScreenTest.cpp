// The match record's reference-screen helpers: layout sizes written for a 720 × 1280 screen,
// scaled to the device's and back.

#include <vector>

#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "platform/components/Collider2D.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

class ReferenceScreenTest : public support::EngineHarness {};

TEST_F(ReferenceScreenTest, SizesScaleBetweenTheReferenceScreenAndTheDevice) {
    struct Case {
        int width, height;
        float reference, acrossOnDevice, downOnDevice;
    };
    const Case cases[] = {
        {720, 1280, 25, 25, 25},           // the reference screen itself
        {1080, 2400, 25, 37.5f, 46.875f},  // a tall phone: wider by 1.5, taller by 1.875
        {1080, 1920, 100, 150, 150},
        {360, 640, 5, 2.5f, 2.5f},
    };
    start();
    for (const Case& c : cases) {
        // The helpers take no screen argument, so the engine's size has to be changed before they
        // are called.
        engine_->setScreenSize(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(AppController::getMWidth(c.reference), c.acrossOnDevice);
        EXPECT_FLOAT_EQ(AppController::getMHeight(c.reference), c.downOnDevice);
        EXPECT_FLOAT_EQ(AppController::getRWidth(c.acrossOnDevice), c.reference);
        EXPECT_FLOAT_EQ(AppController::getRHeight(c.downOnDevice), c.reference);
    }
}

TEST_F(ReferenceScreenTest, ButtonsAndTapTargetsGoOffAndOnTogetherSkippingEmptyEntries) {
    start();
    platform::Node* a = engine_->createNode("A");
    platform::Node* b = engine_->createNode("B");
    a->add<platform::Collider2D>();
    b->add<platform::Collider2D>();
    platform::Node* bare = engine_->createNode("NoCollider");
    // The empty reference must be passed over by both helpers. The node without a collider gives
    // CollidersOff nothing to switch, yet ButtonsOff still has to switch it, because that works on
    // the node itself.
    const std::vector<platform::NodeRef> list{a->ref(), platform::NodeRef(), b->ref(), bare->ref()};

    // The second argument is the state wanted: false switches off and true switches on, whatever
    // the helper's name suggests.
    AppController::CollidersOff(list, false);
    EXPECT_FALSE(a->get<platform::Collider2D>()->enabled());
    EXPECT_FALSE(b->get<platform::Collider2D>()->enabled());
    AppController::CollidersOff(list, true);
    EXPECT_TRUE(b->get<platform::Collider2D>()->enabled());

    AppController::ButtonsOff(list, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(bare->activeSelf());
    AppController::ButtonsOff(list, true);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf() && bare->activeSelf());
}

}  // namespace
}  // namespace game
