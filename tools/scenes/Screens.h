// The screens the game has, each written by its own generator (one <screen>_scene.cpp each).
#pragma once

#include "SceneBuilder.h"

namespace scenes {

/// Adds the screen's scene file and every animation it plays.
using Generator = void (*)(SceneFiles&);

struct Screen {
    const char* name;  // also the scene file's name: assets/scenes/<index>-<name>.json
    Generator generate;
};

void generateGameScene(SceneFiles& files);
void generateMenuScene(SceneFiles& files);
void generateSplashScene(SceneFiles& files);
void generateSetupScene(SceneFiles& files);

/// The screens' scene indices, as the game loads them (assets/scenes/<index>-<name>.json): each
/// generator writes its own screen under its index, and the buttons that lead on name the others.
inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kMenuSceneIndex = 1;
inline constexpr int kSetupSceneIndex = 2;
inline constexpr int kGameSceneIndex = 3;

/// Every screen, in no particular order.
inline constexpr Screen kScreens[] = {
    {"splash", &generateSplashScene},
    {"game", &generateGameScene},
    {"menu", &generateMenuScene},
    {"setup", &generateSetupScene},
};

}  // namespace scenes
