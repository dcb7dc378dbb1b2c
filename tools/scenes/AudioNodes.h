// The nodes of the table music, the sound switches, the rate prompt, the privacy link and the
// return reminder, as each screen that offers them places them (written by audio_nodes.cpp).
#pragma once

#include <string>

#include "SceneBuilder.h"

namespace scenes {

/// The privacy policy the game ships (assets/privacy/privacy.html), as the privacy link and the
/// consent panel name it: openLink opens a plain path as the file among the game's assets.
inline constexpr const char* kPrivacyPolicyLink = "privacy/privacy.html";

/// The root "BgMusic": the music player and the table music. It goes before every music switch
/// in scene order: a second player, arriving with a later screen, switches itself off while the
/// screen is made, and the switch then finds the surviving track by the same name.
json musicPlayerRoot();

/// The music switch (a UI button) and the sound switch (a tappable sprite), side by side around
/// (x, y) in reference pixels of the world layer at `parentPath`, each `size` pixels across.
json soundSwitches(const std::string& parentPath, double x, double y, double size);

/// The reminder that a player who left is invited back by; kept across scene loads.
json notificationsRoot();

/// The rate button of a rate dialog whose node is at `dialogPath`: it records the rating, closes the
/// dialog and opens the store page.
json rateButton(const std::string& dialogPath, double x, double y);

/// A text link that opens the privacy policy, under the node at `parentPath`.
json privacyLink(const std::string& parentPath, double x, double y, const char* colour);

/// The rate dialog the game-over screen opens: the question, Rate and Not now, which shrinks it away
/// with the menu dialogs' "Out" animation.
json gameOverRateDialog(const std::string& name, const std::string& dialogPath);

}  // namespace scenes
