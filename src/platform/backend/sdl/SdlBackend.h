#pragma once

#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace platform::sdl {

struct WindowOptions {
    int width = 0, height = 0;  // 0: a 9:16 window that fits the desktop
    std::string title = "Dice Table";
    /// A scene to load once the window is up (-1: keep the engine's current one). Loading it here
    /// lets the music it starts as it appears reach the speakers (once the sound card is open:
    /// `MixerAudio`), and lets the scene see the window's real size from its first moment.
    int startScene = -1;
};

/// Opens the window and runs the frame loop until the player closes it or the game quits.
/// Returns the process exit status.
int runWindow(Engine& engine, const WindowOptions& options);

/// Answers one command line of the drive protocol with the line to write back.
using LineAnswerer = std::function<std::string(const std::string&)>;

/// Where the page of a browser sends the drive protocol's lines (its drive(line)): hands them to
/// `answer` and never returns. Elsewhere the lines come on standard input, and this returns false.
bool answerPageLines(LineAnswerer answer);

/// Renders the engine's current frame with the software renderer into a PNG file. No window and
/// no display are needed. On failure returns false and says why in `error`.
bool renderToPng(Engine& engine, const std::string& file, std::string& error);

/// The player's own data folder for the preference store (created if missing), or empty.
std::string userDataFolder();

/// The folder the running program was started from (links resolved), or empty when the system
/// cannot tell. The installed game finds its data from here.
std::string programFolder();

/// Whether a display is there to open a window on.
bool displayAvailable();

/// Shows an error the game stops on in a message box of its own, so a player who started it from
/// a desktop sees why it ended. False when no box could be shown (no display).
bool showErrorBox(const std::string& message);
/// The same for something the player should know before the game starts, which it then does.
bool showNoticeBox(const std::string& message);

}  // namespace platform::sdl
