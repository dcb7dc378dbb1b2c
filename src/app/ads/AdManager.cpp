/*
 * Asks the ads service for rewarded videos and rewarded interstitials, shows them and passes an
 * earned video reward to one of two static registration lists. Initialize starts the chain: its
 * completion loads the first video, and showing or closing a video requests another, so rewardedAd
 * is replaced over and over. Callbacks given to the SDK are built by onMainThread, which moves
 * their work to the dispatcher and drops it if the manager has gone. An interstitial is loaded
 * only on request and kept once its load succeeds.
 */
#include "app/ads/AdManager.h"

#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/prefs/PrefStore.h"

namespace game {

using platform::Log;

namespace {
// The one rewarded interstitial the controls may ask for.
constexpr const char* kInterstitialUnit = "house-rewarded-interstitial";
}  // namespace

platform::ComponentRef<AdManager> AdManager::instance;
RegistrationList<void()> AdManager::videoRewardComplete;
RegistrationList<void()> AdManager::videoRewardComplete_dailyReward;

void AdManager::describe(platform::Describer<AdManager>& d) {
    d.field("IsdailyRewardWatchVideo", &AdManager::IsdailyRewardWatchVideo);
    d.field("reward_Id", &AdManager::reward_Id);
    d.field("useAndroidTestAds", &AdManager::useAndroidTestAds);
    d.field("reward_Id_IOS", &AdManager::reward_Id_IOS);
    d.method("Initialize", &AdManager::Initialize);
    d.method("RequestAndLoadRewardedAd", &AdManager::RequestAndLoadRewardedAd);
    d.method("IsVideoLoaded", &AdManager::IsVideoLoaded);
    d.method("ShowRewardedAd", &AdManager::ShowRewardedAd);
    d.method("RequestAndLoadRewardedInterstitialAd", &AdManager::RequestAndLoadRewardedInterstitialAd);
    d.method("ShowRewardedInterstitialAd", &AdManager::ShowRewardedInterstitialAd);
}

void AdManager::awake() {
    platform::Engine::current().keep(node());
    // The first manager to awake holds the place; a later one takes it only if the earlier one's
    // node is gone by then.
    if (!instance) instance = platform::ComponentRef<AdManager>(node()->ref(), this);
}

platform::AdsSdk& AdManager::sdk() const { return platform::Engine::current().services().ads(); }

// The type_identity_t parameter can't be deduced from, so each call spells out its argument types,
// as in onMainThread<std::string>, and a plain lambda then converts to the std::function.
template <class... A>
std::function<void(A...)> AdManager::onMainThread(std::type_identity_t<std::function<void(AdManager&, A...)>> work) {
    // The dispatcher is looked up now, on the caller's thread, so the listener never has to go
    // through the manager to find it.
    platform::MainThreadDispatcher* mainThread = &sdk().mainThread();
    const platform::ComponentRef<AdManager> self(node()->ref(), this);
    // Runs on the SDK's thread: it only copies what it was given and hands it over.
    return [mainThread, self, work = std::move(work)](A... args) {
        // The arguments are captured by value because the work runs after the SDK's call has
        // returned. Whether the manager still exists is asked only when the work runs, not when it
        // is posted.
        mainThread->post([self, work, args...] {
            if (AdManager* manager = self.get()) work(*manager, args...);
        });
    };
}

void AdManager::Initialize() { sdk().initialize(HandleInitCompleteAction()); }

std::function<void()> AdManager::HandleInitCompleteAction() {
    return onMainThread<>([](AdManager& m) {
        Log::line("Initialization complete");
        m.RequestAndLoadRewardedAd();
    });
}

platform::AdRequest AdManager::CreateAdRequest() const {
    // Consent is read for each request, so a changed answer counts from the next load on and not
    // for an ad already requested.
    return platform::AdRequest::Builder()
        .addExtra("npa", platform::Engine::current().prefs().getString("Consent"))
        .build();
}

void AdManager::RequestAndLoadRewardedAd() {
    Log::line("Requesting Rewarded Ad.");
    const std::string& unit = useAndroidTestAds ? reward_Id_Test : reward_Id;
    rewardedAd = sdk().createRewardedVideo(unit);
    // Numbers this load so that a late failure can't condemn its successor. If showing video 1
    // starts load 2 and its close starts load 3, a failure of load 2 handled after that compares 2
    // with 3 and leaves loadFailed_ alone.
    const int thisLoad = ++loadNumber_;
    loadFailed_ = false;
    platform::RewardedVideoEvents events;
    events.loaded = onMainThread<>([](AdManager&) { Log::line("Rewarded Ad Loaded..."); });
    events.failedToLoad = onMainThread<std::string>([thisLoad](AdManager& m, const std::string&) {
        Log::line("Rewarded Ad Failed To Be Loaded...");
        if (m.loadNumber_ == thisLoad) m.loadFailed_ = true;
    });
    events.opening = onMainThread<>([](AdManager&) { Log::line("Rewarded Ad is Opening..."); });
    events.failedToShow =
        onMainThread<std::string>([](AdManager&, const std::string&) { Log::line("Rewarded Ad Failed To Show..."); });
    events.closed = onMainThread<>([](AdManager& m) {
        Log::line("Rewarded Ad Closed...");
        m.RequestAndLoadRewardedAd();  // the next video is ready before it is wanted
    });
    events.earnedReward =
        onMainThread<platform::Reward>([](AdManager& m, const platform::Reward& reward) { m.rewardEarned(reward); });
    // The listeners are in place before the load starts, so its result can't come before there is
    // something to receive it.
    rewardedAd->setEvents(std::move(events));
    rewardedAd->load(CreateAdRequest());
}

void AdManager::rewardEarned(const platform::Reward& reward) {
    Log::line("Reward Earned " + reward.text());
    // The flag is read when the reward is handled, not when the video is shown, so it must still
    // hold its value then.
    if (IsdailyRewardWatchVideo)
        videoRewardComplete_dailyReward();
    else
        videoRewardComplete();
}

bool AdManager::IsVideoLoaded() {
    // A video whose load found no ad never loads: asking again is the only way to one.
    if (rewardedAd && !loadFailed_) return rewardedAd->isLoaded();
    // This check also starts a load. The next call finds rewardedAd set and loadFailed_ cleared,
    // so repeated polling doesn't pile up requests while one is pending.
    RequestAndLoadRewardedAd();
    return false;
}

void AdManager::ShowRewardedAd() {
    if (rewardedAd) {
        rewardedAd->show();  // the shown video keeps its listeners: its reward and close still arrive
        RequestAndLoadRewardedAd();
    } else {
        RequestAndLoadRewardedAd();
        Log::line("Rewarded ad is not ready yet.");
    }
}

void AdManager::RequestAndLoadRewardedInterstitialAd() {
    Log::line("Requesting Rewarded Interstitial Ad.");
    using Loaded = std::shared_ptr<platform::RewardedInterstitial>;
    sdk().loadRewardedInterstitial(
        kInterstitialUnit, CreateAdRequest(),
        onMainThread<Loaded, std::string>([](AdManager& m, const Loaded& ad, const std::string& error) {
            // A null ad means the load failed; an interstitial from an earlier load then stays in
            // place.
            if (!ad) {
                Log::line("RewardedInterstitialAd load failed, error: " + error);
                return;
            }
            m.rewardedInterstitialAd = ad;
            Log::line("RewardedInterstitialAd loaded");
            platform::RewardedInterstitialEvents events;
            events.presented = m.onMainThread<>([](AdManager&) { Log::line("Rewarded Interstitial presented."); });
            events.dismissed = m.onMainThread<>([](AdManager&) { Log::line("Rewarded Interstitial dismissed."); });
            events.failedToPresent = m.onMainThread<std::string>(
                [](AdManager&, const std::string&) { Log::line("Rewarded Interstitial failed to present."); });
            ad->setEvents(std::move(events));
        }));
}

void AdManager::ShowRewardedInterstitialAd() {
    // Unlike ShowRewardedAd, this starts no load when there is nothing to show; the caller has to
    // request one first.
    if (!rewardedInterstitialAd) {
        Log::line("Rewarded ad is not ready yet.");
        return;
    }
    rewardedInterstitialAd->show(onMainThread<double>([](AdManager&, double amount) {
        std::ostringstream line;
        line << "User Rewarded: " << amount;
        Log::line(line.str());
    }));
}

}  // namespace game

using game::AdManager;
DT_REGISTER_CLASS(AdManager);
