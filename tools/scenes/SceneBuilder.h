// The building blocks every screen's generator writes its scene and animations with: nodes and
// components, sprites, UI text, buttons, dialogs, the fade panel and the "GameManager" node, and the
// animation data they play. docs/scene-format.md says how a screen is added.
//
// Everything comes out the same on every run: objects keep their keys sorted and numbers are rounded
// to four decimals, so a committed file changes only when its generator does.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace scenes {

using json = nlohmann::json;  // std::map objects: keys come out sorted

// ---------------------------------------------------------------------------------------------
// Numbers

/// A number rounded to four decimals; whole numbers are written without a fraction.
json num(double v);
json vec2(double x, double y);
json vec3(double x, double y, double z);
json uniformScale(double s);

// ---------------------------------------------------------------------------------------------
// Nodes and components

json node(const std::string& name, json components = json::array(), json children = json::array());
json at(json n, json position);
json scaled(json n, double s);
json inactive(json n);

json component(const std::string& cls, json fields = json::object());
json disabled(json c);

json sprite(const std::string& name, int order, const char* tint = nullptr);
json animator(const std::string& controller);
json audio(const std::string& clip);

/// A press binding: `method` of the `cls` behaviour on the node at `target`, with an argument if given.
json methodCall(const std::string& target, const std::string& cls, const std::string& method,
                std::optional<int> arg = std::nullopt);

// ---------------------------------------------------------------------------------------------
// The house colours: text on the dark table and dialogs, text on the light panels, the accent

inline constexpr const char* kTextOnDark = "#ECEFF1";
inline constexpr const char* kTextOnLight = "#263238";
inline constexpr const char* kAccent = "#26A69A";

// ---------------------------------------------------------------------------------------------
// Screen-space interface, in pixels of the 720 × 1280 reference screen

constexpr double kReferenceWidth = 720;
constexpr double kReferenceHeight = 1280;

/// A screen-space canvas; order 0 (the default) is left out of the file.
json screenCanvas(int order = 0);
json uiImage(const std::string& spriteName, double w, double h, int order);
/// A sprite-less image of one colour (RGBA, each 0–1) covering the whole reference screen.
json screenCover(json rgba, std::optional<int> order = std::nullopt);
json uiText(const std::string& text, double fontSize, const char* colour, bool bold, double w, double h,
            int order);

/// A 240 × 76 pill with a white bold label, pressing `onClick`.
json pillButton(const std::string& name, const std::string& label, double x, double y, const json& onClick);
/// A pill labelled with its name that loads the scene with that index through "GameManager".
json sceneButton(const std::string& name, double x, double y, int sceneIndex);
/// The same pill for behaviours that poll the shared tap test: a collider over it instead of a
/// UiButton, and `behaviours` on it. Only where a camera sees it, so in the world (worldLayer).
json tapPill(const std::string& name, const std::string& label, double x, double y, json behaviours);

/// A dialog, inactive until shown: its behaviours on the root, a dark scrim over the screen, and a
/// "Panel" image of the given size holding `panelChildren`.
json dialog(const std::string& name, json behaviours, double panelW, double panelH, json panelChildren);
/// The same dialog in a world layer, whose scrim takes every tap meant for what lies below it, on
/// any screen shape (it covers twice the reference screen each way).
json shieldingDialog(const std::string& name, json behaviours, double panelW, double panelH, json panelChildren);

/// Adds `by` to every draw order (sprites, UI images and texts) in the subtree.
void raiseOrders(json& n, int by);

/// A root in the world laid out in reference pixels, like a canvas, but seen by the camera (so the
/// tap test reaches the colliders below it): centred on the camera at `cameraX`, `cameraY` and
/// scaled so that the reference screen's height fills an orthographic size of `orthographicSize`.
/// Every draw order below it is raised by `orderBase` so that it lies in front of the world.
json worldLayer(const std::string& name, double cameraX, double cameraY, double orthographicSize, int orderBase,
                json children);

/// The animator that pops a `dialog` in each time it opens: its scrim darkens and its panel grows
/// into place, on the unscaled clock so that it moves while the game is paused. A screen that uses
/// it writes the animation too (addDialogPopAnimation).
json dialogPopIn();

/// The root "GameManager" node every screen's buttons load scenes through.
json gameManagerRoot(json fields = json::object());

/// The root "FadePanel": the `FadePanel` behaviour on a top canvas with a black cover (twice the
/// reference screen each way, for screens of any shape) that the "fade" controller fades in. A
/// screen that has it writes the fade animation too (addFadeAnimation).
json fadePanelRoot();

// ---------------------------------------------------------------------------------------------
// Animation

json key(double time, json value);
json track(const std::string& path, const std::string& property, json keys, const char* ease = nullptr);
json clip(double length, json tracks, json events = json::array());
json event(double time, const std::string& method);

/// A controller that plays one clip from the start, looping or holding its last frame.
json playing(const std::string& state, const std::string& clipName, bool loop);
/// A controller that waits in "idle" until a trigger plays a clip once.
json onTrigger(const std::string& trigger, const std::string& state, const std::string& clipName,
               bool backToIdle);

// ---------------------------------------------------------------------------------------------
// Files

/// What the generators write: path under the repository root -> content. Screens may share a file
/// (the fade animation); writing one path twice with different content is a fault in a generator.
class SceneFiles {
public:
    void add(const std::string& path, const json& content);
    void addScene(int index, const std::string& name, const json& scene);
    void addAnimation(const std::string& controllerName, const json& controller, const std::string& clipName,
                      const json& clipData);

    const std::map<std::string, json>& files() const { return files_; }

private:
    std::map<std::string, json> files_;
};

/// The fade panel's controller "fade" and its clip "fade-in".
void addFadeAnimation(SceneFiles& files);
/// The dialogs' controller and clip "ui/dialog-pop".
void addDialogPopAnimation(SceneFiles& files);

/// The text a file holds: the JSON indented by one space, with a final newline.
std::string fileText(const json& content);

}  // namespace scenes
