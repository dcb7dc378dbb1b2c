/*
 * Exercises PrefStore, a store of int and string values kept as JSON in prefs.json, against real
 * files in a temporary folder. A typical test prepares the folder, opens a store on it and
 * compares values(), the state in memory, with saved(), the state last loaded or saved, and with
 * what a second store reads from the same folder. Damaged files come from two parameter tables:
 * one for files refused as a whole, one for files that lose just their bad entries. Log lines are
 * captured in a place the tests share, so the fixture empties it before each test and many tests
 * then check the exact list. The permission cases run in a child process, because they may have to
 * give up root.
 */
#include "platform/prefs/PrefStore.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string readFile(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, with no error. Binary mode keeps the
    // bytes as they are, so comparisons with the original text are exact.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text has reached the file before a test opens a store on it.
void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// These two build the form an entry has in the file. The JSON library turns a list of pairs that
// each start with a string into an object, so intEntry(1) is {"type": "int", "value": 1}.
json intEntry(int value) { return {{"type", "int"}, {"value", value}}; }
json stringEntry(const std::string& value) { return {{"type", "string"}, {"value", value}}; }

/// Every test gets a fresh real folder under the system's temporary folder.
class PrefStoreTest : public ::testing::Test {
protected:
    // Taking the lines also removes them, so a test that expects an exact list does not see what
    // an earlier test logged.
    void SetUp() override { Log::takeCapturedLines(); }

    fs::path prefsFile() const { return folder_ / "prefs.json"; }
    // Files set aside are numbered from 1, and a number already taken is passed over for the next
    // one.
    fs::path badFile(int n) const { return folder_ / ("prefs.json.bad-" + std::to_string(n)); }

    support::TempDir temp_;
    // Initialised from temp_, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path folder_ = temp_.path();
};

TEST_F(PrefStoreTest, SavedValuesComeBackInANewStore) {
    // Mixes characters that JSON must escape (quote, backslash, newline, tab) with characters
    // outside ASCII, to show that a key survives writing and parsing unchanged.
    const std::string awkwardKey = "quote \" back\\slash\nnew line\ttab \u00e9\u2713";
    PrefStore store(folder_);
    store.setInt("FirstTime", 1);
    store.setString("Consent", "0");
    store.setInt("checkCount3", INT_MAX);
    store.setInt("IsFirst", INT_MIN);
    store.setString(awkwardKey, "value with \"quotes\" and \u00fc");
    store.setString("", "the empty key");
    ASSERT_TRUE(store.save());

    PrefStore reopened(folder_);
    EXPECT_EQ(reopened.values(), store.values());
    EXPECT_EQ(reopened.saved(), reopened.values());
    EXPECT_EQ(reopened.getInt("checkCount3"), INT_MAX);
    EXPECT_EQ(reopened.getInt("IsFirst"), INT_MIN);
    EXPECT_EQ(reopened.getString(awkwardKey), "value with \"quotes\" and \u00fc");
    EXPECT_EQ(reopened.getString(""), "the empty key");
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_THAT(Log::takeCapturedLines(), IsEmpty());
}

// Setting a key replaces its entry together with the type. After setInt and then setString, getInt
// falls back to 7 although the text "1" looks like a number: nothing is converted.
TEST_F(PrefStoreTest, EachKeyHoldsOneTypeAndTheOtherTypeReadsAsTheFallback) {
    PrefStore store(folder_);
    EXPECT_FALSE(store.hasKey("IsRated"));
    EXPECT_EQ(store.getInt("IsRated", 7), 7);
    EXPECT_EQ(store.getString("IsRated", "none"), "none");

    store.setInt("IsRated", 1);
    EXPECT_TRUE(store.hasKey("IsRated"));
    EXPECT_EQ(store.getInt("IsRated", 7), 1);
    EXPECT_EQ(store.getString("IsRated", "none"), "none");

    store.setString("IsRated", "1");
    EXPECT_EQ(store.getInt("IsRated", 7), 7);
    EXPECT_EQ(store.getString("IsRated", "none"), "1");
    EXPECT_EQ(store.values(), json({{"IsRated", stringEntry("1")}}));

    store.setInt("Rated", 2);
    store.deleteKey("IsRated");
    EXPECT_EQ(store.values(), json({{"Rated", intEntry(2)}}));
    store.deleteAll();
    EXPECT_EQ(store.values(), json::object());
}

