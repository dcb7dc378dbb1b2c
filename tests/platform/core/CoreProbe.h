// A test behaviour that writes every lifecycle step into the test journal and, in its first
// update, does one thing to the scene (switch a node, destroy it, copy it, load a scene).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace platform::test {

class CoreProbe : public Behaviour {
public:
    /// "", "activate", "deactivate", "destroy", "spawn" (copy `target` under `parent`, then run the
    /// tap test's collider query), "request" (requestSceneLoad(scene)), "load" (loadScene(scene)).
    std::string act;
    NodeRef target;
    NodeRef parent;
    int scene = 0;
    bool keepInAwake = false;

    static void describe(Describer<CoreProbe>& d);
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void Ping();

private:
    void say(const std::string& what) const;
    void actOnce();
    bool acted_ = false;
};

}  // namespace platform::test
