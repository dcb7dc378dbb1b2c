#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NodeRef.h"
#include "platform/core/Roles.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;
struct MethodInfo;

/// Delayed calls by method name, timed destruction and stepped routines, each on the scaled clock
/// (held at time scale 0) or the unscaled one. Entries belong to a component and die with it; a
/// call whose target has gone is skipped.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Calls `method` on `target` after `delay` seconds of `clock`, then every `repeat` seconds
    /// when repeat > 0.
    void invoke(Component* target, std::string_view method, float delay, float repeat = -1,
                Clock clock = Clock::Scaled);
    /// Destroys `node` after `delay` seconds of scaled time.
    void destroyLater(NodeRef node, float delay);
    /// Runs the routine now up to its first wait, then resumes it when that wait is over.
    void start(Component* owner, Routine routine);
    /// Drops every entry owned by `owner` (it is being destroyed).
    void forget(const Component* owner);

    /// Sets both clocks back to 0, and what waits on each with it, so the same run started later
    /// in the process sees the same clock readings (and rounds them the same way).
    void restartClocks();

    /// Starts a frame: both clocks move on by the frame's seconds before any behaviour runs, so a
    /// call made during frame N with a delay d fires in the first frame whose clock is d on.
    void beginFrame(double scaledDelta, double unscaledDelta, std::int64_t frame);
    /// Runs what is due: delayed calls first (in due order), then routines. Entries added while
    /// this runs wait at least until the next frame. Entries of nodes destroyed in this frame are
    /// skipped.
    void runDue();
    /// Seconds of each clock until its next entry is due (0 for a routine waiting for the next
    /// frame); a large number for a clock with nothing pending.
    struct Due {
        double scaled, unscaled;
    };
    Due timeToNextDue() const;
    /// The scaled clock.
    double now() const { return now_[0]; }
    double now(Clock clock) const { return now_[index(clock)]; }
    std::size_t pendingCalls() const { return calls_.size(); }

private:
    struct Call {
        NodeRef node;
        Component* target = nullptr;  // null for a timed destruction
        const MethodInfo* method = nullptr;  // found when the call is made, not when it fires
        double due = 0;
        float repeat = -1;
        std::uint64_t order = 0;
        Clock clock = Clock::Scaled;
    };
    struct Running {
        NodeRef node;
        Component* owner = nullptr;
        Routine::Handle handle;
        double resumeAt = 0;  // on the clock of its current wait
        std::int64_t startedFrame = 0;
        Clock clock = Clock::Scaled;
    };
    static std::size_t index(Clock clock) { return clock == Clock::Scaled ? 0 : 1; }
    static bool firesBefore(const Call& a, const Call& b);
    void fireDueCalls();
    void resumeDueRoutines();
    bool resumeOnce(Running& r);  // false when the routine has finished

    std::vector<Call> calls_;
    std::vector<Running> routines_;
    double now_[2] = {0, 0};  // scaled, unscaled
    std::uint64_t nextOrder_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace platform
