#include "game/sim/MatchSimulator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <chrono>
#include <random>
#include <ostream>
#include <sstream>

#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/rules/Rules.h"
#include "game/sim/CoreSimulator.h"
#include "game/state/MatchState.h"
#include "game/state/MatchStats.h"
#include "game/state/Partner.h"
#include "game/state/Seats.h"
#include "game/turns/CpuPace.h"
#include "game/turns/GameManager.h"
#include "game/turns/MatchResume.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/prefs/PrefStore.h"

namespace game {
namespace {

bool isBonus(int v) { return v == rules::kHomeBonus || v == rules::kCaptureBonus; }

/// The sixteen pawns and the blockade table of the loaded game scene.
struct Table {
    std::vector<std::pair<PawnType, Coin*>> pawns;
    /// Whether each pawn of `pawns` takes part: the match may play fewer than its colour has.
    std::vector<bool> inPlay;
    GameManager* manager = nullptr;

    static Table of(platform::Engine& engine) {
        Table t;
        platform::Node* vc = engine.findAny(kBoardNode);
        platform::Node* gm = engine.findAny(kTurnManagerNode);
        ViewController* board = vc ? vc->get<ViewController>() : nullptr;
        t.manager = gm ? gm->get<GameManager>() : nullptr;
        if (!board || !t.manager) throw platform::DataError("the game scene has no ViewController or GameManager");
        for (PawnType colour : rules::kTurnOrder) {
            const auto& colourPawns = board->coinsOf(colour);
            const std::size_t playing = rules::pawnsInPlay(colourPawns.size());
            for (std::size_t i = 0; i < colourPawns.size(); ++i)
                if (colourPawns[i] && colourPawns[i]->get<Coin>()) {
                    t.pawns.emplace_back(colour, colourPawns[i]->get<Coin>());
                    t.inPlay.push_back(i < playing);
                }
        }
        return t;
    }

    const std::vector<int>& blockades() const { return manager->blockedIndexes; }

    bool twoOfAColourOn(int tile) const {
        int count[4] = {0, 0, 0, 0};
        for (const auto& [c, coin] : pawns)
            if (coin->CurrentTilePosition == tile && ++count[static_cast<int>(c)] >= 2) return true;
        return false;
    }
};

std::string describePawn(const Coin& c) { return c.node()->name(); }

std::string pawnOffItsPath(PawnType colour, const Coin& coin) {
    return describePawn(coin) + " stands on " + std::to_string(coin.CurrentTilePosition) + ", which is not on " +
           colourName(colour) + "'s path";
}

/// What the blockade bookkeeping says against the pawns on the track; empty when it holds.
std::string brokenBlockades(const Table& t, int trackEnd) {
    const auto& slots = t.blockades();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] <= 0 || slots[i] > trackEnd) continue;
        if (!t.twoOfAColourOn(slots[i]))
            return "blockade slot " + std::to_string(i) + " holds " + std::to_string(slots[i]) +
                   " but no two pawns of one colour stand there";
    }
    for (const auto& [colour, coin] : t.pawns) {
        if (!coin->isPathBlocker || coin->CurrentTilePosition > trackEnd) continue;
        const int slot = coin->blockedPathIndex;
        if (slot < 0 || slot >= static_cast<int>(slots.size()) || slots[slot] != coin->CurrentTilePosition)
            return describePawn(*coin) + " is marked as a blockade in slot " + std::to_string(slot) +
                   ", which does not hold its cell " + std::to_string(coin->CurrentTilePosition);
        const Coin* partner = coin->otherPathBlocker ? coin->otherPathBlocker->get<Coin>() : nullptr;
        if (!partner || partner->CurrentTilePosition != coin->CurrentTilePosition)
            return describePawn(*coin) + "'s blockade partner is not on its cell";
    }
    return {};
}

