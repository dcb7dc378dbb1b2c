/*
 * Builds scene and animation data as JSON values and collects the finished files in memory. Small
 * helpers make nodes, components, keys and tracks; dialogs, pills and world layers are put
 * together from them, and wrappers such as `at`, `scaled` and `inactive` take a node by value and
 * hand back the changed one. Draw orders are chosen relative to one another inside a piece and
 * lifted later by `raiseOrders`, so a subtree must be complete before it is raised. `SceneFiles`
 * gathers the results by path and refuses conflicting content; nothing here touches the disk.
 */
#include "SceneBuilder.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace scenes {

json num(double v) {
    const double r = std::round(v * 1e4) / 1e4 + 0.0;  // + 0.0 turns -0 into 0
    // The bound keeps the cast within range: 76.0 becomes the integer 76, 1/3 stays the fraction
    // 0.3333, and an infinity or a huge value stays a double.
    if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<long long>(r);
    return r;
}
json vec2(double x, double y) { return json::array({num(x), num(y)}); }
json vec3(double x, double y, double z) { return json::array({num(x), num(y), num(z)}); }
json uniformScale(double s) { return vec3(s, s, 1); }

// ---------------------------------------------------------------------------------------------
// Nodes and components

json node(const std::string& name, json components, json children) {
    json n{{"name", name}};
    // An empty list leaves its key out, so code that walks a finished node has to test for
    // "components" and "children" first, as `raiseOrders` does.
    if (!components.empty()) n["components"] = std::move(components);
    if (!children.empty()) n["children"] = std::move(children);
    return n;
}
json at(json n, json position) {
    n["position"] = std::move(position);
    return n;
}
// Sets the scale rather than multiplying it: scaling by 2 and then by 3 leaves 3.
json scaled(json n, double s) {
    n["scale"] = uniformScale(s);
    return n;
}
json inactive(json n) {
    n["active"] = false;
    return n;
}

