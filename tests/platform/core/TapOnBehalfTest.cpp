// A tap the game makes for the player (Enter on a focused button) reaches the frame as a finger of
// its own, beside whatever real fingers do in the same frames.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestEngine.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Seen {
    int finger;
    TouchPhase phase;
    float x, y;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> seen(const InputFrame& frame) {
    std::vector<Seen> out;
    for (const Touch& t : frame.touches) out.push_back({t.fingerId, t.phase, t.position.x, t.position.y});
    return out;
}

class TapOnBehalfTest : public EngineTest {};

TEST_F(TapOnBehalfTest, BeginsInTheNextFrameEndsInTheOneAfterAndKeepsRealFingersApart) {
    start();
    engine_->tapOnBehalf({10, 20});
    touchDown({300, 400});
    steps(1);
    EXPECT_THAT(seen(engine_->input()), ElementsAre(Seen{0, TouchPhase::Began, 300, 400},
                                                    Seen{Engine::kFingerOnBehalf, TouchPhase::Began, 10, 20}));
    steps(1);
    EXPECT_THAT(seen(engine_->input()), ElementsAre(Seen{Engine::kFingerOnBehalf, TouchPhase::Ended, 10, 20}));
    steps(1);
    EXPECT_THAT(seen(engine_->input()), IsEmpty());
}

}  // namespace
}  // namespace platform::test
