#include "platform/core/Log.h"

#include <cstdio>
#include <deque>

namespace platform {
namespace {

struct LogState {
    std::deque<std::string> captured;
    std::size_t limit = 100000;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::line(std::string_view text) {
    LogState& s = state();
    if (s.echo) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.limit == 0) return;
    if (s.captured.size() >= s.limit) s.captured.pop_front();
    s.captured.emplace_back(text);
}

std::vector<std::string> Log::takeCapturedLines() {
    LogState& s = state();
    std::vector<std::string> lines(std::make_move_iterator(s.captured.begin()),
                                   std::make_move_iterator(s.captured.end()));
    s.captured.clear();
    return lines;
}

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

void Log::setCaptureLimit(std::size_t maxLines) {
    LogState& s = state();
    s.limit = maxLines;
    while (s.captured.size() > s.limit) s.captured.pop_front();
}

}  // namespace platform
