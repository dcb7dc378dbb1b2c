/*
 * Reads text commands line by line and answers each with one line of JSON, moving the engine on
 * frame by frame where a command asks for it. A line passes through handle, which turns exceptions
 * into failed answers, to dispatch, which looks up the first word among the built-in commands and
 * then the added ones, checks the argument count and runs the handler. Handlers that feed input or
 * pass time end in stepFrame, the one place here that steps the engine; the rest read or change
 * state between frames. Node words are resolved by one shared finder, which is also told what the
 * searches found.
 */
#include "platform/drive/DriveSession.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <functional>
#include <iostream>
#include <streambuf>

#include "platform/components/Camera.h"
#include "platform/components/Canvas.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiImage.h"
#include "platform/components/UiButton.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/services/RecordingServices.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/drive/CommandLine.h"
#include "platform/render/Gui.h"
#include "platform/prefs/PrefStore.h"

namespace platform {

// A row of the built-in table. dispatch checks the argument count against it before the handler
// runs, so handlers index their arguments without checking the size themselves.
struct DriveSession::Command {
    const char* name;
    const char* usage;  // the words after the name
    // Both bounds are inclusive and count the words after the command name. An argument written in
    // brackets in `usage` is the difference between the two.
    std::size_t minArgs, maxArgs;
    // A member pointer rather than a bound call: the table is shared by all sessions, and dispatch
    // supplies the session when it calls.
    json (DriveSession::*run)(const Args&);
    bool lastIsRestOfLine = false;  // the last argument is the rest of the line as written (a set value)
};

namespace {

using drive::parseDecimal;
using drive::parseWhole;
using drive::quoteWord;

// The step used by wait, pause, resume and the input commands, and by frames when no DT is given.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr std::size_t kMostWords = 64;  // touch: one word per finger
constexpr double kFarOffScreen = 1e6;   // pixels; taps further out are typing mistakes

// ---------------------------------------------------------------- input and output

/// One line of at most `limit` bytes; the rest of a longer line is read and dropped.
bool readLine(std::streambuf& in, std::string& line, bool& tooLong, std::size_t limit) {
    using Traits = std::char_traits<char>;
    line.clear();
    tooLong = false;
    Traits::int_type c = in.sbumpc();
    // End of input counts as the end only when nothing was read before it. A last line without a
    // newline still goes through the loop and is returned as a line.
    if (Traits::eq_int_type(c, Traits::eof())) return false;
    for (; !Traits::eq_int_type(c, Traits::eof()) && Traits::to_char_type(c) != '\n'; c = in.sbumpc()) {
        // A line of exactly `limit` bytes is still whole; one byte more sets tooLong. The surplus
        // is consumed all the same, so the next call starts at the next line and not in the middle
        // of this one.
        if (line.size() < limit)
            line.push_back(Traits::to_char_type(c));
        else
            tooLong = true;
    }
    // Input with \r\n line ends would otherwise leave the \r glued to the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Invalid UTF-8 in a string is replaced instead of throwing. That matters because answerLine runs
// outside the try block in handle, where an exception would end the session. Indent -1 keeps the
// text on one line, and newlines inside strings come out escaped.
std::string dumpJson(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

/// The answer as one line, "ok" first as readers expect it.
std::string answerLine(const json& answer) {
    // "ok" is written by hand and skipped in the loop, so it leads whatever order the object keeps
    // its keys in: an answer holding time 0.5 and ok true becomes {"ok":true,"time":0.5}. An
    // answer without the key counts as failed.
    std::string out = std::string("{\"ok\":") + (answer.value("ok", false) ? "true" : "false");
    for (const auto& [key, value] : answer.items())
        if (key != "ok") out += "," + dumpJson(key) + ":" + dumpJson(value);
    return out + "}";
}

// A drive session's loads take a tenth of a second: long enough to be seen loading, short enough
// for a scenario.
constexpr double kDriveLoadSeconds = 0.1;
// The longest load a session may set: a day.
constexpr double kMostLoadSeconds = 86400;

json failure(const std::string& error) { return {{"ok", false}, {"error", error}}; }

/// While the session runs, whatever game code prints on std::cout goes to standard error, so the
/// answers stay the only thing on standard output.
class StrayPrintsToStderr {
public:
    explicit StrayPrintsToStderr(const std::streambuf* answers) {
        // Redirects only when the answers really go to std::cout's buffer; a session writing
        // elsewhere leaves std::cout alone. rdbuf returns the previous buffer, which is kept for
        // the destructor.
        if (answers == std::cout.rdbuf()) saved_ = std::cout.rdbuf(std::cerr.rdbuf());
    }
    ~StrayPrintsToStderr() {
        if (saved_) std::cout.rdbuf(saved_);
    }
    // A copy would put the buffer back a second time, possibly while the original still needs the
    // redirection.
    StrayPrintsToStderr(const StrayPrintsToStderr&) = delete;
    StrayPrintsToStderr& operator=(const StrayPrintsToStderr&) = delete;

private:
    // Null when nothing was redirected, and then the destructor has nothing to put back.
    std::streambuf* saved_ = nullptr;
};

// ---------------------------------------------------------------- nodes

std::vector<Node*> nodesWhere(const Engine& engine, const std::function<bool(const Node&)>& keep) {
    std::vector<Node*> out;
    // Depth first, a parent before its children, so the result follows the order of the tree. The
    // lambda is held in a std::function because it has to call itself by name.
    std::function<void(Node*)> visit = [&](Node* n) {
        if (keep(*n)) out.push_back(n);
        for (const auto& child : n->children()) visit(child.get());
    };
    for (Node* root : engine.roots()) visit(root);
    return out;
}

json pathsOf(const std::vector<Node*>& nodes) {
    // Starts as an array so that an empty list is answered as [] and not as null.
    json paths = json::array();
    for (const Node* n : nodes) paths.push_back(n->path());
    return paths;
}

const ClassInfo& classNamed(const std::string& name) {
    const ClassInfo* c = Registry::find(name);
    // Turns an unknown name into an error for the user, so callers get a reference and need no
    // null check.
    if (!c) throw DataError("unknown class " + quoteWord(name));
    return *c;
}

// ---------------------------------------------------------------- taps

Camera& cameraToTapThrough(const Engine& engine, const Node& n) {
    Camera* cam = mainCamera(engine);
    if (!cam) throw DataError("no camera to tap " + quoteWord(n.path()) + " through");
    return *cam;
}

/// Where a node on a canvas lies on the screen, where the engine draws it and hit-tests it.
Vec2 canvasPointOnScreen(const Engine& engine, const Node& n, const Node& canvas) {
    // Each parent's matrix goes on the left, from the node outwards. The walk stops before the
    // canvas, whose own matrix is left out because canvasToScreen takes over from there. Without
    // rotation or scale, a node at (10, 0) under a panel at (100, 50) ends up at (110, 50) on the
    // canvas.
    Affine toCanvas = n.localMatrix();
    for (const Node* p = n.parent(); p && p != &canvas; p = p->parent())
        toCanvas = p->localMatrix() * toCanvas;
    // The point mapped is the node's own origin, not a corner of its rect.
    const Vec3 at = (canvasToScreen(engine) * toCanvas).apply({0, 0, 0});
    return {at.x, at.y};
}

/// The centre of the node's collider, or else of its UI rect, in screen pixels.
Vec2 tapPointOf(const Engine& engine, const Node& n) {
    // A collider wins over a UI rect when a node has both.
    if (const auto* collider = n.get<Collider2D>())
        return cameraToTapThrough(engine, n).worldToScreen(collider->worldCentre());
    if (!n.get<UiButton>() && !n.get<UiImage>())
        throw DataError(quoteWord(n.path()) +
                        " has no Collider2D and no UI rect (UiButton or UiImage) to tap");
    if (const Node* canvas = canvasAbove(n)) return canvasPointOnScreen(engine, n, *canvas);
    // A UI node with no canvas above it is treated like any object in the world and seen through
    // the main camera.
    return cameraToTapThrough(engine, n).worldToScreen(n.position());
}

/// The node whose collider the physics query returns at a screen point, or null.
Node* nodeUnder(const Engine& engine, Vec2 screen) {
    const Camera* cam = mainCamera(engine);
    // No camera is no error here, unlike in cameraToTapThrough: the result only fills in the "hit"
    // of an answer, and the touch is sent anyway.
    if (!cam) return nullptr;
    const Vec3 world = cam->screenToWorld(screen);
    const Component* hit = engine.overlapPoint({world.x, world.y});
    return hit ? hit->node() : nullptr;
}

Vec2 screenPoint(const std::string& x, const std::string& y, const std::string& what) {
    // The range is checked in double before narrowing. At the limit of 1e6 a float still resolves
    // a sixteenth of a pixel.
    return {static_cast<float>(parseDecimal(x, what + ": X", -kFarOffScreen, kFarOffScreen)),
            static_cast<float>(parseDecimal(y, what + ": Y", -kFarOffScreen, kFarOffScreen))};
}

/// "space", "shift+tab" and the other key names of `key` (escape, the back key, aside).
KeyPress keyNamed(const std::string& name) {
    // Names are compared exactly, case included. "shift+tab" is an entry of its own; no other
    // combination is understood.
    static const std::pair<const char*, KeyPress> keys[] = {
        {"space", {Key::Space}}, {"enter", {Key::Enter}},         {"tab", {Key::Tab}},
        {"shift+tab", {Key::Tab, true}}, {"left", {Key::Left}},   {"right", {Key::Right}},
        {"up", {Key::Up}},       {"down", {Key::Down}},           {"1", {Key::One}},
        {"2", {Key::Two}},       {"3", {Key::Three}},             {"4", {Key::Four}},
        {"5", {Key::Five}},      {"6", {Key::Six}}};
    for (const auto& [n, press] : keys)
        if (name == n) return press;
    // The message lists escape although the table lacks it, because the key command deals with
    // that name before it gets here.
    throw DataError("key: unknown key " + quoteWord(name) +
                    " (space, enter, tab, shift+tab, left, right, up, down, 1 to 6, escape)");
}

/// "began:100,200" and the like.
Touch touchNamed(const std::string& word, int finger) {
    static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                                {"moved", TouchPhase::Moved},
                                                                {"stationary", TouchPhase::Stationary},
                                                                {"ended", TouchPhase::Ended},
                                                                {"canceled", TouchPhase::Canceled}};
    const auto colon = word.find(':');
    // Searched from the colon on. For "began:100,200" the colon is at 5 and the comma at 9, so X
    // is the 3 characters from 6 and Y everything from 10.
    const auto comma = word.find(',', colon == std::string::npos ? 0 : colon);
    // Compares the whole text before the colon, so a shortened phase such as "end" does not match
    // "ended".
    const auto phase = std::find_if(std::begin(phases), std::end(phases),
                                    [&](const auto& p) { return word.compare(0, colon, p.first) == 0; });
    // Has to come before phase is dereferenced and before the positions are used in substr below.
    if (colon == std::string::npos || comma == std::string::npos || phase == std::end(phases)) {
        throw DataError("touch: " + quoteWord(word) +
                        " is not PHASE:X,Y with PHASE one of began, moved, stationary, "
                        "ended, canceled");
    }
    const std::string what = "touch " + quoteWord(word);
    return {finger, phase->second,
            screenPoint(word.substr(colon + 1, comma - colon - 1), word.substr(comma + 1), what)};
}

// ---------------------------------------------------------------- calls

const char* kindName(ArgKind kind) {
    // The article is part of the text because the result is put into "needs ... argument".
    switch (kind) {
        case ArgKind::Int:
            return "a whole-number";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
        case ArgKind::Node:
            return "a node";
        case ArgKind::None:
            break;
    }
    return "no";
}

/// The argument word read the way the method takes it.
Arg argumentFor(ArgKind kind, const std::string& method, const std::string* word, drive::NodeFinder& finder) {
    // `word` is null when the user gave no argument. Both mismatches are errors: a word for a
    // method that takes none, and no word for a method that needs one.
    if (kind == ArgKind::None) {
        if (word) throw DataError(method + " takes no argument");
        return {};
    }
    if (!word) throw DataError(method + " needs " + kindName(kind) + " argument");
    const std::string what = method + ": the argument";
    switch (kind) {
        case ArgKind::Int:
            return parseWhole<int>(*word, what, INT_MIN, INT_MAX);
        case ArgKind::Float:
            // The bounds are those of float, so the narrowing cannot overflow to infinity.
            return static_cast<float>(parseDecimal(*word, what, -FLT_MAX, FLT_MAX));
        case ArgKind::String:
            return *word;
        case ArgKind::Node:
            return finder.node(*word)->ref();
        case ArgKind::None:
            break;
    }
    // None was dealt with at the top, so the kinds listed above have all returned by now; this
    // keeps a return on the remaining path.
    return {};
}

const std::string* optionalWord(const std::vector<std::string>& a, std::size_t i) {
    // Null tells a missing argument from an empty one written as "". The pointer is into the
    // caller's vector and is good only as long as that vector is unchanged.
    return i < a.size() ? &a[i] : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the session

const std::vector<DriveSession::Command>& DriveSession::commands() {
    // Built on the first call and shared by all sessions. A new built-in needs a row here, and its
    // name may not repeat another's, since lookup stops at the first match. The wide bounds of
    // `ads` leave the counting to its handler, because each of its subcommands takes a different
    // number of words.
    static const std::vector<Command> table = {
        {"load", "N", 1, 1, &DriveSession::load},
        {"frames", "N [DT]", 1, 2, &DriveSession::frames},
        {"wait", "S", 1, 1, &DriveSession::wait},
        {"tap", "NODE", 1, 1, &DriveSession::tap},
        {"tap-at", "X Y", 2, 2, &DriveSession::tapAt},
        {"point", "NODE", 1, 1, &DriveSession::point},
        {"touch", "PHASE:X,Y...", 1, kMostWords, &DriveSession::touch},
        {"press", "NODE", 1, 1, &DriveSession::press},
        {"back", "", 0, 0, &DriveSession::back},
        {"key", "NAME", 1, 1, &DriveSession::key},
        {"get", "EXPR", 1, 1, &DriveSession::get},
        {"set", "EXPR VALUE", 2, 2, &DriveSession::set, true},
        {"call", "NODE Class.Method [ARG]", 2, 3, &DriveSession::call},
        {"message", "NODE Method [ARG]", 2, 3, &DriveSession::message},
        {"find", "NAME", 1, 1, &DriveSession::find},
        {"find-class", "CLASS", 1, 1, &DriveSession::findClass},
        {"dump", "[NODE]", 0, 1, &DriveSession::dump},
        {"statics", "", 0, 0, &DriveSession::statics},
        {"log", "", 0, 0, &DriveSession::log},
        {"prefs", "", 0, 0, &DriveSession::prefs},
        {"pref-set", "KEY int|string VALUE", 3, 3, &DriveSession::prefSet},
        {"pref-delete", "KEY", 1, 1, &DriveSession::prefDelete},
        {"scene", "", 0, 0, &DriveSession::scene},
        {"requests", "", 0, 0, &DriveSession::requests},
        {"pause", "", 0, 0, &DriveSession::pause},
        {"resume", "", 0, 0, &DriveSession::resume},
        {"screenshot", "FILE", 1, 1, &DriveSession::screenshot},
        {"seed", "N", 1, 1, &DriveSession::seed},
        {"ads", "...", 0, kMostWords, &DriveSession::ads},
    };
    return table;
}

DriveSession::DriveSession(Engine& engine, Screenshotter screenshot)
    : engine_(engine), screenshot_(std::move(screenshot)), finder_(engine) {
    // Set once when the session is made; `ads latency` can change it afterwards.
    engine_.recording().houseAds().setLoadSeconds(kDriveLoadSeconds);
}

void DriveSession::run(std::istream& in, std::ostream& out) {
    // A stream of its own on the same buffer. If `out` is std::cout, the guard on the next line
    // swaps that stream's buffer, and answers written through `out` would land on standard error
    // with the stray prints. It must therefore be made before the guard.
    std::ostream answers(out.rdbuf());
    const StrayPrintsToStderr guard(answers.rdbuf());
    std::string line;
    bool tooLong = false;
    while (in.rdbuf() && readLine(*in.rdbuf(), line, tooLong, kMaxLineBytes)) {
        // An overlong line is not run, since what was kept of it is cut short, but it still gets
        // its answer: one answer per line lets the other side match them up.
        const json answer =
            tooLong ? failure("line too long: more than " + std::to_string(kMaxLineBytes) + " bytes")
                    : handle(line);
        // Flushed each time, because a program that waits for the answer before it sends the next
        // command would otherwise wait forever.
        answers << answerLine(answer) << '\n' << std::flush;
    }
    // Called while the guard is still alive, so what game code prints on quitting also stays out
    // of the answers.
    endOfInput();
}

// The way in for a caller that has its own lines. It applies the same length limit as run, but
// neither redirects std::cout nor reports the end of the session; such a caller calls endOfInput
// itself.
std::string DriveSession::reply(const std::string& line) {
    if (line.size() > kMaxLineBytes)
        return answerLine(failure("line too long: more than " + std::to_string(kMaxLineBytes) + " bytes"));
    return answerLine(handle(line));
}

void DriveSession::endOfInput() { engine_.reportAppQuit(); }

json DriveSession::handle(const std::string& line) {
    try {
        json answer = dispatch(line);
        // Added after the handler has returned, so handlers give only their own keys. The answer
        // must be a JSON object or null: setting a key on an array or a number throws, and the
        // command is then answered as failed although it has run.
        answer["ok"] = true;
        return answer;
    } catch (const std::exception& e) {  // bad input (DataError), JSON errors, whatever game code throws
        return failure(e.what());
    } catch (...) {
        return failure("the command failed with an exception of unknown type");
    }
}

json DriveSession::dispatch(const std::string& line) {
    // Only the name is cut off at first, because how the rest is to be cut depends on the command
    // found.
    const drive::CommandLine head = drive::splitWords(line, 1);
    if (head.words.empty()) throw DataError("empty line: expected a command");
    const std::string& name = head.words[0];
    const auto& table = commands();
    const auto cmd =
        std::find_if(table.begin(), table.end(), [&](const Command& c) { return name == c.name; });
    // Built-ins come first; a name not in the table is looked for among the added commands, and
    // the unknown-command error is thrown there.
    if (cmd == table.end()) return dispatchExtension(name, head.rest);

    // For `set a.b [1, 2]` maxArgs is 2, so one word is cut, "a.b", and the remainder "[1, 2]" is
    // added below as the second argument with its space intact. For other commands all words are
    // cut and no remainder is left.
    const drive::CommandLine tail = drive::splitWords(
        head.rest, cmd->lastIsRestOfLine ? cmd->maxArgs - 1 : std::numeric_limits<std::size_t>::max());
    Args args = tail.words;
    if (!tail.rest.empty()) args.push_back(tail.rest);
    // A `set` without a value arrives here with one argument and gets the usage text, as the empty
    // remainder was not added.
    if (args.size() < cmd->minArgs || args.size() > cmd->maxArgs)
        throw DataError("usage: " + std::string(cmd->name) + (*cmd->usage ? " " : "") + cmd->usage);
    return (this->*cmd->run)(args);
}

json DriveSession::dispatchExtension(const std::string& name, const std::string& rest) {
    const auto ext = std::find_if(extensions_.begin(), extensions_.end(),
                                  [&](const Extension& e) { return name == e.name; });
    if (ext == extensions_.end()) throw DataError("unknown command " + quoteWord(name));
    // Added commands always get their line cut into words; they have no counterpart to
    // lastIsRestOfLine.
    const Args args = drive::splitWords(rest).words;
    if (args.size() < ext->minArgs || args.size() > ext->maxArgs)
        throw DataError("usage: " + ext->name + (ext->usage.empty() ? "" : " ") + ext->usage);
    return ext->run(args);
}

// Names must be unique across both lists. An added command named like a built-in could never run,
// because dispatch asks the table first. The error is thrown to the caller, not answered as a JSON
// line.
void DriveSession::addCommand(Extension command) {
    const auto& table = commands();
    const bool builtIn = std::any_of(table.begin(), table.end(), [&](const Command& c) { return command.name == c.name; });
    const bool added = std::any_of(extensions_.begin(), extensions_.end(),
                                   [&](const Extension& e) { return command.name == e.name; });
    if (builtIn || added) throw DataError("the drive command " + quoteWord(command.name) + " exists already");
    extensions_.push_back(std::move(command));
}

Node* DriveSession::node(const std::string& word) { return finder_.node(word); }

void DriveSession::runFrames(std::int64_t count, float delta) {
    // A count of zero or less runs nothing. There is no upper limit here; the frames command
    // checks its own count before calling.
    for (std::int64_t i = 0; i < count; ++i) stepFrame(delta);
}

void DriveSession::stepFrame(float delta) {
    engine_.step(delta);
    engine_.runGui();
    Gui::takeItems();  // laid out, and shown by nothing: a headless frame has no pixels
}

// Unscaled time, so the answer shows the clock moving even while the time scale is 0.
json DriveSession::timeAnswer() const { return {{"time", engine_.unscaledTime()}}; }

json DriveSession::remembered(const std::vector<Node*>& nodes) {
    // The finder gets the same vector, in the same order, as the paths in the answer.
    finder_.remember(nodes);
    return {{"nodes", pathsOf(nodes)}};
}

// ---------------------------------------------------------------- scenes and time

json DriveSession::load(const Args& a) {
    // Accepts the whole int range and leaves the verdict to hasScene, so a negative index is
    // reported as a missing scene rather than a malformed number.
    const int index = parseWhole<int>(a[0], "load: N", INT_MIN, INT_MAX);
    if (!engine_.hasScene(index)) throw DataError("no scene with index " + std::to_string(index));
    // No frame is stepped here; whatever needs one happens with the next command that passes time.
    engine_.loadScene(index);
    return {{"scene", index}};
}

json DriveSession::frames(const Args& a) {
    const auto count = parseWhole<std::int64_t>(a[0], "frames: N", 0, kMaxFramesPerCommand);
    // A longer DT is refused because the clock moves on by at most kMaxFrameStep per frame, and
    // the time passed would then differ from N times DT. 0 is allowed and steps frames in which no
    // time passes.
    const double delta = a.size() > 1 ? parseDecimal(a[1], "frames: DT (seconds)", 0, Time::kMaxFrameStep) : kFrameTime;
    runFrames(count, static_cast<float>(delta));
    return timeAnswer();
}

json DriveSession::wait(const Args& a) {
    const double seconds =
        parseDecimal(a[0], "wait: S (seconds)", 0, static_cast<double>(kMaxFramesPerCommand) * kFrameTime);
    const double until = engine_.unscaledTime() + seconds;
    // Runs whole frames until the time is reached, so waits are rounded up: `wait 0.04` takes 3
    // frames, since 2 reach only 0.033, and `wait 0` takes none. The 1e-9 keeps rounding in the
    // sum from costing an extra frame, and the count ends the loop even if the clock does not
    // move.
    for (std::int64_t i = 0; i < kMaxFramesPerCommand && engine_.unscaledTime() < until - 1e-9; ++i)
        stepFrame(kFrameTime);
    return timeAnswer();
}

json DriveSession::scene(const Args&) {
    const Scene* current = engine_.currentScene();
    json loaded = json::array();
    if (current) loaded.push_back({{"index", current->index()}, {"name", current->name()}});
    std::vector<Node*> kept;
    for (const auto& root : engine_.keptScene().roots()) kept.push_back(root.get());
    // Without a current scene the index and name are null and "scenes" is empty, but the keys
    // stay, so a reader can rely on them.
    return {{"index", current ? json(current->index()) : json(nullptr)},
            {"name", current ? json(current->name()) : json(nullptr)},
            {"scenes", loaded},
            {"surviving", pathsOf(kept)}};
}

json DriveSession::pause(const Args&) {
    // Reported before the frame, so what game code does in response has had one frame to take
    // effect when the answer goes out.
    engine_.reportAppPaused(true);
    stepFrame(kFrameTime);
    return json::object();
}

json DriveSession::resume(const Args&) {
    engine_.reportAppPaused(false);
    stepFrame(kFrameTime);
    return json::object();
}

json DriveSession::seed(const Args& a) {
    // The full unsigned 64-bit range; a minus sign is refused by the parser rather than wrapped
    // round.
    Random::seed(parseWhole<std::uint64_t>(a[0], "seed: N", 0, UINT64_MAX));
    return json::object();
}

// ---------------------------------------------------------------- input

json DriveSession::tapScreen(Vec2 screen) {
    // Asked before the touch is sent, because the tap may move or destroy what lies there. Only
    // the name is kept, so the node pointer is not used after the frames have run.
    const Node* hit = nodeUnder(engine_, screen);
    json answer = {{"hit", hit ? json(hit->name()) : json(nullptr)}};
    // Began and Ended go into separate frames at the same point, so a tap takes two frames, a
    // thirtieth of a second, and involves no movement.
    engine_.setInput(InputFrame{{Touch{0, TouchPhase::Began, screen}}});
    stepFrame(kFrameTime);
    engine_.setInput(InputFrame{{Touch{0, TouchPhase::Ended, screen}}});
    stepFrame(kFrameTime);
    return answer;
}

// The point is worked out once, before the first frame; a node that moves during the tap is not
// followed.
json DriveSession::tap(const Args& a) { return tapScreen(tapPointOf(engine_, *finder_.node(a[0]))); }

json DriveSession::tapAt(const Args& a) { return tapScreen(screenPoint(a[0], a[1], "tap-at")); }

// Where `tap NODE` would touch, without touching: what a real finger on the window aims at.
json DriveSession::point(const Args& a) {
    // Passing this x and y to tap-at while nothing has moved touches the spot that `tap` would.
    const Vec2 p = tapPointOf(engine_, *finder_.node(a[0]));
    return {{"x", p.x}, {"y", p.y}};
}

json DriveSession::touch(const Args& a) {
    InputFrame frame;
    // The finger number is the word's position: in `touch began:10,10 began:50,50` the fingers are
    // 0 and 1, so a gesture over several commands must keep its fingers in the same order. All
    // words are read before any input is set, so a bad one leaves the engine as it was.
    for (std::size_t i = 0; i < a.size(); ++i) frame.touches.push_back(touchNamed(a[i], static_cast<int>(i)));
    engine_.setInput(std::move(frame));
    stepFrame(kFrameTime);
    return json::object();
}

json DriveSession::press(const Args& a) {
    Node* n = finder_.node(a[0]);
    if (!n->get<UiButton>()) throw DataError(quoteWord(n->path()) + " has no UiButton");
    // Goes straight to the button without a touch or a screen position. A press the engine turns
    // down is not an error: the answer is still ok, with "pressed" false. The node is not used
    // after the frame, which may have destroyed it.
    const bool pressed = engine_.pressButton(n);
    stepFrame(kFrameTime);
    return {{"pressed", pressed}};
}

json DriveSession::back(const Args&) {
    InputFrame down;
    down.backDown = true;
    InputFrame up;
    up.backUp = true;
    return downThenUp(std::move(down), std::move(up));
}

json DriveSession::key(const Args& a) {
    // The back key has its own flags in InputFrame instead of an entry in the key lists, so escape
    // takes that route.
    if (a[0] == "escape") return back(a);
    const KeyPress press = keyNamed(a[0]);
    InputFrame down;
    down.keysDown.push_back(press);
    InputFrame up;
    // The release carries only the key, without the modifier that was part of the press.
    up.keysUp.push_back(press.key);
    return downThenUp(std::move(down), std::move(up));
}

json DriveSession::downThenUp(InputFrame down, InputFrame up) {
    // Down and up take a frame each, so game code sees the press in one frame and the release in
    // the next.
    engine_.setInput(std::move(down));
    stepFrame(kFrameTime);
    engine_.setInput(std::move(up));
    stepFrame(kFrameTime);
    return json::object();
}

// ---------------------------------------------------------------- values and calls

json DriveSession::get(const Args& a) { return {{"value", drive::readExpr(a[0], finder_)}}; }

json DriveSession::set(const Args& a) {
    // The value is parsed before writeExpr is entered, so malformed JSON changes nothing.
    drive::writeExpr(a[0], drive::readValueText(a[1]), finder_);
    return json::object();
}

json DriveSession::call(const Args& a) {
    Node* n = finder_.node(a[0]);
    // Split at the first dot: the class name is before it, and all that follows is taken as the
    // method name.
    const auto dot = a[1].find('.');
    if (dot == std::string::npos) throw DataError("call: expected Class.Method, got " + quoteWord(a[1]));
    const ClassInfo& cls = classNamed(a[1].substr(0, dot));
    Component* c = n->getByClass(cls.name);
    if (!c) throw DataError(quoteWord(n->path()) + " has no " + cls.name);
    const MethodInfo* m = cls.method(a[1].substr(dot + 1));
    if (!m) throw DataError(cls.name + " has no method " + quoteWord(a[1].substr(dot + 1)));
    // Runs at once, between frames, and no frame is stepped afterwards. An exception from the
    // method becomes the failed answer.
    const json result = m->invoke(*c, argumentFor(m->argKind, a[1], optionalWord(a, 2), finder_));
    // A method without a return value answers with no "value" key, which tells it from one that
    // returned null.
    if (!m->returnsValue) return json::object();
    return {{"value", result}};
}

json DriveSession::message(const Args& a) {
    Node* n = finder_.node(a[0]);
    const std::string& method = a[1];
    bool received = false;
    ArgKind kind = ArgKind::None;
    // Looks through the components before sending anything, to learn whether one of them has the
    // method and how the argument word is to be read.
    for (const auto& c : n->components()) {
        const ClassInfo* info = drive::classOf(*c);
        const MethodInfo* m = info ? info->method(method) : nullptr;
        if (!m) continue;
        received = true;
        // The first receiver that takes an argument decides: with receivers taking none, an int
        // and a string, in that order, the word is read as an int and that one argument is sent to
        // the node.
        if (kind == ArgKind::None) kind = m->argKind;
    }
    if (!received)
        throw DataError("no behaviour of " + quoteWord(n->path()) + " has a method " + quoteWord(method));
    n->sendMessage(method, argumentFor(kind, method, optionalWord(a, 2), finder_));
    return json::object();
}

json DriveSession::find(const Args& a) {
    const std::string& name = a[0];
    return remembered(nodesWhere(engine_, [&](const Node& n) { return n.name() == name; }));
}

json DriveSession::findClass(const Args& a) {
    // An unknown class is an error, whereas a known class that no node has gives an empty list.
    const std::string& cls = classNamed(a[0]).name;
    return remembered(nodesWhere(engine_, [&](const Node& n) { return n.getByClass(cls) != nullptr; }));
}

json DriveSession::dump(const Args& a) {
    // The shape of "tree" depends on the argument: a single node's tree with it, an object with
    // "scenes" and "surviving" without it.
    if (!a.empty()) return {{"tree", drive::nodeTree(*finder_.node(a[0]))}};
    json scenes = json::array();
    if (const Scene* current = engine_.currentScene()) {
        json nodes = json::array();
        for (const auto& root : current->roots()) nodes.push_back(drive::nodeTree(*root));
        scenes.push_back({{"index", current->index()}, {"name", current->name()}, {"nodes", nodes}});
    }
    json surviving = json::array();
    for (const auto& root : engine_.keptScene().roots()) surviving.push_back(drive::nodeTree(*root));
    return {{"tree", {{"scenes", scenes}, {"surviving", surviving}}}};
}

json DriveSession::statics(const Args&) {
    json values = json::object();
    for (const ClassInfo* cls : Registry::all())
        for (const FieldInfo& f : cls->fields)
            if (f.isStatic) values[cls->name + "." + f.name] = f.get(nullptr);
    return {{"values", values}};
}

// ---------------------------------------------------------------- services

json DriveSession::log(const Args&) { return {{"lines", Log::takeCapturedLines()}}; }

json DriveSession::prefs(const Args&) {
    return {{"values", engine_.prefs().values()}, {"saved", engine_.prefs().saved()}};
}

json DriveSession::prefSet(const Args& a) {
    // The type word decides how the value is read: `pref-set k string 12` stores the text 12, not
    // the number. A string with spaces needs quotes, since this line is cut into words like most
    // others.
    if (a[1] == "int")
        engine_.prefs().setInt(a[0], parseWhole<int>(a[2], "pref-set: an int value", INT_MIN, INT_MAX));
    else if (a[1] == "string")
        engine_.prefs().setString(a[0], a[2]);
    else
        throw DataError("pref-set: the type is int or string, got " + quoteWord(a[1]));
    return json::object();
}

json DriveSession::prefDelete(const Args& a) {
    engine_.prefs().deleteKey(a[0]);
    return json::object();
}

json DriveSession::requests(const Args&) { return {{"requests", engine_.recording().takeRequests()}}; }

json DriveSession::screenshot(const Args& a) {
    // The session may be made with an empty function; only this command then fails.
    if (!screenshot_) throw DataError("screenshot: no renderer in this build");
    std::string error;
    // No frame is stepped first, so the picture is taken of the state the previous command left.
    if (!screenshot_(engine_, a[0], error))
        throw DataError("screenshot " + quoteWord(a[0]) + ": " + (error.empty() ? "failed" : error));
    return json::object();
}

namespace {

json adsState(const HouseAds& ads) {
    const HouseAds::State s = ads.state();
    return {{"initialized", s.initialized}, {"loaded", s.loaded}, {"showing", s.showing}, {"requests", s.requests}};
}

/// Refuses an `ads` command with more or fewer words than its usage has.
void wordsOf(const std::vector<std::string>& a, std::size_t words, const std::string& usage) {
    // The count includes the subcommand itself, which the message leaves out: `ads fill` has 1
    // word where 2 are required, and the user reads that it takes 1.
    if (a.size() != words) throw DataError("ads " + usage + ": takes " + std::to_string(words - 1) + " word(s)");
}
}  // namespace

/// The controls of the house ads. What they change is reported from the SDK's thread at the end of
/// the frame, so its listeners' work shows in the frame after, as in the window.
json DriveSession::ads(const Args& a) {
    HouseAds& ads = engine_.recording().houseAds();
    // A bare `ads` matches none of the names below and ends in the last branch, which reports
    // "nothing" as what it got.
    const std::string what = a.empty() ? "" : a[0];
    if (what == "state") {
        wordsOf(a, 1, "state");
        return adsState(ads);
    }
    if (what == "fill") {
        wordsOf(a, 2, "fill on|off");
        // Checked explicitly, because the comparison on the next line would take any misspelling
        // for off.
        if (a[1] != "on" && a[1] != "off") throw DataError("ads fill: on or off, got " + quoteWord(a[1]));
        ads.setFill(a[1] == "on");
    } else if (what == "fail-next-show") {
        wordsOf(a, 1, "fail-next-show");
        ads.failNextShow();
    } else if (what == "latency") {
        wordsOf(a, 2, "latency S");
        // Replaces the load time set in the constructor. 0 is accepted.
        ads.setLoadSeconds(parseDecimal(a[1], "ads latency: S (seconds)", 0, kMostLoadSeconds));
    } else if (what == "earn") {
        wordsOf(a, 1, "earn");
        ads.earnNow();
    } else if (what == "close") {
        wordsOf(a, 1, "close");
        ads.closeNow();
    } else {
        throw DataError("ads: state, fill on|off, fail-next-show, latency S, earn or close, got " +
                        (what.empty() ? std::string("nothing") : quoteWord(what)));
    }
    return json::object();
}

}  // namespace platform
