// Scene files with numbers no float holds, trees nested too deep or JSON nested too deep are
// refused with a message naming the file: never a stack overflow or a silent infinity.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

/// A chain of `depth` nodes, each the only child of the one above.
std::string nodeChain(int depth) {
    // The first loop opens the nodes and the second closes them, so the innermost has an empty
    // list of children. A depth of 2 gives N holding one N, inside the outer "nodes" list.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return R"({"nodes": [)" + text + "]}";
}

// The text is a std::string here because several rows are put together at run time.
struct BadScene {
    const char* what;
    std::string text;
    const char* names;  // besides the file
};

// 1e39 and 1e99 fit a double but not a float, so the refusal can name the key. 1e999 is too large
// even for a double and fails in the parser, hence "number overflow" instead of "scale". The row
// one level too deep spells out 64, so it has to change together with kMaxDepth. The rows nested
// far deeper leave the number out of the expected text.
const BadScene kBadScenes[] = {
    {"rotation beyond a float", R"({"nodes": [{"name": "A", "rotation": 1e99}]})", "rotation"},
    {"position beyond a float", R"({"nodes": [{"name": "A", "position": [1e39, 0]}]})", "position"},
    {"number the parser makes infinite", R"({"nodes": [{"name": "A", "scale": [1, 1e999]}]})",
     "number overflow"},
    {"float field beyond a float",
     R"({"nodes": [{"name": "A", "components": [{"class": "Collider2D", "fields": {"radius": -1e300}}]}]})",
     "Collider2D.radius"},
    {"int field beyond an int",
     R"({"nodes": [{"name": "A", "components": [{"class": "SpriteRenderer", "fields": {"order": 18446744073709551615}}]}]})",
     "SpriteRenderer.order"},
    {"node tree one level too deep", nodeChain(SceneLoader::kMaxDepth + 1), "deeper than 64"},
    {"node tree 30,000 levels deep", nodeChain(30000), "nested deeper than"},
    {"JSON nested deep inside a field",
     R"({"nodes": [{"name": "A", "tag": )" + std::string(5000, '[') + std::string(5000, ']') + "}]}",
     "nested deeper than"},
    {"unclosed document", R"({"nodes": [{"name": "A")" + std::string(50 * 1024, ' '), "parse error"},
};

TEST(SceneLimitsTest, EachBadSceneIsALoadErrorNamingTheFile) {
    TempDir scenes;
    // No good scene comes first here, so a row's position is its scene index and its file number
    // alike.
    for (std::size_t i = 0; i < std::size(kBadScenes); ++i)
        scenes.write(std::to_string(i) + "-bad.json", kBadScenes[i].text);
    TempDir prefs;
    Engine engine({{DT_SOURCE_ASSETS, DT_BUILD_ASSETS}, scenes.path(), prefs.path()});
    for (std::size_t i = 0; i < std::size(kBadScenes); ++i) {
        const BadScene& bad = kBadScenes[i];
        SCOPED_TRACE(bad.what);
        try {
            engine.loadScene(static_cast<int>(i));
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), AllOf(HasSubstr(std::to_string(i) + "-bad.json"), HasSubstr(bad.names)));
        } catch (const std::exception& e) {
            // Keeps a wrong exception type tied to its row and lets the remaining rows run.
            ADD_FAILURE() << "not a DataError: " << e.what();
        }
    }
}

// The other side of the limit: exactly kMaxDepth levels must load, while the table above refuses
// one more.
TEST(SceneLimitsTest, TreeAsDeepAsTheLimitLoads) {
    TempDir scenes;
    scenes.write("0-deep.json", nodeChain(SceneLoader::kMaxDepth));
    TempDir prefs;
    Engine engine({{DT_SOURCE_ASSETS}, scenes.path(), prefs.path()});
    engine.loadScene(0);
    std::string path = "N";
    // The path already holds the first name, so the loop starts at 1 and ends with kMaxDepth
    // names; a limit of 3 would give N/N/N. Resolving it shows that the deepest node was really
    // built.
    for (int i = 1; i < SceneLoader::kMaxDepth; ++i) path += "/N";
    EXPECT_NE(engine.resolvePath(path), nullptr);
}

}  // namespace
}  // namespace platform::test
