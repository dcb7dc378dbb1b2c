#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/core/Json.h"

namespace platform {

class Engine;

/// The headless command protocol: one command per line in, one JSON line out.
class DriveSession {
public:
    /// Renders the current frame into a PNG (the software renderer lives in the SDL backend).
    using Screenshotter = std::function<bool(Engine&, const std::string& file, std::string& error)>;

    DriveSession(Engine& engine, Screenshotter screenshot);

    /// Answers every line of `in` on `out` until end of input.
    void run(std::istream& in, std::ostream& out);
    /// Answers one command line.
    json handle(const std::string& line);

private:
    Engine& engine_;
    Screenshotter screenshot_;
};

}  // namespace platform
