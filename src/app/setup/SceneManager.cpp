#include "app/setup/SceneManager.h"

#include "game/state/MatchState.h"
#include "game/state/Utility.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {
namespace {

constexpr int kMenuSceneIndex = 1;
// What the set-up screen counts from until the seats are confirmed.
constexpr int kSeatsOnAScreenStart = 4;

}  // namespace

void SceneManager::describe(platform::Describer<SceneManager>& d) {
    d.field("level", &SceneManager::level);
    d.field("isMainMenu", &SceneManager::isMainMenu);
}

void SceneManager::awake() {
    // Looked up active or not: the holder may not be switched on yet while the scene is made.
    platform::Node* holder = platform::Engine::current().findAny("GameManager");
    if (auto* manager = holder ? holder->get<GameManager>() : nullptr)
        gameManager = platform::ComponentRef<GameManager>(holder->ref(), manager);
}

void SceneManager::start() { AppController::numberOfPlayers = kSeatsOnAScreenStart; }

void SceneManager::update() {
    if (!Utility::isClicked_2D(node()->get<platform::Collider2D>()) || AppController::_isDialogue) return;
    if (isMainMenu) loadLevel();
}

void SceneManager::loadLevel() {
    if (gameManager) gameManager->LoadScene(level);
    if (level == kMenuSceneIndex) AppController::notFromSplash = true;
}

}  // namespace game

using game::SceneManager;
DT_REGISTER_CLASS(SceneManager);