/// The cells of the rules' walk that took a pawn from `from` to `to`; empty when none does. Every
/// walk from a cell is the start of the longest one the rules allow from there, so one walk serves.
std::vector<int> walkBetween(const Coin& pawn, int from, int to, bool homeOpen) {
    const rules::Walk longest =
        rules::walk(pawn.indexPlan(), from, std::min(pawn.FinalPosition - from, rules::kRaceLength), homeOpen);
    const std::span<const int> cells = longest.cells();
    const auto end = std::find(cells.begin(), cells.end(), to);
    return end == cells.end() ? std::vector<int>{} : std::vector<int>(cells.begin(), end + 1);
}

/// Counts what the per-frame view of a match shows (captures, and bonus moves granted and used),
/// and checks after every frame the rules that must hold: every finished walk against the walks of
/// the rules and the blockades it met, every standing pawn on its own path, the dice, the blockade
/// bookkeeping and the seat in turn. A pawn is looked at closely only in a frame that changed it
/// (its index plan is scene data that no move changes), and the blockade bookkeeping only in a
/// frame that changed a pawn or the blockade table: most frames of a match only hop a pawn on.
class Observer {
public:
    explicit Observer(const Table& t) : table_(t), pawns_(t.pawns.size()) {
        for (std::size_t k = 0; k < rules::kTurnOrder.size(); ++k) cleared_[k] = &clearedFlagOf(rules::kTurnOrder[k]);
    }

    /// The first rule broken in this frame, or empty.
    std::string afterFrame(MatchReport& r) {
        std::string walkBroken, pathBroken;
        long captures = 0;
        bool pawnsChanged = false;
        for (std::size_t i = 0; i < pawns_.size(); ++i) {
            const auto& [colour, coin] = table_.pawns[i];
            const Coin& pawn = *coin;
            Seen& seen = pawns_[i];
            const Seen::State now = Seen::stateOf(pawn);
            if (now.same(seen.state)) [[likely]]
                continue;
            pawnsChanged = true;
            captures += seen.state.tile() > 0 && now.tile() == -1;
            if (now.walking() != seen.state.walking()) {
                if (now.walking()) {
                    // The table as the move found it: only the mover's own blockade, on the cell it
                    // leaves, has gone since the roll was evaluated.
                    seen.walkFrom = seen.state.tile();
                    seen.blockadesAtStart = table_.blockades();
                    seen.homeOpenAtStart = rules::homeColumnOpen(pawn.hasKilledOpponent);
                } else if (walkBroken.empty()) {
                    walkBroken = checkWalk(pawn, seen.walkFrom, now.tile(), seen.blockadesAtStart, seen.homeOpenAtStart);
                }
            }
            if (pathBroken.empty() && !table_.inPlay[i] && now.tile() > 0)
                pathBroken = describePawn(pawn) + " is on the board, but the match plays " +
                             std::to_string(AppController::NumOfCoins) + " pawns a colour";
            // A walking pawn holds the end of its current leg, which a move clamped onto the final
            // cell may overshoot until the hops get there; it is checked once it stands.
            if (pathBroken.empty() && now.tile() > 0 && !now.walking() && !rules::mayStandOn(pawn.indexPlan(), now.tile(), rules::captureBeforeHome()))
                pathBroken = pawnOffItsPath(colour, pawn);
            seen.state = now;
        }
        r.captures += captures;
        countBonusMoves(r);
        noteFinishedColours(r);
        if (!walkBroken.empty()) return walkBroken;
        if (!pathBroken.empty()) return pathBroken;
        for (int die : {AppController::DiceRandomNumber, AppController::DiceRandomNUmber2})
            if (!rules::isDieValue(die)) [[unlikely]] return "a die holds " + std::to_string(die);
        if (pawnsChanged || table_.blockades() != lastBlockades_) {
            lastBlockades_ = table_.blockades();
            if (std::string broken = brokenBlockades(table_, trackEnd()); !broken.empty()) return broken;
        }
        if (!AppController::IsGameOver && seatOf(CoinStatics::CurrentTurn) == PlayerState::None)
            return std::string("the turn is with ") + colourName(CoinStatics::CurrentTurn) + ", an empty seat";
        return {};
    }
    void finish(MatchReport& r) const { r.bonusForfeited = granted_ - r.bonusUsed; }

private:
    /// What the frame before showed of one pawn, and where its current walk began.
    struct Seen {
        /// What each frame compares of every pawn, in three words and without a branch per field.
        struct State {
            struct Cell {
                int tile = 0;
                int blockadeSlot = 0;
            } cell;
            const platform::Node* partner = nullptr;
            std::uint8_t flags = kUnseen;  // walking, blockade; kUnseen until the first look
            int tile() const { return cell.tile; }
            bool walking() const { return flags & kWalking; }
            bool same(const State& o) const {
                return ((std::bit_cast<std::uint64_t>(cell) ^ std::bit_cast<std::uint64_t>(o.cell)) |
                        (reinterpret_cast<std::uintptr_t>(partner) ^ reinterpret_cast<std::uintptr_t>(o.partner)) |
                        static_cast<std::uintptr_t>(flags ^ o.flags)) == 0;
            }
        } state;
        static constexpr std::uint8_t kWalking = 1, kBlockade = 2, kUnseen = 0x80;
        static State stateOf(const Coin& c) {
            return {{c.CurrentTilePosition, c.blockedPathIndex}, c.otherPathBlocker.get(),
                    static_cast<std::uint8_t>((c.CanMove ? kWalking : 0) | (c.isPathBlocker ? kBlockade : 0))};
        }
        int walkFrom = 0;
        std::vector<int> blockadesAtStart;
        bool homeOpenAtStart = true;
    };

