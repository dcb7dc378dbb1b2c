// Every data file the game reads goes through one reader: only a regular file, within the cap of
// its kind, and every refusal names the file. A pipe in place of a file once hung the loader for
// ever, waiting for a writer that never came.

#include "platform/core/DataFile.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

/// Something other than a regular file, made where a data file should be.
struct NotAFile {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* says;
};

const NotAFile kNotFiles[] = {
    {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "not a regular file"},
    {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "a folder, not a file"},
    {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "not a regular file"},
};

/// A loader of one kind and the file it reads for the asset "x".
struct Loader {
    const char* what;
    const char* file;  // under the asset root
    std::function<void(Assets&)> load;
};

const Loader kLoaders[] = {
    {"SVG sprite", "sprites/x.svg", [](Assets& a) { a.sprite("x"); }},
    {"PNG sprite", "sprites/x.png", [](Assets& a) { a.sprite("x"); }},
    {"animation clip", "anim/x.clip.json", [](Assets& a) { a.animClip("x"); }},
    {"animation controller", "anim/x.controller.json", [](Assets& a) { a.controller("x"); }},
};

TEST(DataFileTest, EveryLoaderRefusesWhatIsNoRegularFileNamingIt) {
    for (const NotAFile& notFile : kNotFiles) {
        for (const Loader& loader : kLoaders) {
            SCOPED_TRACE(std::string(loader.what) + " as " + notFile.what);
            TempDir root;
            const fs::path file = root / loader.file;
            fs::create_directories(file.parent_path());
            notFile.make(file);
            Assets assets({root.path()});
            try {
                loader.load(assets);
                ADD_FAILURE() << "accepted";
            } catch (const DataError& e) {
                EXPECT_THAT(e.what(), AllOf(HasSubstr(file.string()), HasSubstr(notFile.says)));
            }
        }
    }
}

TEST(DataFileTest, ASceneThatIsNoRegularFileIsRefusedNamingIt) {
    for (const NotAFile& notFile : kNotFiles) {
        SCOPED_TRACE(notFile.what);
        TempDir scenes, prefs;
        const fs::path file = scenes / "1-menu.json";
        notFile.make(file);
        Engine engine(support::engineOptions(scenes.path(), prefs.path()));
        try {
            engine.loadScene(1);
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), AllOf(HasSubstr(file.string()), HasSubstr(notFile.says)));
        }
    }
}

TEST(DataFileTest, ASceneWithoutAFileNamesTheFolderItIsMissingFrom) {
    TempDir scenes, prefs;
    Engine engine(support::engineOptions(scenes.path(), prefs.path()));
    try {
        engine.loadScene(1);
        ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), AllOf(HasSubstr("no scene with index 1"), HasSubstr(scenes.path().string())));
    }
}

/// A file far beyond its kind's cap costs nothing: its size is known before a byte is read.
TEST(DataFileTest, AFileBeyondItsCapIsRefusedBeforeItIsRead) {
    TempDir root;
    const fs::path file = root / "vast.wav";
    { std::ofstream touch(file); }
    fs::resize_file(file, std::uintmax_t{3} << 30);  // sparse: nothing is written
    try {
        readDataFile(file, kMaxSoundBytes);
        ADD_FAILURE() << "read";
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), AllOf(HasSubstr(file.string()), HasSubstr("more than")));
    }
}

/// A file read under a large cap holds its own size, not the cap: sounds, music and fonts stay in
/// memory while they play, and each once kept a whole cap's worth (the game sat at 200 MB).
TEST(DataFileTest, AFileReadUnderALargeCapHoldsOnlyItsOwnSize) {
    TempDir root;
    const fs::path file = root / "tick.wav";
    const std::string bytes(5000, 'x');
    { std::ofstream(file, std::ios::binary) << bytes; }
    const std::string read = readDataFile(file, kMaxSoundBytes);
    EXPECT_EQ(read, bytes);
    EXPECT_LT(read.capacity(), 2 * bytes.size());
}

}  // namespace
}  // namespace platform::test
