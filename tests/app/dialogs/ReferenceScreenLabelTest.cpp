#include "app/dialogs/ReferenceScreenLabel.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/dialogs/DialogScene.h"
#include "app/dialogs/_text.h"
#include "app/dialogs/_textRatUss.h"
#include "platform/core/DataError.h"
#include "support/TempDir.h"

namespace game {
namespace {

using ::testing::HasSubstr;

using ReferenceScreenLabelTest = DialogScene;

// Reference sizes are scaled in single precision, step by step, then floored: a size that comes
// out a hair under a whole pixel drops to the pixel below, even on the reference screen itself.
TEST_F(ReferenceScreenLabelTest, FontSizeScalesWithTheScreenWidth) {
    struct Case {
        int reference, screenWidth, pixels;
    };
    const Case cases[] = {
        {25, 720, 25},  {25, 1080, 37}, {25, 1440, 50}, {25, 480, 16},
        {36, 1080, 54}, {30, 1080, 44}, {30, 720, 29},  {0, 1080, 0},
    };
    platform::Engine& engine = start();
    for (const Case& c : cases) {
        engine.setScreenSize(c.screenWidth, 1280);
        EXPECT_EQ(ReferenceScreenLabel::deviceFontSize(c.reference), c.pixels)
            << c.reference << " reference px on a " << c.screenWidth << " px wide screen";
    }
}

// The offsets move the label left of and above its node, in reference pixels of 720 × 1280; the
// node's point counts from the bottom of the screen, the rectangle from the top.
TEST_F(ReferenceScreenLabelTest, PlacementOffsetsAreReferencePixels) {
    struct Case {
        platform::Vec2 node;
        float x, y;
        int width, height;
        platform::GuiRect expected;
    };
    const Case cases[] = {
        {{360, 896}, 20, 5, 720, 1280, {340, 379, 0, 0}},
        {{540, 1344}, 20, 5, 1080, 1920, {510, 568.5f, 0, 0}},
        {{540, 1344}, 100, 40, 1080, 1920, {390, 516, 0, 0}},
        {{100, 100}, -72, -128, 720, 1280, {172, 1308, 0, 0}},
    };
    platform::Engine& engine = start();
    for (const Case& c : cases) {
        engine.setScreenSize(c.width, c.height);
        const platform::GuiRect r = ReferenceScreenLabel::placement(c.node, c.x, c.y);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.width << "x" << c.height;
        EXPECT_EQ(r.w, 0);
        EXPECT_EQ(r.h, 0);
    }
}

// What the label hands to the immediate-mode pass is what its fields say it drew.
TEST_F(ReferenceScreenLabelTest, DrawsItsOwnWordsAtTheScaledSizeAndPlace) {
    open(1, 1080, 1920);
    node("RateDialog")->setActive(true);
    node("QuitDialog")->setActive(true);
    engine_->runGui();
    const std::vector<platform::DrawItem> drawn = platform::Gui::takeItems();
    ASSERT_EQ(drawn.size(), 2u);
    const auto& rate = *node("RateDialog/Question")->get<_textRatUss>();
    EXPECT_EQ(drawn[0].text, "Do you like  \nOur Game ?");
    EXPECT_EQ(drawn[0].fontPx, 37);
    const platform::json rect = rate.classInfo().field("drawnRect")->get(&rate);
    EXPECT_EQ(drawn[0].cx, rect[0].get<float>());
    EXPECT_EQ(drawn[0].cy, rect[1].get<float>());
    EXPECT_EQ(drawn[1].text, "Are you sure \nYou want to \n    Quit");
    EXPECT_EQ(drawn[1].fontPx, 44);
    EXPECT_EQ(drawn[1].tint, (platform::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(drawn[1].bold);
    EXPECT_EQ(drawn[1].align, 0);
}

// A skin with no custom style has nothing to draw with: the label keeps quiet.
TEST_F(ReferenceScreenLabelTest, ASkinWithoutStylesDrawsNothing) {
    open(1);
    node("RateDialog")->setActive(true);
    node("RateDialog/Question")->get<_textRatUss>()->bubbleStyle.customStyles.clear();
    engine_->runGui();
    EXPECT_TRUE(platform::Gui::takeItems().empty());
}

// A bad skin in scene data is refused when the scene loads, naming the node, the field and the key.
TEST(ReferenceScreenLabelData, BadSkinsAreRefusedByName) {
    struct Case {
        const char* skin;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"customStyles": [{"size": 3}]})", "size"},
        {R"({"customStyles": [{"fontSize": -2}]})", "fontSize"},
        {R"({"customStyles": [{"align": "middle"}]})", "middle"},
        {R"({"customStyles": [{"textColor": "blue"}]})", "blue"},
        {R"({"styles": []})", "styles"},
        {R"([1, 2])", "skin"},
    };
    AppController::resetToInitialValues();
    platform::Log::setEchoToStderr(false);
    for (const Case& c : cases) {
        support::TempDir dir;
        dir.write("0-bad.json", std::string(R"({"nodes": [{"name": "Question", "components": [{"class": "_text", )") +
                                    R"("fields": {"bubbleStyle": )" + c.skin + "}}]}]}");
        platform::Engine engine({.assetRoots = {DT_SOURCE_ASSETS}, .sceneDir = dir.path(), .prefsDir = dir.path()});
        try {
            engine.loadScene(0);
            ADD_FAILURE() << c.skin << " was taken";
        } catch (const platform::DataError& e) {
            EXPECT_THAT(e.what(), HasSubstr("Question")) << c.skin;
            EXPECT_THAT(e.what(), HasSubstr("bubbleStyle")) << c.skin;
            EXPECT_THAT(e.what(), HasSubstr(c.mentions)) << c.skin;
        }
    }
    platform::Log::setEchoToStderr(true);
}

}  // namespace
}  // namespace game
