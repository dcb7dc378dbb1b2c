/*
 * Turns each lifecycle call, and the Ping message, into a journal line made of the node's name, a
 * dot and the step, written through say. The first update also runs actOnce, which picks one
 * engine or node call by the act string, so the scene changes while the engine is still inside its
 * every-frame step. Scene data reaches the public fields by the names listed in describe.
 */
#include "platform/core/CoreProbe.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/TestEngine.h"
#include "platform/core/Time.h"

namespace platform::test {

void CoreProbe::describe(Describer<CoreProbe>& d) {
    d.field("act", &CoreProbe::act);
    d.field("target", &CoreProbe::target);
    d.field("parent", &CoreProbe::parent);
    d.field("scene", &CoreProbe::scene);
    d.field("keepInAwake", &CoreProbe::keepInAwake);
    d.method("Ping", &CoreProbe::Ping);
}

void CoreProbe::say(const std::string& what) const { note(node()->name() + "." + what); }

void CoreProbe::awake() {
    say("awake");
    if (keepInAwake) node()->engine().keep(node());
}
void CoreProbe::onEnable() { say("enable"); }
void CoreProbe::start() { say("start"); }
void CoreProbe::onDisable() { say("disable"); }
void CoreProbe::onDestroy() { say("destroy"); }
void CoreProbe::Ping() { say("Ping"); }

void CoreProbe::update() {
    // The frame number lets a test tell which frame a line belongs to, as in A.update@1.
    say("update@" + std::to_string(Time::frameCount()));
    if (!acted_) actOnce();
}

void CoreProbe::actOnce() {
    // Set before acting, so the probe acts at most once whatever the calls below lead to.
    acted_ = true;
    Engine& engine = node()->engine();
    if (act == "activate") target->setActive(true);
    if (act == "deactivate") target->setActive(false);
    if (act == "destroy") engine.destroy(target.get());
    if (act == "spawn") {
        // A copy of an inactive target starts inactive; switching it on here makes its awake and
        // enable lines appear within this update.
        engine.instantiate(*target.get(), parent.get())->setActive(true);
        engine.overlapPoint({0, 0});
    }
    if (act == "request") engine.requestSceneLoad(scene);
    if (act == "load") engine.loadScene(scene);
}

DT_REGISTER_CLASS(CoreProbe);

}  // namespace platform::test
