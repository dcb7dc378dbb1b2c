// Which collider the point query returns, and the single-touch tap test built on it.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/state/Utility.h"
#include "platform/components/Camera.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

using ::testing::ElementsAreArray;

/// Polls the tap test for its own collider every frame, as tappable behaviours do.
class CoreTapper : public Behaviour {
public:
    static void describe(Describer<CoreTapper>&) {}
    void update() override {
        const auto* collider = node()->get<Collider2D>();
        if (game::Utility::isClicked_2D(collider)) note(node()->name() + ".down");
        if (game::Utility::isClickedUp_2D(collider)) note(node()->name() + ".up");
    }
};
DT_REGISTER_CLASS(CoreTapper);

class ColliderTest : public EngineTest {
protected:
    // One frame runs before the journal is emptied, so a test hears only what its own frames note.
    void SetUp() override {
        EngineTest::SetUp();
        load(6);
        steps(1);
        takeJournal();
    }
    // Gives the node's name, or an empty string when the query finds no collider, so that a miss
    // compares like a hit.
    std::string hitAt(Vec2 world) const {
        const Component* hit = engine_->overlapPoint(world);
        return hit ? hit->node()->name() : "";
    }
    // Touches are in screen pixels while the scene is laid out in world units; going through the
    // main camera keeps the tests free of its size and position.
    Vec2 screenAt(Vec2 world) const { return mainCamera(*engine_)->worldToScreen({world.x, world.y, 0}); }
};

