/*
 * Gives the match's process-wide statics their names for the registry, their reset and their
 * access by colour. The state itself lives in the header's static fields; the functions here hold
 * none of their own, so a change made through one is seen by the others at once. The per-colour
 * accessors pick one of four separate fields through byColour or index an array by colour number.
 * The size helpers convert between the 720 x 1280 reference screen and the engine's current
 * screen.
 */
#include "game/state/MatchState.h"

#include "platform/components/Collider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {

void CoinStatics::describe(platform::Describer<CoinStatics>& d) { d.staticField("CurrentTurn", &CurrentTurn); }

// The strings are the names by which data and the drive protocol know the statics. Spellings such
// as "isExitDialoge" and "DiceRandomNUmber2" are therefore part of that contract and must stay
// even if a C++ field is renamed.
void AppController::describe(platform::Describer<AppController>& d) {
    d.staticField("notFromSplash", &notFromSplash);
    d.staticField("showRateUsDialogue", &showRateUsDialogue);
    d.staticField("sameDiceNumbers", &sameDiceNumbers);
    d.staticField("greenUserIcon", &greenUserIcon);
    d.staticField("redUserIcon", &redUserIcon);
    d.staticField("blueUserIcon", &blueUserIcon);
    d.staticField("yellowUserIcon", &yellowUserIcon);
    d.staticField("greenUserName", &greenUserName);
    d.staticField("redUserName", &redUserName);
    d.staticField("blueUserName", &blueUserName);
    d.staticField("yellowUserName", &yellowUserName);
    d.staticField("greenUserNameCPU", &greenUserNameCPU);
    d.staticField("redUserNameCPU", &redUserNameCPU);
    d.staticField("blueUserNameCPU", &blueUserNameCPU);
    d.staticField("yellowUserNameCPU", &yellowUserNameCPU);
    d.staticField("IsLudo2", &IsLudo2);
    d.staticField("NumOfCoins", &NumOfCoins);
    d.staticField("isReachedHome", &isReachedHome);
    d.staticField("isCoinKilled", &isCoinKilled);
    d.staticField("SixGivesAnotherTurn", &SixGivesAnotherTurn);
    d.staticField("SixAlsoBringsCoinOut", &SixAlsoBringsCoinOut);
    d.staticField("ShowSafeCell", &ShowSafeCell);
    d.staticField("TurnOnKilling", &TurnOnKilling);
    d.staticField("TurnOnReachingHome", &TurnOnReachingHome);
    d.staticField("MustKillAnOpponent", &MustKillAnOpponent);
    d.staticField("CaptureBeforeHome", &CaptureBeforeHome);
    d.staticField("isExitDialoge", &isExitDialoge);
    d.staticField("isDiceReadyToRoll", &isDiceReadyToRoll);
    d.staticField("DiceRandomNumber", &DiceRandomNumber);
    d.staticField("DiceRandomNUmber2", &DiceRandomNUmber2);
    d.staticField("numberOfPlayers", &numberOfPlayers);
    d.staticField("playersLeft", &playersLeft);
    d.staticField("IsGameOver", &IsGameOver);
    d.staticField("isGreenCleared", &isGreenCleared);
    d.staticField("isRedCleared", &isRedCleared);
    d.staticField("isYellowCleared", &isYellowCleared);
    d.staticField("isBlueCleared", &isBlueCleared);
    d.staticField("isMusic", &isMusic);
    d.staticField("isSound", &isSound);
    d.staticField("_isDialogue", &_isDialogue);
    d.staticField("isDialogue", &isDialogue);
}

// Repeats the initial values written at the declarations in the header. A new static needs its
// value in both places, or it keeps its last value through a reset. The turn, seats, styles and
// CPU strengths live in other structs and are reset here too; MatchStats is not, as it has its own
// reset().
void AppController::resetToInitialValues() {
    notFromSplash = showRateUsDialogue = sameDiceNumbers = false;
    greenUserIcon = redUserIcon = blueUserIcon = yellowUserIcon = nullptr;
    greenUserName = redUserName = blueUserName = yellowUserName = nullptr;
    greenUserNameCPU = redUserNameCPU = blueUserNameCPU = yellowUserNameCPU = nullptr;
    IsLudo2 = false;
    NumOfCoins = 0;
    isReachedHome = isCoinKilled = false;
    SixGivesAnotherTurn = SixAlsoBringsCoinOut = ShowSafeCell = TurnOnKilling = TurnOnReachingHome =
        MustKillAnOpponent = true;
    // Off although MustKillAnOpponent is on: this is the running match's own copy, taken when a
    // match starts.
    CaptureBeforeHome = false;
    isExitDialoge = isDiceReadyToRoll = false;
    DiceRandomNumber = DiceRandomNUmber2 = 3;
    numberOfPlayers = playersLeft = 0;
    IsGameOver = isGreenCleared = isRedCleared = isYellowCleared = isBlueCleared = false;
    isMusic = isSound = true;
    _isDialogue = isDialogue = false;
    CoinStatics::CurrentTurn = PawnType::Green;
    UserSelectionStatics::RedPlayerState = UserSelectionStatics::GreenPlayerState =
        UserSelectionStatics::BluePlayerState = UserSelectionStatics::YellowPlayerState = PlayerState::User;
    LevelSelectionStatics::tokenID = LevelSelectionStatics::diceID = LevelSelectionStatics::boardID = 0;
    CpuStrengthStatics::byColour.fill(CpuStrength::Normal);
}

