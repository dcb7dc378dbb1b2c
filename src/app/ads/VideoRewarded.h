#pragma once

#include <string>

#include "app/ads/Registrations.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The lock over a style that a rewarded video unlocks for good: its watch control plays the
/// video, and once the item's flag ("checkCount" and the item's number) reads 1 the lock is gone.
class VideoRewarded : public platform::Behaviour {
public:
    /// The notice that no video is available, shown for a second.
    platform::NodeRef videoNotAvailableText;
    /// The lock that covers the item until it is unlocked.
    platform::NodeRef watchedButton;
    /// The item's number: it names the unlock flag.
    int itemIndex = 0;

    static void describe(platform::Describer<VideoRewarded>& d);
    void awake() override;
    void update() override;

    /// The watch control.
    void RewardeddWatchedBtn();
    /// What the reward does for this item; registered in AdManager::videoRewardComplete.
    void GiveReward();
    /// Hides the notice.
    void Delay();

    /// The preference that says whether an item is unlocked.
    static std::string unlockFlag(int itemIndex);

private:
    RegistrationOwner registration_ = 0;
};

}  // namespace game