// Between two saves, values() and saved() differ: here memory holds FirstBootUp while saved() and
// the disk still hold FirstTime. Each temporary PrefStore(folder_) reads the file afresh, which
// shows that saved() matches the disk.
TEST_F(PrefStoreTest, ChangesReachTheDiskOnlyWhenSaved) {
    PrefStore store(folder_);
    store.setInt("FirstTime", 1);
    ASSERT_TRUE(store.save());
    store.setInt("FirstBootUp", 1);
    store.deleteKey("FirstTime");

    EXPECT_EQ(store.values(), json({{"FirstBootUp", intEntry(1)}}));
    EXPECT_EQ(store.saved(), json({{"FirstTime", intEntry(1)}}));
    EXPECT_EQ(PrefStore(folder_).values(), store.saved());

    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.saved(), store.values());
    EXPECT_EQ(PrefStore(folder_).values(), store.values());

    store.deleteAll();
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore(folder_).values(), json::object());
}

TEST_F(PrefStoreTest, ASaveCutOffBeforeItsRenameLeavesTheOldValues) {
    PrefStore first(folder_);
    first.setInt("IsRated", 1);
    ASSERT_TRUE(first.save());
    // Stands for a save that stopped halfway through writing the temporary file. As prefs.json is
    // replaced by a rename only once the new text is complete, the old file is still whole, and
    // the leftover is deleted without a log line or a bad-1 copy.
    writeFile(folder_ / "prefs.json.tmp", "{\"IsRated\": {\"type\": \"int\", \"val");

    PrefStore afterCrash(folder_);
    EXPECT_EQ(afterCrash.values(), json({{"IsRated", intEntry(1)}}));
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp")) << "opening removes what the cut-off save left";
    EXPECT_FALSE(fs::exists(badFile(1)));
    EXPECT_THAT(Log::takeCapturedLines(), IsEmpty());

    afterCrash.setInt("IsRated", 2);
    ASSERT_TRUE(afterCrash.save());
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_EQ(PrefStore(folder_).getInt("IsRated"), 2);
}

TEST_F(PrefStoreTest, ALinkInPlaceOfTheTemporaryFileIsRemovedAndItsTargetLeftAlone) {
    const fs::path target = folder_ / "elsewhere";
    writeFile(target, "not ours");
    // The first link dangles and the second leads to an existing file. Writing through the link
    // would create "gone" or overwrite "elsewhere", so the link itself has to go before the save
    // writes. create_symlink throws if the name exists, so the second round also needs the first
    // to have left no prefs.json.tmp behind.
    for (const fs::path& pointsAt : {folder_ / "gone", target}) {
        SCOPED_TRACE(pointsAt.string());
        fs::create_symlink(pointsAt, folder_ / "prefs.json.tmp");
        PrefStore store(folder_);
        store.setInt("IsRated", 1);
        EXPECT_TRUE(store.save());
        EXPECT_EQ(PrefStore(folder_).getInt("IsRated"), 1);
    }
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ours");
}

/// Another run of the game writes the folder: this one reads it and changes nothing there, not even
/// what a save of the other run is writing right now, nor a file it cannot use.
TEST_F(PrefStoreTest, AReadOnlyStoreReadsTheFileAndLeavesTheFolderAsItWas) {
    PrefStore writer(folder_);
    writer.setInt("IsRated", 1);
    ASSERT_TRUE(writer.save());
    // Written after the writer has opened, because opening a store with write access removes a
    // leftover prefs.json.tmp. The later checks open read-only stores for the same reason.
    writeFile(folder_ / "prefs.json.tmp", "the other run's save on its way");

    PrefStore reader(folder_, PrefStore::Access::ReadOnly);
    EXPECT_EQ(reader.getInt("IsRated"), 1);
    EXPECT_FALSE(reader.savesToDisk());
    // A read-only store still accepts changes in memory; just save() refuses. The fresh store
    // below therefore reads 1, not 2.
    reader.setInt("IsRated", 2);
    EXPECT_FALSE(reader.save());
    EXPECT_TRUE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_EQ(PrefStore(folder_, PrefStore::Access::ReadOnly).getInt("IsRated"), 1);

    // With write access this file would be moved to bad-1. A read-only store starts empty as well,
    // but leaves the file where it is.
    writeFile(folder_ / "prefs.json", "not JSON");
    PrefStore refused(folder_, PrefStore::Access::ReadOnly);
    EXPECT_EQ(refused.values(), json::object());
    EXPECT_TRUE(fs::exists(folder_ / "prefs.json"));
    EXPECT_FALSE(fs::exists(badFile(1)));
}

