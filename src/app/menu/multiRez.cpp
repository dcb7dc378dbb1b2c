#include "app/menu/multiRez.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kNeverSleep = -1;
constexpr int kSystemSleepSetting = -2;
constexpr float kFollowTheScreen = 0;

/// One row of a table: the ratio codes it answers (in hundredths) and what it does to the camera.
struct RatioRow {
    std::initializer_list<int> hundredths;
    std::optional<platform::Vec3> position;
    std::optional<float> size;
    bool logsCome = false;
};

const RatioRow kMenuTable[] = {
    {{50}, {}, 7.0f},
    {{49, 48, 47, 46, 44, 45}, platform::Vec3{0, -1.13f, -10}, 8.09f},
};

const RatioRow kSelectionTable[] = {
    {{56}, {}, 7.0f},
    {{50}, {}, 7.4f},
    {{49, 48, 47, 46, 44, 45}, platform::Vec3{0, 0.31f, -10}, 8.09f},
    {{62}, {}, 6.0f, true},
    {{75}, platform::Vec3{0, 0.85f, -10}, {}, true},
};

const RatioRow kGameTable[] = {
    {{46}, {}, 7.68f},
    {{49}, {}, 7.0f},
    {{50}, {}, 7.4f},
    {{59}, {}, 7.0f, true},
    {{75}, {}, 6.0f, true},
    {{48, 47, 44, 45}, {}, 8.09f, true},
    {{60, 56}, platform::Vec3{0, -0.35f, -10}, 6.79f, true},
};

/// A ratio code is a whole number of hundredths; rounding recovers that number exactly.
int hundredthsOf(float ratio) { return static_cast<int>(std::lround(ratio * 100.0f)); }

bool answers(const RatioRow& row, int hundredths) {
    for (int h : row.hundredths)
        if (h == hundredths) return true;
    return false;
}

/// Every row that answers the ratio, in table order; unlisted ratios keep the scene's camera.
/// A row's sizes are worked out for a view as wide as the screen allows: the camera that it fits
/// follows the screen's aspect (a scene's own camera may keep a fixed one, letterboxed, for the
/// ratios no row knows).
void applyTable(std::span<const RatioRow> table, float ratio) {
    platform::Camera* camera = platform::mainCamera(platform::Engine::current());
    const int hundredths = hundredthsOf(ratio);
    for (const RatioRow& row : table) {
        if (!answers(row, hundredths)) continue;
        if (camera) camera->aspect = kFollowTheScreen;
        if (camera && row.position) camera->node()->setPosition(*row.position);
        if (camera && row.size) camera->orthographicSize = *row.size;
        if (row.logsCome) platform::Log::line("Come");
    }
}

/// The shortest decimal text that reads back as the same float ("0.45", "0.5").
std::string decimalText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

void multiRez::describe(platform::Describer<multiRez>& d) {
    d.field("isMainMenu", &multiRez::isMainMenu);
    d.field("isLevelSelection", &multiRez::isLevelSelection);
    d.field("isGamePlay", &multiRez::isGamePlay);
    d.field("text", &multiRez::text);
    d.method("MainScreen", &multiRez::MainScreen);
    d.method("LEvelScreen", &multiRez::LEvelScreen);
    d.method("GameScreen", &multiRez::GameScreen);
}

float multiRez::ratioCode(int screenWidth, int screenHeight) {
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return std::floor(ratio * 100.0f) / 100.0f;
}

void multiRez::start() {
    const platform::Engine& engine = platform::Engine::current();
    const float ratio = ratioCode(engine.screenWidth(), engine.screenHeight());
    platform::Log::line(decimalText(ratio));
    platform::Application::setTargetFrameRate(kTargetFrameRate);
    if (isMainMenu) MainScreen(ratio);
    if (isLevelSelection) LEvelScreen(ratio);
    if (isGamePlay) GameScreen(ratio);
    applyScreenSleep();
}

void multiRez::MainScreen(float currentRatio) { applyTable(kMenuTable, currentRatio); }

void multiRez::LEvelScreen(float currentRatio) {
    if (text) text->text = decimalText(currentRatio);
    applyTable(kSelectionTable, currentRatio);
}

void multiRez::GameScreen(float currentRatio) { applyTable(kGameTable, currentRatio); }

void multiRez::applyScreenSleep() {
    // A match is watched without touching the screen for long stretches (CPU turns): it never dims.
    if (isGamePlay)
        platform::Application::setSleepTimeout(kNeverSleep);
    else if (isMainMenu || isLevelSelection)
        platform::Application::setSleepTimeout(kSystemSleepSetting);
}

}  // namespace game

using game::multiRez;
DT_REGISTER_CLASS(multiRez);
