#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "app/ads/Registrations.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"
#include "platform/services/Services.h"

namespace game {

/// The app's one link to the advertising SDK, on the splash's kept node: it starts the SDK, keeps
/// a rewarded video loaded, shows it, and hands its reward to whoever registered for it. Every
/// SDK event arrives on the SDK's thread and is handed to the SDK's main-thread dispatcher, so
/// what it does runs on the game's thread in the next frame.
class AdManager : public platform::Behaviour {
public:
    using VideoRewardComplete = std::function<void()>;
    using VideoRewardComplete_DailyReward = std::function<void()>;

    /// The first manager created (empty once its node is gone); every caller reaches it here.
    static platform::ComponentRef<AdManager> instance;
    /// Called when a rewarded video's reward is earned...
    static RegistrationList<void()> videoRewardComplete;
    /// ...or, while IsdailyRewardWatchVideo is set, these instead.
    static RegistrationList<void()> videoRewardComplete_dailyReward;

    bool IsdailyRewardWatchVideo = false;
    /// The rewarded-video unit of the release build.
    std::string reward_Id;
    /// Use reward_Id_Test instead of reward_Id.
    bool useAndroidTestAds = false;
    /// The unit for the other mobile platform; the desktop reads it no more than Android does.
    std::string reward_Id_IOS;

    static void describe(platform::Describer<AdManager>& d);
    void awake() override;

    void Initialize();
    /// A request whose "npa" extra is the player's consent answer (empty while unanswered).
    platform::AdRequest CreateAdRequest() const;
    void RequestAndLoadRewardedAd();
    bool IsVideoLoaded();
    void ShowRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

private:
    /// A listener for the SDK's thread: it hands `work` to the dispatcher, where it runs on this
    /// manager if the manager is still there.
    template <class... A>
    std::function<void(A...)> onMainThread(std::type_identity_t<std::function<void(AdManager&, A...)>> work);
    /// The SDK's completion handler for Initialize: it hands the rest to the main thread.
    std::function<void()> HandleInitCompleteAction();
    void rewardEarned(const platform::Reward& reward);
    platform::AdsSdk& sdk() const;

    /// The ad network's published test unit: ours, the house ads' own.
    std::string reward_Id_Test = "house-rewarded-video-test";
    std::shared_ptr<platform::RewardedVideo> rewardedAd;
    std::shared_ptr<platform::RewardedInterstitial> rewardedInterstitialAd;
    /// Which load rewardedAd is, and whether that load found no ad: such a video never loads, so
    /// the next check for a video asks for a new one.
    int loadNumber_ = 0;
    bool loadFailed_ = false;
};

}  // namespace game
