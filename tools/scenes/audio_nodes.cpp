/*
 * Builds the nodes for music, the sound switches, reminders, rating and the privacy link, and
 * returns them as json for the caller to hang in its scene or panel. Behaviours are attached by
 * class name and addressed by node path, both plain text. A caller therefore passes the path its
 * node will really have, and a renamed node needs its path changed too.
 */
#include "AudioNodes.h"

namespace scenes {
namespace {

// The reminders: our own words, one picked at random each time the player leaves.
const json kReminderTexts = json::array({
    {{"title", "The dice are waiting"},
     {"message", "Your pawns are still on the table. Come back for a roll!"}},
    {{"title", "Fancy a quick game?"}, {"message", "Four colours, two dice, one race home."}},
    {{"title", "Your seat is free"}, {"message", "A match of Dice Table takes only a few minutes."}},
});
constexpr double kReminderMinutes = 30;

// The switch pictures are 96 pixels square: a sprite is 100 of its pixels to the unit, a world
// layer 100 reference pixels to the unit, so the sound switch is scaled up by 100 to match.
constexpr double kSwitchPixels = 96;

}  // namespace

json musicPlayerRoot() {
    return node(
        "BgMusic",
        {component("AudioSource", {{"clip", "music"}, {"loop", true}, {"music", true}, {"volume", num(0.7)}}),
         component("MusicPlayer")});
}

// The centres lie 1.5 sizes apart: at size 64 they stand 48 either side of x, with 32 between the
// pictures. The result is an array of two nodes without a parent, so the caller appends each to
// the panel that parentPath names.
json soundSwitches(const std::string& parentPath, double x, double y, double size) {
    const double offset = 0.75 * size;
    const json music = at(
        node("MusicSwitch",
             {uiImage("ui/music-on", size, size, 3),
              component("UiButton", {{"onClick", json::array({methodCall(parentPath + "/MusicSwitch",
                                                                         "btnMusicClick", "Clicked")})}}),
              audio("click"), component("btnMusicClick", {{"On", "ui/music-on"}, {"Off", "ui/music-off"}})}),
        vec2(x - offset, y));
    // Unlike the music switch this is a world sprite with a collider, so its radius is in units:
    // 96 / 200 = 0.48, half the picture's width.
    json sound =
        at(node("SoundSwitch",
                {component("SpriteRenderer", {{"sprite", "ui/sound-on"}, {"order", 3}}),
                 component("Collider2D", {{"shape", "circle"}, {"radius", num(kSwitchPixels / 200)}}),
                 component("AudioSource", {{"clip", "click"}, {"volume", num(0.5)}}),
                 component("bgMusic", {{"On", "ui/sound-on"}, {"Off", "ui/sound-off"}})}),
           vec2(x + offset, y));
    // At size 64 the factor is about 66.7, which brings the 0.96-unit picture to 64 and the
    // collider's radius to 32.
    sound = scaled(std::move(sound), 100 * size / kSwitchPixels);
    return json::array({music, sound});
}

// The texts are a json object built during static initialisation, so this must not run from
// another file's static initialiser.
json notificationsRoot() {
    return node("Notifications", {component("Notifications", {{"minutesAfterPause", kReminderMinutes},
                                                              {"smallIcon", "star"},
                                                              {"notficationColor", kAccent},
                                                              {"content", kReminderTexts}})});
}

json rateButton(const std::string& dialogPath, double x, double y) {
    return tapPill("Rate", "Rate us", x, y,
                   {component("RateUs", {{"dialog", dialogPath}, {"isRateUsDialog", true}})});
}

json privacyLink(const std::string& parentPath, double x, double y, const char* colour) {
    return at(
        node("PrivacyLink",
             {uiText("Privacy policy", 26, colour, false, 300, 48, 3),
              component("UiButton",
                        {{"size", vec2(300, 48)},
                         {"onClick", json::array({methodCall(parentPath + "/PrivacyLink", "privacyScript",
                                                             "OpenPrivacyPilcyLink")})}}),
              component("privacyScript", {{"privacyPolicyUrl", kPrivacyPolicyLink}})}),
        vec2(x, y));
}

// The name must be the last part of dialogPath, since the Rate button finds this dialog by that
// path.
json gameOverRateDialog(const std::string& name, const std::string& dialogPath) {
    const json style{{"align", "center"}, {"bold", true}};
    const json panel = json::array({
        at(node("Question", {component("_textRatUss", {{"bubbleStyle", {{"customStyles", {style}}}},
                                                       {"fontSize", 34},
                                                       {"xPosition", 0},
                                                       {"ypositon", 0},
                                                       {"textColor", kTextOnLight}})}),
           vec2(0, 90)),
        rateButton(dialogPath, 135, -110),
        tapPill("NotNow", "Not now", -135, -110, {component("QuitGame")}),
    });
    return shieldingDialog(name, {component("DialogBoxes"), animator("menu/dialog")}, 558, 400, panel);
}

}  // namespace scenes
