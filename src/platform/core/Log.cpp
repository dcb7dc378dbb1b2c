#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {

/// The captured lines as a ring: the oldest line is overwritten in place once the limit is
/// reached, so a long run that logs on every move keeps reusing the same strings.
struct LogState {
    std::vector<std::string> ring;
    std::size_t oldest = 0;  // where the oldest line is, once the ring is full
    std::size_t count = 0;
    std::size_t limit = 100000;
    bool echo = true;

    void push(std::string_view text) {
        if (limit == 0) return;
        if (count < limit) {
            if (ring.size() <= count) ring.emplace_back();
            ring[(oldest + count++) % ring.size()].assign(text);
            return;
        }
        ring[oldest].assign(text);
        oldest = (oldest + 1) % ring.size();
    }
    std::vector<std::string> take() {
        std::vector<std::string> lines;
        lines.reserve(count);
        for (std::size_t i = 0; i < count; ++i) lines.push_back(ring[(oldest + i) % ring.size()]);
        oldest = count = 0;
        return lines;
    }
    void bound(std::size_t maxLines) {
        std::vector<std::string> kept = take();
        const std::size_t drop = kept.size() > maxLines ? kept.size() - maxLines : 0;
        ring.assign(std::make_move_iterator(kept.begin() + static_cast<std::ptrdiff_t>(drop)),
                    std::make_move_iterator(kept.end()));
        count = ring.size();
        limit = maxLines;
    }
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
    s.push(text);
}

std::vector<std::string> Log::takeCapturedLines() { return state().take(); }

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

void Log::setCaptureLimit(std::size_t maxLines) { state().bound(maxLines); }

}  // namespace platform