// Scene 6: Under (2 x 2 at 0,0) lies below Over (2 x 2 at 1,0); Disabled and Asleep cover all of it
// but do not count; Rotated is a 2 x 0.2 bar at 45 degrees, Stretched a circle scaled 2 x 1, Nested a
// 0.5 box under a parent scaled 2, and Vanished is scaled to nothing.
TEST_F(ColliderTest, PointQueryReturnsTheLatestEnabledColliderInSceneOrder) {
    // Over spans x 0 to 2, hence the hit at 1.9 and the miss at 2.1. Rotated is hit at two points
    // of one 45 degree line, while (-2.4, 3) lies 0.42 off that line, more than the bar's 0.2
    // thickness. Stretched is an ellipse: it reaches 0.9 sideways from (3, 3) but not 0.6 upwards.
    // Nested is 0.5 x 2 = 1 wide, with its edge between 2.4 and 2.6.
    const struct {
        Vec2 point;
        const char* hit;
    } cases[] = {
        {{0.5f, 0}, "Over"},
        {{-0.5f, 0}, "Under"},
        {{1.9f, 0.9f}, "Over"},
        {{2.1f, 0}, ""},
        {{-2.4f, 3.6f}, "Rotated"},
        {{-2.4f, 3}, ""},
        {{-3.7f, 2.3f}, "Rotated"},
        {{3.9f, 3}, "Stretched"},
        {{3, 3.45f}, "Stretched"},
        {{3, 3.6f}, ""},
        {{2.4f, -3}, "Nested"},
        {{2.6f, -3}, ""},
        {{-3, -3}, ""},
        {{4.5f, -4.5f}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(hitAt(c.point), c.hit) << "at " << c.point.x << ", " << c.point.y;

    // The changes add up: each one takes away the collider that answered before, by disabling the
    // component or deactivating its node. Disabled covers the point throughout and still never
    // answers.
    node("Over")->get<Collider2D>()->setEnabled(false);
    EXPECT_EQ(hitAt({0.5f, 0}), "Under");
    node("Under")->setActive(false);
    EXPECT_EQ(hitAt({0.5f, 0}), "");
    node("Asleep")->setActive(true);
    EXPECT_EQ(hitAt({0.5f, 0}), "Asleep");
}

TEST_F(ColliderTest, TapTestWantsOneFreshTouchOnTheColliderTheQueryReturns) {
    // Under ends at x 1 and Over starts at x 0, so 1.8 is on Over alone, 0.5 on both and -0.5 on
    // Under alone.
    const Vec2 onOver = screenAt({1.8f, 0}), onBoth = screenAt({0.5f, 0}), onUnder = screenAt({-0.5f, 0});
    const Vec2 onNothing = screenAt({4, -4});
    using P = TouchPhase;
    // In the two-finger row either touch alone would be a tap, so the silence comes from their
    // number. A cancelled touch is not a release and gives no ".up".
    const struct {
        const char* what;
        std::vector<Touch> touches;
        std::vector<std::string> heard;
    } cases[] = {
        {"a touch begins on Over", {{0, P::Began, onOver}}, {"Over.down"}},
        {"a touch begins where both lie", {{0, P::Began, onBoth}}, {"Over.down"}},
        {"a touch begins on Under alone", {{0, P::Began, onUnder}}, {"Under.down"}},
        {"a touch begins on nothing", {{0, P::Began, onNothing}}, {}},
        {"two fingers", {{0, P::Began, onOver}, {1, P::Began, onUnder}}, {}},
        {"a held finger", {{0, P::Stationary, onOver}}, {}},
        {"a moving finger", {{0, P::Moved, onOver}}, {}},
        {"a finger lifted", {{0, P::Ended, onOver}}, {"Over.up"}},
        {"a finger lifted where both lie", {{0, P::Ended, onBoth}}, {"Over.up"}},
        {"a touch cancelled", {{0, P::Canceled, onOver}}, {}},
        {"no touch", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row replaces the whole input and runs one frame, in which every tapper polls once.
        // Draining the journal afterwards keeps one row's notes out of the next.
        engine_->setInput(InputFrame{c.touches});
        steps(1);
        EXPECT_THAT(takeJournal(), ElementsAreArray(c.heard));
    }
}

TEST(CameraTest, ScreenAndWorldPointsRoundTripInsideTheLetterbox) {
    // Declared before the engine so that it is destroyed after it: the engine is given this folder
    // for its preferences.
    TempDir prefs;
    Engine engine(support::engineOptions(fixtureDir(), prefs.path()));
    engine.loadScene(6);
    Camera& camera = *mainCamera(engine);
    // Away from the origin, a conversion that forgot the camera's position would fail.
    camera.node()->setPosition({2, -1, 0});
    // Aspect 0 means no letterbox: the viewport is the whole screen. Otherwise the larger side is
    // cut and the bars are equal: 1000 x 1000 at 0.5625 gives a width of 562.5 and bars of (1000 -
    // 562.5) / 2 = 218.75, and 720 x 1600 gives a height of 720 / 0.5625 = 1280 and bars of 160.
    const struct {
        int width, height;
        float aspect;
        Camera::Viewport viewport;
    } cases[] = {
        {720, 1280, 0, {0, 0, 720, 1280}},         {1000, 1000, 0, {0, 0, 1000, 1000}},
        {720, 1280, 0.5625f, {0, 0, 720, 1280}},   {1000, 1000, 0.5625f, {218.75f, 0, 562.5f, 1000}},
        {720, 1600, 0.5625f, {0, 160, 720, 1280}}, {2000, 1000, 1, {500, 0, 1000, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " aspect " +
                     std::to_string(c.aspect));
        // viewport() is handed the size, but the point conversions take none, so the engine has to
        // know it first.
        engine.setScreenSize(c.width, c.height);
        camera.aspect = c.aspect;
        const Camera::Viewport v = camera.viewport(c.width, c.height);
        EXPECT_FLOAT_EQ(v.x, c.viewport.x);
        EXPECT_FLOAT_EQ(v.y, c.viewport.y);
        EXPECT_FLOAT_EQ(v.w, c.viewport.w);
        EXPECT_FLOAT_EQ(v.h, c.viewport.h);

        // The camera's centre is the viewport's centre; its top edge orthographicSize above it.
        const Vec2 centre = camera.worldToScreen({2, -1, 0});
        EXPECT_FLOAT_EQ(centre.x, v.x + v.w / 2);
        EXPECT_FLOAT_EQ(centre.y, v.y + v.h / 2);
        // Screen y grows downwards, so the top edge in the world maps to the viewport's smallest
        // y.
        EXPECT_NEAR(camera.worldToScreen({2, -1 + camera.orthographicSize, 0}).y, v.y, 1e-3);
        // Some of these points lie in the bars or off the screen, such as y 1200 on a height of
        // 1000: the conversions must not clamp, or the way back would end elsewhere.
        for (const Vec2 screen : {Vec2{0, 0}, Vec2{13, 1200}, Vec2{v.x + v.w, v.y + v.h}}) {
            const Vec2 back = camera.worldToScreen(camera.screenToWorld(screen));
            EXPECT_NEAR(back.x, screen.x, 1e-3);
            EXPECT_NEAR(back.y, screen.y, 1e-3);
        }
    }
}

}  // namespace
}  // namespace platform::test
