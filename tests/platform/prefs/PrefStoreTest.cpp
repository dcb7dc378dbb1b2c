#include "platform/prefs/PrefStore.h"

#include <climits>
#include <filesystem>
#include <fstream>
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
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

json intEntry(int value) { return {{"type", "int"}, {"value", value}}; }
json stringEntry(const std::string& value) { return {{"type", "string"}, {"value", value}}; }

/// Every test gets a fresh real folder under the system's temporary folder.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::takeCapturedLines(); }

    fs::path prefsFile() const { return folder_ / "prefs.json"; }
    fs::path corruptFile(int n) const { return folder_ / ("prefs.json.corrupt-" + std::to_string(n)); }

    support::TempDir temp_;
    const fs::path folder_ = temp_.path();
};

TEST_F(PrefStoreTest, SavedValuesComeBackInANewStore) {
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
    writeFile(folder_ / "prefs.json.tmp", "{\"IsRated\": {\"type\": \"int\", \"val");

    PrefStore afterCrash(folder_);
    EXPECT_EQ(afterCrash.values(), json({{"IsRated", intEntry(1)}}));
    EXPECT_FALSE(fs::exists(corruptFile(1)));
    EXPECT_THAT(Log::takeCapturedLines(), IsEmpty());

    afterCrash.setInt("IsRated", 2);
    ASSERT_TRUE(afterCrash.save());
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_EQ(PrefStore(folder_).getInt("IsRated"), 2);
}

TEST_F(PrefStoreTest, AMissingFolderIsCreated) {
    const fs::path nested = folder_ / "player" / "prefs";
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
    store.setString("bad\xff", "also bad \xfe");
    ASSERT_TRUE(store.save());

    PrefStore reopened(folder_);
    EXPECT_EQ(reopened.getString("bad\uFFFD"), "also bad \uFFFD");
    EXPECT_EQ(reopened.values(), store.saved());
}

struct CorruptCase {
    const char* name;
    const char* content;
    const char* reason;  // a part of the log line that says what is wrong
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class PrefStoreCorruptTest : public PrefStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefStoreCorruptTest, IsMovedAsideAndTheStoreStartsEmpty) {
    const CorruptCase& c = GetParam();
    writeFile(prefsFile(), c.content);

    PrefStore store(folder_);
    EXPECT_EQ(store.values(), json::object());
    EXPECT_EQ(store.saved(), json::object());
    EXPECT_FALSE(fs::exists(prefsFile()));
    EXPECT_EQ(readFile(corruptFile(1)), c.content);
    EXPECT_THAT(Log::takeCapturedLines(),
                ElementsAre(AllOf(HasSubstr(prefsFile().string()), HasSubstr(c.reason))));
}

INSTANTIATE_TEST_SUITE_P(
    PrefFiles, PrefStoreCorruptTest,
    ::testing::Values(
        CorruptCase{"Empty", "", "parse error at line 1"},
        CorruptCase{"CutShort", R"({"FirstTime": {"type": "int", )", "parse error at line 1"},
        CorruptCase{"NotUtf8", "{\"Consent\": {\"type\": \"string\", \"value\": \"\xff\"}}", "UTF-8"},
        CorruptCase{"TopLevelArray", R"([1, 2])", "top level"},
        CorruptCase{"BareValueAfterAGoodOne", R"({"FirstTime": {"type": "int", "value": 1}, "IsRated": 1})",
                    R"(key "IsRated" is not {"type")"},
        CorruptCase{"ExtraMember", R"({"Consent": {"type": "string", "value": "0", "at": 1}})",
                    R"(key "Consent" is not {"type")"},
        CorruptCase{"UnknownType", R"({"IsFirst": {"type": "float", "value": 1.5}})",
                    R"(key "IsFirst": "type" is neither)"},
        CorruptCase{"IntHoldingString", R"({"IsFirst": {"type": "int", "value": "1"}})", "not a 32-bit int"},
        CorruptCase{"IntHoldingFraction", R"({"IsFirst": {"type": "int", "value": 1.5}})",
                    "not a 32-bit int"},
        CorruptCase{"IntTooLarge", R"({"IsFirst": {"type": "int", "value": 2147483648}})",
                    "not a 32-bit int"},
        CorruptCase{"IntTooSmall", R"({"IsFirst": {"type": "int", "value": -2147483649}})",
                    "not a 32-bit int"},
        CorruptCase{"StringHoldingInt", R"({"Consent": {"type": "string", "value": 0}})", "not a string"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, EarlierCorruptFilesAreKept) {
    writeFile(prefsFile(), "first bad file");
    PrefStore{folder_};  // opening moves the first bad file aside
    writeFile(prefsFile(), "second bad file");
    PrefStore store(folder_);

    EXPECT_EQ(readFile(corruptFile(1)), "first bad file");
    EXPECT_EQ(readFile(corruptFile(2)), "second bad file");
    EXPECT_THAT(Log::takeCapturedLines(), ElementsAre(HasSubstr("corrupt-1"), HasSubstr("corrupt-2")));

    store.setInt("FirstTime", 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore(folder_).getInt("FirstTime"), 1);
}

TEST_F(PrefStoreTest, AFolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(prefsFile());
    PrefStore store(folder_);

    EXPECT_EQ(store.values(), json::object());
    EXPECT_TRUE(fs::is_directory(corruptFile(1)));
    EXPECT_THAT(Log::takeCapturedLines(), ElementsAre(HasSubstr("not a regular file")));
    store.setInt("FirstTime", 1);
    EXPECT_TRUE(store.save());
}

}  // namespace
}  // namespace platform