TEST_F(PrefStoreTest, AStoreWithoutAFolderNeverWritesAnywhere) {
    const fs::path here = fs::current_path();
    // With an empty folder path, a stray write to the relative name "prefs.json" would land in the
    // current directory. Making that the empty test folder lets the is_empty check catch it. The
    // old directory is restored at the end, as it belongs to the whole process.
    fs::current_path(folder_);
    // Braces are needed: with parentheses this line would declare a function instead of a store.
    PrefStore store{fs::path()};
    store.setInt("IsRated", 1);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.savesToDisk());
    EXPECT_EQ(store.getInt("IsRated"), 1);
    EXPECT_TRUE(fs::is_empty(folder_));
    fs::current_path(here);
}

TEST_F(PrefStoreTest, AMissingFolderIsCreated) {
    const fs::path nested = folder_ / "player" / "prefs";
    // The constructor creates both missing levels, before any value is set or saved.
    PrefStore store(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(store.file(), nested / "prefs.json");
    EXPECT_EQ(store.values(), json::object());

    store.setString("Consent", "1");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore(nested).getString("Consent"), "1");
}

TEST_F(PrefStoreTest, ASaveIntoAFolderThatCannotBeWrittenFailsWithOneLogLine) {
    const fs::path lost = folder_ / "prefs";
    PrefStore store(lost);
    // The folder is swapped for a plain file after the store has opened, so the save fails for
    // every user, root included, without relying on permissions. The failed save must leave
    // saved() empty and keep the new value in memory.
    fs::remove_all(lost);
    writeFile(lost, "a plain file where the folder was");

    store.setInt("FirstTime", 1);
    EXPECT_FALSE(store.save());
    EXPECT_THAT(Log::takeCapturedLines(), ElementsAre(HasSubstr(store.file().string())));
    EXPECT_EQ(store.saved(), json::object());
    EXPECT_EQ(store.values(), json({{"FirstTime", intEntry(1)}}));
}

TEST_F(PrefStoreTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    PrefStore store(folder_);
    // The bytes 0xff and 0xfe never occur in UTF-8. Each is saved as U+FFFD, in keys as well as in
    // values, and saved() has to show the replaced text, since that is what a new store reads
    // back.
    store.setString("bad\xff", "also bad \xfe");
    ASSERT_TRUE(store.save());

    PrefStore reopened(folder_);
    EXPECT_EQ(reopened.getString("bad\uFFFD"), "also bad \uFFFD");
    EXPECT_EQ(reopened.values(), store.saved());
}

/// A file refused as a whole: moved aside, and the store starts empty.
struct RefusedCase {
    // Also becomes part of the test's name, so it must be unique in its table and made of letters
    // and digits.
    const char* name;
    std::function<std::string()> content;  // made when the case runs: some are large
    const char* reason;                    // a part of the log line that says what is wrong
};

/// A case whose file holds `text`.
std::function<std::string()> holding(std::string text) {
    // The text is captured by value, because the parameter is gone by the time the case runs. The
    // same holds for the captures in repeated().
    return [text] { return text; };
}

/// A case whose file holds `count` copies of `c` and then `tail`.
std::function<std::string()> repeated(std::size_t count, char c, std::string tail = "") {
    return [=] { return std::string(count, c) + tail; };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase. Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class PrefStoreRefusedTest : public PrefStoreTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PrefStoreRefusedTest, IsMovedAsideAndTheStoreStartsEmpty) {
    const RefusedCase& c = GetParam();
    const std::string content = c.content();
    writeFile(prefsFile(), content);

    PrefStore store(folder_);
    EXPECT_EQ(store.values(), json::object());
    EXPECT_EQ(store.saved(), json::object());
    EXPECT_FALSE(fs::exists(prefsFile()));
    // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, so that a failure does not print
    // contents that can be 50 megabytes long.
    EXPECT_TRUE(readFile(badFile(1)) == content) << "the file set aside is not the original";
    EXPECT_THAT(Log::takeCapturedLines(),
                ElementsAre(AllOf(HasSubstr(prefsFile().string()), HasSubstr(c.reason), HasSubstr("bad-1"))));

    // The refused file has left its name free, so the store can save again, and the new prefs.json
    // must not disturb the copy in bad-1.
    store.setInt("FirstTime", 1);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(readFile(badFile(1)) == content) << "a save wrote over the file set aside";
}