    // Blockades matter on the shared track. In a home column and on a final cell the rules stack
    // three and four pawns of a colour (each arrival links to its last partner only), and by the
    // blockade test's arithmetic no move is ever held up there, so that bookkeeping is not checked.
    int trackEnd() const { return table_.pawns.empty() ? 0 : table_.pawns.front().second->pawnMovementShiftMovement; }

    void countBonusMoves(MatchReport& r) {
        const int dice[2] = {AppController::DiceRandomNumber, AppController::DiceRandomNUmber2};
        for (int k = 0; k < 2; ++k) {
            if (isBonus(dice[k]) && dice[k] != lastDie_[k]) ++granted_;
            if (isBonus(lastDie_[k]) && dice[k] == 0) ++r.bonusUsed;
            lastDie_[k] = dice[k];
        }
    }
    void noteFinishedColours(MatchReport& r) {
        for (std::size_t k = 0; k < rules::kTurnOrder.size(); ++k) {
            if (finished_[k] || !*cleared_[k]) continue;
            finished_[k] = true;
            r.finishingOrder.emplace_back(colourName(rules::kTurnOrder[k]));
        }
    }

    static std::string checkWalk(const Coin& pawn, int from, int to, const std::vector<int>& blockades, bool homeOpen) {
        const std::vector<int> walk = walkBetween(pawn, from, to, homeOpen);
        const bool overBlockade = !walk.empty() && rules::reachesBlockade(walk, blockades, pawn.pawnMovementShiftMovement);
        if (!walk.empty() && !overBlockade) return {};
        const std::string moved = describePawn(pawn) + " walked from " + std::to_string(from) + " to " + std::to_string(to);
        if (walk.empty())
            return moved + ", which no walk of the rules does" + (homeOpen ? "" : " before its colour has captured");
        return moved + " over a blockade (table " + joinedInts(blockades) + ")";
    }
    static std::string joinedInts(const std::vector<int>& v) {
        std::string s;
        for (int x : v)
            if (x > 0) s += (s.empty() ? "" : " ") + std::to_string(x);
        return s;
    }

    const Table& table_;
    std::vector<Seen> pawns_;
    std::vector<int> lastBlockades_;
    int lastDie_[2] = {0, 0};
    // Each colour's cleared flag, and whether it is in the finishing order already.
    std::array<const bool*, rules::kTurnOrder.size()> cleared_{};
    std::array<bool, rules::kTurnOrder.size()> finished_{};
    long granted_ = 0;
};

/// The simulator's ear on the turn flow: nothing reaches the disk; the boundaries are kept when asked.
class BoundaryRecorder : public MatchKeeper {
public:
    BoundaryRecorder(std::vector<SavedMatch>* kept) : kept_(kept) { resume::setKeeper(this); }
    ~BoundaryRecorder() override { resume::setKeeper(nullptr); }
    BoundaryRecorder(const BoundaryRecorder&) = delete;
    BoundaryRecorder& operator=(const BoundaryRecorder&) = delete;

