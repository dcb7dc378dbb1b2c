// The preference store reaches the disk when the app leaves the screen: a pause saves it (after the
// behaviours have heard the pause), and so does a quit; a new store on the same folder, as the next
// launch opens, finds what the game wrote.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/TestEngine.h"
#include "platform/prefs/PrefStore.h"

namespace platform::test {
namespace {

/// Writes what the game would on a pause, as a behaviour of the scene does.
class PauseWriter : public Behaviour {
public:
    static void describe(Describer<PauseWriter>&) {}
    void onAppPause(bool paused) override {
        if (paused) Engine::current().prefs().setInt("WrittenOnPause", 1);
    }
};
DT_REGISTER_CLASS(PauseWriter);

struct LeavingCase {
    const char* name;
    void (*leave)(Engine& engine);
};

void PrintTo(const LeavingCase& c, std::ostream* out) { *out << c.name; }

class PrefsOnLeavingTest : public EngineTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(PrefsOnLeavingTest, AValueWrittenByTheGameIsThereAfterARestart) {
    Engine& engine = start();
    engine.createNode("Listener")->add<PauseWriter>();
    engine.step(1.0f / 60);
    engine.prefs().setString("Consent", "1");  // written with no explicit save, as the splash does

    GetParam().leave(engine);
    engine_.reset();  // the process ends

    const PrefStore nextLaunch(prefs_.path());
    EXPECT_EQ(nextLaunch.getString("Consent"), "1");
}

INSTANTIATE_TEST_SUITE_P(Leaving, PrefsOnLeavingTest,
                         ::testing::Values(LeavingCase{"Quit", [](Engine& e) { e.reportAppQuit(); }},
                                           LeavingCase{"PauseThenKilled",
                                                       [](Engine& e) {
                                                           e.reportAppPaused(true);
                                                           e.step(1.0f / 60);
                                                       }}),
                         [](const ::testing::TestParamInfo<LeavingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PrefsOnLeavingTest, APauseSavesWhatTheBehavioursWroteOnHearingIt) {
    Engine& engine = start();
    engine.createNode("Listener")->add<PauseWriter>();
    engine.step(1.0f / 60);
    engine.reportAppPaused(true);
    EXPECT_FALSE(PrefStore(prefs_.path()).hasKey("WrittenOnPause")) << "the pause is heard in the next frame";

    engine.step(1.0f / 60);
    EXPECT_EQ(PrefStore(prefs_.path()).getInt("WrittenOnPause"), 1);
}

}  // namespace
}  // namespace platform::test
