#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The engine log: plain text lines. Every line goes to standard error (unless muted) and into a
/// capture buffer that tests and the drive protocol read with takeCapturedLines().
class Log {
public:
    /// Appends one line (no trailing newline needed).
    static void line(std::string_view text);
    /// Lines written since the previous call, oldest first.
    static std::vector<std::string> takeCapturedLines();
    /// Keeps lines out of standard error (the simulator and benchmarks log a lot).
    static void setEchoToStderr(bool echo);
    /// Bounds the capture buffer so a long headless run cannot grow without limit.
    static void setCaptureLimit(std::size_t maxLines);
};

}  // namespace platform
