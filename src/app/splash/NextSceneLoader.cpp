/*
 * Loads the menu scene through the engine as soon as the behaviour starts, and offers the same
 * step by name through describe.
 */
#include "app/splash/NextSceneLoader.h"

#include "game/state/SceneIndex.h"
#include "platform/core/Engine.h"

namespace game {

void NextSceneLoader::describe(platform::Describer<NextSceneLoader>& d) {
    d.method("LoadMenu", &NextSceneLoader::LoadMenu);
}

void NextSceneLoader::start() { LoadMenu(); }

void NextSceneLoader::LoadMenu() { platform::Engine::current().loadScene(kMenuScene); }

}  // namespace game

using game::NextSceneLoader;
DT_REGISTER_CLASS(NextSceneLoader);
