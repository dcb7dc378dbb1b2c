// The player's data folder by the desktop's rules, and the lock one run holds on a folder.

#include "platform/backend/posix/Folders.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace platform::posix {
namespace {

namespace fs = std::filesystem;

/// Sets or unsets a variable for the test's length, and puts it back after.
class Variable {
public:
    // The old value is copied into a string before the variable changes, as the pointer getenv
    // returns may not survive setenv. The name is kept only as a pointer, so it must outlive the
    // object; the literals used here do.
    Variable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    // An empty optional means the variable was not set before, so it is unset again instead of
    // being left as an empty string.
    ~Variable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct DataHomeCase {
    const char* what;
    std::optional<std::string> dataHome, home;
    fs::path expected;  // empty: no folder
};

const DataHomeCase kDataHomes[] = {
    {"the data home first", "/data", "/home/player", "/data/App/App"},
    {"home when there is no data home", std::nullopt, "/home/player", "/home/player/.local/share/App/App"},
    {"a relative data home is ignored", "data", "/home/player", "/home/player/.local/share/App/App"},
    {"an empty data home is ignored", "", "/home/player", "/home/player/.local/share/App/App"},
    {"neither", std::nullopt, std::nullopt, ""},
    {"an empty home is none", std::nullopt, "", ""},
    {"a relative home is none", std::nullopt, "player", ""},
};

TEST(FoldersTest, TheDataFolderFollowsTheDesktopsRules) {
    for (const DataHomeCase& c : kDataHomes) {
        SCOPED_TRACE(c.what);
        // Both guards end with each pass of the loop, so no case inherits the variables of the one
        // before.
        const Variable dataHome("XDG_DATA_HOME", c.dataHome), home("HOME", c.home);
        std::string why;
        EXPECT_EQ(dataHomeFolder("App", why), c.expected);
        // A reason is given exactly when there is no folder: the "/data" row must leave it empty,
        // the "neither" row must fill it.
        EXPECT_EQ(why.empty(), !c.expected.empty());
    }
}

TEST(FoldersTest, OneLockOnAFolderAtATimeUntilItsHolderLetsGo) {
    support::TempDir folder;
    // An optional lets reset() end the holder's life while the folder itself stays.
    std::optional<FolderLock> first(std::in_place, folder.path());
    EXPECT_FALSE(first->heldElsewhere());
    // The second lock is a temporary that is gone by the end of the statement, so it cannot affect
    // the check after reset().
    EXPECT_TRUE(FolderLock(folder.path()).heldElsewhere());
    first.reset();
    EXPECT_FALSE(FolderLock(folder.path()).heldElsewhere());
}

}  // namespace
}  // namespace platform::posix
