/*
 * Forwards a component's requests to the engine that owns its node: switching becomes activation
 * notices, timed calls and routines go to the scheduler. Calls by name skip the scheduler and run
 * at once through the class info. The scheduling helpers use node_ unchecked, so the component
 * must be attached first.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace platform {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so isActiveAndEnabled sees it once the node becomes active.
    if (!node_ || !node_->activeInHierarchy()) return;
    if (enabled)
        node_->engine().componentActivated(this);
    else
        node_->engine().componentDeactivated(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

void Component::invoke(std::string_view method, float delay) {
    node_->engine().scheduler().invoke(this, method, delay);
}

void Component::invokeRepeating(std::string_view method, float delay, float repeat) {
    node_->engine().scheduler().invoke(this, method, delay, repeat);
}

void Component::invokeRealtime(std::string_view method, float delay) {
    node_->engine().scheduler().invoke(this, method, delay, -1, Clock::Unscaled);
}

void Component::startRoutine(Routine routine) { node_->engine().scheduler().start(this, std::move(routine)); }

bool Component::callMethod(std::string_view method, const Arg& arg) {
    const MethodInfo* m = info_ ? info_->method(method) : nullptr;
    if (!m) return false;
    try {
        m->invoke(*this, arg);
    } catch (const DataError& e) {
        Log::line(std::string("Call of ") + std::string(method) + ": " + e.what());
    }
    // True even after a logged DataError: the method was found.
    return true;
}

}  // namespace platform
