#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/rules/Rules.h"
#include "game/state/MatchState.h"
#include "platform/core/Json.h"

namespace game {

/// One pawn as it stands between two turns (no walk runs, no flight back to the yard).
struct SavedPawn {
    int cell = 0;      // CurrentTilePosition: 0 or less in the yard
    int nextCell = 0;  // TempCurrentTile
    bool onFinalPath = false;
    bool hasKilledOpponent = false;
    bool pathBlocker = false;
    int blockedPathIndex = 0;
    int partner = -1;  // index of the blockade partner among its colour's pawns; -1: none
    int shiftPathDifference = 0;

    bool operator==(const SavedPawn&) const = default;
};

/// A match in progress at a turn boundary: just before the seat in turn rolls. Everything the rest
/// of the match depends on: seats, styles, rule switches, every pawn, the blockade table, whose
/// turn it is, the dice, who has finished, the counts so far and the random source.
struct SavedMatch {
    /// Written into every file; a file of another version is not resumed.
    static constexpr int kVersion = 1;

    std::array<PlayerState, 4> seats{};  // by colour number (PawnType)
    /// The avatar picture each seat was given on the set-up screen (one of kAvatarPictures), by
    /// colour number; empty where none was chosen (the table then draws the seat's own).
    std::array<std::string, 4> avatars{};
    static constexpr const char* kAvatarPictures[] = {"ui/avatar-male", "ui/avatar-female", "ui/avatar-cpu"};
    /// How each CPU seat plays, by colour number (every seat's, though only a CPU seat's is read).
    std::array<CpuStrength, 4> strengths{};
    int tokenID = 0, diceID = 0, boardID = 0;
    bool sixGivesAnotherTurn = true, sixAlsoBringsCoinOut = true, showSafeCell = true, turnOnKilling = true,
         turnOnReachingHome = true, mustKillAnOpponent = false, isLudo2 = false;
    /// The match's own rules beside the switches: its pawns a colour (the first of each list play)
    /// and whether a colour must capture before its pawns go home.
    int pawnsPerColour = rules::kDefaultPawns;
    bool captureBeforeHome = false;
    PawnType turn = PawnType::Red;
    int dieOne = 0, dieTwo = 0;
    bool sameDiceNumbers = false;
    int numberOfPlayers = 0, playersLeft = 0;
    std::array<bool, 4> cleared{};
    std::vector<int> blockedIndexes;
    std::array<std::vector<SavedPawn>, 4> pawns;
    std::string random;
    long rolls = 0, moves = 0;
    std::vector<PawnType> finishingOrder;

    bool operator==(const SavedMatch&) const = default;

    platform::json toJson() const;
    /// Reads and checks a saved match; throws SaveRefused naming the field that is wrong.
    static SavedMatch fromJson(const platform::json& j);
};

/// Why a save file cannot be resumed.
class SaveRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
