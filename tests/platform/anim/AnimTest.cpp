// Animation files are outside data: a bad one is a DataError naming the file and what is wrong.

#include "platform/anim/Anim.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/DataError.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

struct BadFile {
    const char* what;
    // Used twice: it is part of the file's name and it decides which loader the test calls.
    const char* kind;  // "clip" or "controller"
    const char* text;
    const char* names;  // what the message must name besides the file
};

// The last column holds the piece of the message that belongs to the fault, such as the wrong
// value "big" or the state "gone", so a refusal for another reason does not pass. Numbers such as
// 1e99 and 1e40 are valid JSON and fit a double, but lie beyond a float's largest value of about
// 3.4e38, so they get through the parser and have to be caught when the values are taken over.
const BadFile kBadFiles[] = {
    {"track path not a string", "clip",
     R"({"length": 1, "tracks": [{"path": 3, "property": "rotation", "keys": [[0, 0]]}]})", "path"},
    {"unknown property", "clip", R"({"length": 1, "tracks": [{"property": "size", "keys": [[0, 0]]}]})",
     "size"},
    {"track without keys", "clip", R"({"length": 1, "tracks": [{"property": "rotation"}]})", "no keys"},
    {"key not [time, value]", "clip", R"({"length": 1, "tracks": [{"property": "rotation", "keys": [[0]]}]})",
     "[time, value]"},
    {"key of the wrong type", "clip",
     R"({"length": 1, "tracks": [{"property": "localScale", "keys": [[0, "big"]]}]})", "big"},
    {"unknown sprite in a key", "clip",
     R"({"length": 1, "tracks": [{"property": "sprite", "keys": [[0, "dice/none"]]}]})", "dice/none"},
    {"track not an object", "clip", R"({"length": 1, "tracks": [7]})", "track 0"},
    {"event without a method", "clip", R"({"length": 1, "events": [{"time": 0.5}]})", "method"},
    {"event after the clip's end", "clip", R"({"length": 1, "events": [{"time": 2, "method": "M"}]})", "M"},
    {"negative length", "clip", R"({"length": -1})", "length"},
    {"length beyond a float", "clip", R"({"length": 1e99})", "length"},
    {"key time beyond a float", "clip",
     R"({"length": 1, "tracks": [{"property": "rotation", "keys": [[1e99, 0]]}]})", "out of range"},
    {"key value beyond a float", "clip",
     R"({"length": 1, "tracks": [{"property": "localScale", "keys": [[0, [1e40, 1]]]}]})", "1e+40"},
    {"event time beyond a float", "clip", R"({"length": 1, "events": [{"time": -1e300, "method": "M"}]})",
     "time"},
    {"not JSON", "clip", R"({"length": 1, )", "parse error"},
    {"NaN written out", "clip", R"({"length": NaN})", "parse error"},
    {"state that is not an object", "controller", R"({"states": {"idle": 3}})", "idle"},
    {"loop not true or false", "controller", R"({"states": {"idle": {"clip": null, "loop": "yes"}}})",
     "loop"},
    {"next state unknown", "controller", R"({"states": {"idle": {"next": "gone"}}})", "gone"},
    {"trigger to an unknown state", "controller", R"({"states": {"idle": {}}, "triggers": {"go": "run"}})",
     "go"},
    {"unknown entry state", "controller", R"({"entry": "start", "states": {"idle": {}}})", "start"},
    {"clip name not a string", "controller", R"({"states": {"idle": {"clip": 4}}})", "clip"},
    {"unknown clip", "controller", R"({"states": {"idle": {"clip": "nowhere"}}})", "nowhere"},
};

TEST(AnimTest, BadAnimationFilesNameTheFileAndTheFault) {
    TempDir root;
    // The index keeps the names apart and the kind completes them: the first row becomes
    // anim/bad0.clip.json, and the first controller row, at index 16, becomes
    // anim/bad16.controller.json.
    for (std::size_t i = 0; i < std::size(kBadFiles); ++i)
        root.write("anim/bad" + std::to_string(i) + "." + kBadFiles[i].kind + ".json", kBadFiles[i].text);
    Assets assets({DT_SOURCE_ASSETS, root.path()});
    for (std::size_t i = 0; i < std::size(kBadFiles); ++i) {
        const BadFile& bad = kBadFiles[i];
        SCOPED_TRACE(bad.what);
        const std::string name = "bad" + std::to_string(i);
        try {
            if (std::string(bad.kind) == "clip")
                assets.animClip(name);
            else
                assets.controller(name);
            // Reached only when the loader returned without throwing. ADD_FAILURE does not leave
            // the test, so the remaining files are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            // Both parts are needed: the file's full name tells which file to mend, the other what
            // is wrong in it.
            EXPECT_THAT(e.what(), AllOf(HasSubstr(name + "." + bad.kind + ".json"), HasSubstr(bad.names)));
        } catch (const std::exception& e) {
            // An exception of another type, such as one from the JSON parser that was not turned
            // into a DataError, counts as a failure but does not end the loop.
            ADD_FAILURE() << "not a DataError: " << e.what();
        }
    }
}

TEST(AnimTest, DeeplyNestedAnimationFileIsRefusedBeforeItIsParsed) {
    TempDir root;
    // The brackets are balanced, so the text is valid JSON and its depth is the only thing to
    // object to. Nesting of this size can exhaust the stack of code that recurses once per level.
    const int depth = 30000;
    const std::string pad = std::string(depth, '[') + std::string(depth, ']');
    // The states part is a complete controller, so the refusal cannot come from a missing or
    // broken state.
    root.write("anim/deep.controller.json", R"({"states": {"idle": {}}, "pad": )" + pad + "}");
    Assets assets({root.path()});
    try {
        assets.controller("deep");
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), AllOf(HasSubstr("deep.controller.json:1:"), HasSubstr("nested deeper than")));
    }
}

}  // namespace
}  // namespace platform::test
