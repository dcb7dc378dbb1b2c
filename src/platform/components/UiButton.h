#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Roles.h"

namespace platform {

/// "On press, call this method on that node": the data form of a button press.
struct MethodBinding {
    NodeRef target;
    std::string className;  // empty: every behaviour of the target that has the method
    std::string method;
    json arg;  // null, a number, a string, or {"node": PATH}
    NodeRef nodeArg;

    /// Calls the method; false when no behaviour of the target has it.
    bool fire() const;
    /// The argument as a method receives it.
    Arg argument() const;
};

template <>
struct FieldCodec<MethodBinding> {
    static json toJson(const MethodBinding& b);
    static void fromJson(MethodBinding& b, const json& j, Resolver& r);
    static void remap(MethodBinding& b, const NodeRemap& m) {
        FieldCodec<NodeRef>::remap(b.target, m);
        FieldCodec<NodeRef>::remap(b.nodeArg, m);
    }
};

/// A pressable rectangle; a press (touch begun and ended on it) fires its bindings.
class UiButton : public Component, public Pressable {
public:
    bool interactable = true;
    Vec2 size{0, 0};  // hit rectangle in node units; 0 × 0 takes the node's UiImage size
    std::vector<MethodBinding> onClick;

    static void describe(Describer<UiButton>& d);
    /// Fires the bindings when interactable; returns whether it did.
    bool press() override;
    /// The hit rectangle size in node units.
    Vec2 hitSize() const;
    /// Each binding's method must exist on its target: checked when the scene is read.
    void checkBindings(const std::string& nodePath) const override;
};

}  // namespace platform
