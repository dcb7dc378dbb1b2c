/*
 * Takes a snapshot of a running match at each turn boundary, keeps it in a JSON file beside the
 * preferences, and puts it back after a restart. Most of the state sits in static variables of the
 * game, which capture reads and two steps write back: applySettings before the game scene is
 * created, restoreTable once its pawns exist. Between reading a file and loading the scene, the
 * match waits in a one-place slot, filled by setPending and emptied by takePending. Turn events go
 * to the keeper in force, which is the file keeper unless setKeeper has named another.
 */
#include "game/turns/MatchResume.h"

#include <system_error>
#include <utility>

#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/rules/Rules.h"
#include "game/state/MatchStats.h"
#include "game/state/Partner.h"
#include "game/turns/GameManager.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/DurableFile.h"
#include "platform/prefs/PrefStore.h"

namespace game::resume {
namespace {

namespace fs = std::filesystem;
using platform::Log;

constexpr std::array<PawnType, 4> kColours = {PawnType::Green, PawnType::Yellow, PawnType::Red, PawnType::Blue};
// A save holds one match; anything far larger is not one.
constexpr std::size_t kMaxSaveBytes = 256 * 1024;

// The enum's own value is the index into the per-colour arrays of a save. Capture and restore
// agree through it, not through the order of kColours.
std::size_t numberOf(PawnType colour) { return static_cast<std::size_t>(colour); }

// Looked up afresh on each call, since a scene load replaces the nodes. Null without a board:
// capture and restoreTable then leave out the pawns and still handle the rest.
ViewController* board() {
    platform::Node* n = platform::Engine::current().findAny(kBoardNode);
    return n ? n->get<ViewController>() : nullptr;
}

// A node reference means nothing in the next run, so the partner is saved as its place in the
// colour's list. The test for an empty reference keeps a pawn without partner from matching an
// empty entry; -1 stands for no partner.
int partnerIndex(const Coin& pawn, const std::vector<platform::NodeRef>& colourPawns) {
    for (std::size_t k = 0; k < colourPawns.size(); ++k)
        if (pawn.otherPathBlocker && colourPawns[k].get() == pawn.otherPathBlocker.get()) return static_cast<int>(k);
    return -1;
}

SavedPawn savedPawnOf(const Coin& c, const std::vector<platform::NodeRef>& colourPawns) {
    // The partner is looked up just for a pawn that is a path blocker: a reference left over on
    // another pawn is saved as -1.
    return {.cell = c.CurrentTilePosition,
            .nextCell = c.TempCurrentTile,
            .onFinalPath = c.isOnFinalPath,
            .hasKilledOpponent = c.hasKilledOpponent,
            .pathBlocker = c.isPathBlocker,
            .blockedPathIndex = c.blockedPathIndex,
            .partner = c.isPathBlocker ? partnerIndex(c, colourPawns) : -1,
            .shiftPathDifference = c.shiftPathDifference};
}

void placePawn(Coin& c, const SavedPawn& p, const std::vector<platform::NodeRef>& colourPawns) {
    c.CurrentTilePosition = p.cell;
    c.isOnFinalPath = p.onFinalPath;
    c.hasKilledOpponent = p.hasKilledOpponent;
    c.isPathBlocker = p.pathBlocker;
    c.blockedPathIndex = p.blockedPathIndex;
    // The number counts in the same list that partnerIndex searched, so the board must list a
    // colour's pawns in the same order in both runs. A negative number clears the reference.
    c.otherPathBlocker = p.partner >= 0 ? colourPawns[static_cast<std::size_t>(p.partner)] : platform::NodeRef();
    c.shiftPathDifference = p.shiftPathDifference;
    if (p.cell > 0) {
        // TempCurrentTile is lent the standing cell for the tile lookup and gets its own saved
        // value afterwards. With cell 12 and next cell 15 it is 12 during GetTileNumber and 15 at
        // the end. A pawn at cell 0 skips this and stays where the scene put it.
        c.TempCurrentTile = p.cell;
        c.GetTileNumber();  // the tile it stands on
        if (const platform::Node* tile = c.obj.get()) c.node()->setPosition(tile->position());
    }
    c.TempCurrentTile = p.nextCell;
    // A pawn on its final cell is done: nobody taps it again.
    if (p.cell == c.FinalPosition)
        if (auto* tapArea = c.node()->get<platform::Collider2D>()) tapArea->setEnabled(false);
}

/// The resume file beside the engine's preference store: the keeper a running game has.
class FileKeeper : public MatchKeeper {
public:
    void atTurnBoundary(const GameManager& manager) override {
        // The snapshot is kept as well as written, so that a later write needs no look at a match
        // that may be in mid-move.
        last_ = capture(manager);
        write();
    }
    void matchEnded() override {
        // Forgotten before the file goes: a pause after the end would otherwise write the finished
        // match back.
        last_.reset();
        if (const auto file = saveFile()) removeSaveFile(*file);
    }
    void write() {
        const auto file = saveFile();
        if (!file || !last_) return;
        // The opened file is kept from one save to the next, and opened anew when the preference
        // folder has changed.
        if (!opened_ || opened_->path() != *file) opened_.emplace(*file);
        writeSaveFile(*opened_, *last_);
    }

private:
    static std::optional<fs::path> saveFile() {
        const platform::PrefStore& prefs = platform::Engine::current().prefs();
        // A run that keeps its preferences in memory leaves no match behind either. Without a
        // folder in the path, the save would land in the working directory.
        if (!prefs.savesToDisk() || prefs.file().parent_path().empty()) return std::nullopt;
        return saveFileBeside(prefs.file());
    }
    // The match at its last turn boundary; empty before the first one and after the end.
    std::optional<SavedMatch> last_;
    std::optional<platform::DurableFile> opened_;  // the file of the run's preference folder
};

FileKeeper& fileKeeper() {
    static FileKeeper keeper;
    return keeper;
}

// Not owned: whoever sets a keeper must keep it alive until another, or null, is set.
MatchKeeper* chosenKeeper = nullptr;
std::optional<SavedMatch> pendingMatch;

MatchKeeper& keeper() { return chosenKeeper ? *chosenKeeper : fileKeeper(); }

}  // namespace

// Just the folder of the given path counts: /data/prefs.json gives /data/match.json.
fs::path saveFileBeside(const fs::path& prefsFile) { return prefsFile.parent_path() / "match.json"; }

SavedMatch capture(const GameManager& manager) {
    SavedMatch m;
    for (PawnType colour : kColours) {
        m.seats[numberOf(colour)] = seatOf(colour);
        // Saved by name, as a sprite reference does not outlive the run. A seat without an avatar
        // keeps an empty name.
        if (const platform::SpriteRef avatar = avatarSlotOf(colour)) m.avatars[numberOf(colour)] = avatar->name;
    }
    m.strengths = CpuStrengthStatics::byColour;
    m.tokenID = LevelSelectionStatics::tokenID;
    m.diceID = LevelSelectionStatics::diceID;
    m.boardID = LevelSelectionStatics::boardID;
    m.sixGivesAnotherTurn = AppController::SixGivesAnotherTurn;
    m.sixAlsoBringsCoinOut = AppController::SixAlsoBringsCoinOut;
    m.showSafeCell = AppController::ShowSafeCell;
    m.turnOnKilling = AppController::TurnOnKilling;
    m.turnOnReachingHome = AppController::TurnOnReachingHome;
    m.mustKillAnOpponent = AppController::MustKillAnOpponent;
    m.isLudo2 = AppController::IsLudo2;
    m.pawnsPerColour = rules::pawnCountFor(AppController::NumOfCoins);
    m.captureBeforeHome = AppController::CaptureBeforeHome;
    m.turn = CoinStatics::CurrentTurn;
    m.dieOne = AppController::DiceRandomNumber;
    m.dieTwo = AppController::DiceRandomNUmber2;
    m.sameDiceNumbers = AppController::sameDiceNumbers;
    m.numberOfPlayers = AppController::numberOfPlayers;
    m.playersLeft = AppController::playersLeft;
    for (PawnType colour : kColours) m.cleared[numberOf(colour)] = clearedFlagOf(colour);
    m.blockedIndexes = manager.blockedIndexes;
    if (ViewController* b = board())
        for (PawnType colour : kColours) {
            const auto& colourPawns = b->coinsOf(colour);
            for (std::size_t i = 0; i < colourPawns.size() && i < rules::kMaxPawns; ++i)
                if (const Coin* c = coinOn(colourPawns[i])) m.pawns[numberOf(colour)].push_back(savedPawnOf(*c, colourPawns));
        }
    // The generator's state goes along, so the resumed match draws the numbers this one would have
    // drawn next.
    m.random = platform::Random::state();
    m.rolls = MatchStats::rolls;
    m.moves = MatchStats::moves;
    m.finishingOrder = MatchStats::finishingOrder;
    return m;
}

void applySettings(const SavedMatch& m) {
    UserSelectionStatics::GreenPlayerState = m.seats[numberOf(PawnType::Green)];
    UserSelectionStatics::YellowPlayerState = m.seats[numberOf(PawnType::Yellow)];
    UserSelectionStatics::RedPlayerState = m.seats[numberOf(PawnType::Red)];
    UserSelectionStatics::BluePlayerState = m.seats[numberOf(PawnType::Blue)];
    CpuStrengthStatics::byColour = m.strengths;
    LevelSelectionStatics::tokenID = m.tokenID;
    LevelSelectionStatics::diceID = m.diceID;
    LevelSelectionStatics::boardID = m.boardID;
    AppController::SixGivesAnotherTurn = m.sixGivesAnotherTurn;
    AppController::SixAlsoBringsCoinOut = m.sixAlsoBringsCoinOut;
    AppController::ShowSafeCell = m.showSafeCell;
    AppController::TurnOnKilling = m.turnOnKilling;
    AppController::TurnOnReachingHome = m.turnOnReachingHome;
    AppController::MustKillAnOpponent = m.mustKillAnOpponent;
    AppController::IsLudo2 = m.isLudo2;
    AppController::NumOfCoins = m.pawnsPerColour;
    AppController::CaptureBeforeHome = m.captureBeforeHome;
    // The avatars chosen for this match; the name plates follow the seat states (TurnCues).
    for (PawnType colour : kColours) {
        const std::string& avatar = m.avatars[numberOf(colour)];
        // A null slot is what TurnCues fills with its own picture for the seat when it awakes.
        avatarSlotOf(colour) = avatar.empty() ? nullptr : platform::Engine::current().assets().sprite(avatar);
        // Cleared because TurnCues fills empty slots and leaves the others: a plate from an
        // earlier match would stay.
        plateSlotOf(colour, PlayerState::User) = nullptr;
        plateSlotOf(colour, PlayerState::Cpu) = nullptr;
    }
}

void restoreTable(const SavedMatch& m, GameManager& manager) {
    AppController::IsGameOver = false;
    // The match start lowered the capture switch and took its word from it; a resumed match has its own.
    AppController::CaptureBeforeHome = m.captureBeforeHome;
    CoinStatics::CurrentTurn = m.turn;
    AppController::DiceRandomNumber = m.dieOne;
    AppController::DiceRandomNUmber2 = m.dieTwo;
    AppController::sameDiceNumbers = m.sameDiceNumbers;
    AppController::numberOfPlayers = m.numberOfPlayers;
    AppController::playersLeft = m.playersLeft;
    for (PawnType colour : kColours) clearedFlagOf(colour) = m.cleared[numberOf(colour)];
    manager.blockedIndexes = m.blockedIndexes;
    if (ViewController* b = board()) {
        for (PawnType colour : kColours) {
            const auto& colourPawns = b->coinsOf(colour);
            // Stops at the shorter of the two lists, so pawns without a saved entry stay as the
            // scene made them.
            for (std::size_t i = 0; i < colourPawns.size() && i < m.pawns[numberOf(colour)].size(); ++i)
                if (Coin* c = coinOn(colourPawns[i])) placePawn(*c, m.pawns[numberOf(colour)][i], colourPawns);
        }
        // A pass of its own, so that each check runs with the saved pawns of all colours in place.
        // Inside the loop above, later pawns would still stand where the scene first put them.
        for (PawnType colour : kColours)
            for (const auto& ref : b->coinsOf(colour))
                if (const Coin* c = coinOn(ref); c && c->CurrentTilePosition > 0) b->CheckPawnsAtSamePos(ref.get());
    }
    MatchStats::rolls = m.rolls;
    MatchStats::moves = m.moves;
    MatchStats::finishingOrder = m.finishingOrder;
    // Comes last, so that numbers drawn while the scene loaded or during the steps above do not
    // shift the rolls to come.
    platform::Random::restoreState(m.random);
}

void setPending(SavedMatch saved) { pendingMatch = std::move(saved); }

// The exchange empties the slot, so a match is resumed once and the next scene starts a new one.
// Moving out of the optional alone would leave it engaged.
std::optional<SavedMatch> takePending() { return std::exchange(pendingMatch, std::nullopt); }

std::optional<SavedMatch> readSaveFile(const fs::path& file) {
    const platform::DurableFile opened(file);  // a save cut off by a kill must not block the next
    std::string text;
    std::string problem;
    try {
        // Success, a missing file and a read error return from inside the try block. Whatever gets
        // past it has its reason in problem and is set aside below.
        switch (platform::readSmallFile(file, kMaxSaveBytes, text)) {
            case platform::ReadOutcome::Missing: return std::nullopt;
            case platform::ReadOutcome::NotRegular: problem = "not a plain file"; break;
            case platform::ReadOutcome::TooLarge: problem = "larger than a saved match"; break;
            case platform::ReadOutcome::Read:
                return SavedMatch::fromJson(platform::json::parse(text));
        }
    } catch (const std::system_error& e) {
        // No read permission, a link loop: the match may be whole, so it stays where it is.
        Log::line("MatchResume: cannot read " + file.string() + " (" + e.code().message() + "); left it in place");
        return std::nullopt;
    } catch (const platform::json::parse_error& e) {
        // The parser's own message quotes what it read, which may be the whole file.
        problem = "not JSON: it breaks off or goes wrong at byte " + std::to_string(e.byte);
    } catch (const platform::json::exception& e) {
        // parse_error derives from this exception type, so its handler has to stand before this
        // one.
        problem = std::string("not a saved match: ") + e.what();
    } catch (const SaveRefused& e) {
        problem = e.what();
    }
    std::error_code ec;
    const fs::path aside = platform::firstFreeAsideName(file);  // the ones set aside before stay
    // The rename frees the name, since the next turn boundary would replace the file. If it fails,
    // the error is logged and the file stays where it is.
    fs::rename(file, aside, ec);
    Log::line("MatchResume: cannot resume " + file.string() + " (" + problem + "); " +
              (ec ? "could not set it aside: " + ec.message() : "moved it to " + aside.filename().string()));
    return std::nullopt;
}

bool writeSaveFile(const platform::DurableFile& file, const SavedMatch& saved) {
    try {
        file.replace(saved.toJson().dump(1) + "\n");
    } catch (const std::system_error& e) {
        Log::line("MatchResume: cannot save " + file.path().string() + ": " + e.what());
        // FileKeeper ignores this result: the match plays on, and the next boundary or pause tries
        // again.
        return false;
    }
    return true;
}

void removeSaveFile(const fs::path& file) {
    std::error_code ec;
    // A file that is not there is no error here, so a match that ends before its first save logs
    // nothing.
    fs::remove(file, ec);
    if (ec) Log::line("MatchResume: cannot remove " + file.string() + ": " + ec.message());
}

void setKeeper(MatchKeeper* k) { chosenKeeper = k; }

void atTurnBoundary(const GameManager& manager) { keeper().atTurnBoundary(manager); }

void matchEnded() { keeper().matchEnded(); }

void appPaused() {
    // Writes the snapshot of the last boundary again instead of capturing, since a pause can come
    // in mid-move. A keeper chosen through setKeeper is not told.
    if (!chosenKeeper) fileKeeper().write();
}

}  // namespace game::resume
