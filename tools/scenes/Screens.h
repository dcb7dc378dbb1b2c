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

/// Every screen, in no particular order: the generators name their scene indices themselves.
inline constexpr Screen kScreens[] = {
    {"splash", &generateSplashScene},
    {"game", &generateGameScene},
    {"menu", &generateMenuScene},
    {"setup", &generateSetupScene},
};

}  // namespace scenes
