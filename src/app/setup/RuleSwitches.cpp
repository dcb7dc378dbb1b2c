/*
 * Runs the on-screen rule toggles against flags held in AppController. The base class does all the
 * work: start paints the current flag, and update flips it on a tap and repaints, while each
 * concrete switch supplies flag() to say which setting it edits. Settings stands apart from that
 * base and changes its own picture alone.
 */
#include "app/setup/RuleSwitches.h"

#include "app/setup/NodeSprite.h"
#include "game/state/MatchState.h"
#include "game/state/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace game {

// Defined in this source file, so a switch whose describe is written elsewhere would need the
// definition moved to the header.
template <class Switch>
void RuleSwitch::describeSwitch(platform::Describer<Switch>& d) {
    using Picture = platform::SpriteRef Switch::*;
    // The address of an inherited field has the type of a RuleSwitch member; the cast turns it
    // into a member of the concrete class that the describer is for.
    d.field("On", static_cast<Picture>(&RuleSwitch::On));
    d.field("Off", static_cast<Picture>(&RuleSwitch::Off));
}

void RuleSwitch::start() {
    tapArea_ = node()->get<platform::Collider2D>();
    show(flag());
}

void RuleSwitch::update() {
    // An open dialog blocks the tap, so touching the dialog cannot flip a rule lying beneath it.
    if (!Utility::isClicked_2D(tapArea_) || AppController::_isDialogue) return;
    // Bound by reference, so the flip writes straight into the shared record. From false, value
    // becomes true, the picture appears and switchedOn runs; the next tap makes it false and just
    // hides the picture.
    bool& value = flag();
    value = !value;
    show(value);
    if (value) switchedOn();
}

void RuleSwitch::show(bool on) {
    // The sprite is assigned before the renderer is enabled, so On is already in place when the
    // picture appears. Turning off leaves the sprite assigned.
    if (on) setup::showSprite(node(), On);
    setup::setSpriteShown(node(), on);
}

void SixGivesTurn::describe(platform::Describer<SixGivesTurn>& d) { describeSwitch(d); }
bool& SixGivesTurn::flag() const { return AppController::SixGivesAnotherTurn; }

void SixBringsCoinOut::describe(platform::Describer<SixBringsCoinOut>& d) { describeSwitch(d); }
bool& SixBringsCoinOut::flag() const { return AppController::SixAlsoBringsCoinOut; }

void SafeCells::describe(platform::Describer<SafeCells>& d) { describeSwitch(d); }
bool& SafeCells::flag() const { return AppController::ShowSafeCell; }

void KillingTurn::describe(platform::Describer<KillingTurn>& d) { describeSwitch(d); }
bool& KillingTurn::flag() const { return AppController::TurnOnKilling; }
void KillingTurn::switchedOn() { platform::Log::line("True"); }

void TurnOnHome::describe(platform::Describer<TurnOnHome>& d) { describeSwitch(d); }
bool& TurnOnHome::flag() const { return AppController::TurnOnReachingHome; }

void KillOpponent::describe(platform::Describer<KillOpponent>& d) { describeSwitch(d); }
bool& KillOpponent::flag() const { return AppController::MustKillAnOpponent; }

void Settings::describe(platform::Describer<Settings>& d) {
    d.field("On", &Settings::On);
    d.field("Off", &Settings::Off);
}

void Settings::start() { tapArea_ = node()->get<platform::Collider2D>(); }

void Settings::update() {
    if (Utility::isClicked_2D(tapArea_)) {
        setup::showSprite(node(), Off);
        // Returning here keeps Off for this frame; the next update without a tap puts On back.
        return;
    }
    // The debug line marks the return to `On` after a tap; written every frame it would bury
    // every other line of the log.
    if (setup::spriteShownBy(node()) == Off && Off) platform::Log::line("abc");
    // Runs on every update without a tap, so any other sprite given to this node is replaced.
    setup::showSprite(node(), On);
}

}  // namespace game

using game::KillingTurn;
using game::KillOpponent;
using game::SafeCells;
using game::Settings;
using game::SixBringsCoinOut;
using game::SixGivesTurn;
using game::TurnOnHome;
DT_REGISTER_CLASS(SixGivesTurn);
DT_REGISTER_CLASS(SixBringsCoinOut);
DT_REGISTER_CLASS(SafeCells);
DT_REGISTER_CLASS(KillingTurn);
DT_REGISTER_CLASS(TurnOnHome);
DT_REGISTER_CLASS(KillOpponent);
DT_REGISTER_CLASS(Settings);
