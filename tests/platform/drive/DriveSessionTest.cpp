/*
 * Sends text command lines to a drive session over a small fixture scene and checks both the JSON
 * answers and what the commands did to the engine. Each case starts from a fresh session with
 * scene 0 loaded; `ask` gives the raw answer, `expectOk` is for commands that must succeed, and
 * `value` reads one expression back. Within a case the commands share one engine, so time, changed
 * fields, the last find's list and the pending requests carry over from line to line, and the
 * order of the lines matters. The last cases feed whole streams through `run` and compare them
 * with `reply`, which answers a single line.
 */
#include "platform/drive/DriveSession.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "support/DriveHarness.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Visits the node before its children, depth first. The callback must not add or remove children
// of a node it is given, because the loop walks the live child list right after the call.
void forEachNode(Node* n, const std::function<void(Node*)>& f) {
    f(n);
    for (const auto& child : n->children()) forEachNode(child.get(), f);
}

/// A drive session on tests/fixtures/drive/0-drive.json: a camera, two overlapping colliders,
/// a button on a canvas bound to AudioSource.Play, and names shared by siblings and roots.
class DriveSessionTest : public support::DriveHarness {
protected:
    DriveSessionTest() : DriveHarness(support::fixtureDir("drive")) {}

    // The harness has to be set up before the session opens on it. The AppController reset is
    // needed because its static fields outlive a test: one case sets DiceRandomNumber to 5,
    // another expects to find 3. Log lines captured while opening are dropped, so a case sees only
    // those from the load of scene 0 on.
    void SetUp() override {
        DriveHarness::SetUp();
        game::AppController::resetToInitialValues();
        openSession();
        Log::takeCapturedLines();
        EXPECT_EQ(expectOk("load 0")["scene"], 0);
    }

    /// Every node of every root resolves back from the path it reports.
    void expectEveryPathResolves() {
        // Compares node pointers, not names: with siblings of one name a path without its index
        // would resolve to some node, but not to this one.
        for (Node* root : engine_->roots())
            forEachNode(root, [&](Node* n) { EXPECT_EQ(engine_->resolvePath(n->path()), n) << n->path(); });
    }
};

// The answers' "time" goes on at time scale 0, so it is the unscaled clock. Frames last 1/60 s
// unless a length is given: 3 frames, then 60, then 0.5 s of waiting (30 frames) make 93/60, and 2
// frames of 0.25 s add 0.5.
TEST_F(DriveSessionTest, FramesAndWaitCountUnscaledTime) {
    EXPECT_NEAR(expectOk("frames 3")["time"], 3.0 / 60, 1e-6);
    expectOk("set time.scale 0");
    EXPECT_NEAR(expectOk("frames 60")["time"], 63.0 / 60, 1e-5);
    EXPECT_NEAR(expectOk("wait 0.5")["time"], 93.0 / 60, 1e-5);
    EXPECT_NEAR(expectOk("frames 2 0.25")["time"], 93.0 / 60 + 0.5, 1e-5);
    // 3 + 60 + 30 + 2 frames: `wait` runs real frames and counts them, it does not jump the clock.
    EXPECT_EQ(value("time.frame"), 95);
    EXPECT_EQ(expectOk("load 1")["scene"], 1);
    EXPECT_EQ(expectOk("scene")["index"], 1);
}

