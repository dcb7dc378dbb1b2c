#pragma once

#include "app/ads/Registrations.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// A screen's way to a rewarded video by reward number. The unlocks use VideoRewarded instead;
/// this is here for screens that grant a reward of their own.
class AdsCallManager : public platform::Behaviour {
public:
    /// The most recently created one (empty once its node is gone).
    static platform::ComponentRef<AdsCallManager> instance;
    /// Handlers asked to show a video; each gets the notice to show when there is none, and the
    /// call gives the last one's answer.
    static RegistrationList<bool(platform::NodeRef textObj)> callWatchAds_VideoReward;

    static void describe(platform::Describer<AdsCallManager>& d);
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    /// Asks for a video for reward `rewardIndex`; `notAvainleText` shows when there is none. It
    /// takes two arguments, so scene data cannot bind it by name: screens call it from code.
    void ShowRewardedAd(int rewardIndex, platform::NodeRef notAvainleText);
    bool IsRewardVideoCall(platform::NodeRef RewardNotAvaibleText);
    void GiveReward_EndOfWatchadsVideo();

private:
    int giveRewardindex = 0;
    RegistrationOwner registration_ = 0;
};

}  // namespace game
