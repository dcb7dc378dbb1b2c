#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// Pawn colours. The numbers index a colour's dice, glow and pawn array; turns do not follow them.
enum class PawnType : int { Green = 0, Yellow = 1, Red = 2, Blue = 3 };
/// What sits in a seat: a person, nobody, or the computer.
enum class PlayerState : int { User = 0, None = 1, Cpu = 2 };

/// The shared statics of the pawn class (the colour in turn), inherited by the Coin behaviour.
struct CoinStatics {
    using PawnType = game::PawnType;
    static inline PawnType CurrentTurn = PawnType::Green;
    static void describe(platform::Describer<CoinStatics>& d);
};

/// Seat states chosen on the set-up screen, read by the game scene (registered with the
/// set-up screen's seat rows, `UserSelection`).
struct UserSelectionStatics {
    using PlayerState = game::PlayerState;
    static inline PlayerState RedPlayerState = PlayerState::User;
    static inline PlayerState GreenPlayerState = PlayerState::User;
    static inline PlayerState BluePlayerState = PlayerState::User;
    static inline PlayerState YellowPlayerState = PlayerState::User;
};

/// How well a CPU seat plays: the fixed preferences of the table's own CPU (Normal), any legal
/// move at random (Easy), or looking ahead with the rules (Hard; docs/cpu.md).
enum class CpuStrength : std::uint8_t { Normal = 0, Easy = 1, Hard = 2 };

/// The strength of each CPU seat, by colour number (Green, Yellow, Red, Blue).
struct CpuStrengthStatics {
    static inline std::array<CpuStrength, 4> byColour{};
};

/// Style ids chosen on the set-up screen (registered with `LevelSelection`). Dice styles: 0 white,
/// 1 gray, 2 golden.
struct LevelSelectionStatics {
    static inline int tokenID = 0;
    static inline int diceID = 0;
    static inline int boardID = 0;
};

/// The record of the running match and the global switches. Statics only: they live as long as the
/// process, survive scene loads and are never saved.
struct AppController {
    static inline bool notFromSplash = false;
    static inline bool showRateUsDialogue = false;
    static inline bool sameDiceNumbers = false;
    static inline platform::SpriteRef greenUserIcon = nullptr, redUserIcon = nullptr, blueUserIcon = nullptr,
                                      yellowUserIcon = nullptr;
    static inline platform::SpriteRef greenUserName = nullptr, redUserName = nullptr, blueUserName = nullptr,
                                      yellowUserName = nullptr;
    static inline platform::SpriteRef greenUserNameCPU = nullptr, redUserNameCPU = nullptr,
                                      blueUserNameCPU = nullptr, yellowUserNameCPU = nullptr;
    static inline bool IsLudo2 = false;
    static inline int NumOfCoins = 0;
    static inline bool isReachedHome = false;
    static inline bool isCoinKilled = false;
    static inline bool SixGivesAnotherTurn = true;
    static inline bool SixAlsoBringsCoinOut = true;
    static inline bool ShowSafeCell = true;
    static inline bool TurnOnKilling = true;
    static inline bool TurnOnReachingHome = true;
    static inline bool MustKillAnOpponent = true;
    /// The running match's capture-before-home rule: what MustKillAnOpponent said as it started.
    static inline bool CaptureBeforeHome = false;
    static inline bool isExitDialoge = false;
    static inline bool isDiceReadyToRoll = false;
    static inline int DiceRandomNumber = 3;
    static inline int DiceRandomNUmber2 = 3;
    static inline int numberOfPlayers = 0;
    static inline int playersLeft = 0;
    static inline bool IsGameOver = false;
    static inline bool isGreenCleared = false, isRedCleared = false, isYellowCleared = false, isBlueCleared = false;
    static inline bool isMusic = true;
    static inline bool isSound = true;
    static inline bool _isDialogue = false;
    static inline bool isDialogue = false;

    static void describe(platform::Describer<AppController>& d);

    // Layout sizes are written for a 720 × 1280 reference screen. Every step is single precision,
    // in the order written, so the results match the labels that use the same formula.
    /// Reference pixels to device pixels, across and down.
    static float getMWidth(float pWidth);
    static float getMHeight(float pHeight);
    /// Device pixels to reference pixels, across and down.
    static float getRWidth(float pWidth);
    static float getRHeight(float pHeight);
    /// Switches every node of the list on or off, in list order; empty entries are skipped.
    static void ButtonsOff(const std::vector<platform::NodeRef>& offButton, bool trueOrFalse);
    /// Switches the tap target (2D collider) of every node of the list on or off.
    static void CollidersOff(const std::vector<platform::NodeRef>& offCollider, bool trueOrFalse);

    /// Puts every field back to its start-of-process value (tests and the simulator start clean).
    static void resetToInitialValues();
};

/// The one of four per-colour things that belongs to `colour`.
template <class T>
T& byColour(PawnType colour, T& green, T& yellow, T& red, T& blue) {
    switch (colour) {
        case PawnType::Green: return green;
        case PawnType::Yellow: return yellow;
        case PawnType::Red: return red;
        case PawnType::Blue: break;
    }
    return blue;
}

/// Whether a colour has brought every pawn home in this match (the flag itself, to raise it).
bool& clearedFlagOf(PawnType colour);
/// The seat state of a colour.
PlayerState seatOf(PawnType colour);
/// The strength a colour's CPU seat plays with.
CpuStrength strengthOf(PawnType colour);
/// Lower-case and capitalised colour names ("red", "Red").
const char* colourName(PawnType colour);
/// A seat's avatar picture as the set-up screen chose it (null: none chosen), to read or write.
platform::SpriteRef& avatarSlotOf(PawnType colour);
/// A seat's name plate for a person (`User`) or for the computer (any other state).
platform::SpriteRef& plateSlotOf(PawnType colour, PlayerState who);

}  // namespace game

template <>
struct platform::EnumTraits<game::PawnType> {
    static constexpr std::pair<const char*, game::PawnType> members[] = {{"Green", game::PawnType::Green},
                                                                         {"Yellow", game::PawnType::Yellow},
                                                                         {"Red", game::PawnType::Red},
                                                                         {"Blue", game::PawnType::Blue}};
};

template <>
struct platform::EnumTraits<game::CpuStrength> {
    static constexpr std::pair<const char*, game::CpuStrength> members[] = {
        {"Normal", game::CpuStrength::Normal}, {"Easy", game::CpuStrength::Easy}, {"Hard", game::CpuStrength::Hard}};
};

template <>
struct platform::EnumTraits<game::PlayerState> {
    static constexpr std::pair<const char*, game::PlayerState> members[] = {
        {"User", game::PlayerState::User}, {"None", game::PlayerState::None}, {"Cpu", game::PlayerState::Cpu}};
};