json component(const std::string& cls, json fields) {
    json c{{"class", cls}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}
json disabled(json c) {
    c["enabled"] = false;
    return c;
}

json sprite(const std::string& name, int order, const char* tint) {
    json f{{"sprite", name}, {"order", order}};
    if (tint) f["color"] = tint;
    return component("SpriteRenderer", std::move(f));
}
json animator(const std::string& controller) { return component("Animator", {{"controller", controller}}); }
json audio(const std::string& clip) { return component("AudioSource", {{"clip", clip}}); }

// The target, class and method are plain strings that are not checked here, so renaming a node or
// a behaviour's method means changing its bindings too.
json methodCall(const std::string& target, const std::string& cls, const std::string& method,
                std::optional<int> arg) {
    json press{{"target", target}, {"class", cls}, {"method", method}};
    // Tests whether an argument was given, not its value, so a scene index of 0 is still written.
    if (arg) press["arg"] = *arg;
    return press;
}

// ---------------------------------------------------------------------------------------------
// Screen-space interface

json screenCanvas(int order) {
    json f{{"screenSpace", true}};
    if (order != 0) f["order"] = order;
    return component("Canvas", std::move(f));
}

json uiImage(const std::string& spriteName, double w, double h, int order) {
    return component("UiImage", {{"sprite", spriteName}, {"size", vec2(w, h)}, {"order", order}});
}

json screenCover(json rgba, std::optional<int> order) {
    json f{
        {"sprite", nullptr}, {"color", std::move(rgba)}, {"size", vec2(kReferenceWidth, kReferenceHeight)}};
    // A missing order counts as 0 in `raiseOrders`, so leaving it out does not exempt the cover
    // from being raised.
    if (order) f["order"] = *order;
    return component("UiImage", std::move(f));
}

json uiText(const std::string& text, double fontSize, const char* colour, bool bold, double w, double h,
            int order) {
    return component("UiText", {{"text", text},
                                {"fontSize", num(fontSize)},
                                {"color", colour},
                                {"bold", bold},
                                {"size", vec2(w, h)},
                                {"order", order}});
}

namespace {

constexpr double kPillWidth = 240;
constexpr double kPillHeight = 76;
// Shared by the still scrim in `dialog` and the last key of the pop clip, so the animation ends on
// the look the dialog has without it.
constexpr double kScrimAlpha = 0.6;
constexpr const char* kDialogPop = "ui/dialog-pop";
constexpr double kDialogPopSeconds = 0.25;

/// The teal pill with its white bold label; what presses it comes with `components`.
json pill(const std::string& name, const std::string& label, double x, double y, json components) {
    // The image goes in ahead of the caller's components, which must therefore be an array. It
    // draws at 3 and the label at 4, above a dialog's scrim (0) and panel (1).
    components.insert(components.begin(), uiImage("ui/pill", kPillWidth, kPillHeight, 3));
    return at(node(name, std::move(components),
                   {node("Label", {uiText(label, 32, "#FFFFFF", true, kPillWidth, kPillHeight, 4)})}),
              vec2(x, y));
}

}  // namespace

// Walks the subtree depth first and shifts the orders in place, which keeps their differences.
// Calls add up: an image at 3 raised by 10 and then by 100 ends at 113.
void raiseOrders(json& n, int by) {
    if (n.contains("components")) {
        for (json& c : n["components"]) {
            const std::string& cls = c["class"].get_ref<const std::string&>();
            // Other components pass through unchanged, so a Canvas keeps its own order.
            if (cls != "SpriteRenderer" && cls != "UiImage" && cls != "UiText") continue;
            // A drawn component must already have its fields object: `value` throws on the null
            // that indexing would create.
            json& fields = c["fields"];
            fields["order"] = fields.value("order", 0) + by;
        }
    }
    if (n.contains("children"))
        for (json& child : n["children"]) raiseOrders(child, by);
}

json pillButton(const std::string& name, const std::string& label, double x, double y, const json& onClick) {
    return pill(name, label, x, y, {component("UiButton", {{"onClick", json::array({onClick})}})});
}

json tapPill(const std::string& name, const std::string& label, double x, double y, json behaviours) {
    // The collider has the pill's own size, so the area that takes the tap is the area that is
    // drawn.
    json components = json::array({component("Collider2D", {{"size", vec2(kPillWidth, kPillHeight)}})});
    for (json& b : behaviours) components.push_back(std::move(b));
    return pill(name, label, x, y, std::move(components));
}

json sceneButton(const std::string& name, double x, double y, int sceneIndex) {
    return pillButton(name, name, x, y, methodCall("GameManager", "GameManager", "LoadScene", sceneIndex));
}

// The child names "Scrim" and "Panel" are the paths the tracks of the pop clip animate, and the
// scrim must stay the first child because `shieldingDialog` finds it by index.
json dialog(const std::string& name, json behaviours, double panelW, double panelH, json panelChildren) {
    const json scrim = node("Scrim", {screenCover(json::array({0, 0, 0, num(kScrimAlpha)}), 0)});
    const json panel = node("Panel", {uiImage("ui/panel", panelW, panelH, 1)}, std::move(panelChildren));
    return inactive(node(name, std::move(behaviours), {scrim, panel}));
}

json shieldingDialog(const std::string& name, json behaviours, double panelW, double panelH, json panelChildren) {
    json d = dialog(name, std::move(behaviours), panelW, panelH, std::move(panelChildren));
    json& scrim = d["children"][0];
    scrim["components"].push_back(component("Collider2D", {{"size", vec2(kReferenceWidth, kReferenceHeight)}}));
    // Scaling the node enlarges the cover and its collider together, from 720 × 1280 to 1440 ×
    // 2560. The panel is a sibling of the scrim and keeps its size.
    scrim = scaled(std::move(scrim), 2);
    return d;
}

json worldLayer(const std::string& name, double cameraX, double cameraY, double orthographicSize, int orderBase,
                json children) {
    // An orthographic size of 6.4 shows 12.8 units of height, so the scale is 12.8 / 1280 = 0.01
    // and 100 reference pixels make one unit.
    json layer = scaled(at(node(name, json::array(), std::move(children)), vec2(cameraX, cameraY)),
                        2 * orthographicSize / kReferenceHeight);
    raiseOrders(layer, orderBase);
    return layer;
}

json dialogPopIn() {
    return component("Animator", {{"controller", kDialogPop}, {"updateMode", "unscaled"}, {"rewindOnEnable", true}});
}

json gameManagerRoot(json fields) {
    return node("GameManager", {component("GameManager", std::move(fields))});
}

json fadePanelRoot() {
    // The fade plays on while a match is paused (unscaled time), so a paused match can be left. The
    // cover is twice the reference screen each way, so it also hides screens taller or wider than it.
    const json cover = scaled(node("Cover", {screenCover(json::array({0, 0, 0, 0})),
                                             component("Animator", {{"controller", "fade"}, {"updateMode", "unscaled"}})}),
                              2);
    // The cover's own colour has alpha 0, so it is invisible until the animator on it raises the
    // alpha.
    return node("FadePanel", {screenCanvas(10), component("FadePanel")}, {cover});
}

// ---------------------------------------------------------------------------------------------
// Animation

json key(double time, json value) {
    // Only a bare number is rounded here; a vector passes through as given, so build it with
    // `vec2`, `vec3` or `uniformScale`, which round their parts.
    if (value.is_number()) value = num(value.get<double>());
    return json::array({num(time), std::move(value)});
}

json track(const std::string& path, const std::string& property, json keys, const char* ease) {
    json t{{"path", path}, {"property", property}, {"keys", std::move(keys)}};
    if (ease) t["ease"] = ease;
    return t;
}

json clip(double length, json tracks, json events) {
    json c{{"length", num(length)}, {"tracks", std::move(tracks)}};
    if (!events.empty()) c["events"] = std::move(events);
    return c;
}

json event(double time, const std::string& method) { return {{"time", num(time)}, {"method", method}}; }

// The state is both the entry and the only one. With "pop" and no loop this gives entry "pop" and
// states {"pop": {"clip": ...}}, with the loop key left out.
json playing(const std::string& state, const std::string& clipName, bool loop) {
    json s{{"clip", clipName}};
    if (loop) s["loop"] = true;
    return {{"entry", state}, {"states", {{state, s}}}};
}

// The idle state has a null clip, so nothing plays before the trigger. Without `backToIdle` the
// played state names no next state, as the fade needs in order to stay black.
json onTrigger(const std::string& trigger, const std::string& state, const std::string& clipName,
               bool backToIdle) {
    json s{{"clip", clipName}};
    if (backToIdle) s["next"] = "idle";
    return {{"entry", "idle"},
            {"states", {{"idle", {{"clip", nullptr}}}, {state, s}}},
            {"triggers", {{trigger, state}}}};
}

// ---------------------------------------------------------------------------------------------
// Files

void SceneFiles::add(const std::string& path, const json& content) {
    // `emplace` leaves an existing entry untouched and returns it, so the first content stays and
    // a second write is only compared with it. Equal content passes silently, which lets several
    // screens add the same animation.
    const auto [where, added] = files_.emplace(path, content);
    if (!added && where->second != content)
        throw std::logic_error("two generators write " + path + " with different content");
}

void SceneFiles::addScene(int index, const std::string& name, const json& scene) {
    add("assets/scenes/" + std::to_string(index) + "-" + name + ".json", scene);
}

// Names may hold a slash, which becomes a folder: "ui/dialog-pop" goes to
// assets/anim/ui/dialog-pop.controller.json. The suffixes differ, so a controller and its clip can
// share a name.
void SceneFiles::addAnimation(const std::string& controllerName, const json& controller,
                              const std::string& clipName, const json& clipData) {
    add("assets/anim/" + controllerName + ".controller.json", controller);
    add("assets/anim/" + clipName + ".clip.json", clipData);
}

void addFadeAnimation(SceneFiles& files) {
    constexpr double kFadeSeconds = 0.35;
    const json fadeIn = clip(kFadeSeconds, {track("", "alpha", {key(0, 0), key(kFadeSeconds, 1)}, "inOut")});
    // The controller name "fade" must match the one `fadePanelRoot` gives its animator.
    files.addAnimation("fade", onTrigger("FadeIn", "fadeIn", "fade-in", false), "fade-in", fadeIn);
}

void addDialogPopAnimation(SceneFiles& files) {
    // Both tracks last the whole 0.25 seconds: the scrim goes from alpha 0 to 0.6 while the panel
    // grows from 0.85 to its full size.
    const json pop = clip(kDialogPopSeconds,
                          {track("Scrim", "alpha", {key(0, 0), key(kDialogPopSeconds, kScrimAlpha)}, "inOut"),
                           track("Panel", "localScale",
                                 {key(0, uniformScale(0.85)), key(kDialogPopSeconds, uniformScale(1))}, "inOut")});
    files.addAnimation(kDialogPop, playing("pop", kDialogPop, false), kDialogPop, pop);
}

// `dump` throws on text that is not valid UTF-8, so a badly encoded label stops the run instead of
// reaching a file.
std::string fileText(const json& content) { return content.dump(1) + "\n"; }

}  // namespace scenes
