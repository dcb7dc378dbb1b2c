/*
 * Handles a rate button from tap to store link, with the saved "IsRated" value as the state it
 * shares with RateDialogue. A tap saves the rating, closes the dialog if the button sits in one,
 * then opens the link through openLink.
 */
#include "app/rate/RateUs.h"

#include "app/rate/Links.h"
#include "game/state/MatchState.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/prefs/PrefStore.h"

namespace game {

void RateUs::describe(platform::Describer<RateUs>& d) {
    d.field("dialog", &RateUs::dialog);
    d.field("isRateUsDialog", &RateUs::isRateUsDialog);
    d.field("GameId", &RateUs::GameId);
    d.field("isGameOver", &RateUs::isGameOver);
    d.field("IsUIButton", &RateUs::IsUIButton);
    d.method("GotoRateLink", &RateUs::GotoRateLink);
}

void RateUs::start() {
    platform::PrefStore& prefs = node()->engine().prefs();
    // An existing 1 must survive later visits, so the key's presence is tested, not its value.
    if (prefs.hasKey("IsRated")) return;
    prefs.setInt("IsRated", 0);
    prefs.save();
}

void RateUs::onTapReleased() {
    if (IsUIButton) return;
    platform::PrefStore& prefs = node()->engine().prefs();
    // Saved ahead of the link, so the record does not depend on the player coming back.
    prefs.setInt("IsRated", 1);
    prefs.save();
    if (isRateUsDialog) {
        // Closed before the store opens, so the player comes back to the screen, not the prompt.
        AppController::_isDialogue = false;
        if (platform::Node* open = dialog.get()) open->setActive(false);
    }
    GotoRateLink();
}

void RateUs::GotoRateLink() { openLink(storeLink()); }

std::string RateUs::storeLink() const { return "market://details?id=" + GameId; }

}  // namespace game

using game::RateUs;
DT_REGISTER_CLASS(RateUs);