// Has no braces around it, so that tests can place it next to other entries; each user adds the
// "{" and "}".
const std::string kGoodEntry = R"("FirstTime": {"type": "int", "value": 1})";

// The reason shows which check refused the file. OneByteOverTheSizeLimit is valid JSON padded with
// leading spaces: (limit - entry - 1) spaces plus (entry + 2) bytes of text make limit + 1, so
// size alone can refuse it. AMegabyteOfOpenBrackets has exactly the limit, passes the size check
// and is stopped by its nesting. NestedOneLevelTooDeep has one object and eight arrays, nine
// levels against a limit of eight. 1e400 is beyond the range of a double, which ends near 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    PrefFiles, PrefStoreRefusedTest,
    ::testing::Values(
        RefusedCase{"Empty", holding(""), "parse error at line 1"},
        RefusedCase{"CutShort", holding(R"({"FirstTime": {"type": "int", )"), "parse error at line 1"},
        RefusedCase{"NotUtf8", holding("{\"Consent\": {\"type\": \"string\", \"value\": \"\xff\"}}"),
                    "UTF-8"},
        RefusedCase{"TopLevelArray", holding(R"([1, 2])"), "top level"},
        RefusedCase{"NumberBeyondADouble", holding(R"({"FirstTime": {"type": "int", "value": 1e400}})"),
                    "number overflow parsing '1e400'"},
        RefusedCase{"OneByteOverTheSizeLimit",
                    repeated(PrefStore::kMaxFileBytes - kGoodEntry.size() - 1, ' ', "{" + kGoodEntry + "}"),
                    "larger than 1048576 bytes"},
        RefusedCase{"FiftyMegabytesOfOpenBrackets", repeated(50 << 20, '['), "larger than 1048576 bytes"},
        RefusedCase{"NestedOneLevelTooDeep", holding("{\"a\": [[[[[[[[1]]]]]]]]}"),
                    "nests deeper than 8 levels"},
        RefusedCase{"AMegabyteOfOpenBrackets", repeated(PrefStore::kMaxFileBytes, '['),
                    "nests deeper than 8 levels"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The value of "x" sits at exactly eight levels: the outer object and seven arrays. The nine
// brackets in the key and the ten braces in the string value must not count, and the escaped quote
// must not be taken for the end of the string. "x" is still no valid entry, so one line about it
// is logged, which shows that the file got past the nesting check.
TEST_F(PrefStoreTest, NestingWithinTheLimitAndBracketsInsideStringsAreFine) {
    const std::string text =
        "{\"[[[[[[[[[\": {\"type\": \"string\", \"value\": \"{{{{{{{{{{\\\"\"}, \"x\": [[[[[[[1]]]]]]]}";
    writeFile(prefsFile(), text);
    PrefStore store(folder_);
    EXPECT_EQ(store.getString("[[[[[[[[["), "{{{{{{{{{{\"");
    EXPECT_THAT(Log::takeCapturedLines(), ElementsAre(HasSubstr(R"(key "x" is not)")));
}

/// A file with some bad entries: the good ones stay, and a copy of the file is set aside.
struct BadEntryCase {
    const char* name;
    // Raw JSON for one member, key included, without a comma or outer braces.
    const char* entry;   // written after a good entry
    const char* reason;  // a part of the log line that says what is wrong
};

void PrintTo(const BadEntryCase& c, std::ostream* out) { *out << c.name; }

class PrefStoreBadEntryTest : public PrefStoreTest, public ::testing::WithParamInterface<BadEntryCase> {};

// Unlike a refused file, the original stays at its place and a copy goes to bad-1, until a save
// replaces prefs.json with just the good entries.
TEST_P(PrefStoreBadEntryTest, KeepsTheGoodEntriesAndSetsACopyAside) {
    const BadEntryCase& c = GetParam();
    const std::string original = "{" + kGoodEntry + ", " + c.entry + "}";
    writeFile(prefsFile(), original);

    PrefStore store(folder_);
    EXPECT_EQ(store.values(), json({{"FirstTime", intEntry(1)}}));
    EXPECT_EQ(store.saved(), store.values());
    EXPECT_EQ(readFile(badFile(1)), original);
    EXPECT_EQ(readFile(prefsFile()), original) << "nothing is written before the next save";
    EXPECT_THAT(Log::takeCapturedLines(),
                ElementsAre(AllOf(HasSubstr(prefsFile().string()), HasSubstr(c.reason),
                                  HasSubstr("kept 1 good entry"), HasSubstr("bad-1"))));

    // Nothing has changed in memory and values() equals saved(), yet this save must still write
    // the file. If it were skipped, the bad entry would remain, and the store opened on the next
    // line would log it again and fail the final IsEmpty check.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore(folder_).values(), store.values());
    EXPECT_EQ(readFile(badFile(1)), original);
    EXPECT_THAT(Log::takeCapturedLines(), IsEmpty());
}

// An entry needs exactly the members "type" and "value", so an extra "at" spoils it. The two
// integers out of range lie one step outside 32 bits: 2147483648 is INT_MAX + 1 and -2147483649 is
// INT_MIN - 1. Values are not converted either: "1" is no int and 0 is no string.
INSTANTIATE_TEST_SUITE_P(
    PrefFiles, PrefStoreBadEntryTest,
    ::testing::Values(
        BadEntryCase{"BareValue", R"("IsRated": 1)", R"(key "IsRated" is not {"type")"},
        BadEntryCase{"ExtraMember", R"("Consent": {"type": "string", "value": "0", "at": 1})",
                     R"(key "Consent" is not {"type")"},
        BadEntryCase{"UnknownType", R"("IsFirst": {"type": "float", "value": 1.5})",
                     R"(key "IsFirst": "type" is neither)"},
        BadEntryCase{"IntHoldingString", R"("IsFirst": {"type": "int", "value": "1"})", "not a 32-bit int"},
        BadEntryCase{"IntHoldingFraction", R"("IsFirst": {"type": "int", "value": 1.5})", "not a 32-bit int"},
        BadEntryCase{"IntTooLarge", R"("IsFirst": {"type": "int", "value": 2147483648})", "not a 32-bit int"},
        BadEntryCase{"IntTooSmall", R"("IsFirst": {"type": "int", "value": -2147483649})",
                     "not a 32-bit int"},
        BadEntryCase{"StringHoldingInt", R"("Consent": {"type": "string", "value": 0})", "not a string"}),
    [](const ::testing::TestParamInfo<BadEntryCase>& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, ALogLineNamesTheFirstFewOfManyBadEntries) {
    std::string text = "{";
    // Makes 40 bare numbers such as "k0": 0, each followed by a comma, so the good entry appended
    // next completes valid JSON. The log line names five of them and sums up the rest: 40 - 5 =
    // 35.
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    writeFile(prefsFile(), text + kGoodEntry + "}");

    PrefStore store(folder_);
    EXPECT_EQ(store.getInt("FirstTime"), 1);
    EXPECT_THAT(Log::takeCapturedLines(),
                ElementsAre(AllOf(HasSubstr(R"(key "k0")"), HasSubstr("and 35 more"))));
}

TEST_F(PrefStoreTest, EarlierBadFilesAreKept) {
    writeFile(prefsFile(), "first bad file");
    // A temporary, gone at the end of the statement. With parentheses this would declare a
    // variable called folder_ instead of opening the test's folder.
    PrefStore{folder_};  // opening moves the first bad file aside
    writeFile(prefsFile(), "second bad file");
    PrefStore store(folder_);

    EXPECT_EQ(readFile(badFile(1)), "first bad file");
    EXPECT_EQ(readFile(badFile(2)), "second bad file");
    EXPECT_THAT(Log::takeCapturedLines(), ElementsAre(HasSubstr("bad-1"), HasSubstr("bad-2")));

    store.setInt("FirstTime", 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore(folder_).getInt("FirstTime"), 1);
}

TEST_F(PrefStoreTest, AFolderInPlaceOfTheFileIsMovedAside) {
    // The path exists but cannot be read as a file. Moving the folder aside as a whole frees the
    // name, which is why the save at the end succeeds.
    fs::create_directory(prefsFile());
    PrefStore store(folder_);

    EXPECT_EQ(store.values(), json::object());
    EXPECT_TRUE(fs::is_directory(badFile(1)));
    EXPECT_THAT(Log::takeCapturedLines(), ElementsAre(HasSubstr("not a regular file")));
    store.setInt("FirstTime", 1);
    EXPECT_TRUE(store.save());
}

// A file that cannot be read at all is left exactly as it is, and the run keeps its preferences
// in memory without ever writing over it.

TEST_F(PrefStoreTest, AFileThatLinksToItselfIsLeftInPlace) {
    // The link's target is a bare file name, resolved against the folder the link is in, so the
    // link leads back to itself. Opening it fails for root too, so this case needs no child
    // process.
    fs::create_symlink(prefsFile().filename(), prefsFile());

    PrefStore store(folder_);
    EXPECT_FALSE(store.savesToDisk());
    EXPECT_EQ(store.values(), json::object());
    EXPECT_THAT(Log::takeCapturedLines(), ElementsAre(AllOf(HasSubstr(prefsFile().string()),
                                                            HasSubstr("Too many levels of symbolic links"),
                                                            HasSubstr("left it in place"))));

    store.setInt("FirstTime", 2);
    EXPECT_EQ(store.getInt("FirstTime"), 2);
    EXPECT_FALSE(store.save());
    // read_symlink looks at the link itself without following it, so this shows that the refused
    // save did not replace it.
    EXPECT_EQ(fs::read_symlink(prefsFile()), prefsFile().filename());
    EXPECT_FALSE(fs::exists(badFile(1)));
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
}

/// Root reads and renames any file, so the cases about permissions open the store in a child that
/// has become "nobody" first; it exits 0 when the store kept to memory and refused to save.
void openAsNobodyAndTryToSave(const fs::path& folder) {
    // The group has to change first: once the user id is no longer root, setgid would be denied.
    // Run by an ordinary user, the function keeps its ids. Exit code 2 tells a failed switch apart
    // from a failed check, which gives 1.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
    PrefStore store(folder);
    store.setInt("FirstTime", 2);
    const bool keptInMemory = store.getInt("FirstTime") == 2;
    // _Exit ends the child at once, without running destructors or exit handlers. The save is
    // tried last, and its refusal is part of what makes the result 0.
    std::_Exit(keptInMemory && !store.savesToDisk() && !store.save() ? 0 : 1);
}

TEST_F(PrefStoreTest, AFileWithoutReadPermissionIsLeftInPlace) {
    const std::string original = "{" + kGoodEntry + "}";
    writeFile(prefsFile(), original);
    // Replaces the whole mode, leaving the owner write access alone, so no ordinary user can read
    // the file. Opening the folder to everyone below leaves the file's own mode as the one
    // obstacle.
    fs::permissions(prefsFile(), fs::perms::owner_write);
    fs::permissions(folder_, fs::perms::all);  // the store may run as another user (below)

    // The child's captured log lines are lost with it, so the message is matched against what the
    // child wrote to standard error.
    EXPECT_EXIT(openAsNobodyAndTryToSave(folder_), ::testing::ExitedWithCode(0),
                "cannot read .*prefs.json \\(Permission denied\\); left it in place");

    // The owner needs read access back before the content can be compared, unless the test runs as
    // root.
    fs::permissions(prefsFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(prefsFile()), original);
    EXPECT_FALSE(fs::exists(badFile(1)));
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
}

TEST_F(PrefStoreTest, ABadFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    writeFile(prefsFile(), "not JSON");
    // Renaming a file needs write access to its folder, not to the file. Run as root, the child
    // becomes another user and is stopped by this mode, which lets others read and enter but not
    // write. Run as an ordinary user, the child still owns the folder, so the next statement takes
    // the owner's write access away too.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() != 0) fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);

    EXPECT_EXIT(openAsNobodyAndTryToSave(folder_), ::testing::ExitedWithCode(0),
                "refused .*prefs.json .*could not set it aside \\(Permission denied\\)");

    // Gives the owner full access again, so that the temporary folder can be emptied and removed
    // afterwards.
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(readFile(prefsFile()), "not JSON");
    EXPECT_FALSE(fs::exists(badFile(1)));
}

}  // namespace
}  // namespace platform