// Some values read back in a fuller form than they were written: a localPosition of [0.5, -1]
// comes back with z as 0. The numbers used are whole or binary fractions such as 0.5 and 1.5,
// which a float holds exactly; a value like 0.1 would not survive the exact comparison.
TEST_F(DriveSessionTest, EveryFormOfValueReadsBackWhatWasSet) {
    const struct {
        const char* expr;
        const char* value;
        json expected;
    } cases[] = {
        {"AppController.DiceRandomNumber", "5", 5},
        {"Coin.CurrentTurn", "Blue", "Blue"},
        {"UserSelection.RedPlayerState", "Cpu", "Cpu"},
        {"LevelSelection.diceID", "2", 2},
        {"Board/Back:Collider2D.size", "[0.5, 1.5]", {0.5, 1.5}},
        {"Front:SpriteRenderer.sprite", "dice/white-6", "dice/white-6"},
        {"Canvas/Play:UiButton.onClick", R"([{"target": "Twin[1]", "method": "Stop"}])",
         json::parse(R"([{"target": "Twin[1]", "method": "Stop"}])")},
        {"Back.active", "false", false},
        {"Twin[1].tag", "Player", "Player"},
        {"Back.position", "[1, 2, 0]", {1, 2, 0}},
        {"Back.localPosition", "[0.5, -1]", {0.5, -1, 0}},
        {"Back.localScale", "[2, 2, 1]", {2, 2, 1}},
        {"Back.sprite", "dice/golden-3", "dice/golden-3"},
        {"Back.spriteShown", "false", false},
        {"Back.tint", "[1, 0, 0, 0.5]", {1, 0, 0, 0.5}},
        {"Back.collider", "false", false},
        {"Play.interactable", "false", false},
        {"Canvas/Title.v2.text", "\"Two \\\"quoted\\\" words\"", "Two \"quoted\" words"},
        {"Canvas/Title.v2.text", "42", "42"},  // a bare word is text, whatever it looks like
        {"time.scale", "0.5", 0.5},
        {"camera.size", "6", 6},
        {"camera.position", "[1, 1, -10]", {1, 1, -10}},
        {"camera.aspect", "0.5", 0.5},
        {"camera.background", "[0, 0, 0, 1]", {0, 0, 0, 1}},
    };
    // Must come before the loop, where the camera.aspect case replaces the value with 0.5. 720 /
    // 1280 is 0.5625, exact in a float, so plain equality holds.
    EXPECT_EQ(value("camera.aspect"), 720.0f / 1280.0f);
    // Nothing is reset between the cases. A new case that switches off or moves a node affects
    // those after it, and the check below the loop relies on the localScale case having run.
    for (const auto& c : cases) {
        expectOk(std::string("set ") + c.expr + " " + c.value);
        EXPECT_EQ(value(c.expr), c.expected) << c.expr;
    }
    EXPECT_EQ(engine_->resolvePath("Board/Back")->localScale().x, 2.0f) << "writes reach the node itself";
}

// Slot and Back are children of the root Board, so a path that leaves Board out must find the same
// nodes as the full one. An index on the first name turns this search off, which is what lets a
// reported path like Dup[0] mean a root and nothing else.
TEST_F(DriveSessionTest, APathMayStartAtABareNameBelowTheRoots) {
    EXPECT_EQ(engine_->resolvePath("Slot/Dup[1]/Dup"), engine_->resolvePath("Board/Slot/Dup[1]/Dup"));
    EXPECT_EQ(engine_->resolvePath("Back"), engine_->resolvePath("Board/Back"));
    EXPECT_EQ(engine_->resolvePath("Nowhere/Back"), nullptr)
        << "an unknown first name still resolves to nothing";
    EXPECT_EQ(engine_->resolvePath("Slot[0]/Dup"), nullptr)
        << "an indexed first name counts among the roots only";
}

TEST_F(DriveSessionTest, PathsResolveBackAcrossSharedNamesAndKeptNodes) {
    // An index appears only where a bare name would be ambiguous. The Dup inside Dup[1] has no
    // sibling of its name and gets none; the root Dup gets [0] although it is the only root so
    // called, since a bare Dup could also mean one below the roots.
    EXPECT_THAT(expectOk("find Dup")["nodes"],
                ElementsAre("Board/Slot/Dup[0]", "Board/Slot/Dup[1]", "Board/Slot/Dup[1]/Dup", "Dup[0]"));
    EXPECT_THAT(expectOk("find Twin")["nodes"], ElementsAre("Twin[0]", "Twin[1]"));
    // Adds a root made at run time, so that the round trip covers more than the nodes loaded from
    // the scene data.
    engine_->createNode("");
    expectEveryPathResolves();

    // Has to happen before the load, which destroys every node that is not kept. A path is no
    // lasting name for a node: this one is Speaker now and Speaker[1] after the load, because the
    // new scene's roots are listed ahead of the kept ones.
    engine_->keep(engine_->resolvePath("Speaker"));
    expectOk("load 1");  // its own Speaker comes before the kept one
    EXPECT_THAT(expectOk("find Speaker")["nodes"], ElementsAre("Speaker[0]", "Speaker[1]"));
    EXPECT_THAT(expectOk("scene")["surviving"], ElementsAre("Speaker[1]"));
    // #1 is the second node of the last find, the kept Speaker. The `scene` command in between
    // leaves that list alone.
    EXPECT_EQ(expectOk("dump #1")["tree"]["components"][0]["class"], "AudioSource");
    expectEveryPathResolves();
}

