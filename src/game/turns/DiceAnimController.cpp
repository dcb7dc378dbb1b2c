/*
 * Runs one set of dice from the ready cue to the report of the roll. A tap or a direct call
 * reaches PlayerRoll, which uses up the shared ready flag and triggers the roll animation; one of
 * the RollDice methods then settles both faces, publishes the values in the AppController statics
 * and schedules CallManager, which tells the turn manager half a second later. The face indexes i
 * and k count from 0, while the published values count from 1.
 */
#include "game/turns/DiceAnimController.h"

#include <string>
#include <tuple>

#include "game/state/DiceStats.h"
#include "game/state/MatchStats.h"
#include "game/state/Partner.h"

#include "game/state/Utility.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace game {
namespace {

constexpr platform::Vec3 kRingReadyScale{0.24f, 0.24f, 0};
constexpr platform::Vec3 kHidden{0, 0, 0};
// The faces stay on screen this long before the turn manager hears of the roll.
constexpr float kReportDelaySeconds = 0.5f;

// Positions of the children under the dice node. Reordering those children in the scene means
// changing these numbers too.
enum Child : std::size_t { FaceOne = 0, FaceTwo = 1, RollingOne = 2, RollingTwo = 3 };

platform::SpriteRenderer* spriteOfChild(const platform::Node& dice, std::size_t index) {
    platform::Node* child = dice.child(index);
    return child ? child->get<platform::SpriteRenderer>() : nullptr;
}

void showChild(const platform::Node& dice, std::size_t index, bool shown) {
    if (auto* sprite = spriteOfChild(dice, index)) sprite->setEnabled(shown);
}

void setAnimating(const platform::ComponentRef<platform::Animator>& animation, bool on) {
    if (animation) animation->setEnabled(on);
}

// Scales the node that carries the animator, not the dice node itself; a reference without a node
// is passed over.
void setScaleOf(const platform::ComponentRef<platform::Animator>& animation, platform::Vec3 scale) {
    if (platform::Node* n = animation.node().get()) n->setLocalScale(scale);
}

// An index outside the list gives a null sprite, so a style with no faces draws nothing instead of
// reading past the end.
platform::SpriteRef faceAt(const std::vector<platform::SpriteRef>& faces, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < faces.size() ? faces[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

}  // namespace

void DiceAnimController::describe(platform::Describer<DiceAnimController>& d) {
    d.field("DiceGlowAnimator", &DiceAnimController::DiceGlowAnimator);
    d.field("rotatorAnimator", &DiceAnimController::rotatorAnimator);
    d.field("colorDiceAnimator", &DiceAnimController::colorDiceAnimator);
    d.field("animator", &DiceAnimController::animator);
    d.field("diceImgWhite", &DiceAnimController::diceImgWhite);
    d.field("diceImgGray", &DiceAnimController::diceImgGray);
    d.field("diceImgGolden", &DiceAnimController::diceImgGolden);
    d.field("changeDiceImg", &DiceAnimController::changeDiceImg);
    d.field("hasClicked", &DiceAnimController::hasClicked);
    d.method("DiceInputClickEvent", &DiceAnimController::DiceInputClickEvent);
    d.method("HandleChilds", &DiceAnimController::HandleChilds);
    d.method("RollDiceRed", &DiceAnimController::RollDiceRed);
    d.method("RollDiceBlue", &DiceAnimController::RollDiceBlue);
    d.method("RollDiceYellow", &DiceAnimController::RollDiceYellow);
    d.method("RollDiceGreen", &DiceAnimController::RollDiceGreen);
    d.method("LayerDown", &DiceAnimController::LayerDown);
    // rollDice passes this same string to invoke, so the two must change together.
    d.method("CallManager", &DiceAnimController::CallManager);
    d.method("PlayerRoll", &DiceAnimController::PlayerRoll);
}

void DiceAnimController::awake() {
    // The music switch governs the effects too: a scene made after it was switched off rolls
    // silently, and one made after it was switched back on is heard again.
    if (auto* audio = node()->get<platform::AudioSource>()) audio->setMute(!AppController::isMusic);
    // The style is in place before anyone can roll: a CPU seat's roll starts in the very frame that
    // switches its dice on, and a controller replaced on the next frame would cancel that roll.
    applyDiceStyle();
}

void DiceAnimController::applyDiceStyle() {
    const int style = LevelSelectionStatics::diceID;
    const std::vector<platform::SpriteRef>* faces[] = {&diceImgWhite, &diceImgGray, &diceImgGolden};
    // A style outside 0 to 2 keeps the faces and the animator controller the component already
    // has.
    if (style >= 0 && style < 3) {
        changeDiceImg = *faces[style];
        const auto index = static_cast<std::size_t>(style);
        if (colorDiceAnimator && index < animator.size()) colorDiceAnimator->setController(animator[index]);
    }
    if (auto* own = node()->get<platform::SpriteRenderer>()) own->sprite = faceAt(changeDiceImg, i);
}

void DiceAnimController::onEnable() {
    setScaleOf(rotatorAnimator, kRingReadyScale);
    setAnimating(DiceGlowAnimator, true);
    setAnimating(rotatorAnimator, true);
}

// Hides and stops both cues, and ends the face refresh so that dice switched on again don't
// rewrite the last roll. An arranged roll is not dropped here: it waits for the next rollDice.
void DiceAnimController::onDisable() {
    for (const auto* cue : {&DiceGlowAnimator, &rotatorAnimator}) {
        setScaleOf(*cue, kHidden);
        setAnimating(*cue, false);
    }
    hasClicked = false;
}

void DiceAnimController::update() {
    showReadyCue();
    refreshFaces();
    startRollOnTap();
}

void DiceAnimController::showReadyCue() {
    if (!AppController::isDiceReadyToRoll) return;
    setScaleOf(rotatorAnimator, kRingReadyScale);
    setAnimating(DiceGlowAnimator, true);
    setAnimating(rotatorAnimator, true);
}

// From rollDice until the next PlayerRoll or a disable, the settled faces are written again in
// each update.
void DiceAnimController::refreshFaces() {
    if (hasClicked) setFaces();
}

void DiceAnimController::startRollOnTap() {
    if (Utility::isClicked_2D(node()->get<platform::Collider2D>())) PlayerRoll();
}

void DiceAnimController::PlayerRoll() {
    // The ready flag is shared by all dice and cleared below, so a second tap during a roll does
    // nothing until the flag is set again. An open dialogue blocks the roll without using the flag
    // up.
    if (!AppController::isDiceReadyToRoll || AppController::_isDialogue) return;
    setScaleOf(DiceGlowAnimator, kHidden);
    setScaleOf(rotatorAnimator, kHidden);
    // A double's extra roll keeps the glow pulsing: the seat is still playing the same turn.
    if (!AppController::sameDiceNumbers) setAnimating(DiceGlowAnimator, false);
    setAnimating(rotatorAnimator, false);
    showRolling(true);
    AppController::isDiceReadyToRoll = false;
    // Stops the refresh of the previous faces while the rolling pictures are shown.
    hasClicked = false;
    if (auto* roll = node()->get<platform::Animator>()) roll->setTrigger("new");
}

void DiceAnimController::DiceInputClickEvent() { AppController::isDiceReadyToRoll = true; }

void DiceAnimController::HandleChilds() { showRolling(true); }

// The two still faces and the two rolling pictures are opposites: exactly one pair is enabled, as
// far as the children exist.
void DiceAnimController::showRolling(bool rolling) {
    showChild(*node(), FaceOne, !rolling);
    showChild(*node(), FaceTwo, !rolling);
    showChild(*node(), RollingOne, rolling);
    showChild(*node(), RollingTwo, rolling);
}

void DiceAnimController::setFaces() {
    if (auto* one = spriteOfChild(*node(), FaceOne)) one->sprite = faceAt(changeDiceImg, i);
    if (auto* two = spriteOfChild(*node(), FaceTwo)) two->sprite = faceAt(changeDiceImg, k);
}

// Red draws its second die first, the other colours their first. If the random source gives 4 and
// then 1, red shows 2 and 5, the others 5 and 2. Changing this order changes the course of a match
// replayed from the same random state.
void DiceAnimController::RollDiceRed() { rollDice(true); }
void DiceAnimController::RollDiceBlue() { rollDice(false); }
void DiceAnimController::RollDiceYellow() { rollDice(false); }
void DiceAnimController::RollDiceGreen() { rollDice(false); }

void DiceAnimController::rollDice(bool dieTwoFirst) {
    ++MatchStats::rolls;
    if (auto* audio = node()->get<platform::AudioSource>()) audio->play();
    const int faceCount = static_cast<int>(changeDiceImg.size());
    if (arrangedRoll_) {
        // The exchange empties the arrangement as it is read, so it serves a single roll. Nothing
        // is drawn from the random source in this case.
        std::tie(i, k) = *std::exchange(arrangedRoll_, std::nullopt);
    } else if (dieTwoFirst) {
        k = platform::Random::range(0, faceCount);
        i = platform::Random::range(0, faceCount);
    } else {
        i = platform::Random::range(0, faceCount);
        k = platform::Random::range(0, faceCount);
    }
    // Published before the delay starts, because CallManager reads the value only when it fires.
    // Face index 4 is published as 5.
    AppController::DiceRandomNumber = i + 1;
    AppController::DiceRandomNUmber2 = k + 1;
    // Counted now, while CurrentTurn is still the seat that rolled; the turn manager hears of the
    // roll only later.
    countRoll(CoinStatics::CurrentTurn, i + 1, k + 1);
    showRolling(false);
    setFaces();
    hasClicked = true;
    invoke("CallManager", kReportDelaySeconds);
}

void DiceAnimController::showOnNextRoll(int dieOne, int dieTwo) {
    const int faceCount = static_cast<int>(changeDiceImg.size());
    // Both values are checked before anything is stored, so a refused pair leaves an earlier
    // arrangement in place. The limit is the number of faces in the current style.
    for (int value : {dieOne, dieTwo})
        if (value < 1 || value > faceCount)
            throw platform::DataError("a die shows 1 to " + std::to_string(faceCount) + ", not " + std::to_string(value));
    // Kept as face indexes: 6 and 3 become 5 and 2, and rollDice adds the 1 back. A second call
    // before the roll replaces the first pair.
    arrangedRoll_ = {dieOne - 1, dieTwo - 1};
}

// Clears only the sprite on the dice node itself; the faces and rolling pictures are children and
// stay as they are.
void DiceAnimController::LayerDown() {
    if (auto* own = node()->get<platform::SpriteRenderer>()) own->sprite = nullptr;
}

// Only the first die travels with the message; the second stays in DiceRandomNUmber2. Without a
// turn manager node the roll goes unreported.
void DiceAnimController::CallManager() {
    if (platform::Node* manager = platform::Engine::current().find(kTurnManagerNode))
        manager->sendMessage("TurnFlowDiceRolled", AppController::DiceRandomNumber);
}

}  // namespace game

using game::DiceAnimController;
DT_REGISTER_CLASS(DiceAnimController);