    void atTurnBoundary(const GameManager& manager) override {
        if (kept_) kept_->push_back(resume::capture(manager));
    }
    void matchEnded() override {}

private:
    std::vector<SavedMatch>* kept_;
};

/// The scene's pawns, blockade table, dice and seat in turn, as the core keeps them.
rules::Snapshot snapshotOf(const Table& t, bool turnChange) {
    rules::Snapshot s;
    s.turnChange = turnChange;
    s.turn = CoinStatics::CurrentTurn;
    s.dice = {AppController::DiceRandomNumber, AppController::DiceRandomNUmber2};
    std::array<std::size_t, rules::kColours> next{};
    for (const auto& [colour, coin] : t.pawns) {
        std::size_t& index = next[static_cast<std::size_t>(colour)];
        if (index < rules::kMaxPawns) s.cell[static_cast<std::size_t>(colour)][index++] = coin->CurrentTilePosition;
    }
    const auto& table = t.blockades();
    std::copy_n(table.begin(), std::min<std::size_t>(table.size(), rules::kMaxBlockadeSlots), s.blockades.begin());
    return s;
}

/// Keeps the match after every move and whenever the seat in turn changes.
class SnapshotKeeper {
public:
    SnapshotKeeper(const Table& t, std::vector<rules::Snapshot>* kept) : table_(t), kept_(kept) {}
    void afterFrame() {
        if (!kept_) return;
        if (MatchStats::moves != moves_) {
            moves_ = MatchStats::moves;
            kept_->push_back(snapshotOf(table_, false));
        }
        if (!turnSeen_ || CoinStatics::CurrentTurn != turn_) {
            turnSeen_ = true;
            turn_ = CoinStatics::CurrentTurn;
            kept_->push_back(snapshotOf(table_, true));
        }
    }

private:
    const Table& table_;
    std::vector<rules::Snapshot>* kept_;
    long moves_ = 0;
    bool turnSeen_ = false;
    PawnType turn_ = PawnType::Red;
};

std::array<std::vector<int>, 4> cellsOf(const Table& t) {
    std::array<std::vector<int>, 4> cells;
    for (const auto& [colour, coin] : t.pawns) cells[static_cast<std::size_t>(colour)].push_back(coin->CurrentTilePosition);
    return cells;
}

}  // namespace

platform::json MatchReport::toJson() const {
    platform::json j{{"seed", seed},           {"finishingOrder", finishingOrder}, {"rolls", rolls},
            {"moves", moves},         {"captures", captures},             {"bonusUsed", bonusUsed},
            {"bonusForfeited", bonusForfeited}, {"gameSeconds", gameSeconds}, {"frames", frames},
            {"wallSeconds", wallSeconds},       {"violation", violation}};
    if (!lastLogLines.empty()) j["lastLogLines"] = lastLogLines;
    return j;
}

namespace {

/// The member `key` of a match report as T; a missing key or one of another type is named.
template <class T>
T reportMember(const platform::json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) throw platform::DataError(std::string("a match report has no \"") + key + "\"");
    try {
        return j[key].get<T>();
    } catch (const platform::json::exception&) {
        throw platform::DataError(std::string("a match report's \"") + key + "\" is of the wrong type: " + j[key].dump());
    }
}

}  // namespace

MatchReport MatchReport::fromJson(const platform::json& j) {
    MatchReport r;
    r.seed = reportMember<std::uint64_t>(j, "seed");
    r.finishingOrder = reportMember<std::vector<std::string>>(j, "finishingOrder");
    r.rolls = reportMember<long>(j, "rolls"), r.moves = reportMember<long>(j, "moves");
    r.captures = reportMember<long>(j, "captures"), r.bonusUsed = reportMember<long>(j, "bonusUsed");
    r.bonusForfeited = reportMember<long>(j, "bonusForfeited");
    r.gameSeconds = reportMember<double>(j, "gameSeconds"), r.frames = reportMember<long>(j, "frames");
    r.wallSeconds = reportMember<double>(j, "wallSeconds");
    r.violation = reportMember<std::string>(j, "violation");
    if (j.contains("lastLogLines")) r.lastLogLines = reportMember<std::vector<std::string>>(j, "lastLogLines");
    return r;
}

