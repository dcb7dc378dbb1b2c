#include "app/splash/SplashScript.h"

#include "game/state/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace game {

namespace {
constexpr float kSplashSeconds = 0.3f;
}  // namespace

void SplashScript::describe(platform::Describer<SplashScript>& d) { d.method("LoadLevel", &SplashScript::LoadLevel); }

void SplashScript::awake() {
    // The launch counter is written without a save of its own: the store's next save keeps it.
    platform::PrefStore& prefs = platform::Engine::current().prefs();
    prefs.setInt("IsFirst", prefs.getInt("IsFirst") + 1);
    invoke("LoadLevel", kSplashSeconds);
}

void SplashScript::LoadLevel() { platform::Engine::current().loadScene(kMenuScene); }

}  // namespace game

using game::SplashScript;
DT_REGISTER_CLASS(SplashScript);
