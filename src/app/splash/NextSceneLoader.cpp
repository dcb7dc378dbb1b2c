/*
 * Loads scene 1 through the current engine as soon as it starts; LoadMenu is also registered by
 * name, so the same jump can be called from elsewhere.
 */
#include "app/splash/NextSceneLoader.h"

#include "platform/core/Engine.h"

namespace game {

namespace {
constexpr int kMainMenuScene = 1;
}  // namespace

void NextSceneLoader::describe(platform::Describer<NextSceneLoader>& d) {
    d.method("LoadMenu", &NextSceneLoader::LoadMenu);
}

void NextSceneLoader::start() { LoadMenu(); }

void NextSceneLoader::LoadMenu() { platform::Engine::current().loadScene(kMainMenuScene); }

}  // namespace game

using game::NextSceneLoader;
DT_REGISTER_CLASS(NextSceneLoader);
