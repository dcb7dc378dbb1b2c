/*
 * Routes a request for a rewarded video through a handler list and hears about its completion
 * through another. While enabled, the behaviour has one handler in each list: the first tries to
 * show the video, the second runs when AdManager reports the reward complete. ShowRewardedAd
 * starts the chain, and the reward number it stores is what the completion handler later reads.
 */
#include "app/ads/AdsCallManager.h"

#include "app/ads/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace game {

platform::ComponentRef<AdsCallManager> AdsCallManager::instance;
RegistrationList<bool(platform::NodeRef)> AdsCallManager::callWatchAds_VideoReward;

void AdsCallManager::describe(platform::Describer<AdsCallManager>& d) {
    d.field("giveRewardindex", &AdsCallManager::giveRewardindex);
    d.method("IsRewardVideoCall", &AdsCallManager::IsRewardVideoCall);
    d.method("GiveReward_EndOfWatchadsVideo", &AdsCallManager::GiveReward_EndOfWatchadsVideo);
}

void AdsCallManager::awake() {
    // The owner number is taken once here, so each onEnable and onDisable pair adds and removes
    // under the same number.
    registration_ = newRegistrationOwner();
    instance = platform::ComponentRef<AdsCallManager>(node()->ref(), this);
}

void AdsCallManager::onEnable() {
    // The handlers hold a weak handle: they do nothing once this behaviour's node is gone.
    const platform::ComponentRef<AdsCallManager> self(node()->ref(), this);
    callWatchAds_VideoReward.add(registration_, [self](platform::NodeRef text) {
        AdsCallManager* manager = self.get();
        return manager && manager->IsRewardVideoCall(std::move(text));
    });
    AdManager::videoRewardComplete.add(registration_, [self] {
        if (AdsCallManager* manager = self.get()) manager->GiveReward_EndOfWatchadsVideo();
    });
}

void AdsCallManager::onDisable() {
    callWatchAds_VideoReward.remove(registration_);
    AdManager::videoRewardComplete.remove(registration_);
}

void AdsCallManager::ShowRewardedAd(int rewardIndex, platform::NodeRef notAvainleText) {
    // Stored before the call, because completion arrives through a separate list that carries no
    // reward number.
    giveRewardindex = rewardIndex;
    callWatchAds_VideoReward(std::move(notAvainleText));
}

bool AdsCallManager::IsRewardVideoCall(platform::NodeRef RewardNotAvaibleText) {
    AdManager* manager = AdManager::instance.get();
    if (manager && manager->IsVideoLoaded()) {
        manager->ShowRewardedAd();
        return true;
    }
    // Reached when there is no ad manager as well as when no video is loaded.
    if (RewardNotAvaibleText) RewardNotAvaibleText->setActive(true);
    platform::Log::line("Reward Not Avaible");
    return false;
}

void AdsCallManager::GiveReward_EndOfWatchadsVideo() {
    platform::Log::line("Give Reward here");
    if (giveRewardindex == 0) platform::Log::line("Reward Given ");
}

}  // namespace game

using game::AdsCallManager;
DT_REGISTER_CLASS(AdsCallManager);
