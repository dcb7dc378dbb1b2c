#include "platform/components/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiText.h"
#include "platform/components/UiImage.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace platform {
namespace {

// Clip times are floats: a clock fast-forwarded by timeToNextEvent() lands on an event's time only
// up to float rounding, so times this close count as reached.
constexpr float kTimeSlack = 1e-5f;

Node* descend(Node* from, const std::vector<std::string>& path) {
    for (const auto& name : path) {
        if (!from) return nullptr;
        from = from->findChild(name);
    }
    return from;
}

/// Where a looping clip's time `t` (at least one cycle on) falls in its cycle. fmod is exact, so a
/// step of less than two cycles lands where subtracting one cycle would; a time beyond any float
/// (a speed set in code to the largest float) starts the cycle over.
float wrapIntoCycle(float t, float length) {
    const float wrapped = std::fmod(t, length);
    return std::isfinite(wrapped) && wrapped < length - kTimeSlack ? wrapped : 0.0f;
}

}  // namespace

void Animator::applyKey(const Target& target, AnimProperty p, const AnimKey& k) {
    Node& n = *target.node.get();
    switch (p) {
        case AnimProperty::LocalPosition: n.setLocalPosition({k.v[0], k.v[1], k.v[2]}); break;
        case AnimProperty::LocalScale: n.setLocalScale({k.v[0], k.v[1], k.v[2]}); break;
        case AnimProperty::Rotation: n.setLocalRotation(k.v[0]); break;
        case AnimProperty::Alpha:
            if (target.sprite) target.sprite->color.a = k.v[0];
            if (target.image) target.image->color.a = k.v[0];
            if (target.text) target.text->color.a = k.v[0];
            break;
        case AnimProperty::Color:
            if (target.sprite) target.sprite->color = {k.v[0], k.v[1], k.v[2], k.v[3]};
            if (target.image) target.image->color = {k.v[0], k.v[1], k.v[2], k.v[3]};
            break;
        case AnimProperty::Sprite:
            if (target.sprite) target.sprite->sprite = k.sprite;
            else if (target.image) target.image->sprite = k.sprite;
            break;
        case AnimProperty::SpriteShown:
            if (target.sprite) target.sprite->setEnabled(k.flag);
            break;
        case AnimProperty::Active: n.setActive(k.flag); break;
    }
}

namespace {

Arg eventArg(const json& a) {
    if (a.is_number_integer()) return a.get<int>();
    if (a.is_number()) return a.get<float>();
    if (a.is_string()) return a.get<std::string>();
    return {};
}

}  // namespace

void Animator::checkBindings(const std::string& nodePath) const {
    if (!controller) return;
    for (const auto& [_, state] : controller->states) {
        if (!state.clip) continue;
        for (const auto& e : state.clip->events)
            if (!node()->hasMethod("", e.method))
                throw DataError("node '" + nodePath + "', Animator: clip '" + state.clip->name + "' calls '" + e.method +
                                "', which no behaviour of the node has");
    }
}

void Animator::describe(Describer<Animator>& d) {
    d.field("controller", &Animator::controller);
    d.field("speed", &Animator::speed, {0.0f, kMaxSpeed});
    d.field("updateMode", static_cast<Clock Animator::*>(&Animator::clock_));
    d.field("rewindOnEnable", &Animator::rewindOnEnable);
    d.method("SetTrigger", &Animator::setTrigger);
}

void Animator::awake() {
    if (controller && !state_) enter(controller->entry);
}

void Animator::onEnable() {
    if (rewindOnEnable && controller) enter(controller->entry);
}

void Animator::setController(ControllerRef c) {
    controller = c;
    state_ = nullptr;
    ++entries_;
    if (controller) enter(controller->entry);
}

void Animator::setTrigger(const std::string& trigger) {
    if (!controller) return;
    auto it = controller->triggers.find(trigger);
    if (it == controller->triggers.end()) {
        Log::line("Animator on " + node()->path() + " has no trigger " + trigger);
        return;
    }
    enter(it->second);
}

void Animator::enter(const std::string& stateName) {
    auto it = controller->states.find(stateName);
    if (it == controller->states.end()) return;
    state_ = &it->second;
    ++entries_;
    time_ = 0;
    lastEventTime_ = -1;
    holding_ = false;
    targets_.clear();
    if (state_->clip)
        for (const auto& track : state_->clip->tracks) {
            Node* n = descend(node(), track.path);
            targets_.push_back(n ? Target{n->ref(), n->get<SpriteRenderer>(), n->get<UiImage>(), n->get<UiText>()}
                                 : Target{});
        }
}

const std::string& Animator::stateName() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

void Animator::apply(float t) {
    const AnimClip* clip = state_->clip;
    for (std::size_t i = 0; i < clip->tracks.size() && i < targets_.size(); ++i)
        if (targets_[i].node) applyKey(targets_[i], clip->tracks[i].property, sampleTrack(clip->tracks[i], t));
}

bool Animator::fireEvents(const AnimClip& clip, float from, float to) {
    const std::uint64_t entered = entries_;
    for (const auto& e : clip.events) {
        if (e.time <= from + kTimeSlack || e.time > to + kTimeSlack) continue;
        node()->sendMessage(e.method, eventArg(e.arg));
        if (entries_ != entered) return false;  // the rest of this clip's pass is not played
    }
    return true;
}

void Animator::advance(float delta) {
    if (!state_ || !state_->clip || holding_) return;
    const AnimClip& clip = *state_->clip;
    float t = time_ + delta * speed;
    if (state_->loop && clip.length > kTimeSlack) {
        if (t >= clip.length - kTimeSlack) {  // the clip's end is the start of its next cycle
            if (!fireEvents(clip, lastEventTime_, clip.length)) return;
            // Whole cycles passed within one step fire no events of their own: a step as long as
            // many cycles (a huge speed or time scale) wraps at once instead of cycle by cycle.
            t = wrapIntoCycle(t, clip.length);
            lastEventTime_ = -1;
        }
        time_ = t;
        apply(t);
        if (fireEvents(clip, lastEventTime_, t)) lastEventTime_ = t;
        return;
    }
    const bool ended = t >= clip.length - kTimeSlack;
    time_ = ended ? clip.length : t;
    apply(time_);
    if (!fireEvents(clip, lastEventTime_, time_)) return;
    lastEventTime_ = time_;
    if (!ended) return;
    if (!state_->next.empty())
        enter(state_->next);
    else
        holding_ = true;
}

double Animator::timeToNextEvent() const {
    constexpr double never = std::numeric_limits<double>::max();
    if (!state_ || !state_->clip || holding_ || speed <= 0) return never;
    const AnimClip& clip = *state_->clip;
    for (const auto& e : clip.events)
        if (e.time > lastEventTime_ + kTimeSlack) return std::max(0.0f, e.time - time_) / speed;
    if (!state_->loop || clip.length <= kTimeSlack) return std::max(0.0f, clip.length - time_) / speed;  // its end
    if (clip.events.empty()) return never;  // a loop without events changes nothing
    return (clip.length - time_ + clip.events.front().time) / speed;  // the first event of the next cycle
}

bool Animator::moving() const {
    return state_ && state_->clip && !holding_ && speed > 0 && !state_->clip->tracks.empty();
}

DT_REGISTER_CLASS(Animator);

}  // namespace platform