namespace {

// Asked of the engine on each call, so a conversion uses the screen size of that moment. The cast
// keeps the formulas below in single precision.
float screenWidth() { return static_cast<float>(platform::Engine::current().screenWidth()); }
float screenHeight() { return static_cast<float>(platform::Engine::current().screenHeight()); }

}  // namespace

// On a screen 1080 wide, 360 becomes 360 * 100 / 720 / 100 = 0.5, times 1080 = 540. Folding the
// two factors of 100 away could change the last bit of the result.
float AppController::getMWidth(float pWidth) { return pWidth * 100.0f / 720.0f / 100.0f * screenWidth(); }
float AppController::getMHeight(float pHeight) { return pHeight * 100.0f / 1280.0f / 100.0f * screenHeight(); }
// The way back from getMWidth: on a screen 1080 wide, 540 gives 540 * 100 / 1080 / 100 = 0.5,
// times 720 = 360.
float AppController::getRWidth(float pWidth) { return pWidth * 100.0f / screenWidth() / 100.0f * 720.0f; }
float AppController::getRHeight(float pHeight) { return pHeight * 100.0f / screenHeight() / 100.0f * 1280.0f; }

// Despite the name, the flag is handed on as it is: true switches the nodes on, false switches
// them off.
void AppController::ButtonsOff(const std::vector<platform::NodeRef>& offButton, bool trueOrFalse) {
    for (const platform::NodeRef& button : offButton)
        if (button) button->setActive(trueOrFalse);
}

// As in ButtonsOff, true means on. A node without a Collider2D is passed over, and the node's own
// active state is left alone.
void AppController::CollidersOff(const std::vector<platform::NodeRef>& offCollider, bool trueOrFalse) {
    for (const platform::NodeRef& holder : offCollider)
        if (auto* collider = holder ? holder->get<platform::Collider2D>() : nullptr) collider->setEnabled(trueOrFalse);
}

// byColour takes its four references in the order green, yellow, red, blue. They share one type,
// so a swapped pair would compile and quietly give one colour the other's seat; the same holds for
// the accessors below that use it.
PlayerState seatOf(PawnType colour) {
    return byColour(colour, UserSelectionStatics::GreenPlayerState, UserSelectionStatics::YellowPlayerState,
                    UserSelectionStatics::RedPlayerState, UserSelectionStatics::BluePlayerState);
}

CpuStrength strengthOf(PawnType colour) { return CpuStrengthStatics::byColour[static_cast<std::size_t>(colour)]; }

// Returns the static itself, so assigning to the result changes the colour's flag.
bool& clearedFlagOf(PawnType colour) {
    return byColour(colour, AppController::isGreenCleared, AppController::isYellowCleared,
                    AppController::isRedCleared, AppController::isBlueCleared);
}

// The list follows the PawnType numbers. The names are more than labels: they are part of the dice
// preference keys and are member names in the stored record and the saved match, so changing one
// cuts off data written before.
const char* colourName(PawnType colour) {
    static const char* const names[] = {"Green", "Yellow", "Red", "Blue"};
    return names[static_cast<int>(colour)];
}

platform::SpriteRef& avatarSlotOf(PawnType colour) {
    return byColour(colour, AppController::greenUserIcon, AppController::yellowUserIcon, AppController::redUserIcon,
                    AppController::blueUserIcon);
}

// Only User selects a person's plate; an empty seat (None) gets the computer's slot, like Cpu.
platform::SpriteRef& plateSlotOf(PawnType colour, PlayerState who) {
    if (who == PlayerState::User)
        return byColour(colour, AppController::greenUserName, AppController::yellowUserName,
                        AppController::redUserName, AppController::blueUserName);
    return byColour(colour, AppController::greenUserNameCPU, AppController::yellowUserNameCPU,
                    AppController::redUserNameCPU, AppController::blueUserNameCPU);
}

}  // namespace game

namespace {
// The statics are registered under the class names the data and the drive protocol use; the seat
// states and style ids come with the set-up screen's behaviours that write them.
const bool registered [[maybe_unused]] =
    platform::registerClass<game::AppController>("AppController") &&
    platform::registerClass<game::CoinStatics>("Coin");
}  // namespace