// A tap on a node is a tap on a point of the screen: whatever lies on top there takes it, even if
// another node was named.
TEST_F(DriveSessionTest, TapsGoThroughTheCameraAndTheCanvas) {
    EXPECT_EQ(expectOk("tap Back")["hit"], "Front") << "the later collider lies on top";
    // A point that Back covers and Front does not, so the lower collider can be reached as well.
    EXPECT_EQ(expectOk("tap-at 257.6 640")["hit"], "Back");
    EXPECT_EQ(expectOk("tap-at 0 0")["hit"], nullptr);
    // Empties the request list, so that the count below belongs to the button tap alone.
    expectOk("requests");

    // "hit" names a collider, so it stays null for a button on the canvas. That the tap arrived
    // shows in the request instead: the button is bound to Play on Speaker's AudioSource.
    EXPECT_EQ(expectOk("tap Canvas/Play")["hit"], nullptr);
    const json requests = expectOk("requests")["requests"];
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["sound"], "started");
    EXPECT_EQ(requests[0]["node"], "Speaker");
    EXPECT_EQ(expectOk("requests")["requests"], json::array()) << "requests are taken once";

    // Pressing a button that is not interactable is no error: the answer is still ok, and only
    // "pressed" tells the two outcomes apart.
    EXPECT_EQ(expectOk("press Play")["pressed"], true);
    expectOk("set Play.interactable false");
    EXPECT_EQ(expectOk("press Play")["pressed"], false);
}

// `call` names the class and the method, while `message` gives a method name alone and leaves it
// to the node's behaviours to answer to it.
TEST_F(DriveSessionTest, CallsAndMessagesReachBehaviours) {
    expectOk("call Speaker AudioSource.Play");
    expectOk("message Speaker Stop");
    const json requests = expectOk("requests")["requests"];
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["sound"], "started");
    EXPECT_EQ(requests[1]["sound"], "stopped");
}

// What behaviours ask of the platform reaches `requests` in the order asked, once each.
TEST_F(DriveSessionTest, RequestsListWhatWasAskedOfThePlatformInOrder) {
    Application::openUrl("https://example.org/privacy");
    NotificationScheduler& notifications = engine_->services().notifications();
    notifications.cancelAll();
    notifications.schedule({"Your pawns miss you", "A match is waiting", 600, "icon_small", {1, 0.5f, 0, 1}});
    AdsSdk& ads = engine_->services().ads();
    bool initialised = false;
    // The callback writes to a local by reference, so it has to run while this test's body is
    // still on the stack; the wait further down brings that about.
    ads.initialize([&initialised] { initialised = true; });
    const std::shared_ptr<RewardedVideo> video = ads.createRewardedVideo("unit-1");
    video->load(AdRequest::Builder().addExtra("npa", "1").build());
    EXPECT_FALSE(video->isLoaded()) << "a load takes its time";
    // The video is not loaded yet, but the request to show it must be listed all the same: the
    // list records what was asked, not what succeeded.
    video->show();
    ads.loadRewardedInterstitial("unit-2", AdRequest{}, nullptr);
    // Quitting is only noted as a request. The engine keeps running, and the commands below are
    // still answered.
    Application::quit();

    const json requests = expectOk("requests")["requests"];
    // Comparing the whole array checks the order and also that nothing else was recorded. A new
    // request kind on one of these calls has to be added here.
    EXPECT_EQ(requests, json::parse(R"([
        {"url": "https://example.org/privacy"},
        {"notifications": "cancelled"},
        {"notification": {"title": "Your pawns miss you", "message": "A match is waiting", "delay": 600.0,
                          "icon": "icon_small", "tint": [1.0, 0.5, 0.0, 1.0]}},
        {"ads": "initialize"},
        {"ad": "rewardedVideo", "unit": "unit-1", "request": "load", "extras": {"npa": "1"}},
        {"ad": "rewardedVideo", "unit": "unit-1", "request": "show"},
        {"ad": "rewardedInterstitial", "unit": "unit-2", "request": "load", "extras": {}},
        {"quit": true}
    ])"));
    EXPECT_FALSE(initialised) << "the SDK starts on its own thread, in its own time";
    expectOk("wait 0.2");
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(engine_->services().system().quitRequested());
    EXPECT_EQ(expectOk("requests")["requests"], json::array());
}

