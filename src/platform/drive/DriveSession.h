#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/InputFrame.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/drive/DriveValues.h"

namespace platform {

class Engine;
class Node;

/// The headless command protocol: one command per line in, one JSON line out
/// (shared/drive-protocol.md describes every command).
class DriveSession {
public:
    /// Renders the current frame into a PNG (the software renderer lives in the SDL backend).
    using Screenshotter = std::function<bool(Engine&, const std::string& file, std::string& error)>;

    DriveSession(Engine& engine, Screenshotter screenshot);

    /// Answers every line of `in` on `out` until end of input, flushing after each answer, then
    /// ends the session.
    void run(std::istream& in, std::ostream& out);
    /// End of input: the app quits, as when its window closes (the preference store is saved).
    void endOfInput();
    /// Answers one command line. Never throws: whatever goes wrong is an {"ok":false} answer.
    json handle(const std::string& line);
    /// The line `run` writes for one command line, without its newline: for a host that hands the
    /// lines over one at a time (the browser's page).
    std::string reply(const std::string& line);

    /// A command that a layer above the engine adds to the protocol (the game's `roll` and
    /// `place`): it is handed the words after its name, `minArgs` to `maxArgs` of them, and
    /// answers with what goes beyond "ok"; whatever it throws is the error answer.
    struct Extension {
        std::string name;
        std::string usage;  // the words after the name, for the usage error
        std::size_t minArgs = 0, maxArgs = 0;
        std::function<json(const std::vector<std::string>& words)> run;
    };
    /// Adds a command to this session. Throws DataError when the name is taken.
    void addCommand(Extension command);
    /// The node a NODE word names (a path, a bare name, or #N of the last find); throws a
    /// DataError naming the word when it names none.
    Node* node(const std::string& word);

    /// Longest command line taken; a longer one is answered with an error.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    /// Most frames one command may run (frames, wait).
    static constexpr std::int64_t kMaxFramesPerCommand = 10'000'000;

private:
    using Args = std::vector<std::string>;
    struct Command;
    static const std::vector<Command>& commands();
    json dispatch(const std::string& line);
    json dispatchExtension(const std::string& name, const std::string& rest);

    json load(const Args& a);
    json frames(const Args& a);
    json wait(const Args& a);
    json tap(const Args& a);
    json tapAt(const Args& a);
    json point(const Args& a);
    json touch(const Args& a);
    json press(const Args& a);
    json back(const Args& a);
    json key(const Args& a);
    json get(const Args& a);
    json set(const Args& a);
    json call(const Args& a);
    json message(const Args& a);
    json find(const Args& a);
    json findClass(const Args& a);
    json dump(const Args& a);
    json statics(const Args& a);
    json log(const Args& a);
    json prefs(const Args& a);
    json prefSet(const Args& a);
    json prefDelete(const Args& a);
    json scene(const Args& a);
    json requests(const Args& a);
    json pause(const Args& a);
    json resume(const Args& a);
    json screenshot(const Args& a);
    json seed(const Args& a);
    json ads(const Args& a);

    void runFrames(std::int64_t count, float delta);
    /// One frame, then its immediate-mode pass, as the window draws every frame it runs: labels
    /// that lay themselves out while drawn show their state to `get` and `dump`.
    void stepFrame(float delta = 1.0f / 60.0f);
    /// A touch begins at `screen` in the next frame and ends in the frame after; returns the answer.
    json tapScreen(Vec2 screen);
    /// Input for the next frame and then for the one after; runs those 2 frames.
    json downThenUp(InputFrame down, InputFrame up);
    json timeAnswer() const;
    json remembered(const std::vector<Node*>& nodes);

    Engine& engine_;
    Screenshotter screenshot_;
    drive::NodeFinder finder_;
    std::vector<Extension> extensions_;
};

}  // namespace platform
