/*
 * Checks that a match written to disk comes back equal, and that a file which can't be resumed is
 * handled without losing it. The first fixture works on a lone file in a temporary folder: a valid
 * sample match is saved, or its JSON is edited or cut, and the reader's result, its log lines and
 * the files left beside it are compared. Bad content is moved to a numbered name, while an
 * unreadable file stays where it is. The later fixtures run the real game scene and follow the
 * save file from the first turn to the end of the match.
 */
#include "game/turns/MatchResume.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/rules/Rules.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/DurableFile.h"
#include "platform/prefs/PrefStore.h"
#include "game/state/Seats.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::json;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// A match a few turns in: Red and Blue each have a pawn out, Red holds a blockade.
SavedMatch aMatch() {
    // This match has to pass every check of the reader, as the bad saves further down are made by
    // changing it. Its parts therefore agree with each other: three seats are taken and
    // numberOfPlayers is 3, and the turn is with a seat that is taken.
    SavedMatch m;
    m.seats = {PlayerState::Cpu, PlayerState::User, PlayerState::Cpu, PlayerState::None};
    m.numberOfPlayers = 3;
    // Each colour gets the full list of pawns, the empty seat included; the reader refuses a
    // shorter list.
    for (auto& pawns : m.pawns) pawns.assign(rules::kMaxPawns, SavedPawn{});
    const int redStart = rules::indexPlanOf(PawnType::Red).start;
    auto& red = m.pawns[static_cast<std::size_t>(PawnType::Red)];
    // A blockade is recorded in three places that must agree. Pawns 0 and 2 name each other as
    // partner, both stand on Red's start, and blockedPathIndex 1 points to the entry of
    // blockedIndexes that holds that same cell.
    red[0] = {.cell = redStart, .nextCell = redStart, .pathBlocker = true, .blockedPathIndex = 1, .partner = 2};
    red[2] = {.cell = redStart, .nextCell = redStart, .pathBlocker = true, .blockedPathIndex = 1, .partner = 0};
    m.blockedIndexes = {0, redStart, 0, 0};
    m.turn = PawnType::Yellow;
    m.dieOne = 0;
    // A die may hold a bonus as well as a face, so the reader can't simply refuse whatever is
    // above 6.
    m.dieTwo = rules::kCaptureBonus;
    m.random = platform::Random::state();
    m.rolls = 7;
    m.moves = 9;
    m.avatars[static_cast<std::size_t>(PawnType::Blue)] = "ui/avatar-female";
    m.avatars[static_cast<std::size_t>(PawnType::Red)] = "ui/avatar-cpu";
    return m;
}

/// A cell on no way of Red's: the start of another colour's home column.
int cellRedNeverVisits() {
    for (PawnType other : rules::kTurnOrder) {
        const int cell = rules::indexPlanOf(other).homeStart;
        // A home column's start belongs to its own colour's way, so it serves as a real cell that
        // is still wrong for Red.
        if (!rules::onOwnPath(rules::indexPlanOf(PawnType::Red), cell)) return cell;
    }
    return -100;
}

