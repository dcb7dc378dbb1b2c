// Scene 0, the consent splash: the title over the table, the one-time consent panel, the loading
// indicator shown while the main menu is on its way, and the node the ad manager lives on for the
// whole run.

#include <string>

#include "AdsNodes.h"
#include "AudioNodes.h"
#include "KeyboardNodes.h"
#include "Screens.h"

namespace scenes {
namespace {

constexpr const char* kLinkColour = "#00897B";  // the accent, one shade darker to read as text
constexpr double kSpinSeconds = 1.2;

constexpr const char* kHandlerPath = "Splash";
constexpr const char* kPanelPath = "Canvas/PrivacyPolicyPanel";

json cameraRoot() {
    return at(node("Main Camera", {component("Camera", {{"orthographicSize", num(6.4)},
                                                        {"aspect", num(0.5625)},
                                                        {"background", "#263238"}})}),
              vec3(0, 0, -10));
}

json tableRoot() { return node("Table", {sprite("ui/table", -100)}); }

json handlerRoot() {
    return node(kHandlerPath, {component("SplashSceneHandler", {{"firstScene", true},
                                                                {"PrivacyPolicyPanel", kPanelPath},
                                                                {"Loading", "Canvas/Loading"}})});
}

/// Two dice at rest above the title: the picture a player knows the game by.
json titleBlock() {
    json dieLeft = node("DieFive", {uiImage("dice/white-5", 150, 150, 1)});
    dieLeft["position"] = vec2(-90, 0);
    dieLeft["rotation"] = -12;
    json dieRight = node("DieSix", {uiImage("dice/golden-6", 150, 150, 1)});
    dieRight["position"] = vec2(90, 10);
    dieRight["rotation"] = 9;
    return at(node("Title", {}, {dieLeft, dieRight,
                                 at(node("Name", {uiText("Dice Table", 92, kTextOnDark, true, 680, 120, 1)}),
                                    vec2(0, -190)),
                                 at(node("Tagline", {uiText("A race for four around one table", 30, kTextOnDark,
                                                            false, 680, 48, 1)}),
                                    vec2(0, -270))}),
              vec2(0, 300));
}

json consentCall(bool agree) { return methodCall(kHandlerPath, "SplashSceneHandler", "ConsentSet", agree ? 1 : 0); }

json privacyLink() {
    const json press{{"target", kHandlerPath},
                     {"class", "SplashSceneHandler"},
                     {"method", "OpenUrl"},
                     {"arg", kPrivacyPolicyLink}};
    return at(node("PrivacyLink", {uiText("Read our privacy policy", 30, kLinkColour, true, 420, 56, 3),
                                   component("UiButton", {{"size", vec2(420, 56)},
                                                          {"onClick", json::array({press})}})}),
              vec2(0, -120));
}

json privacyPolicyPanel() {
    const std::string body =
        "Dice Table is free because it shows\n"
        "a short video now and then, when you\n"
        "choose to unlock a style.\n"
        "\n"
        "May our ad partner pick those videos\n"
        "by what you like? Either way the game\n"
        "plays the same, and you can read how\n"
        "we handle your data below.";
    json panel = json::array({
        at(node("Heading", {uiText("Your privacy", 48, kTextOnLight, true, 520, 64, 2)}), vec2(0, 300)),
        at(node("Body", {uiText(body, 28, kTextOnLight, false, 540, 330, 2)}), vec2(0, 90)),
        privacyLink(),
        pillButton("Agree", "Agree", 0, -210, consentCall(true)),
        pillButton("Decline", "No, thanks", 0, -300, consentCall(false)),
    });
    // Tall enough to cover the title's dice, which would peek over a shorter panel.
    return dialog("PrivacyPolicyPanel", json::array(), 600, 830, panel);
}

/// A dashed ring turning over "Loading", shown while the main menu is on its way.
json loadingIndicator() {
    return at(inactive(node("Loading", {},
                            {node("Ring", {uiImage("fx/ring", 120, 120, 1), animator("splash/loading")},
                                  {at(node("Dot", {component("UiImage", {{"sprite", nullptr},
                                                                         {"color", kAccent},
                                                                         {"size", vec2(24, 24)},
                                                                         {"radius", num(0.5)},
                                                                         {"order", 2}})}),
                                      vec2(0, 55))}),
                             at(node("Label", {uiText("Loading", 32, kTextOnDark, true, 300, 48, 1)}),
                                vec2(0, -100))})),
              vec2(0, -260));
}

json canvasRoot() {
    return node("Canvas", {screenCanvas()}, {titleBlock(), loadingIndicator(), privacyPolicyPanel()});
}

/// The ad manager's node: kept across scene loads, so it is there for every screen after this one.
json adManagerRoot() {
    json n = node("AdManager");
    n["keep"] = true;
    return n;
}

json splashScene() {
    json roots = json::array({cameraRoot(), tableRoot(), adManagerRoot(), handlerRoot(), canvasRoot(),
                              gameManagerRoot(), fadePanelRoot()});
    roots.push_back(notificationsRoot());  // the return reminder, kept from here on (AudioNodes.h)
    roots.push_back(keyboardRoot(false));  // the consent buttons by keyboard (KeyboardNodes.h)
    json scene = {{"nodes", roots}};
    addAdManager(scene);
    return scene;
}

void addLoadingAnimation(SceneFiles& files) {
    const json spin = clip(kSpinSeconds, {track("", "rotation", {key(0, 0), key(kSpinSeconds, -360)})});
    files.addAnimation("splash/loading", playing("spin", "splash/loading-spin", true), "splash/loading-spin", spin);
}

}  // namespace

void generateSplashScene(SceneFiles& files) {
    files.addScene(kSplashSceneIndex, "splash", splashScene());
    addLoadingAnimation(files);
    addFadeAnimation(files);
}

}  // namespace scenes