// The list counts from 0 and belongs to the latest find: #1 is Board/Front after the first one and
// Board/Slot/Dup[1] after the second. With four nodes found, #3 is the last valid number, the root
// Dup[0], and #4 is refused.
TEST_F(DriveSessionTest, FindRemembersNodesForHashN) {
    EXPECT_THAT(expectOk("find-class Collider2D")["nodes"], ElementsAre("Board/Back", "Board/Front"));
    EXPECT_EQ(value("#1:Collider2D.size"), json({1, 1}));
    expectOk("find Dup");
    EXPECT_EQ(value("#1.position"), json({0, 1, 0}));
    expectOk("set #3.active true");
    EXPECT_EQ(value("Dup[0].active"), true);
    EXPECT_THAT(ask("get #4.active")["error"].get<std::string>(), HasSubstr("the last find gave 4 nodes"));
    expectOk("load 1");
    // The list outlives the scene but its nodes do not. A stale entry must give an error that says
    // so, not reach into a node that is gone.
    EXPECT_THAT(ask("get #0.active")["error"].get<std::string>(), HasSubstr("destroyed"));
}

TEST_F(DriveSessionTest, DumpShowsTheListedFieldsOfEveryNode) {
    const json back = expectOk("dump Board/Back")["tree"];
    std::vector<std::string> keys;
    for (const auto& [key, _] : back.items()) keys.push_back(key);
    // The json object hands out its keys sorted by name, so the list is alphabetical whatever
    // order the dump fills them in. The match is exact: a field added to the dump must be added
    // here in its sorted place.
    EXPECT_THAT(
        keys, ElementsAre("active", "activeInHierarchy", "children", "components", "localPosition",
                          "localScale", "name", "path", "position", "sprite", "spriteShown", "tag", "tint"));
    EXPECT_EQ(back["path"], "Board/Back");
    EXPECT_EQ(back["sprite"], "dice/white-1");
    EXPECT_EQ(back["spriteShown"], true);
    EXPECT_EQ(back["components"][0]["class"], "SpriteRenderer");
    EXPECT_EQ(back["components"][1]["fields"]["size"], json({2, 2}));

    const json everything = expectOk("dump")["tree"];
    ASSERT_EQ(everything["scenes"].size(), 1u);
    EXPECT_EQ(everything["scenes"][0]["index"], 0);
    EXPECT_EQ(everything["scenes"][0]["name"], "drive");
    // roots() also lists kept nodes, so the two counts agree only because nothing was kept here.
    // Children do not count: they are nested in their parents.
    EXPECT_EQ(everything["scenes"][0]["nodes"].size(), engine_->roots().size());
    EXPECT_EQ(everything["surviving"], json::array());
}

// A field that belongs to each component, like the camera's orthographicSize, has no value without
// a node, so it must stay out of this list.
TEST_F(DriveSessionTest, StaticsHoldTheSharedFieldsOnly) {
    const json values = expectOk("statics")["values"];
    EXPECT_EQ(values["AppController.DiceRandomNumber"], 3);
    EXPECT_EQ(values["Coin.CurrentTurn"], "Green");
    EXPECT_FALSE(values.contains("Camera.orthographicSize"));
}

TEST_F(DriveSessionTest, PrefsAreWrittenButNotSaved) {
    expectOk("pref-set Score int 7");
    expectOk("pref-set Name string \"Ann Lee\"");
    expectOk("pref-set Gone int 1");
    expectOk("pref-delete Gone");
    const json prefs = expectOk("prefs");
    EXPECT_EQ(prefs["values"], json::parse(R"({"Score": {"type": "int", "value": 7},
                                                "Name": {"type": "string", "value": "Ann Lee"}})"));
    // "values" is what the game would read now, "saved" what has been written to disk. Setting and
    // deleting touch the first only, so no file may appear either.
    EXPECT_EQ(prefs["saved"], json::object());
    EXPECT_FALSE(fs::exists(prefs_.path() / "prefs.json"));
}

