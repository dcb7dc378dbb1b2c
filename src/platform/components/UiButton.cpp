/*
 * Turns a button press into method calls by name. Bindings are read from JSON, checkBindings
 * confirms that their targets have the methods, and press then fires them in list order, looking
 * up components and methods afresh.
 */
#include "platform/components/UiButton.h"

#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiImage.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace platform {

Arg MethodBinding::argument() const {
    // The integer test comes first because is_number also holds for integers: 3 is passed as an
    // int, 3.5 as a float.
    if (arg.is_number_integer()) return arg.get<int>();
    if (arg.is_number()) return arg.get<float>();
    if (arg.is_string()) return arg.get<std::string>();
    // The object form was resolved to a node by fromJson, so the reference is handed over and the
    // JSON is not read again.
    if (arg.is_object()) return nodeArg;
    return {};
}

bool MethodBinding::fire() const {
    Node* node = target.get();
    if (!node) return false;
    bool found = false;
    for (const auto& c : node->components()) {
        if (!className.empty() && c->classInfo().name != className) continue;
        const MethodInfo* m = c->classInfo().method(method);
        if (!m) continue;
        // Set before the call, so a method that throws DataError still counts as found; the error
        // is logged and the remaining components get their turn.
        found = true;
        try {
            m->invoke(*c, argument());
        } catch (const DataError& e) {
            Log::line("Button call " + method + " on " + node->path() + ": " + e.what());
        }
    }
    return found;
}

json FieldCodec<MethodBinding>::toJson(const MethodBinding& b) {
    json j{{"target", FieldCodec<NodeRef>::toJson(b.target)}, {"method", b.method}};
    if (!b.className.empty()) j["class"] = b.className;
    if (!b.arg.is_null()) j["arg"] = b.arg;
    return j;
}

void FieldCodec<MethodBinding>::fromJson(MethodBinding& b, const json& j, Resolver& r) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
        throw DataError("a binding is {\"target\": NODE, \"method\": NAME}");
    FieldCodec<NodeRef>::fromJson(b.target, j["target"], r);
    b.method = j["method"].get<std::string>();
    b.className = j.value("class", std::string());
    b.arg = j.value("arg", json());
    if (b.arg.is_object()) {
        if (!b.arg.contains("node")) throw DataError("an object argument is {\"node\": PATH}");
        FieldCodec<NodeRef>::fromJson(b.nodeArg, b.arg["node"], r);
    }
}

void UiButton::describe(Describer<UiButton>& d) {
    d.field("interactable", &UiButton::interactable);
    d.field("size", &UiButton::size);
    d.field("onClick", &UiButton::onClick);
}

bool UiButton::press() {
    // topButtonAt may pick a button that is not interactable; refusing here means that no button
    // beneath it is pressed instead.
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const auto& b : onClick) b.fire();
    return true;
}

void UiButton::checkBindings(const std::string& nodePath) const {
    // The null test must come before hasMethod, which is called through the target. The first bad
    // binding ends the check.
    for (const auto& b : onClick)
        if (!b.target || !b.target->hasMethod(b.className, b.method))
            throw DataError("node '" + nodePath + "', UiButton.onClick: no method '" + b.method + "' on '" +
                            (b.target ? b.target->name() : std::string("null")) + "'");
}

Vec2 UiButton::hitSize() const {
    // Both sides must be positive for the explicit size to count: 2 x 0 falls back to the image's
    // size, or stays 2 x 0 without an image.
    if (size.x > 0 && size.y > 0) return size;
    if (auto* image = node()->get<UiImage>()) return image->size;
    return size;
}

DT_REGISTER_CLASS(UiButton);

}  // namespace platform
