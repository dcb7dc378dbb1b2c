// A bad scene file is refused when it loads, with a message naming the file, the node and the name.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

using ::testing::AllOfArray;
using ::testing::HasSubstr;

// One refused scene: the JSON of a single node, and the words that the error must contain for
// someone to find the mistake in the file.
struct BadScene {
    const char* what;
    const char* tile;                  // the node "Tile" below the root "Board"
    std::vector<std::string> message;  // besides the file name
};

// Misspellings such as "postion" and "nosuchField" are the point of their rows and must stay. The
// row with CoreLinker needs that class registered, which NodeTest.cpp does in the same test
// program. The node without a name can only be reported through its parent, so that row expects
// "Board" and not "Board/Tile". A new row needs no other change, because the file names and scene
// indices below are derived from its position in the table.
const BadScene kBadScenes[] = {
    {"unknown class",
     R"({"name": "Tile", "components": [{"class": "NoSuchThing"}]})",
     {"Board/Tile", "NoSuchThing"}},
    {"unknown field",
     R"({"name": "Tile", "components": [{"class": "CoreProbe", "fields": {"nosuchField": 1}}]})",
     {"Board/Tile", "CoreProbe", "nosuchField"}},
    {"wrong field type",
     R"({"name": "Tile", "components": [{"class": "Collider2D", "fields": {"size": "big"}}]})",
     {"Board/Tile", "Collider2D.size", "big"}},
    {"unknown enumeration member",
     R"({"name": "Tile", "components": [{"class": "Collider2D", "fields": {"shape": "triangle"}}]})",
     {"Board/Tile", "shape", "triangle"}},
    {"unknown clock of an animator",
     R"({"name": "Tile", "components": [{"class": "Animator", "fields": {"updateMode": "realtime"}}]})",
     {"Board/Tile", "Animator.updateMode", "realtime"}},
    {"unknown node in a reference",
     R"({"name": "Tile", "components": [{"class": "CoreProbe", "fields": {"target": "Board/Nowhere"}}]})",
     {"Board/Tile", "CoreProbe.target", "Board/Nowhere"}},
    {"bad sibling index in a reference",
     R"({"name": "Tile", "components": [{"class": "CoreProbe", "fields": {"target": "Board[x]"}}]})",
     {"Board/Tile", "target", "Board[x]"}},
    {"reference to a node without the component",
     R"({"name": "Tile", "components": [{"class": "CoreLinker", "fields": {"partCollider": "Board"}}]})",
     {"Board/Tile", "partCollider", "Collider2D"}},
    {"unknown sprite",
     R"({"name": "Tile", "components": [{"class": "SpriteRenderer", "fields": {"sprite": "dice/none"}}]})",
     {"Board/Tile", "sprite", "dice/none"}},
    {"button bound to an unknown method",
     R"({"name": "Tile", "components": [{"class": "UiButton",
         "fields": {"onClick": [{"target": "Board", "method": "Nope"}]}}]})",
     {"Board/Tile", "onClick", "Nope"}},
    {"animation event no behaviour has",
     R"({"name": "Tile", "components": [{"class": "Animator", "fields": {"controller": "core-dice"}}]})",
     {"Board/Tile", "core-roll", "Mark"}},
    {"unknown controller",
     R"({"name": "Tile", "components": [{"class": "Animator", "fields": {"controller": "nope"}}]})",
     {"Board/Tile", "controller", "nope"}},
    {"components not a list",
     R"({"name": "Tile", "components": {"class": "CoreProbe"}})",
     {"Board/Tile", "components"}},
    {"class not a string", R"({"name": "Tile", "components": [{"class": 3}]})", {"Board/Tile", "class"}},
    {"fields not an object",
     R"({"name": "Tile", "components": [{"class": "CoreProbe", "fields": [1]}]})",
     {"Board/Tile", "fields"}},
    {"misspelt node key", R"({"name": "Tile", "postion": [1, 2]})", {"Board/Tile", "postion"}},
    {"misspelt component key",
     R"({"name": "Tile", "components": [{"class": "CoreProbe", "field": {}}]})",
     {"Board/Tile", "CoreProbe", "field"}},
    {"wrong type of a node key", R"({"name": "Tile", "rotation": "left"})", {"Board/Tile", "rotation"}},
    {"keep below a root", R"({"name": "Tile", "keep": true})", {"Board/Tile", "keep"}},
    {"node without a name", R"({"children": []})", {"Board", "name"}},
};

