/*
 * Decides once, in awake, whether to play the prompt's entrance: a saved "IsRated" other than 0,
 * or either shared permit being down, ends it there. A missing key reads as 0, so it counts as not
 * rated.
 */
#include "app/rate/RateDialogue.h"

#include "game/state/MatchState.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/prefs/PrefStore.h"

namespace game {

void RateDialogue::describe(platform::Describer<RateDialogue>& d) {
    d.field("rateDialogue", &RateDialogue::rateDialogue);
}

void RateDialogue::awake() {
    if (node()->engine().prefs().getInt("IsRated", 0) != 0) return;
    if (!AppController::showRateUsDialogue || !AppController::notFromSplash) return;
    platform::Log::line("Aagya");
    if (platform::Node* prompt = rateDialogue.get())
        if (auto* entrance = prompt->get<platform::Animator>()) entrance->setTrigger("In");
    // While this is up, the set-up buttons that read it ignore taps.
    AppController::_isDialogue = true;
}

}  // namespace game

using game::RateDialogue;
DT_REGISTER_CLASS(RateDialogue);
