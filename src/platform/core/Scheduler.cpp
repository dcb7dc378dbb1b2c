#include "platform/core/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace platform {
namespace {
// Frame times are floats: fast-forwarding the clock by the time to the next entry lands on its due
// time only up to float rounding (about 1e-7 of the jump).
constexpr double kDueSlack = 1e-5;
}  // namespace

// Due calls fire in due order, then in the order they were made. Calls on different clocks that
// are due in the same frame fire in the order they were made: their due times cannot be compared.
bool Scheduler::firesBefore(const Call& a, const Call& b) {
    if (a.clock != b.clock || a.due == b.due) return a.order < b.order;
    return a.due < b.due;
}

Scheduler::~Scheduler() {
    for (auto& r : routines_) r.handle.destroy();
}

void Scheduler::invoke(Component* target, std::string_view method, float delay, float repeat, Clock clock) {
    const MethodInfo* m = target->classInfoOrNull() ? target->classInfo().method(method) : nullptr;
    if (!m) {
        Log::line("Delayed call to unknown method " + std::string(method) + " on " + target->node()->path());
        return;
    }
    calls_.push_back(
        Call{target->node()->ref(), target, m, now(clock) + std::max(0.0f, delay), repeat, nextOrder_++, clock});
}

void Scheduler::destroyLater(NodeRef node, float delay) {
    calls_.push_back(Call{std::move(node), nullptr, {}, now() + std::max(0.0f, delay), -1, nextOrder_++});
}

void Scheduler::start(Component* owner, Routine routine) {
    Running r{owner->node()->ref(), owner, routine.release(), now(), frame_};
    if (!r.handle) return;
    if (resumeOnce(r)) routines_.push_back(r);
}

bool Scheduler::resumeOnce(Running& r) {
    r.handle.resume();
    if (r.handle.promise().done) {
        r.handle.destroy();
        return false;
    }
    r.clock = r.handle.promise().waitClock;
    r.resumeAt = now(r.clock) + r.handle.promise().waitSeconds;
    r.startedFrame = frame_;
    return true;
}

void Scheduler::forget(const Component* owner) {
    std::erase_if(calls_, [owner](const Call& c) { return c.target == owner; });
    std::erase_if(routines_, [owner](Running& r) {
        if (r.owner != owner) return false;
        r.handle.destroy();
        return true;
    });
}

void Scheduler::restartClocks() {
    for (Call& c : calls_) c.due -= now(c.clock);
    for (Running& r : routines_) r.resumeAt -= now(r.clock);
    now_[0] = now_[1] = 0;
}

void Scheduler::beginFrame(double scaledDelta, double unscaledDelta, std::int64_t frame) {
    now_[0] += scaledDelta;
    now_[1] += unscaledDelta;
    frame_ = frame;
}

void Scheduler::runDue() {
    fireDueCalls();
    resumeDueRoutines();
}

void Scheduler::fireDueCalls() {
    const std::uint64_t newest = nextOrder_;  // calls made while firing wait for the next advance
    for (;;) {
        auto due = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->order >= newest || it->due > now(it->clock) + kDueSlack) continue;
            if (due == calls_.end() || firesBefore(*it, *due)) due = it;
        }
        if (due == calls_.end()) return;
        Call call = *due;
        if (call.repeat > 0) {
            due->due += call.repeat;
            due->order = nextOrder_++;
        } else {
            calls_.erase(due);
        }
        Node* node = call.node.get();
        if (!node || node->destroyPending()) continue;
        if (!call.target) {
            node->engine().destroy(node);
        } else {
            try {
                call.method->invoke(*call.target, {});
            } catch (const DataError& e) {
                Log::line("Delayed call of " + call.method->name + " on " + node->path() + ": " + e.what());
            }
        }
    }
}

void Scheduler::resumeDueRoutines() {
    const std::size_t count = routines_.size();
    std::vector<std::size_t> finished;
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (!r.node) {  // its node went without a word to forget(): nothing will resume it
            r.handle.destroy();
            finished.push_back(i);
            continue;
        }
        if (r.startedFrame >= frame_ || r.resumeAt > now(r.clock) + kDueSlack || r.node->destroyPending()) continue;
        Running copy = r;  // resuming may start new routines and move the vector
        const bool alive = resumeOnce(copy);
        routines_[i] = copy;
        if (!alive) finished.push_back(i);
    }
    for (auto it = finished.rbegin(); it != finished.rend(); ++it) routines_.erase(routines_.begin() + static_cast<long>(*it));
}

Scheduler::Due Scheduler::timeToNextDue() const {
    double next[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (const auto& c : calls_) {
        if (!c.node) continue;  // its node has gone (a timed destruction outliving its scene): nothing will run
        const std::size_t i = index(c.clock);
        next[i] = std::min(next[i], c.due - now_[i]);
    }
    for (const auto& r : routines_) {
        const std::size_t i = index(r.clock);
        next[i] = std::min(next[i], r.resumeAt - now_[i]);
    }
    return {std::max(0.0, next[0]), std::max(0.0, next[1])};
}

}  // namespace platform
