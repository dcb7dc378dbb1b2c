// The advertising nodes of the splash and the set-up screen (AdsNodes.h).

#include <stdexcept>
#include <string>

#include "AdsNodes.h"

namespace scenes {
namespace {

constexpr const char* kRewardedVideoUnit = "house-rewarded-video";
constexpr const char* kNoticePath = "NoVideoNotice";

/// The styles behind a rewarded video, by row and button, and the item number each unlocks. The
/// first style of every row stays free, and so does the gray dice: the golden dice are the prize.
struct LockedStyle {
    const char* row;
    int button;
    int item;
};
constexpr LockedStyle kLockedStyles[] = {
    {"Token", 1, 1}, {"Token", 2, 2}, {"Dice", 2, 3}, {"Board", 1, 4}, {"Board", 2, 5},
};

json& childNamed(json& parent, const std::string& name) {
    for (json& child : parent["children"])
        if (child["name"] == name) return child;
    throw std::runtime_error("ads nodes: no node '" + name + "' under '" + parent["name"].get<std::string>() + "'");
}

json& rootNamed(json& scene, const std::string& name) {
    for (json& root : scene["nodes"])
        if (root["name"] == name) return root;
    throw std::runtime_error("ads nodes: no root node '" + name + "'");
}

json& componentOf(json& n, const std::string& cls) {
    for (json& c : n["components"])
        if (c["class"] == cls) return c;
    throw std::runtime_error("ads nodes: '" + n["name"].get<std::string>() + "' has no " + cls);
}

/// A dark pill over the style rows that says there is no video to watch just now.
json noVideoNotice() {
    json pill = component("UiImage", {{"sprite", nullptr},
                                      {"color", "#1E282D"},
                                      {"size", vec2(5.6, 0.9)},
                                      {"radius", num(0.5)},
                                      {"order", 30}});
    json words = uiText("No video available just now. Try again soon.", 0.24, kTextOnDark, true, 5.4, 0.5, 31);
    return inactive(at(node(kNoticePath, {pill}, {node("Label", {words})}), vec2(0, -0.25)));
}

/// The lock over one style: it takes the press and plays the video.
void lockStyle(json& setupScene, const LockedStyle& style) {
    const std::string button = style.row + std::to_string(style.button);
    const std::string path = std::string("Screen/") + style.row + "Row/Buttons/" + button + "/Lock";
    json& lock = childNamed(childNamed(childNamed(childNamed(rootNamed(setupScene, "Screen"), std::string(style.row) + "Row"),
                                                  "Buttons"),
                                       button),
                            "Lock");
    lock.erase("active");
    json& press = componentOf(lock, "UiButton")["fields"];
    press["interactable"] = true;
    press["onClick"] = json::array({methodCall(path, "VideoRewarded", "RewardeddWatchedBtn")});
    lock["components"].push_back(component(
        "VideoRewarded", {{"videoNotAvailableText", kNoticePath}, {"watchedButton", path}, {"itemIndex", style.item}}));
    lock["children"].push_back(
        at(node("Watch", {uiText("\u25B6 Watch", 0.2, kTextOnDark, true, 1.3, 0.3, 10)}), vec2(0, -0.38)));
}

}  // namespace

void addAdManager(json& splashScene) {
    rootNamed(splashScene, "AdManager")["components"].push_back(
        component("AdManager", {{"reward_Id", kRewardedVideoUnit}}));
}

void addRewardedLocks(json& setupScene) {
    for (const LockedStyle& style : kLockedStyles) lockStyle(setupScene, style);
    setupScene["nodes"].push_back(noVideoNotice());
}

}  // namespace scenes