class MatchResumeTest : public ::testing::Test {
protected:
    // Lines logged by an earlier test would otherwise be counted in the exact log checks below.
    void SetUp() override { platform::Log::takeCapturedLines(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it. Binary mode keeps the bytes as given.
    void writeText(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }

    support::TempDir folder;
    // Declared after folder because its initialiser uses it, and members are built in the order of
    // declaration.
    fs::path file = folder / "match.json";
};

TEST_F(MatchResumeTest, AMatchComesBackAsItWasSaved) {
    ASSERT_TRUE(resume::writeSaveFile(platform::DurableFile(file), aMatch()));
    EXPECT_EQ(resume::readSaveFile(file), aMatch());
    // Saving goes through a file with this ending, which must be gone once the save is complete.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    EXPECT_THAT(platform::Log::takeCapturedLines(), IsEmpty());
}

TEST_F(MatchResumeTest, ThePawnCountAndTheCaptureRuleComeBackAndOlderFilesPlayFourWithoutIt) {
    SavedMatch m = aMatch();
    // The lists keep four entries even when fewer pawns play. With 3, Red's pawn 2 may stand on
    // the board; with 2, the same pawn makes the save invalid, as one of the bad saves shows.
    m.pawnsPerColour = 3;
    m.captureBeforeHome = true;
    // Going round again before a capture, a Red pawn may stand on cell 1, which is no cell of its own way.
    m.pawns[static_cast<std::size_t>(PawnType::Red)][1] = {.cell = 1, .nextCell = 1};
    ASSERT_TRUE(resume::writeSaveFile(platform::DurableFile(file), m));
    EXPECT_EQ(resume::readSaveFile(file), m);

    // Removing the two keys gives the shape of an older file. The reader has to fill in four pawns
    // and no capture rule instead of refusing it.
    json older = aMatch().toJson();
    older["rules"].erase("PawnsPerColour");
    older["rules"].erase("CaptureBeforeHome");
    const SavedMatch read = SavedMatch::fromJson(older);
    EXPECT_EQ(read.pawnsPerColour, 4);
    EXPECT_FALSE(read.captureBeforeHome);
}

TEST_F(MatchResumeTest, AFileFromBeforeTheAvatarsWereKeptComesBackWithNone) {
    json j = aMatch().toJson();
    j.erase("avatars");
    writeText(j.dump());
    SavedMatch expected = aMatch();
    // A missing avatars member gives empty names without a log line, unlike a member of the wrong
    // type, which makes the file bad.
    expected.avatars = {};
    EXPECT_EQ(resume::readSaveFile(file), expected);
    EXPECT_THAT(platform::Log::takeCapturedLines(), IsEmpty());
}

TEST_F(MatchResumeTest, TheCpuStrengthsComeBackAndOlderFilesPlayNormal) {
    SavedMatch m = aMatch();
    m.strengths = {CpuStrength::Hard, CpuStrength::Normal, CpuStrength::Easy, CpuStrength::Normal};
    ASSERT_TRUE(resume::writeSaveFile(platform::DurableFile(file), m));
    EXPECT_EQ(resume::readSaveFile(file), m);

    json older = m.toJson();
    older.erase("strengths");
    // Without the member the strengths are those of a newly made SavedMatch, not the Hard and Easy
    // set above.
    EXPECT_EQ(SavedMatch::fromJson(older).strengths, SavedMatch{}.strengths);

    json odd = m.toJson();
    odd["strengths"]["Red"] = "Wizard";
    // A missing member gets a default, but an unknown name is refused. This check is needed beside
    // the try block, which would pass without a word if nothing were thrown.
    EXPECT_THROW(SavedMatch::fromJson(odd), SaveRefused);
    try {
        SavedMatch::fromJson(odd);
    } catch (const SaveRefused& e) {
        EXPECT_THAT(e.what(), HasSubstr("strengths.Red"));
    }
}

TEST_F(MatchResumeTest, NoFileMeansNoMatchAndNoWord) {
    // No file is the normal state when there is no match to resume, so it must not look like a
    // failure in the log.
    EXPECT_EQ(resume::readSaveFile(file), std::nullopt);
    EXPECT_THAT(platform::Log::takeCapturedLines(), IsEmpty());
}

/// Each bad file is set aside with one log line that says what is wrong, and nothing is resumed.
struct BadSave {
    const char* name;
    // A function rather than a finished string, so the text is built while the test runs. The
    // table is a global, and building the match during static initialisation would read the random
    // source and the rules tables possibly before they are set up.
    std::function<std::string()> text;
    const char* reason;
};

// Starts from a match the reader accepts, so the edit is the only reason left for a refusal.
json edited(const std::function<void(json&)>& edit) {
    json j = aMatch().toJson();
    edit(j);
    return j;
}

// Each reason names the member at fault, so a row fails if the file is refused on other grounds.
// Setting blockedIndexes[1] to 3, for instance, is reported at Red's pawn 0, whose blockade points
// to that entry but whose cell is Red's start. The huge cell is 2^64 - 1, which would turn into -1
// if it were squeezed into a signed number; it has to be refused before that.
const BadSave kBadSaves[] = {
    {"empty", [] { return std::string(); }, "not JSON"},
    {"truncated",
     [] {
         const std::string whole = aMatch().toJson().dump();
         return whole.substr(0, whole.size() / 2);
     },
     "not JSON"},
    {"not an object", [] { return std::string("[1, 2]"); }, "is not an object"},
    {"another version", [] { return edited([](json& j) { j["version"] = 2; }).dump(); }, "\"version\" is not 1"},
    {"no version", [] { return edited([](json& j) { j.erase("version"); }).dump(); }, "\"version\" is missing"},
    {"pawn off its colour's way",
     [] { return edited([](json& j) { j["pawns"]["Red"][1]["cell"] = cellRedNeverVisits(); }).dump(); },
     "\"pawns.Red[1].cell\" is"},
    {"three pawns",
     [] { return edited([](json& j) { j["pawns"]["Blue"].erase(3); }).dump(); },
     "\"pawns.Blue\" is not a list of 4 pawns"},
    {"blockade slot that holds another cell",
     [] { return edited([](json& j) { j["blockedIndexes"][1] = 3; }).dump(); },
     "\"pawns.Red[0].blockedPathIndex\""},
    {"blockade partner that is the pawn itself",
     [] { return edited([](json& j) { j["pawns"]["Red"][0]["partner"] = 0; }).dump(); },
     "\"pawns.Red[0].partner\""},
    {"blockade without a partner",
     [] { return edited([](json& j) { j["pawns"]["Red"][0]["partner"] = -1; }).dump(); },
     "\"pawns.Red[0].partner\""},
    {"turn with an empty seat", [] { return edited([](json& j) { j["turn"] = "Blue"; }).dump(); },
     "\"turn\" is with an empty seat"},
    {"unknown colour in turn", [] { return edited([](json& j) { j["turn"] = "Purple"; }).dump(); },
     "\"turn\" names no known value"},
    {"die of 7", [] { return edited([](json& j) { j["dice"][0] = 7; }).dump(); }, "\"dice\""},
    {"cleared colour with pawns out",
     [] {
         return edited([](json& j) {
                    // The finishing order and the players left are changed along with the flag, so
                    // that the pawns still out are what the reader objects to.
                    j["cleared"]["Red"] = true;
                    j["stats"]["finishingOrder"] = {"Red"};
                    j["playersLeft"] = 1;
                })
             .dump();
     },
     "\"cleared.Red\" is true"},
    {"random source garbled", [] { return edited([](json& j) { j["random"] = "12 abc"; }).dump(); },
     "\"random\" is not the state"},
    {"seat count disagrees", [] { return edited([](json& j) { j["numberOfPlayers"] = 4; }).dump(); },
     "\"numberOfPlayers\""},
    {"huge unsigned cell",
     [] { return edited([](json& j) { j["pawns"]["Red"][1]["cell"] = 18446744073709551615ull; }).dump(); },
     "\"pawns.Red[1].cell\" is not a whole number"},
    {"negative rolls", [] { return edited([](json& j) { j["stats"]["rolls"] = -1; }).dump(); },
     "\"stats.rolls\" is not a count"},
    {"five pawns a colour", [] { return edited([](json& j) { j["rules"]["PawnsPerColour"] = 5; }).dump(); },
     "\"rules.PawnsPerColour\""},
    {"a pawn out that the pawn count leaves off the table",
     [] { return edited([](json& j) { j["rules"]["PawnsPerColour"] = 2; }).dump(); },
     "\"pawns.Red[2].cell\" is on the board"},
    {"capture rule that is no flag",
     [] { return edited([](json& j) { j["rules"]["CaptureBeforeHome"] = 1; }).dump(); },
     "\"rules.CaptureBeforeHome\""},
    {"avatar that is no avatar picture",
     [] { return edited([](json& j) { j["avatars"]["Blue"] = "board/classic"; }).dump(); },
     "\"avatars.Blue\" is not an avatar picture"},
    {"avatars not an object", [] { return edited([](json& j) { j["avatars"] = 3; }).dump(); },
     "\"avatars\" is not an object"},
};

TEST_F(MatchResumeTest, ABadFileIsSetAsideWithOneLine) {
    for (const BadSave& bad : kBadSaves) {
        SCOPED_TRACE(bad.name);
        writeText(bad.text());
        EXPECT_EQ(resume::readSaveFile(file), std::nullopt);
        // ElementsAre with one matcher also demands that nothing else was logged.
        EXPECT_THAT(platform::Log::takeCapturedLines(), ElementsAre(HasSubstr(bad.reason)));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(fs::exists(file.string() + ".bad-1"));
        // Frees the name, so the next row's file is set aside as number 1 again.
        fs::remove(file.string() + ".bad-1");
    }
}

TEST_F(MatchResumeTest, EveryBadFileSetAsideIsKept) {
    for (const char* text : {"first", "second", "third"}) {
        writeText(text);
        EXPECT_EQ(resume::readSaveFile(file), std::nullopt);
    }
    // The numbers follow the order of arrival, and an earlier file keeps its content: the third
    // bad file goes to bad-3 and bad-1 still reads "first".
    for (const auto& [n, text] : {std::pair{1, "first"}, {2, "second"}, {3, "third"}}) {
        std::ifstream in(file.string() + ".bad-" + std::to_string(n));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "bad-" << n;
    }
}

/// A whole save that this run may not read is the player's match all the same: it stays in place.
TEST_F(MatchResumeTest, AFileThatCannotBeReadIsLeftInPlace) {
    struct Unreadable {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // The link's target is its own name, relative to its folder, so opening it runs in a circle
    // until the system gives up. The other file is a complete save, which shows that the content
    // is not what stops the reader.
    const std::vector<Unreadable> cases = {
        {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "symbolic links"},
        {"no read permission",
         [this](const fs::path& f) {
             ASSERT_TRUE(resume::writeSaveFile(platform::DurableFile(f), aMatch()));
             fs::permissions(f, fs::perms::none);
         },
         "Permission denied"},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(file);
        // The link can't be opened by anyone, so only the permission case can be skipped here.
        if (std::ifstream(file).good()) {  // run as root, which reads anything
            fs::remove(file);
            continue;
        }
        EXPECT_EQ(resume::readSaveFile(file), std::nullopt);
        EXPECT_THAT(platform::Log::takeCapturedLines(),
                    ElementsAre(AllOf(HasSubstr("cannot read"), HasSubstr(c.reason), HasSubstr("left it in place"))));
        // symlink_status looks at the link itself; a plain exists would follow it round the circle
        // and throw.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".bad-1")));
        fs::remove(file);
    }
}

/// What a kill during a save leaves behind, or a link of that name: the next opening removes it,
/// so the save after it goes through (and a link's target is left alone).
TEST_F(MatchResumeTest, WhatACutOffSaveLeftDoesNotBlockTheNextSave) {
    const fs::path temporary = file.string() + ".tmp";
    const fs::path elsewhere = folder / "elsewhere";
    struct Leftover {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Leftover> leftovers = {
        {"half a save", [&] { std::ofstream(temporary) << "{\"version\": 1, \"seats\""; }},
        {"a dangling link", [&] { fs::create_symlink(folder / "gone", temporary); }},
        {"a link to another file", [&] { fs::create_symlink(elsewhere, temporary); }},
    };
    // Stands for a file of the player's that a link happens to point to. Its text is compared at
    // the end to show that neither the clean-up nor the save wrote through the link.
    std::ofstream(elsewhere) << "not ours";
    for (const Leftover& leftover : leftovers) {
        SCOPED_TRACE(leftover.name);
        leftover.make();
        // There is no save yet, so nothing comes back, but this call is what clears the leftover.
        // It has to come before the write.
        EXPECT_EQ(resume::readSaveFile(file), std::nullopt);  // the menu opens it
        EXPECT_TRUE(resume::writeSaveFile(platform::DurableFile(file), aMatch()));
        EXPECT_EQ(resume::readSaveFile(file), aMatch());
        EXPECT_THAT(platform::Log::takeCapturedLines(), IsEmpty());
        // Without this the next leftover would meet a finished save, and its first read would
        // return a match.
        fs::remove(file);
    }
    std::ifstream in(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ours");
}

TEST_F(MatchResumeTest, AFolderInPlaceOfTheFileIsNotResumed) {
    // The path exists here, so this is not the silent case of a missing file: the reader has to
    // say why it gives nothing.
    fs::create_directory(file);
    EXPECT_EQ(resume::readSaveFile(file), std::nullopt);
    EXPECT_THAT(platform::Log::takeCapturedLines(), ElementsAre(HasSubstr("not a plain file")));
}

TEST_F(MatchResumeTest, TheRandomSourceGoesOnWhereItWasSaved) {
    // The state is taken before the draw, so restoring it must give that same draw again. The seed
    // of 7 in between moves the source elsewhere, so a restore that did nothing would not pass
    // unnoticed.
    platform::Random::seed(42);
    const std::string saved = platform::Random::state();
    const int first = platform::Random::range(0, 1000000);
    platform::Random::seed(7);
    ASSERT_TRUE(platform::Random::restoreState(saved));
    EXPECT_EQ(platform::Random::range(0, 1000000), first);
    EXPECT_FALSE(platform::Random::restoreState("not a state"));
}

/// The real game scene and the real preference folder: the file follows the match.
class MatchSaveFileTest : public support::EngineHarness {
protected:
    // The seats and the seed are set before the scene loads, so the match begins with four
    // computer players and the same dice on each run. applySeats returns an empty text when it
    // took the whole list.
    void SetUp() override {
        EngineHarness::SetUp();
        AppController::resetToInitialValues();
        ASSERT_EQ(applySeats("red=cpu,blue=cpu,yellow=cpu,green=cpu"), "");
        platform::Random::seed(1);
        load(3);
    }
    fs::path saveFile() const { return resume::saveFileBeside(engine_->prefs().file()); }
};

TEST_F(MatchSaveFileTest, TheMatchIsSavedAtItsFirstTurnAgainOnAPauseAndRemovedWhenItEnds) {
    steps(1);
    const std::optional<SavedMatch> first = resume::readSaveFile(saveFile());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->turn, PawnType::Red);
    EXPECT_EQ(first->rolls, 0);

    // With the first save deleted, a file found after the pause can only come from the pause. It
    // equals the first one because no roll or move has happened since.
    fs::remove(saveFile());
    engine_->reportAppPaused(true);
    steps(1);
    EXPECT_EQ(resume::readSaveFile(saveFile()), first);
    // Play has to go on again, or the match below would not reach its end.
    engine_->reportAppPaused(false);

    constexpr int kFrameLimit = 60 * 60 * 60;
    // The limit of 216000 steps turns a match that never ends into a failed assertion instead of a
    // test that hangs.
    for (int frame = 0; !AppController::IsGameOver && frame < kFrameLimit; ++frame) steps(1);
    ASSERT_TRUE(AppController::IsGameOver);
    EXPECT_FALSE(fs::exists(saveFile()));
    // The file must be deleted at the end, not set aside as a bad one.
    EXPECT_FALSE(fs::exists(saveFile().string() + ".bad-1"));
}

/// A game killed in the middle of saving its match left the temporary file: the next run's first
/// turn is saved all the same.
class MatchSaveAfterAKillTest : public support::EngineHarness {};

TEST_F(MatchSaveAfterAKillTest, TheFirstTurnIsSavedOverWhatTheKillLeft) {
    AppController::resetToInitialValues();
    ASSERT_EQ(applySeats("red=cpu,blue=cpu,yellow=cpu,green=cpu"), "");
    platform::Random::seed(1);
    // Started by hand because the save file's place comes from the engine's preferences, and the
    // leftover has to lie there before the scene loads.
    start();
    const fs::path file = resume::saveFileBeside(engine_->prefs().file());
    std::ofstream(file.string() + ".tmp") << "{\"version\": 1, \"se";
    load(3);
    steps(1);
    const std::optional<SavedMatch> saved = resume::readSaveFile(file);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->rolls, 0);
    // A running scene may log other things, so only a line about a failed save counts against it.
    EXPECT_THAT(platform::Log::takeCapturedLines(), Not(Contains(HasSubstr("cannot save"))));
}

}  // namespace
}  // namespace game
