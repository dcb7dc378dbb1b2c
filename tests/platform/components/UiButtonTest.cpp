// Which button a tap presses where buttons overlap.

#include "platform/components/UiButton.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        load(8);
        steps(1);
        takeJournal();
    }
    /// A touch that begins and ends at the screen point, over two frames.
    std::vector<std::string> tapAt(Vec2 screen) {
        tap(screen);
        std::vector<std::string> pings;
        for (auto& line : takeJournal())
            if (line.ends_with(".Ping")) pings.push_back(line);
        return pings;
    }
};

// Scene 8: the Popup canvas (order 5) comes first in scene order, the Hud canvas (order 0) after
// it; Ok (Popup) and Menu (Hud) both cover the screen's centre, and Folded (Hud) is scaled to nothing.
TEST_F(UiButtonTest, TapPressesTheButtonDrawnOnTop) {
    const Vec2 centre{360, 640};
    EXPECT_THAT(tapAt(centre), ElementsAre("Ok.Ping"));
    EXPECT_THAT(tapAt({360 + 150, 640}), ElementsAre("Menu.Ping"));  // outside Ok, inside Menu

    node("Popup/Ok")->get<UiButton>()->interactable = false;
    EXPECT_THAT(tapAt(centre), IsEmpty()) << "a button that is not interactable still covers the one below";
    node("Popup")->setActive(false);
    EXPECT_THAT(tapAt(centre), ElementsAre("Menu.Ping"));
}

}  // namespace
}  // namespace platform::test