MatchSimulator::MatchSimulator(platform::Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {
    // Each game-over saves the store (docs/dice-stats.md); thousands of matches would each wait for
    // the disk to keep preferences that nobody reads.
    engine_.prefs().keepInMemory();
    // Matches are timed at the game's own pace, whatever fast-CPU switch the store was left with.
    engine_.prefs().deleteKey(CpuPace::kPrefKey);
}

MatchReport MatchSimulator::play(std::uint64_t seed) { return run(seed, nullptr); }

MatchReport MatchSimulator::resume(const SavedMatch& saved, std::uint64_t seed) { return run(seed, &saved); }

MatchReport MatchSimulator::run(std::uint64_t seed, const SavedMatch* from) {
    using clock = std::chrono::steady_clock;
    const auto wallStart = clock::now();
    MatchReport r;
    r.seed = seed;
    // Every match starts like a fresh launch that went through the set-up screens.
    const std::string setUp = setUpSimulatedMatch(options_);
    platform::Log::takeCapturedLines();
    if (!setUp.empty()) {
        r.violation = "the set-up failed: " + setUp;
        return r;
    }
    platform::Random::seed(seed);
    if (from) {
        resume::applySettings(*from);
        resume::setPending(*from);
    }
    const BoundaryRecorder recorder(options_.keepBoundaries ? &r.boundaries : nullptr);
    engine_.setTimeScale(1);
    // The engine's clock would run on over every match of the process, and due times far along it
    // round differently: a match would then play out by a frame differently after others.
    engine_.restartClocks();
    try {
        engine_.loadScene(options_.gameScene);
        const Table table = Table::of(engine_);
        Observer observer(table);
        SnapshotKeeper snapshots(table, options_.keepSnapshots ? &r.snapshots : nullptr);
        const double start = engine_.time();
        while (!AppController::IsGameOver) {
            float dt = 1.0f / 60.0f;
            if (options_.fastClock) {
                const double next = engine_.timeToNextEvent();
                dt = next >= options_.maxStep ? options_.maxStep : (next > 0 ? static_cast<float>(next) : dt);
            }
            engine_.step(dt);
            ++r.frames;
            snapshots.afterFrame();
            const std::string broken = observer.afterFrame(r);
            if (!broken.empty()) {
                r.violation = broken;
                r.lastLogLines = platform::Log::takeCapturedLines();
                break;
            }
            if (engine_.time() - start > options_.maxGameSeconds) {
                r.violation = "stuck: the match has not ended after " + std::to_string(options_.maxGameSeconds) +
                              " s of game time";
                break;
            }
        }
        r.gameSeconds = engine_.time() - start;
        r.finalCells = cellsOf(table);
        observer.finish(r);
    } catch (const platform::DataError& e) {
        r.violation = std::string("the game scene failed: ") + e.what();
    }
    r.rolls = MatchStats::rolls;
    r.moves = MatchStats::moves;
    r.wallSeconds = std::chrono::duration<double>(clock::now() - wallStart).count();
    return r;
}

namespace {

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s.empty() ? "-" : s;
}

std::string line(const MatchReport& r, int number) {
    std::ostringstream o;
    o << "match " << number << " seed " << r.seed << ": finished " << joined(r.finishingOrder) << "; rolls " << r.rolls
      << ", moves " << r.moves << ", captures " << r.captures << ", bonus moves used " << r.bonusUsed << ", forfeited "
      << r.bonusForfeited << "; " << r.gameSeconds << " game s, " << r.frames << " frames, " << r.wallSeconds * 1000
      << " ms";
    if (!r.violation.empty()) {
        o << "\nVIOLATION in match " << number << " (replay: --simulate 1 --seed " << r.seed << "): " << r.violation;
        if (!r.lastLogLines.empty()) o << "\nthe game's last log lines:";
        for (const auto& l : r.lastLogLines) o << "\n  " << l;
    }
    return o.str();
}

std::string differenceBetween(const MatchReport& fast, const MatchReport& slow) {
    if (fast.finishingOrder != slow.finishingOrder) return "finishing order";
    if (fast.rolls != slow.rolls) return "rolls";
    if (fast.moves != slow.moves) return "moves";
    if (fast.captures != slow.captures) return "captures";
    return {};
}

/// What a resumed match can be compared on: its captures before the boundary went unseen.
std::string differenceAfterResume(const MatchReport& whole, const MatchReport& resumed) {
    if (!resumed.violation.empty()) return "rules: " + resumed.violation;
    if (whole.finishingOrder != resumed.finishingOrder) return "finishing order";
    if (whole.rolls != resumed.rolls) return "rolls";
    if (whole.moves != resumed.moves) return "moves";
    if (whole.finalCells != resumed.finalCells) return "final cells of the pawns";
    return {};
}

/// The boundary a seed saves at: drawn apart from the game's random source, which it must not move.
std::size_t boundaryFor(std::uint64_t seed, std::size_t boundaries) {
    std::mt19937_64 pick(seed);
    return static_cast<std::size_t>(pick() % boundaries);
}

/// Saves at one boundary (through the save file's text, as a restart would read it), resumes and
/// compares; the difference, or empty.
std::string checkResumeOf(MatchSimulator& resumer, const MatchReport& whole) {
    if (whole.boundaries.empty()) return "the match had no turn boundary";
    const std::size_t at = boundaryFor(whole.seed, whole.boundaries.size());
    const SavedMatch saved = SavedMatch::fromJson(platform::json::parse(whole.boundaries[at].toJson().dump()));
    const MatchReport resumed = resumer.resume(saved, whole.seed);
    const std::string d = differenceAfterResume(whole, resumed);
    return d.empty() ? d : "resumed at turn boundary " + std::to_string(at + 1) + " of " +
                               std::to_string(whole.boundaries.size()) + ", it ends otherwise: " + d;
}

}  // namespace