TEST_F(DriveSessionTest, MalformedLinesAnswerAnErrorNamingTheFault) {
    // 40 nested lists, above the limit of 32 levels, and without a space so that the text stays in
    // one piece.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const struct {
        std::string line;
        const char* error;
    } cases[] = {
        {"", "empty line"},
        {" \t ", "empty line"},
        {"jump", "unknown command 'jump'"},
        {"\x01\xff\xfe garbage", "unknown command"},
        {"load", "usage: load N"},
        {"load 0 1", "usage: load N"},
        {"statics now", "usage: statics"},
        {"load x", "load: N must be a whole number"},
        {"load 99999999999999999999", "load: N must be a whole number"},
        {"load 9", "no scene with index 9"},
        {"frames -1", "frames: N"},
        {"frames 10000001", "frames: N"},
        {"frames 1 abc", "frames: DT"},
        {"frames 1 nan", "frames: DT"},
        {"wait -1", "wait: S"},
        {"wait 1e300", "wait: S"},
        {"tap Nope", "no node 'Nope'"},
        {"tap Board", "'Board' has no Collider2D and no UI rect"},
        {"tap-at 1", "usage: tap-at X Y"},
        {"tap-at 1 y", "tap-at: Y"},
        {"touch", "usage: touch"},
        {"touch sideways:1,2", "touch: 'sideways:1,2' is not PHASE:X,Y"},
        {"touch began:1", "touch: 'began:1' is not PHASE:X,Y"},
        {"press Speaker", "'Speaker' has no UiButton"},
        {"get Nope.active", "no node 'Nope'"},
        {"get Back", "'Back' is none of"},
        {"get Back.colour", "'colour' is no node property"},
        {"get Back:Nope.size", "unknown class 'Nope'"},
        {"get Speaker:Collider2D.size", "'Speaker' has no Collider2D"},
        {"get Coin.bar", "Coin has no field 'bar'"},
        {"get Camera.orthographicSize", "write NODE:Camera.orthographicSize"},
        {"get Speaker.text", "'Speaker' has no UiText"},
        {"get #0.active", "the last find gave 0 nodes"},
        {"get \"unclosed", "is not closed"},
        {"get \"bad\\escape\"", "unknown escape"},
        {"get \"glued\"on", "right after the closing quote"},
        {"set Back.active", "usage: set EXPR VALUE"},
        {"set AppController.DiceRandomNumber abc", "AppController.DiceRandomNumber: expected a whole number"},
        {"set AppController.DiceRandomNumber 1e400", "number out of range"},
        {"set Back:Collider2D.radius 1e39", "number out of range"},
        {"set Coin.CurrentTurn Purple", "expected one of Green, Yellow, Red, Blue"},
        {"set Back.active 3", "Back.active: expected true or false"},
        {"set Back.position [1, \"x\"]", "expected a number for y"},
        {"set Back.sprite no/such-sprite", "no/such-sprite"},
        {"set Back.sprite ../../secret", "bad sprite name"},
        {"set Back.position " + deep, "deeper than 32 levels"},
        {"set time.frame 3", "'time.frame' is read-only"},
        {"set time.scale -1", "time.scale must be between 0 and 100, got -1"},
        {"call Speaker AudioSource", "expected Class.Method"},
        {"call Speaker Nope.Play", "unknown class 'Nope'"},
        {"call Speaker AudioSource.Nope", "AudioSource has no method 'Nope'"},
        {"call Speaker AudioSource.Play 3", "AudioSource.Play takes no argument"},
        {"call Board/Back AudioSource.Play", "'Board/Back' has no AudioSource"},
        {"message Speaker Nope", "no behaviour of 'Speaker' has a method 'Nope'"},
        {"find-class Nope", "unknown class 'Nope'"},
        {"dump Nope", "no node 'Nope'"},
        {"pref-set Score float 1", "int or string"},
        {"pref-set Score int 9999999999", "pref-set: an int value"},
        {"seed -1", "seed: N"},
        {"screenshot out.png", "no renderer in this test"},
        {"ads show", "ads: state, fill on|off, fail-next-show, latency S, earn or close, got 'show'"},
        {"ads", "got nothing"},
        {"ads fill maybe", "ads fill: on or off, got 'maybe'"},
        {"ads fill", "ads fill on|off: takes 1 word(s)"},
        {"ads latency -1", "ads latency: S (seconds)"},
        {"ads latency soon", "ads latency: S (seconds)"},
        {"ads earn now", "ads earn: takes 0 word(s)"},
    };
    // All lines go to one session, so a refused command must leave nothing behind. Later lines
    // still need the nodes of scene 0 after `load 9` has failed, and the #0 case expects that no
    // find has succeeded before it.
    for (const auto& c : cases) {
        const json answer = ask(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(c.error)) << c.line;
    }
    EXPECT_EQ(expectOk("scene")["index"], 0) << "the session goes on";
}

