#pragma once

namespace game {

// The app's screens by scene index: the files assets/scenes/N-name.json, each written by its
// generator in tools/scenes/.

inline constexpr int kSplashScene = 0;
/// The splash leads on to the scene after its own (scene 0 + 1).
inline constexpr int kMenuScene = kSplashScene + 1;
inline constexpr int kSetupScene = 2;
inline constexpr int kGameScene = 3;

}  // namespace game