void SimulationTally::add(const MatchReport& r, int number) {
    if (json_)
        out_ << r.toJson().dump() << "\n";
    else
        out_ << line(r, number) << "\n";
    total_.rolls += r.rolls, total_.moves += r.moves, total_.captures += r.captures;
    total_.bonusUsed += r.bonusUsed, total_.bonusForfeited += r.bonusForfeited;
    total_.gameSeconds += r.gameSeconds, total_.frames += r.frames;
    ++played_;
    violations_ += !r.violation.empty();
    if (!r.finishingOrder.empty())
        for (PawnType colour : rules::kTurnOrder)
            if (r.finishingOrder.front() == colourName(colour)) ++wins_[static_cast<std::size_t>(colour)];
}

void SimulationTally::writeTotal(double wallSeconds, int workers) {
    const double perSecond = wallSeconds > 0 ? played_ / wallSeconds : 0;
    if (json_) {
        platform::json t = total_.toJson();
        t.erase("seed"), t.erase("finishingOrder"), t.erase("violation");
        t["wallSeconds"] = wallSeconds, t["workers"] = workers;
        t["matches"] = played_, t["violations"] = violations_, t["matchesPerSecond"] = perSecond;
        for (PawnType colour : rules::kTurnOrder) t["wins"][colourName(colour)] = wins_[static_cast<std::size_t>(colour)];
        out_ << platform::json{{"total", t}}.dump() << "\n";
    } else {
        out_ << "total: " << played_ << " matches, " << violations_ << " violations; rolls " << total_.rolls
             << ", moves " << total_.moves << ", captures " << total_.captures << ", bonus moves used "
             << total_.bonusUsed << ", forfeited " << total_.bonusForfeited << "; " << total_.gameSeconds
             << " game s, " << total_.frames << " frames, " << wallSeconds << " s wall";
        if (workers > 1) out_ << " on " << workers << " workers";
        out_ << " (" << perSecond << " matches/s)\n";
        out_ << "wins:";
        for (PawnType colour : rules::kTurnOrder) out_ << " " << colourName(colour) << " " << wins_[static_cast<std::size_t>(colour)];
        out_ << "\n";
    }
}

