#include "game/turns/TurnCues.h"

#include <algorithm>
#include <string>

#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/rules/Rules.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiText.h"
#include "platform/core/Node.h"

namespace game {
namespace {

using platform::Node;

// The children of a seat's dice node: its two faces, then its two rolling dice.
enum DiceChild : std::size_t { FaceOne = 0, FaceTwo = 1, RollingOne = 2, RollingTwo = 3 };
// A pawn's children: its die popup, then the ring it wears while it may move.
constexpr std::size_t kRingChild = 1;

constexpr platform::Color kLit{1, 1, 1, 1};
// A spent die: 40 % opacity, its colours dulled towards grey.
constexpr platform::Color kSpent{0.62f, 0.62f, 0.62f, 0.4f};
constexpr float kLitPlateScale = 1.08f;

std::size_t seatIndex(PawnType colour) {
    const auto at = std::find(rules::kTurnOrder.begin(), rules::kTurnOrder.end(), colour);
    return static_cast<std::size_t>(at - rules::kTurnOrder.begin());
}

template <class T>
T entryFor(const std::vector<T>& bySeat, PawnType colour) {
    const std::size_t i = seatIndex(colour);
    return i < bySeat.size() ? bySeat[i] : T{};
}

void fillIfUnset(platform::SpriteRef& slot, platform::SpriteRef picture) {
    if (!slot) slot = picture;
}

/// Calls `f` with every sprite under `n`, `n`'s own included.
template <class F>
void forEachSprite(Node& n, F&& f) {
    if (auto* sprite = n.get<platform::SpriteRenderer>()) f(*sprite);
    for (std::size_t i = 0; i < n.childCount(); ++i)
        if (Node* child = n.child(i)) forEachSprite(*child, f);
}

platform::SpriteRenderer* spriteOfChild(const Node& n, std::size_t index) {
    Node* child = n.child(index);
    return child ? child->get<platform::SpriteRenderer>() : nullptr;
}

void showSprite(platform::SpriteRenderer* sprite, bool shown) {
    if (sprite && sprite->enabled() != shown) sprite->setEnabled(shown);
}

void tintSprite(platform::SpriteRenderer* sprite, platform::Color tint) {
    if (sprite) sprite->color = tint;
}

/// A die's face no longer shows what it holds: the die is spent, or holds a bonus move written into
/// it after it was spent (the popup shows the bonus).
bool faceIsSpent(int dieValue) { return dieValue < 1 || dieValue > 6; }

int humanSeats() {
    return static_cast<int>(std::count_if(rules::kTurnOrder.begin(), rules::kTurnOrder.end(),
                                          [](PawnType c) { return seatOf(c) == PlayerState::User; }));
}

/// The dice of a person's seat wait for a tap. A CPU seat's dice keep the ready flag up during
/// its whole turn: only a person's wait.
bool diceWaitForTap(PawnType colour) {
    return seatOf(colour) == PlayerState::User && AppController::isDiceReadyToRoll && !AppController::IsGameOver &&
           CoinStatics::CurrentTurn == colour;
}

}  // namespace

std::string TurnCues::cueLine(PawnType colour) {
    if (humanSeats() > 1) return std::string(colourName(colour)) + "'s turn: tap the dice";
    return "Your turn: tap the dice";
}

void TurnCues::describe(platform::Describer<TurnCues>& d) {
    d.field("plates", &TurnCues::plates);
    d.field("cues", &TurnCues::cues);
    d.field("glows", &TurnCues::glows);
    d.field("dice", &TurnCues::dice);
    d.field("personAvatar", &TurnCues::personAvatar);
    d.field("cpuAvatar", &TurnCues::cpuAvatar);
    d.field("personPlates", &TurnCues::personPlates);
    d.field("cpuPlates", &TurnCues::cpuPlates);
    d.field("calmAlpha", &TurnCues::calmAlpha);
}

void TurnCues::awake() {
    // Before the plates' mirrors make their copy (0.2 s into the match).
    fillUnchosenLabels();
}

void TurnCues::fillUnchosenLabels() const {
    for (PawnType colour : rules::kTurnOrder) {
        switch (seatOf(colour)) {
            case PlayerState::User:
                fillIfUnset(avatarSlotOf(colour), personAvatar);
                fillIfUnset(plateSlotOf(colour, PlayerState::User), entryFor(personPlates, colour));
                break;
            case PlayerState::Cpu:
                fillIfUnset(avatarSlotOf(colour), cpuAvatar);
                fillIfUnset(plateSlotOf(colour, PlayerState::Cpu), entryFor(cpuPlates, colour));
                break;
            case PlayerState::None: break;
        }
    }
}

void TurnCues::update() {
    lightPlates();
    drawGlowOfTurnOnly();
    showCues();
    showDice();
    ringMovablePawns();
}

void TurnCues::lightPlates() const {
    for (PawnType colour : rules::kTurnOrder) {
        Node* plate = entryFor(plates, colour).get();
        if (!plate) continue;
        const bool lit = colour == CoinStatics::CurrentTurn && !AppController::IsGameOver;
        const platform::Color tint{1, 1, 1, lit ? 1.0f : calmAlpha};
        forEachSprite(*plate, [&tint](platform::SpriteRenderer& s) { s.color = tint; });
        const float scale = lit ? kLitPlateScale : 1.0f;
        plate->setLocalScale({scale, scale, 1});
    }
}

void TurnCues::drawGlowOfTurnOnly() const {
    for (PawnType colour : rules::kTurnOrder)
        if (Node* glow = entryFor(glows, colour).get())
            showSprite(glow->get<platform::SpriteRenderer>(), colour == CoinStatics::CurrentTurn);
}

void TurnCues::showCues() const {
    for (PawnType colour : rules::kTurnOrder) {
        Node* cue = entryFor(cues, colour).get();
        if (!cue) continue;
        const bool shown = diceWaitForTap(colour) && !AppController::_isDialogue;
        if (shown) {
            if (auto* text = cue->get<platform::UiText>()) text->text = cueLine(colour);
        }
        if (cue->activeSelf() != shown) cue->setActive(shown);
    }
}

void TurnCues::showDice() const {
    // The node by its handle: a lookup by name every frame would bring the engine's lists up to
    // date in the middle of the frame, and nodes switched on earlier in it would start sooner.
    const PawnType colour = CoinStatics::CurrentTurn;
    Node* dice = entryFor(this->dice, colour).get();
    if (!dice) return;
    if (diceWaitForTap(colour)) {
        // Dice waiting for a roll show the roll to come, not the faces of the last one.
        showSprite(dice->get<platform::SpriteRenderer>(), false);
        for (std::size_t face : {FaceOne, FaceTwo}) showSprite(spriteOfChild(*dice, face), false);
        for (std::size_t rolling : {RollingOne, RollingTwo}) showSprite(spriteOfChild(*dice, rolling), true);
        for (std::size_t face : {FaceOne, FaceTwo}) tintSprite(spriteOfChild(*dice, face), kLit);
        return;
    }
    tintSprite(spriteOfChild(*dice, FaceOne), faceIsSpent(AppController::DiceRandomNumber) ? kSpent : kLit);
    tintSprite(spriteOfChild(*dice, FaceTwo), faceIsSpent(AppController::DiceRandomNUmber2) ? kSpent : kLit);
}

void TurnCues::ringMovablePawns() {
    ViewController* board = board_.get();
    if (!board) return;
    const bool personChooses = seatOf(CoinStatics::CurrentTurn) == PlayerState::User && !AppController::IsGameOver;
    for (PawnType colour : rules::kTurnOrder) {
        for (const platform::NodeRef& ref : board->coinsOf(colour)) {
            const Coin* pawn = coinOn(ref);
            Node* ring = pawn && ref->childCount() > kRingChild ? ref->child(kRingChild) : nullptr;
            if (!ring) continue;
            const bool shown = personChooses && colour == CoinStatics::CurrentTurn && !pawn->CanMove &&
                               (pawn->TakeInput || pawn->TakeInput2);
            if (ring->activeSelf() != shown) ring->setActive(shown);
        }
    }
}

}  // namespace game

using game::TurnCues;
DT_REGISTER_CLASS(TurnCues);
