#include "game/board/gameOverScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/prefs/PrefStore.h"

namespace game {

namespace {
// Every third game-over asks for a rating, until the player has rated.
constexpr int kGameOversPerRatePrompt = 3;
}  // namespace

void gameOverScript::describe(platform::Describer<gameOverScript>& d) {
    d.field("rateDialogue", &gameOverScript::rateDialogue);
    d.staticField("CounterState", &gameOverScript::CounterState);
}

void gameOverScript::onEnable() {
    // The dice totals counted over the match (docs/dice-stats.md) are kept at its end.
    platform::Engine::current().prefs().save();
    ++CounterState;
    const bool rated = platform::Engine::current().prefs().getInt("IsRated", 0) != 0;
    if (rated || CounterState < kGameOversPerRatePrompt) return;
    CounterState = 0;
    if (platform::Node* prompt = rateDialogue.get()) prompt->setActive(true);
}

}  // namespace game

using game::gameOverScript;
DT_REGISTER_CLASS(gameOverScript);
