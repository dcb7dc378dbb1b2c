/*
 * Unlocks one item in return for a watched video and keeps its lock hidden afterwards. A press
 * registers a completion handler and asks AdManager for the video; the handler calls unlock, which
 * writes the item's flag to the preferences. The update method reads that same flag, so an item
 * unlocked in an earlier session loses its lock too.
 */
#include "app/ads/VideoRewarded.h"

#include "app/ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/prefs/PrefStore.h"

namespace game {

namespace {
constexpr float kNoticeSeconds = 1.0f;
constexpr int kUnlocked = 1;

bool isUnlocked(int itemIndex) {
    return platform::Engine::current().prefs().getInt(VideoRewarded::unlockFlag(itemIndex)) == kUnlocked;
}

/// The reward of one registration. It holds the item's number and a weak handle to its lock, so a
/// reward that arrives after the set-up screen has gone still unlocks the item and touches nothing
/// that went with the screen.
void unlock(int itemIndex, const platform::NodeRef& lock, RegistrationOwner registration) {
    // The handle gives null once the lock's node is gone; the flag is still written below.
    if (platform::Node* node = lock.get()) node->setActive(false);
    platform::PrefStore& prefs = platform::Engine::current().prefs();
    prefs.setInt(VideoRewarded::unlockFlag(itemIndex), kUnlocked);
    prefs.save();
    // The call in progress runs a copy of the list, so this handler and the lock it captured
    // outlive the removal.
    AdManager::videoRewardComplete.remove(registration);
}
}  // namespace

// Item 3 gives "checkCount3". Changing the prefix would lock every item already unlocked, since
// the old flags would no longer be read.
std::string VideoRewarded::unlockFlag(int itemIndex) { return "checkCount" + std::to_string(itemIndex); }

void VideoRewarded::describe(platform::Describer<VideoRewarded>& d) {
    d.field("videoNotAvailableText", &VideoRewarded::videoNotAvailableText);
    d.field("watchedButton", &VideoRewarded::watchedButton);
    d.field("itemIndex", &VideoRewarded::itemIndex);
    d.method("RewardeddWatchedBtn", &VideoRewarded::RewardeddWatchedBtn);
    d.method("GiveReward", &VideoRewarded::GiveReward);
    d.method("Delay", &VideoRewarded::Delay);
}

void VideoRewarded::awake() { registration_ = newRegistrationOwner(); }

void VideoRewarded::update() {
    if (watchedButton && isUnlocked(itemIndex)) watchedButton->setActive(false);
}

void VideoRewarded::RewardeddWatchedBtn() {
    // Registered before the video is shown, so completion finds the handler in place. The captures
    // are copies and do not include this behaviour, which may be gone by then.
    AdManager::videoRewardComplete.add(registration_, [item = itemIndex, lock = watchedButton, owner = registration_] {
        unlock(item, lock, owner);
    });
    AdManager* manager = AdManager::instance.get();
    if (manager && manager->IsVideoLoaded()) {
        manager->ShowRewardedAd();
        return;
    }
    if (videoNotAvailableText) videoNotAvailableText->setActive(true);
    invoke("Delay", kNoticeSeconds);
}

void VideoRewarded::GiveReward() { unlock(itemIndex, watchedButton, registration_); }

void VideoRewarded::Delay() {
    if (videoNotAvailableText) videoNotAvailableText->setActive(false);
}

}  // namespace game

using game::VideoRewarded;
DT_REGISTER_CLASS(VideoRewarded);
