#include "app/splash/SplashSceneHandler.h"

#include "app/ads/AdManager.h"
#include "app/rate/Links.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"

namespace game {

namespace {
constexpr float kLoadingSeconds = 3.0f;
// "FirstTime" holds exactly this once the consent question has been answered.
constexpr int kConsentAnswered = 1;

/// Asks the ad manager (on the splash's kept "AdManager" node) to start the advertising SDK.
void requestAdsStart() {
    if (AdManager* manager = AdManager::instance.get()) manager->Initialize();
}
}  // namespace

void SplashSceneHandler::describe(platform::Describer<SplashSceneHandler>& d) {
    d.field("PrivacyPolicyPanel", &SplashSceneHandler::PrivacyPolicyPanel);
    d.field("Loading", &SplashSceneHandler::Loading);
    d.field("firstScene", &SplashSceneHandler::firstScene);
    d.method("NextScene", &SplashSceneHandler::NextScene);
    d.method("LoadScene", &SplashSceneHandler::LoadScene);
    d.method("ConsentSet", &SplashSceneHandler::ConsentSet);
    d.method("OpenUrl", &SplashSceneHandler::OpenUrl);
}

void SplashSceneHandler::start() {
    if (!firstScene) return;
    if (platform::Engine::current().prefs().getInt("FirstTime") == kConsentAnswered) {
        requestAdsStart();
        hidePanel();
        NextScene();
    } else if (PrivacyPolicyPanel) {
        PrivacyPolicyPanel->setActive(true);  // waits for ConsentSet
    }
}

void SplashSceneHandler::NextScene() {
    if (!firstScene) return;
    requestAdsStart();
    if (Loading) Loading->setActive(true);
    invoke("LoadScene", kLoadingSeconds);
}

void SplashSceneHandler::LoadScene() {
    platform::Engine& engine = platform::Engine::current();
    engine.loadScene(engine.currentSceneIndex() + 1);  // from the splash, the menu (SceneIndex.h)
}

void SplashSceneHandler::ConsentSet(bool Value) {
    // Written without a save of their own: the store's next save (on pause or quit) keeps them.
    platform::PrefStore& prefs = platform::Engine::current().prefs();
    prefs.setString("Consent", Value ? "0" : "1");
    prefs.setInt("FirstTime", kConsentAnswered);
    if (firstScene) {
        hidePanel();
        NextScene();
    }
    hidePanel();
    requestAdsStart();
}

// The panel names our shipped privacy page as a plain path; an address with a scheme goes out as it is.
void SplashSceneHandler::OpenUrl(std::string URL) { openLink(URL); }

void SplashSceneHandler::hidePanel() {
    if (PrivacyPolicyPanel) PrivacyPolicyPanel->setActive(false);
}

}  // namespace game

using game::SplashSceneHandler;
DT_REGISTER_CLASS(SplashSceneHandler);