// Writes all the scenes before the engine is made, loads the good one, then tries each bad one
// against the same engine. Sharing the engine also shows that a failed load leaves it able to go
// on to the next.
TEST(SceneErrorsTest, EachBadSceneNamesFileNodeAndName) {
    TempDir scenes;
    // Takes index 0, so row i of the table becomes scene i + 1. For example, row 9 is written as
    // 10-bad.json and loaded with loadScene(10), which means the number in front of the name
    // decides the index, not alphabetical order.
    scenes.write("0-good.json", R"({"nodes": [{"name": "Survivor"}]})");
    for (std::size_t i = 0; i < std::size(kBadScenes); ++i) {
        // Wraps the row's node as the only child of a root called Board, which is why the expected
        // messages speak of Board/Tile.
        scenes.write(
            std::to_string(i + 1) + "-bad.json",
            std::string(R"({"nodes": [{"name": "Board", "children": [)") + kBadScenes[i].tile + "]}]}");
    }
    TempDir prefs;
    Engine engine(support::engineOptions(scenes.path(), prefs.path(), {fixtureDir()}));
    // There has to be a scene in place first, or the checks after each refusal would have nothing
    // to find.
    engine.loadScene(0);

    for (std::size_t i = 0; i < std::size(kBadScenes); ++i) {
        const BadScene& bad = kBadScenes[i];
        SCOPED_TRACE(bad.what);
        // Copied because the table is const and the name of the file, which depends on the row's
        // position, still has to be added.
        std::vector<std::string> expected = bad.message;
        expected.push_back(std::to_string(i + 1) + "-bad.json");
        try {
            engine.loadScene(static_cast<int>(i + 1));
            // Records the failure without leaving the loop, so one run reports every row that goes
            // wrong.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            std::vector<::testing::Matcher<std::string>> parts;
            for (const auto& word : expected) parts.push_back(HasSubstr(word));
            // All the words must occur, but in any order and with any text between them, so the
            // message can be reworded without touching the table.
            EXPECT_THAT(std::string(e.what()), AllOfArray(parts));
        } catch (const std::exception& e) {
            // An exception of another type is reported against its row here instead of ending the
            // test early.
            ADD_FAILURE() << "not a DataError: " << e.what();
        }
        // Checked after every refusal: a bad scene must be found out before the current one is
        // torn down, so both the index and the nodes stay as they were.
        EXPECT_EQ(engine.currentSceneIndex(), 0) << "a refused scene leaves the one before in place";
        EXPECT_NE(engine.find("Survivor"), nullptr);
    }
}

TEST(SceneErrorsTest, FileThatIsNotASceneNamesTheFile) {
    TempDir scenes;
    // The two files fail at different stages. The first breaks off in the middle of a list and is
    // not valid JSON; the second parses well but holds a list where the scene's object belongs.
    scenes.write("0-broken.json", R"({"nodes": [ {"name": "A"}, )");
    scenes.write("1-shapeless.json", R"([1, 2, 3])");
    TempDir prefs;
    Engine engine(support::engineOptions(scenes.path(), prefs.path()));
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        try {
            engine.loadScene(index);
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), HasSubstr(index == 0 ? "0-broken.json" : "1-shapeless.json"));
        }
    }
    // Only indices 0 and 1 have a file, and asking for a scene that does not exist is a DataError
    // like the others.
    EXPECT_THROW(engine.loadScene(7), DataError);
}

}  // namespace
}  // namespace platform::test
