// The main menu (index 1) and the animation it plays: the title, two dice that roll every 2.5 s and
// land on one of their resting spots, the Play button to the set-up screen, the music and sound
// switches with the privacy link, and the rate and quit dialogs that the back key opens.
//
// Everything lies in the world, seen by the camera's 720 × 1280 view (7.2 × 12.8 units around the
// origin; the buttons and dialogs in world layers of reference pixels, 100 to the unit), so the
// tap test, the dialog labels and the camera fit of multiRez all see the same places. On tall
// screens multiRez lowers and widens the view: the background reaches past the picture on every
// side, and the menu keeps within 5.6 units across, what a 0.43 screen still shows.

#include <algorithm>
#include <string>

#include "AudioNodes.h"
#include "KeyboardNodes.h"
#include "Screens.h"

namespace scenes {
namespace {

/// A node at (x, y) in the world.
json placed(json n, double x, double y) { return at(std::move(n), vec2(x, y)); }

/// Stretches a picture unevenly (backgrounds and panels only: pips and letters stay round).
json stretched(json n, double sx, double sy) {
    n["scale"] = vec3(sx, sy, 1);
    return n;
}

// ---------------------------------------------------------------------------------------------
// Camera, background and title

json cameraRoot() {
    // The aspect follows the screen: multiRez fits the view to tall screens from its menu table.
    return at(
        node("Main Camera", {component("Camera", {{"orthographicSize", num(6.4)}, {"background", "#263238"}}),
                             component("multiRez", {{"isMainMenu", true}})}),
        vec3(0, 0, -10));
}

json tableRoot() {
    // 7.2 × 12.8 units stretched to 7.92 × 19.2: enough for the lowered view of a 0.43 screen.
    return stretched(node("Table", {sprite("ui/table", -100)}), 1.1, 1.5);
}

json titleRoot() {
    const char* pawns[] = {"red", "blue", "yellow", "green"};
    json row = json::array();
    for (int k = 0; k < 4; ++k)
        row.push_back(placed(
            node(std::string(pawns[k]) + "Pawn", {sprite(std::string("pawn/") + pawns[k] + "-classic", 2)}),
            -1.05 + 0.7 * k, 0));
    return placed(
        node("Title", {},
             {placed(node("Name", {uiText("Dice Table", 0.86, kTextOnDark, true, 6, 1.2, 3)}), 0, 0),
              placed(node("Tagline",
                          {uiText("Roll, race and bring all four home", 0.26, "#B0BEC5", false, 6, 0.5, 3)}),
                     0, -0.78),
              placed(node("Pawns", {}, row), 0, -1.65)}),
        0, 4.6);
}

// ---------------------------------------------------------------------------------------------
// The rolling dice

constexpr int kSpotsPerDie = 6;  // the roll picks spots 1 to 5; spot 0 is where a die starts
constexpr double kDieScale = 2;  // 1.2 units on the menu

// Spots on the tray, left half for die 1, right half for die 2 (x, y, from the tray's centre).
constexpr double kDie1Spots[kSpotsPerDie][2] = {{-1.2, 0.2},    {-1.75, 0.75}, {-0.7, 0.85},
                                                {-1.55, -0.55}, {-0.6, -0.35}, {-1.05, -0.95}};
constexpr double kDie2Spots[kSpotsPerDie][2] = {{1.2, -0.2},   {0.7, 0.8},  {1.7, 0.55},
                                                {0.65, -0.75}, {1.6, -0.6}, {1.1, 0.15}};
constexpr double kTrayY = 0.6;

json spots(const std::string& name, const double (&at)[kSpotsPerDie][2]) {
    json children = json::array();
    for (int k = 0; k < kSpotsPerDie; ++k)
        children.push_back(placed(node(std::to_string(k)), at[k][0], at[k][1]));
    return node(name, {}, children);
}

json spotPaths(const std::string& name) {
    json paths = json::array();
    for (int k = 0; k < kSpotsPerDie; ++k) paths.push_back("Tray/" + name + "/" + std::to_string(k));
    return paths;
}

json faces() {
    json list = json::array();
    for (int face = 1; face <= 6; ++face) list.push_back("dice/white-" + std::to_string(face));
    return list;
}

json die(const std::string& name, const double (&spot)[2], int face) {
    return scaled(placed(node(name, {sprite("dice/white-" + std::to_string(face), 6)}), spot[0], spot[1]),
                  kDieScale);
}

json trayRoot() {
    // The panel picture tinted to the table's lighter slate: a soft rounded felt the dice land on.
    const json felt = stretched(node("Felt", {sprite("ui/panel", 1, "#3D4F58")}), 0.95, 0.48);
    const json diceNode = node("MenuDice",
                               {component("MainMenueScript", {{"dice", faces()},
                                                              {"dice1Pos", spotPaths("Die1Spots")},
                                                              {"dice2Pos", spotPaths("Die2Spots")},
                                                              {"dice1", "Tray/MenuDice/Dice1"},
                                                              {"dice2", "Tray/MenuDice/Dice2"},
                                                              {"quitdialog", "Dialogs/QuitDialog"}}),
                                animator("menu/dice"), audio("roll")},
                               {die("Dice1", kDie1Spots[0], 5), die("Dice2", kDie2Spots[0], 2)});
    return placed(
        node("Tray", {}, {felt, spots("Die1Spots", kDie1Spots), spots("Die2Spots", kDie2Spots), diceNode}), 0,
        kTrayY);
}

// ---------------------------------------------------------------------------------------------
// Buttons and dialogs, in reference pixels of world layers over the camera's 720 × 1280 view: the
// menu's buttons answer the tap test, which only reaches colliders the camera sees

constexpr double kCameraSize = 6.4;
// Draw orders: the Play button over the tray, an open dialog over everything.
constexpr int kButtonOrders = 20;
constexpr int kDialogOrders = 30;
constexpr double kTrayPixelsY = kTrayY * 100;

json buttonsRoot() {
    const json play =
        tapPill("Play", "Play", 0, -275,
                {component("SceneManager", {{"level", kSetupSceneIndex}, {"isMainMenu", true}})});
    // The table's record over the finished matches, at the foot of the screen (MatchRecordLine).
    const json record = at(node("Record", {uiText("", 24, "#B0BEC5", false, 640, 36, 1),
                                           component("MatchRecordLine", {{"quietBeforeFirst", true}})}),
                           vec2(0, -600));
    return worldLayer("Buttons", 0, 0, kCameraSize, kButtonOrders, {scaled(play, 1.45), record});
}

/// The dialog's question: a label drawn over everything, sized for the 720-pixel-wide reference.
json question(const std::string& labelClass) {
    const json style{{"align", "center"}, {"bold", true}};
    return at(node("Question", {component(labelClass, {{"bubbleStyle", {{"customStyles", {style}}}},
                                                       {"fontSize", 34},
                                                       {"xPosition", 0},
                                                       {"ypositon", 0},
                                                       {"textColor", kTextOnLight}})}),
              vec2(0, 110));
}

json quitButton() { return tapPill("Quit", "Quit", 135, -150, {component("mainMenueBtnQuit")}); }

/// Closes its dialog (two levels up) with the dialog's "Out" animation.
json closeButton(const std::string& label) {
    return tapPill("Cancel", label, -135, -150, {component("QuitGame")});
}

/// A dialog over the tray, holding the dialog flag while it is open: it pops in like every dialog
/// each time it opens, and its close button shrinks it away.
json menuDialog(const std::string& name, const std::string& labelClass, const std::string& closeLabel,
                json more = json::array()) {
    json panel = json::array({question(labelClass), closeButton(closeLabel), quitButton()});
    for (json& child : more) panel.push_back(std::move(child));
    const json popInAndOut =
        component("Animator", {{"controller", "menu/dialog"}, {"updateMode", "unscaled"}, {"rewindOnEnable", true}});
    json d = shieldingDialog(name, {component("DialogBoxes"), popInAndOut}, 558, 432, panel);
    // Its scrim takes the presses of the buttons below as well (the music switch among them).
    d["children"][0]["components"].push_back(
        component("UiButton", {{"interactable", false}, {"size", vec2(kReferenceWidth, kReferenceHeight)}}));
    return at(d, vec2(0, kTrayPixelsY));
}

json dialogsRoot() {
    return worldLayer(
        "Dialogs", 0, 0, kCameraSize, kDialogOrders,
        {menuDialog("RateDialog", "_textRatUss", "Not now", {rateButton("Dialogs/RateDialog", 0, -20)}),
         menuDialog("QuitDialog", "_text", "Cancel")});
}

/// The back key opens the rate dialog (the quit dialog once the player has rated) and closes it
/// again; the menu's dice script quits only while the quit dialog is up. (TerminateScene would
/// also answer the key, but it sets the camera to a fixed 9:16, which undoes multiRez's fit.)
json backKeyRoot() {
    return node("BackKey", {component("EscapeScript", {{"isMainMenu", true},
                                                       {"BackAllowd", true},
                                                       {"rateUsDialog", "Dialogs/RateDialog"},
                                                       {"quitdialog", "Dialogs/QuitDialog"}})});
}

// ---------------------------------------------------------------------------------------------
// The table music, the music and sound switches with the privacy link below them, and the return
// reminder (AudioNodes.h)

json switchesRoot() {
    json children = soundSwitches("Switches", 0, -430, 96);
    children.push_back(privacyLink("Switches", 0, -545, kTextOnDark));
    return worldLayer("Switches", 0, 0, kCameraSize, kButtonOrders, children);
}

/// The music player leads the scene (see musicPlayerRoot); the switches come before the dialogs,
/// whose scrim then covers the sound switch for the tap test as it covers the tray.
void addMusicSwitchesAndReminder(json& roots) {
    roots.insert(roots.begin() + 1, musicPlayerRoot());
    const auto dialogs =
        std::find_if(roots.begin(), roots.end(), [](const json& r) { return r["name"] == "Dialogs"; });
    roots.insert(dialogs, switchesRoot());
    roots.push_back(notificationsRoot());  // a copy of the splash's, for runs that start here
}

// ---------------------------------------------------------------------------------------------
// Continue: resumes the saved match (docs/resume.md); it hides itself while there is none

constexpr int kGameSceneIndexForContinue = 3;

void addContinueButton(json& roots) {
    const auto buttons = std::find_if(roots.begin(), roots.end(), [](const json& r) { return r["name"] == "Buttons"; });
    const json resume = tapPill("Continue", "Continue", 0, -168,
                                {component("ContinueMatch", {{"level", kGameSceneIndexForContinue}})});
    // First among the buttons: Tab walks them top to bottom, and Continue sits above Play.
    json& children = (*buttons)["children"];
    children.insert(children.begin(), scaled(resume, 1.05));
}

json menuScene() {
    // The row at y -4.3 holds the music and sound switches, the middle of the rate dialog's panel
    // (y -20 in the dialog layer) its rate button.
    json roots = json::array({cameraRoot(), tableRoot(), titleRoot(), trayRoot(), buttonsRoot(), backKeyRoot(),
                              dialogsRoot(), gameManagerRoot(), fadePanelRoot()});
    addMusicSwitchesAndReminder(roots);
    addContinueButton(roots);
    roots.push_back(keyboardRoot(false));  // the menu's buttons by keyboard (KeyboardNodes.h)
    return {{"nodes", roots}};
}

// ---------------------------------------------------------------------------------------------
// Animation: the dice hop and spin where they lie, then land on their new spots

constexpr double kRollSeconds = 0.45;  // ends, with its landing, before the next roll 2.5 s on

json dieRollTracks(const std::string& path, double turns) {
    return json::array({
        track(path, "rotation", {key(0, 0), key(kRollSeconds, num(360 * turns))}, "out"),
        track(path, "localScale",
              {key(0, uniformScale(kDieScale)), key(kRollSeconds * 0.4, uniformScale(kDieScale * 1.3)),
               key(kRollSeconds, uniformScale(kDieScale))},
              "inOut"),
    });
}

constexpr double kCloseSeconds = 0.2;

/// A dialog's way out: it shrinks away and switches itself off, back at full size for next time
/// (opening again rewinds its animator to the pop-in).
json dialogOutClip() {
    return clip(kCloseSeconds, {track("", "localScale",
                                      {key(0, uniformScale(1)), key(kCloseSeconds * 0.95, uniformScale(0.05)),
                                       key(kCloseSeconds, uniformScale(1))},
                                      "in"),
                                track("", "active", {key(0, true), key(kCloseSeconds, false)})});
}

json rollClip() {
    json tracks = dieRollTracks("Dice1", 1);
    for (json& t : dieRollTracks("Dice2", -1)) tracks.push_back(std::move(t));
    return clip(kRollSeconds, tracks, {event(kRollSeconds, "Placement")});
}

}  // namespace

void generateMenuScene(SceneFiles& files) {
    files.addScene(kMenuSceneIndex, "menu", menuScene());
    files.addAnimation("menu/dice", onTrigger("new", "roll", "menu/dice-roll", true), "menu/dice-roll",
                       rollClip());
    addDialogPopAnimation(files);
    const json popInAndOut{{"entry", "pop"},
                           {"states", {{"pop", {{"clip", "ui/dialog-pop"}}}, {"out", {{"clip", "menu/dialog-out"}}}}},
                           {"triggers", {{"Out", "out"}}}};
    files.addAnimation("menu/dialog", popInAndOut, "menu/dialog-out", dialogOutClip());
    addFadeAnimation(files);
}

}  // namespace scenes
