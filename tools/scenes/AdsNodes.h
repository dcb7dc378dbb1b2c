// The advertising nodes other screens carry, each added by one call from that screen's generator:
// the ad manager on the splash's kept node, and the rewarded locks over the set-up screen's styles.
#pragma once

#include "SceneBuilder.h"

namespace scenes {

/// Puts the AdManager behaviour on the splash's root node "AdManager".
void addAdManager(json& splashScene);

/// Switches on the locks of the styles a rewarded video unlocks, each with its item number, its
/// watch control and the shared "no video available" notice.
void addRewardedLocks(json& setupScene);

}  // namespace scenes
