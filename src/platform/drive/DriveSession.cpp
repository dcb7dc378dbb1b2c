// Placeholder until the drive protocol lands.
#include "platform/drive/DriveSession.h"

#include <iostream>

namespace platform {
DriveSession::DriveSession(Engine& engine, Screenshotter screenshot) : engine_(engine), screenshot_(std::move(screenshot)) {}
void DriveSession::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) out << handle(line).dump() << "\n";
}
json DriveSession::handle(const std::string&) { return {{"ok", false}, {"error", "not available"}}; }
}  // namespace platform
