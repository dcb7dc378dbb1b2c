#include "app/setup/LevelSelection.h"

#include "app/setup/NodeSprite.h"
#include "app/setup/UserSelection.h"
#include "platform/core/Node.h"

namespace game {
namespace {

// Rows 2 and 3 of the pop-up are Yellow's and Red's: the seats a smaller table leaves empty.
constexpr std::size_t kYellowRow = 2, kRedRow = 3, kAllRows = 4;
constexpr int kTwoPlayers = 0, kThreePlayers = 1, kFourPlayers = 2;
// A row's tag says whether its seat takes part: the play button counts the rows tagged so.
constexpr const char* kInPlayTag = "Gray";
constexpr const char* kLeftOutTag = "None";

/// Re-parents the ring under the chosen button, at the same spot relative to it.
void moveRing(const platform::NodeRef& ring, const std::vector<platform::NodeRef>& buttons, int index) {
    if (!ring || index < 0 || static_cast<std::size_t>(index) >= buttons.size()) return;
    platform::Node* button = buttons[static_cast<std::size_t>(index)].get();
    if (!button) return;
    const platform::Vec3 position = ring->localPosition();
    const platform::Vec3 scale = ring->localScale();
    const float rotation = ring->localRotation();
    ring->setParent(button);
    ring->setLocalPosition(position);
    ring->setLocalScale(scale);
    ring->setLocalRotation(rotation);
}

}  // namespace

void LevelSelection::describe(platform::Describer<LevelSelection>& d) {
    d.staticField("tokenID", &tokenID);
    d.staticField("diceID", &diceID);
    d.staticField("boardID", &boardID);
    d.field("playerBtn", &LevelSelection::playerBtn);
    d.field("playerRing", &LevelSelection::playerRing);
    d.field("pieces", &LevelSelection::pieces);
    d.field("dropdownDialog", &LevelSelection::dropdownDialog);
    d.field("dropdownBg", &LevelSelection::dropdownBg);
    d.field("tokenBtn", &LevelSelection::tokenBtn);
    d.field("diceBtn", &LevelSelection::diceBtn);
    d.field("boardBtn", &LevelSelection::boardBtn);
    d.field("tokenRing", &LevelSelection::tokenRing);
    d.field("diceRing", &LevelSelection::diceRing);
    d.field("boardRing", &LevelSelection::boardRing);
    d.method("SelectPlayers", &LevelSelection::SelectPlayers);
    d.method("PlayerOKBtn", &LevelSelection::PlayerOKBtn);
    d.method("SelectToken", &LevelSelection::SelectToken);
    d.method("SelectDice", &LevelSelection::SelectDice);
    d.method("SelectBoard", &LevelSelection::SelectBoard);
    d.method("OpenSeats", &LevelSelection::OpenSeats);
}

void LevelSelection::start() {
    tokenID = diceID = boardID = 0;
    // The screen opens on the seats as they stand: the count the last match left (its empty seats),
    // every seat in play on the computer, as each row's first frame would set it anyway.
    const int shown = UserSelectionStatics::YellowPlayerState == PlayerState::None ? kTwoPlayers
                      : UserSelectionStatics::RedPlayerState == PlayerState::None  ? kThreePlayers
                                                                                   : kFourPlayers;
    moveRing(playerRing, playerBtn, shown);
    applyPlayerCount(shown);
    seatTheComputerInEveryRowShown();
}

void LevelSelection::SelectPlayers(int PlayerIndex) {
    moveRing(playerRing, playerBtn, PlayerIndex);
    setup::setActive(dropdownDialog, true);
    setup::setActive(dropdownBg, true);
    applyPlayerCount(PlayerIndex);
}

void LevelSelection::OpenSeats() { SelectPlayers(playerIndex_); }

void LevelSelection::applyPlayerCount(int PlayerIndex) {
    playerIndex_ = PlayerIndex;
    // The seats first: a row hears that it is hidden or shown again, and finds its seat as it is.
    if (PlayerIndex == kTwoPlayers) UserSelectionStatics::YellowPlayerState = PlayerState::None;
    if (PlayerIndex == kTwoPlayers || PlayerIndex == kThreePlayers)
        UserSelectionStatics::RedPlayerState = PlayerState::None;
    if (!pieces) return;
    const std::size_t rowsShown = PlayerIndex == kTwoPlayers ? kYellowRow : PlayerIndex == kThreePlayers ? kRedRow : kAllRows;
    for (std::size_t i = 0; i < pieces->childCount(); ++i) {
        platform::Node* row = pieces->child(i);
        const bool shown = i < rowsShown;
        row->setTag(shown ? kInPlayTag : kLeftOutTag);
        row->setActive(shown);
    }
}

void LevelSelection::seatTheComputerInEveryRowShown() {
    if (!pieces) return;
    for (std::size_t i = 0; i < pieces->childCount(); ++i)
        if (auto* row = pieces->child(i)->get<UserSelection>(); row && pieces->child(i)->activeSelf()) row->sitComputer();
}

void LevelSelection::PlayerOKBtn() {
    setup::setActive(dropdownDialog, false);
    setup::setActive(dropdownBg, false);
}

void LevelSelection::SelectToken(int tokenIndex) {
    moveRing(tokenRing, tokenBtn, tokenIndex);
    tokenID = tokenIndex;
}

void LevelSelection::SelectDice(int DiceIndex) {
    moveRing(diceRing, diceBtn, DiceIndex);
    diceID = DiceIndex;
}

void LevelSelection::SelectBoard(int boardIndex) {
    moveRing(boardRing, boardBtn, boardIndex);
    boardID = boardIndex;
}

}  // namespace game

using game::LevelSelection;
DT_REGISTER_CLASS(LevelSelection);