namespace {

/// The set-up every match of the run starts from, in the core's terms.
rules::Match coreSetUp(const MatchSimulator::Options& options) {
    if (std::string error = setUpSimulatedMatch(options); !error.empty())
        throw platform::DataError(error);
    return rules::Match::fromMatchState(rules::kMaxBlockadeSlots);
}

/// The same seed played in the core: every record of the scene's match must be the core's.
std::string checkCoreOf(const CoreSimulator& core, const MatchReport& scene) {
    std::vector<rules::Snapshot> kept;
    const MatchReport mirrored = core.play(scene.seed, &kept);
    if (std::string d = firstDifference(scene.snapshots, kept); !d.empty()) return "the rules core differs: " + d;
    if (scene.finishingOrder != mirrored.finishingOrder) return "the rules core differs on the finishing order";
    if (scene.rolls != mirrored.rolls || scene.moves != mirrored.moves || scene.captures != mirrored.captures ||
        scene.bonusUsed != mirrored.bonusUsed || scene.bonusForfeited != mirrored.bonusForfeited)
        return "the rules core differs on the rolls, moves, captures or bonus moves";
    if (scene.finalCells != mirrored.finalCells) return "the rules core differs on the final cells";
    return mirrored.violation.empty() ? std::string() : "the rules core: " + mirrored.violation;
}

/// `--simulate --core`: the matches in the core alone.
int runCoreSimulation(const MatchSimulator::Options& options, const SimulationRun& run, std::ostream& out) {
    const CoreSimulator core(coreSetUp(options));
    SimulationTally tally(out, run.json);
    double wallSeconds = 0;
    for (int m = 0; m < run.matches; ++m) {
        const MatchReport r = core.play(run.firstSeed + static_cast<std::uint64_t>(m) * run.seedStride);
        wallSeconds += r.wallSeconds;
        tally.add(r, m + 1);
        if (!r.violation.empty()) break;
    }
    tally.writeTotal(wallSeconds, 1);
    return tally.violations() == 0 ? 0 : 1;
}

}  // namespace

int runSimulation(platform::Engine& engine, const SimulationRun& run, std::ostream& out) {
    MatchSimulator::Options options;
    options.seats = run.seats.empty() ? options.seats : run.seats;
    options.rulesOff = run.rulesOff;
    options.pawns = run.pawns;
    options.captureBeforeHome = run.captureBeforeHome;
    if (run.core) return runCoreSimulation(options, run, out);
    const CoreSimulator core(coreSetUp(options));
    MatchSimulator resumer(engine, options);
    options.keepBoundaries = run.checkResume;
    options.keepSnapshots = run.checkCore;
    MatchSimulator fast(engine, options);
    options.keepBoundaries = options.keepSnapshots = false;
    options.fastClock = false;
    MatchSimulator stepped(engine, options);
    SimulationTally tally(out, run.json);
    double wallSeconds = 0;  // the matches' own time: reading the scene file is left out
    for (int m = 0; m < run.matches; ++m) {
        MatchReport r = fast.play(run.firstSeed + static_cast<std::uint64_t>(m) * run.seedStride);
        if (run.checkSteps && r.violation.empty()) {
            const MatchReport slow = stepped.play(r.seed);
            if (const std::string d = differenceBetween(r, slow); !d.empty())
                r.violation = "fast clock and 1/60 s steps disagree on the " + d;
        }
        if (run.checkResume && r.violation.empty()) {
            try {
                r.violation = checkResumeOf(resumer, r);
            } catch (const SaveRefused& e) {
                r.violation = std::string("a turn boundary's save is refused: ") + e.what();
            }
        }
        if (run.checkCore && r.violation.empty()) r.violation = checkCoreOf(core, r);
        r.boundaries.clear();
        r.snapshots.clear();
        wallSeconds += r.wallSeconds;
        tally.add(r, m + 1);
        if (!r.violation.empty()) break;  // the first violation stops the run
    }
    tally.writeTotal(wallSeconds, 1);
    return tally.violations() == 0 ? 0 : 1;
}

}  // namespace game
