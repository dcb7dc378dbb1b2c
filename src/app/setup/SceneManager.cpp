/*
 * Handles a button that leaves its screen, either directly or after checking the seats. A tap goes
 * from update to onTap, which calls loadLevel at once or lets validateAndPlay refresh hasUser and
 * hasNone first. SelectOkBtn then reads those two flags and either loads the level or shows the
 * warning, which a delayed call hides. Person and seat counts come from node tags, the "White" and
 * "Gray" that the seat rows write, not from the seat states.
 */
#include "app/setup/SceneManager.h"

#include <algorithm>
#include <string>

#include "game/state/MatchState.h"
#include "game/state/Partner.h"
#include "game/state/SceneIndex.h"
#include "game/state/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace game {
namespace {

// The warning stays up this long before the delayed call hides it.
constexpr float kWarningSeconds = 2.0f;

// Empty references are skipped, and an empty list gives false.
bool anyTagged(const std::vector<platform::NodeRef>& nodes, const char* tag) {
    return std::any_of(nodes.begin(), nodes.end(), [tag](const platform::NodeRef& n) { return n && n->tag() == tag; });
}

int countTagged(const std::vector<platform::NodeRef>& nodes, const char* tag) {
    return static_cast<int>(
        std::count_if(nodes.begin(), nodes.end(), [tag](const platform::NodeRef& n) { return n && n->tag() == tag; }));
}

}  // namespace

void SceneManager::describe(platform::Describer<SceneManager>& d) {
    d.field("level", &SceneManager::level);
    d.field("isMainMenu", &SceneManager::isMainMenu);
    d.field("isTrue", &SceneManager::isTrue);
    d.field("User_Male", &SceneManager::User_Male);
    d.field("User_Female", &SceneManager::User_Female);
    d.field("noneObj", &SceneManager::noneObj);
    d.field("atleastOneHuman", &SceneManager::atleastOneHuman);
    d.method("SelectOkBtn", &SceneManager::SelectOkBtn);
    d.method("oneHumanPanel", &SceneManager::oneHumanPanel);
}

void SceneManager::awake() {
    gameManager = behaviourOnNode<GameManager>(kTurnManagerNode, Lookup::ActiveOrNot);
}

void SceneManager::start() {
    tapArea_ = node()->get<platform::Collider2D>();
    AppController::numberOfPlayers = 4;
}

void SceneManager::update() {
    if (!Utility::isClicked_2D(tapArea_) || AppController::_isDialogue) return;
    onTap();
}

void SceneManager::onTap() {
    // isMainMenu wins when both flags are set, and a button with neither flag also loads without a
    // check.
    if (isMainMenu || !isTrue) {
        loadLevel();
        return;
    }
    validateAndPlay();
}

void SceneManager::validateAndPlay() {
    hasUser = anyTagged(User_Male, "White") || anyTagged(User_Female, "White");
    const int count = countTagged(noneObj, "Gray");
    // Despite its name, hasNone means that enough seats take part: three "Gray" tags give count 3
    // and true, one gives false.
    hasNone = count >= 2;
    AppController::numberOfPlayers = count;
    AppController::playersLeft = 0;
    platform::Log::line("Player " + std::to_string(count));
    SelectOkBtn();
}

// Both flags start false, so a call before any validating tap shows the warning.
void SceneManager::SelectOkBtn() {
    if (hasUser && hasNone) {
        loadLevel();
        return;
    }
    if (atleastOneHuman) atleastOneHuman->setActive(true);
    invoke("oneHumanPanel", kWarningSeconds);
}

void SceneManager::oneHumanPanel() {
    if (atleastOneHuman) atleastOneHuman->setActive(false);
}

void SceneManager::loadLevel() {
    if (gameManager) gameManager->LoadScene(level);
    if (level == kMenuScene) AppController::notFromSplash = true;
}

}  // namespace game

using game::SceneManager;
DT_REGISTER_CLASS(SceneManager);
