/*
 * Runs the menu dice as a repeating cycle. Each roll draws one index per die, shows the matching
 * faces and triggers the animation. The animation's event then calls Placement, which schedules
 * the landing and, later, the animator's return. The indexes stay in i and j between these calls,
 * so the landing uses the numbers of the latest roll.
 */
#include "app/menu/MainMenueScript.h"

#include "game/state/MatchState.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioSource.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace game {
namespace {

constexpr float kFirstRollSeconds = 0.5f;
constexpr float kRollEverySeconds = 2.5f;
constexpr float kLandingSeconds = 0.01f;
constexpr float kAnimationRestSeconds = 2.0f;
// Entry 0 of the faces and spots is never drawn: a roll picks 1 to 5.
constexpr int kFirstUsedEntry = 1;
// Exclusive upper bound of the random range.
constexpr int kPastLastUsedEntry = 6;

// Null for an index outside the list, so scene data with too few faces or spots leaves a die as it
// is instead of reading past the end.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

void showFace(const platform::NodeRef& die, const std::vector<platform::SpriteRef>& faces, int index) {
    platform::Node* n = die.get();
    const platform::SpriteRef* face = entry(faces, index);
    if (!n || !face) return;
    if (auto* sprite = n->get<platform::SpriteRenderer>()) sprite->sprite = *face;
}

void moveToSpot(const platform::NodeRef& die, const std::vector<platform::NodeRef>& spots, int index) {
    const platform::NodeRef* spot = entry(spots, index);
    if (die && spot && *spot) die->setPosition((*spot)->position());
}

}  // namespace

void MainMenueScript::describe(platform::Describer<MainMenueScript>& d) {
    d.field("dice", &MainMenueScript::dice);
    d.field("dice1Pos", &MainMenueScript::dice1Pos);
    d.field("dice2Pos", &MainMenueScript::dice2Pos);
    d.field("dice1", &MainMenueScript::dice1);
    d.field("dice2", &MainMenueScript::dice2);
    d.field("quitdialog", &MainMenueScript::quitdialog);
    d.method("fun", &MainMenueScript::fun);
    d.method("Placement", &MainMenueScript::Placement);
    d.method("DicePositioning", &MainMenueScript::DicePositioning);
    d.method("EnableAnim", &MainMenueScript::EnableAnim);
}

void MainMenueScript::start() { invokeRepeating("fun", kFirstRollSeconds, kRollEverySeconds); }

void MainMenueScript::update() {
    // Quitting on every press would leave the rate and quit dialogs, which the same key opens,
    // no time to be answered: only a press while the quit dialog is up is an answer.
    if (platform::Input::backKeyDown() && quitdialog && quitdialog->activeInHierarchy())
        platform::Application::quit();
}

// Each die draws on its own, so both may show the same face. With i = 3, the first die shows
// dice[3] now and lands on dice1Pos[3] later.
void MainMenueScript::fun() {
    i = platform::Random::range(kFirstUsedEntry, kPastLastUsedEntry);
    j = platform::Random::range(kFirstUsedEntry, kPastLastUsedEntry);
    showFace(dice1, dice, i);
    showFace(dice2, dice, j);
    if (auto* roll = node()->get<platform::Animator>()) roll->setTrigger("new");
    auto* sound = node()->get<platform::AudioSource>();
    if (!sound) return;
    // Set again on every roll, so a change of the music setting takes effect at the next one.
    sound->setMute(!AppController::isMusic);
    if (AppController::isMusic) sound->play();
}

// Both delays count from this event: the dice land after 0.01 seconds and the animator comes back
// after 2, leaving it off for about 1.99 seconds.
void MainMenueScript::Placement() {
    invoke("DicePositioning", kLandingSeconds);
    invoke("EnableAnim", kAnimationRestSeconds);
}

void MainMenueScript::DicePositioning() {
    // The animator goes off before the dice move, so the roll animation does not drive them while
    // they rest on their spots.
    setAnimating(false);
    moveToSpot(dice1, dice1Pos, i);
    moveToSpot(dice2, dice2Pos, j);
}

void MainMenueScript::EnableAnim() { setAnimating(true); }

void MainMenueScript::setAnimating(bool on) {
    if (auto* roll = node()->get<platform::Animator>()) roll->setEnabled(on);
}

}  // namespace game

using game::MainMenueScript;
DT_REGISTER_CLASS(MainMenueScript);