TEST_F(DriveSessionTest, ALayerAboveAddsCommandsOfItsOwn) {
    std::vector<std::string> heard;
    // 1 and 2 are the fewest and the most words allowed after the name; the session checks them
    // before the handler runs. The handler keeps a reference to `heard`, so echo can be sent only
    // while this test's body runs.
    session_->addCommand({"echo", "NODE [WORD]", 1, 2, [&](const std::vector<std::string>& w) {
                              heard = w;
                              if (w.size() == 2 && w[1] == "fail") throw DataError("echo failed");
                              return json{{"path", session_->node(w[0])->path()}};
                          }});
    EXPECT_EQ(expectOk("echo Back")["path"], "Board/Back");
    EXPECT_THAT(heard, ElementsAre("Back"));
    // The quoted part counts as one word, which makes three where two are allowed, and the answer
    // is built from the usage text given at registration.
    EXPECT_EQ(ask("echo Back \"two words\" three")["error"], "usage: echo NODE [WORD]");
    // A DataError thrown in a handler becomes the error answer, its text unchanged; it does not
    // leave the session.
    EXPECT_EQ(ask("echo Back fail")["error"], "echo failed");
    EXPECT_THAT(ask("echo Nowhere")["error"].get<std::string>(), HasSubstr("Nowhere"));
    // A name is taken once, whether the protocol's or another layer's.
    for (const char* taken : {"tap", "echo"})
        EXPECT_THROW(session_->addCommand({taken, "", 0, 0, [](const std::vector<std::string>&) { return json::object(); }}),
                     DataError)
            << taken;
}

TEST_F(DriveSessionTest, RunAnswersEveryLineWithOneJsonLine) {
    // Six lines: a good command, an empty one, one ending in a carriage return, stray bytes, one a
    // single byte over the limit, and a last one without a newline.
    std::istringstream in("frames 1\n\nfrobnicate\r\n\x01\xff\n" +
                          std::string(DriveSession::kMaxLineBytes + 1, 'x') + "\nget Coin.CurrentTurn");
    std::ostringstream out;
    session_->run(in, out);
    std::istringstream answers(out.str());
    std::vector<json> parsed;
    for (std::string line; std::getline(answers, line);) {
        // Sorted keys would put "error" ahead of "ok"; the written line must open with "ok" all
        // the same.
        EXPECT_THAT(line, StartsWith("{\"ok\":"));
        // Parsing rejects text that is not valid UTF-8, so this also checks that the stray bytes
        // are not echoed raw into the answer.
        parsed.push_back(json::parse(line));
    }
    ASSERT_EQ(parsed.size(), 6u);
    EXPECT_EQ(parsed[0]["ok"], true);
    // The closing quote right after the word shows that the carriage return was stripped.
    EXPECT_THAT(parsed[2]["error"].get<std::string>(), HasSubstr("'frobnicate'"));
    EXPECT_THAT(parsed[4]["error"].get<std::string>(), HasSubstr("line too long"));
    // The overlong line got one answer and was skipped to its end; otherwise its remainder would
    // be taken for a command and this one would not be the sixth.
    EXPECT_EQ(parsed[5]["value"], "Green");
}

// A host that hands the lines over one at a time (the browser's page) gets the very lines `run`
// writes: answers, errors, and the refusal of a line that is too long.
TEST_F(DriveSessionTest, ReplyGivesTheLineRunWrites) {
    // Each line is answered twice by the same session, first through `run` and then through
    // `reply`, so only commands that give the same answer again belong here. `frames 1` would not
    // do: its time moves on.
    const std::vector<std::string> lines{"get Coin.CurrentTurn", "frobnicate", "\x01\xff", "get Nowhere.active",
                                         "point Board/Back", std::string(DriveSession::kMaxLineBytes + 1, 'x')};
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    std::istringstream in(input);
    std::ostringstream out;
    session_->run(in, out);
    std::istringstream written(out.str());
    for (const std::string& line : lines) {
        std::string expected;
        ASSERT_TRUE(std::getline(written, expected));
        // Only the start of the line goes into the failure message, as the last one is longer than
        // kMaxLineBytes.
        EXPECT_EQ(session_->reply(line), expected) << line.substr(0, 40);
    }
}

}  // namespace
}  // namespace platform
