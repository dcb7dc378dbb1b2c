// The set-up screen (index 2): how many play and who sits where (the player pop-up with its four seat
// rows), the pawn count, the variant, the token, dice and board styles, the rule switches, and the
// play and home buttons. docs/setup.md says what each control does and how the seats are counted.
//
// The screen is laid out in world units on a 7.2 × 12.8 area (100 sprite pixels a unit), so one
// unit is 100 pixels of the 720 × 1280 reference screen; multiRez widens the camera's view round it
// by the screen's ratio (size 7 at 9:16), and the table and the pop-up's backdrop reach past it.

#include <string>
#include <vector>

#include "AdsNodes.h"
#include "AudioNodes.h"
#include "KeyboardNodes.h"
#include "PaceNodes.h"
#include "Screens.h"

namespace scenes {
namespace {

json tagged(json n, const std::string& tag) {
    n["tag"] = tag;
    return n;
}

/// A line of world-space text, `size` units high, in a box `w` wide. `x` is where the text is
/// anchored: its left end, its centre or its right end, as it is aligned.
json text(const std::string& name, const std::string& words, double x, double y, double size, double w,
          const char* colour = kTextOnDark, bool bold = false, const std::string& align = "center", int order = 6) {
    json t = uiText(words, size, colour, bold, w, size * 1.6, order);
    t["fields"]["align"] = align;
    const double centre = align == "left" ? x + w / 2 : align == "right" ? x - w / 2 : x;
    return at(node(name, {t}), vec2(centre, y));
}

json box(double w, double h) { return component("Collider2D", {{"shape", "box"}, {"size", vec2(w, h)}}); }

json press(const std::string& target, const std::string& cls, const std::string& method,
           std::optional<int> arg = std::nullopt) {
    return json::array({methodCall(target, cls, method, arg)});
}

/// A pressable chip of 1.3 × 1.1 units.
constexpr double kChipW = 1.3, kChipH = 1.1;
json chipButton(const std::string& name, double x, const json& onClick, json children) {
    return at(node(name,
                   {sprite("ui/chip", 3),
                    component("UiButton", {{"size", vec2(kChipW, kChipH)}, {"onClick", onClick}})},
                   std::move(children)),
              vec2(x, 0));
}

json ring(const std::string& name) { return node(name, {sprite("ui/select-ring", 8)}); }

/// A row's caption on the left of the screen.
json caption(const std::string& words) { return text("Caption", words, -3.35, 0, 0.27, 2.2, kTextOnDark, true, "left"); }

// ---------------------------------------------------------------------------------------------
// Seats

struct Seat {
    const char* name;   // "Green": node names and flags
    const char* lower;  // "green": sprite names
    const char* colour;
    const char* flag;          // the seat flag of UserSelection and OnPlayUsers ("IsGreen", ...)
    const char* mirrorFlag;    // the seat flag of LudoSelection and the mirrors ("isGreen", ...)
    const char* badgeFlag;     // OnPlayUsers spells two of them in lower case
};

// The rows of the player pop-up in this order: a smaller table hides rows 2 and 3 (Yellow, Red).
constexpr Seat kSeats[] = {
    {"Green", "green", "#43A047", "IsGreen", "isGreen", "Isgreen"},
    {"Blue", "blue", "#1E88E5", "IsBlue", "isBlue", "Isblue"},
    {"Yellow", "yellow", "#FDD835", "IsYellow", "isYellow", "IsYellow"},
    {"Red", "red", "#E53935", "IsRed", "isRed", "IsRed"},
};

std::string plate(const Seat& s, const char* who) { return std::string("ui/plate-") + s.lower + "-" + who; }

json mirror(const std::string& name, const std::string& cls, const Seat& s, bool inGame, int order, double x,
            double y, double scale) {
    return scaled(at(node(name, {component("SpriteRenderer", {{"sprite", nullptr}, {"order", order}}),
                                 component(cls, {{s.mirrorFlag, true}, {"isGP", inGame}})}),
                     vec2(x, y)),
                  scale);
}

// ---------------------------------------------------------------------------------------------
// The player pop-up: drawn from order 30 up, over the main panel. A backdrop that takes every tap
// and button press below it, and the dialog with one row per seat. A row is one control: it shows
// the seat's avatar, its colour, the chosen option's name plate and "Tap to change", and each tap
// moves its seat on (CPU, man, woman).

constexpr double kPopupY = 0.6;
constexpr double kRowW = 5.7, kRowH = 1.25;
constexpr double kOptionScale = 0.75;  // a name plate of 2.2 × 0.64 units shows at 1.65 × 0.48
constexpr double kOptionX = 0.15;
constexpr double kRowTop = 2.15, kRowStep = 1.38;

const char* const kOptions[] = {"Cpu", "Female", "Male"};
const char* const kOptionWords[] = {"Computer", "Woman", "Man"};

std::string rowPath(const Seat& s) { return std::string("DropdownDialog/Pieces/") + s.name + "Row"; }

/// One option of a seat row: its name plate with what it means under it, and its mark (the first
/// child of its second child). The three lie on one spot and only the chosen one is shown. A row
/// starts on CPU: that option is tagged "White", marked and shown.
json option(const Seat& s, int index) {
    const bool chosen = index == 0;
    const double unit = 1 / kOptionScale;  // world units in the option's own space
    json words = text("Meaning", kOptionWords[index], 0, -0.42 * unit, 0.2 * unit, 2.2 * unit, "#546E7A", false,
                      "center", 34);
    json mark = scaled(node("Mark", {sprite("ui/check", 35)}), 0.3 * unit / 0.48);
    json holder = at(node("MarkHolder", json::array(), {chosen ? mark : inactive(mark)}), vec2(1.05 * unit, 0));
    json plateSprite = sprite(plate(s, index == 0 ? "cpu" : "player"), 33, chosen ? nullptr : "#808080");
    json n = tagged(scaled(at(node(kOptions[index], {plateSprite}, {words, holder}), vec2(kOptionX, 0.1)), kOptionScale),
                    chosen ? "White" : "Gray");
    return chosen ? n : inactive(n);
}

/// The seat's own tag at the left of its row: the avatar it has now and its colour's name.
json seatTag(const Seat& s) {
    json colourName = text("Name", s.name, 0, -0.45, 0.22, 1.2, s.colour, true, "center", 34);
    return at(node("Tag", json::array(),
                   {mirror("Avatar", "ShowIconsUserSelection", s, false, 34, 0, 0.1, 0.62 / 1.2), colourName}),
              vec2(-2.25, 0));
}

/// "Tap to change" at the right end of a row, over the arrow that says a tap moves it on.
json changeHint() {
    return at(node("Change", json::array(),
                   {text("Arrow", "\u203A", 0, 0.12, 0.5, 0.6, kAccent, true, "center", 34),
                    text("Words", "Tap to change", 0, -0.38, 0.16, 1.3, "#546E7A", false, "center", 34)}),
              vec2(2.15, 0));
}

json seatRow(const Seat& s, int row) {
    const std::string path = rowPath(s);
    json behaviour = component("UserSelection", {{s.flag, true},
                                                 {"newGames", {path + "/Cpu", path + "/Female", path + "/Male"}},
                                                 {"male", "ui/avatar-male"},
                                                 {"female", "ui/avatar-female"},
                                                 {"droid", "ui/avatar-cpu"}});
    json background = component("UiImage", {{"sprite", nullptr},
                                            {"color", json::array({1, 1, 1, num(0.9)})},
                                            {"size", vec2(kRowW, kRowH)},
                                            {"radius", num(0.2)},
                                            {"order", 32}});
    // Children: the three options first, the hint, the tag last (the row's first frame hides the
    // marks of the children between its first and its last).
    json children = json::array({option(s, 0), option(s, 1), option(s, 2), changeHint(), seatTag(s)});
    return tagged(at(node(std::string(s.name) + "Row", {background, box(kRowW, kRowH), behaviour}, children),
                     vec2(0, kRowTop - row * kRowStep)),
                  "Gray");
}

/// Over the largest view the ratio table gives, as the table picture is.
constexpr double kBackdropW = 9.6, kBackdropH = 17.0;

json dropdownBackdrop() {
    return inactive(node("DropdownBg", {component("UiImage", {{"sprite", nullptr},
                                                              {"color", json::array({0, 0, 0, num(0.6)})},
                                                              {"size", vec2(kBackdropW, kBackdropH)},
                                                              {"order", 30}}),
                                        box(kBackdropW, kBackdropH),
                                        component("UiButton", {{"interactable", false}, {"size", vec2(kBackdropW, kBackdropH)}})}));
}

json okButton() {
    return at(node("OK", {sprite("ui/pill", 33), box(2.8, 0.88),
                          component("UiButton", {{"size", vec2(2.8, 0.88)},
                                                 {"onClick", press("Selection", "LevelSelection", "PlayerOKBtn")}})},
                   {text("Label", "OK", 0, 0.03, 0.34, 2.4, "#FFFFFF", true, "center", 34)}),
              vec2(0, -3.15));
}

json dropdownDialog() {
    json rows = json::array();
    for (int i = 0; i < 4; ++i) rows.push_back(seatRow(kSeats[i], i));
    json panel = component("UiImage", {{"sprite", "ui/panel"}, {"size", vec2(6.3, 7.6)}, {"order", 31}});
    return inactive(at(node("DropdownDialog", {panel},
                            {text("Title", "Who plays?", 0, 3.25, 0.38, 5, kTextOnLight, true, "center", 34),
                             text("Hint", "Each tap on a seat moves it on: computer, man, woman", 0, 2.88, 0.2, 5.6, "#546E7A", false, "center", 34),
                             node("Pieces", json::array(), rows), okButton()}),
                       vec2(0, kPopupY)));
}

// ---------------------------------------------------------------------------------------------
// The main panel, top to bottom

json homeButton() {
    json behaviour = component("SceneManager", {{"isMainMenu", true}, {"level", kMenuSceneIndex}});
    return scaled(at(node("Home", {sprite("ui/home", 5), component("Collider2D", {{"shape", "circle"}, {"radius", num(0.46)}}),
                                   behaviour}),
                     vec2(-3.0, 5.95)),
                  0.8);
}

json playersRow() {
    json buttons = json::array();
    for (int i = 0; i < 3; ++i) {
        json children = json::array({text("Label", std::to_string(i + 2), 0, 0, 0.5, 1.2, kTextOnDark, true, "center", 6)});
        if (i == 2) children.push_back(ring("PlayerRing"));  // four seats until a count is chosen
        buttons.push_back(chipButton("Players" + std::to_string(i + 2), -0.65 + i * 1.5,
                                     press("Selection", "LevelSelection", "SelectPlayers", i), children));
    }
    return at(node("PlayersRow", json::array(), {caption("Players"), node("Buttons", json::array(), buttons)}),
              vec2(0, 5.05));
}

json pawnsRow() {
    constexpr int kCounts[] = {2, 3, 4};
    json buttons = json::array();
    for (int i = 0; i < 3; ++i) {
        const int n = kCounts[i];
        std::vector<std::string> others;
        for (int k : kCounts)
            if (k != n) others.push_back("Screen/PawnsRow/Buttons/Pawns" + std::to_string(k) + "/Lit");
        json lit = node("Lit", {n == 4 ? sprite("ui/chip-lit", 4) : disabled(sprite("ui/chip-lit", 4))});
        json behaviour = component("NumberOfCoins",
                                   {{"number", n},
                                    {"onSprites", {"Screen/PawnsRow/Buttons/Pawns" + std::to_string(n) + "/Lit"}},
                                    {"offSprites", others}});
        buttons.push_back(at(node("Pawns" + std::to_string(n), {sprite("ui/chip", 3), box(kChipW, kChipH), behaviour},
                                  {lit, text("Label", std::to_string(n), 0, 0, 0.5, 1.2, kTextOnDark, true, "center", 6)}),
                             vec2(-0.65 + i * 1.5, 0)));
    }
    return at(node("PawnsRow", json::array(), {caption("Pawns each"), node("Buttons", json::array(), buttons)}),
              vec2(0, 3.9));
}

/// The two variant buttons: child 0 the classic look, child 1 the festive one. Each one's mark is
/// its first child.
json variantRow() {
    const auto button = [](const char* name, const char* words, double x, const char* method, bool marked) {
        json mark = scaled(at(node("Mark", {sprite("ui/check", 7)}), vec2(-0.78, 0)), 0.7);
        json label = text("Label", words, 0.2, 0, 0.28, 1.6, kTextOnDark, true, "center", 6);
        json behaviour = component("LudoSelection", {{"IsTrueOnSelection", true}});
        json press_ = press("Screen/VariantRow/Variant/" + std::string(name), "LudoSelection", method);
        return at(node(name, {component("UiImage", {{"sprite", "ui/pill"}, {"size", vec2(2.1, 0.7)}, {"order", 3}}),
                              component("UiButton", {{"onClick", press_}}), behaviour},
                       {marked ? mark : inactive(mark), label}),
                  vec2(x, 0));
    };
    json buttons = json::array({button("Classic", "Classic", -0.2, "NoSelection", true),
                                button("Festive", "Festive", 2.1, "Selection", false)});
    return at(node("VariantRow", json::array(), {caption("Look"), node("Variant", json::array(), buttons)}),
              vec2(0, 2.95));
}

/// A seat card: what its seat is now (a person, the computer or nobody, greyed), in the chosen
/// look, followed from frame to frame (`SeatCard`); as the screen opens the card's first dressing
/// (`LudoSelection`, `OnPlayUsers`) shows the same. A press opens the player pop-up.
json seatCard(const Seat& s, double x) {
    const std::string path = std::string("Screen/SeatCards/") + s.name + "Card";
    json badges = json::array();
    for (const char* state : {"User", "Cpu", "None"}) {
        std::string badgeSprite = std::string("ui/badge-") + (std::string(state) == "User" ? "user" : std::string(state) == "Cpu" ? "cpu" : "none");
        badges.push_back(inactive(scaled(at(node(std::string(state) + "Badge", {sprite(badgeSprite, 7)}), vec2(-0.55, 0.5)), 0.7)));
    }
    json children = badges;
    children.push_back(mirror("Avatar", "ShowIconsUserSelection", s, false, 6, 0, 0.12, 0.55 / 1.2));
    // One plate slot: the card shows a person's plate or the computer's, never both.
    children.push_back(mirror("Name", "ShowNameUserSelection", s, false, 6, 0, -0.42, 0.3 / 0.64));
    children.push_back(mirror("CpuName", "ShowCpuNameSelection", s, false, 6, 0, -0.42, 0.3 / 0.64));
    // A press on the CPU plate moves the seat's strength on; its mark names it while the seat is a CPU.
    const std::string strengthPath = path + "/Strength";
    children.push_back(at(node("Strength",
                               {component("UiButton", {{"size", vec2(1.0, 0.3)},
                                                       {"onClick", press(strengthPath, "CpuStrengthPlate", "CycleStrength")}}),
                                component("CpuStrengthPlate", {{"colour", s.name}, {"mark", strengthPath + "/Mark"}})},
                               {text("Mark", "Normal", 0, 0.205, 0.12, 1.2, "#263238", true)}),
                          vec2(0, -0.42)));
    const std::string classic = std::string("ui/seat-card-") + s.lower, festive = classic + "-festive";
    json look = component("LudoSelection", {{"Ludo2", festive}, {s.mirrorFlag, true}});
    json badge = component("OnPlayUsers", {{"User", path + "/UserBadge"}, {"Cpu", path + "/CpuBadge"},
                                           {"None", path + "/NoneBadge"}, {s.badgeFlag, true}});
    json card = component("SeatCard", {{s.mirrorFlag, true},
                                       {"User", path + "/UserBadge"},
                                       {"Cpu", path + "/CpuBadge"},
                                       {"None", path + "/NoneBadge"},
                                       {"avatar", path + "/Avatar"},
                                       {"personPlate", path + "/Name"},
                                       {"cpuPlate", path + "/CpuName"},
                                       {"Classic", classic},
                                       {"Festive", festive}});
    json open = component("UiButton", {{"size", vec2(1.6, 1.5)}, {"onClick", press("Selection", "LevelSelection", "OpenSeats")}});
    // The look comes first: it hides the children of an empty seat, then the badge shows "nobody".
    return at(node(std::string(s.name) + "Card", {sprite(classic, 5), look, badge, card, open}, children), vec2(x, 0));
}

json seatCards() {
    json cards = json::array();
    // Left to right as the seats sit round the board: Blue, Yellow above; Red, Green below.
    const int order[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) cards.push_back(seatCard(kSeats[order[i]], -2.7 + i * 1.8));
    return at(node("SeatCards", json::array(), cards), vec2(0, 1.75));
}

/// A row of style buttons with its ring on the first. Every button after the first carries a lock
/// cover, switched off here: a rewarded unlock switches it on over the button, where it takes the
/// press (docs/setup.md).
json styleRow(const std::string& name, const std::string& words, double y, const char* method,
              const std::vector<json>& previews) {
    json buttons = json::array();
    for (std::size_t i = 0; i < previews.size(); ++i) {
        json children = json::array({previews[i]});
        if (i > 0)
            children.push_back(inactive(node("Lock", {sprite("ui/lock", 9),
                                                      component("UiButton", {{"interactable", false},
                                                                             {"size", vec2(kChipW, kChipH)}})})));
        if (i == 0) children.push_back(ring(name + "Ring"));
        buttons.push_back(chipButton(name + std::to_string(i), -0.65 + static_cast<double>(i) * 1.5,
                                     press("Selection", "LevelSelection", method, static_cast<int>(i)), children));
    }
    return at(node(name + "Row", json::array(), {caption(words), node("Buttons", json::array(), buttons)}), vec2(0, y));
}

json preview(const std::string& spriteName, double scale) { return scaled(node("Preview", {sprite(spriteName, 5)}), scale); }

json tokenRow() {
    return styleRow("Token", "Pawns look", 0.35, "SelectToken",
                    {preview("pawn/red-classic", 1.4), preview("pawn/blue-disc", 1.4), preview("pawn/green-gem", 1.4)});
}
json diceRow() {
    return styleRow("Dice", "Dice", -0.85, "SelectDice",
                    {preview("dice/white-5", 1.3), preview("dice/gray-5", 1.3), preview("dice/golden-5", 1.3)});
}
json boardRow() {
    return styleRow("Board", "Board", -2.05, "SelectBoard",
                    {preview("board/classic", 0.12), preview("board/wood", 0.12), preview("board/night", 0.12)});
}

struct RuleSwitch {
    const char* cls;
    const char* words;
};

// Each label says what the switch does to the next match.
constexpr RuleSwitch kSwitches[] = {
    {"SixGivesTurn", "A double rolls again"},
    {"SixBringsCoinOut", "Dice adding up to 5 bring a pawn out"},
    {"SafeCells", "Stars mark the safe cells"},
    {"KillingTurn", "A capture earns a 20-step move"},
    {"TurnOnHome", "Reaching home earns a 10-step move"},
    {"KillOpponent", "Capture first, then home (this match only)"},
};

constexpr double kSwitchTop = -3.3, kSwitchStep = 0.38;

json switchRow(const RuleSwitch& r, int i) {
    json track = node("Track", {sprite("ui/switch-off", 5)});
    json toggle = node(r.cls, {sprite("ui/switch-on", 6), box(1.0, 0.56),
                               component(r.cls, {{"On", "ui/switch-on"}, {"Off", "ui/switch-off"}})});
    json label = text("Label", r.words, -3.35, 0, 0.2, 5.4, kTextOnDark, false, "left");
    return at(node(std::string("Rule") + r.cls, json::array(),
                   {label, scaled(at(node("Switch", json::array(), {track, toggle}), vec2(2.95, 0)), 0.8)}),
              vec2(0, kSwitchTop - i * kSwitchStep));
}

/// The rules, one switch a row, under a caption with a gear beside it: an ornament that lights up
/// for the frame of a tap (`Settings`) and promises nothing.
json rulesBlock() {
    json settings = scaled(at(node("Settings", {sprite("ui/settings-on", 6), box(0.64, 0.64),
                                                component("Settings", {{"On", "ui/settings-on"}, {"Off", "ui/settings-off"}})}),
                              vec2(-2.15, 0.02)),
                           0.5);
    json heading = at(node("Heading", json::array(),
                           {text("Caption", "Rules", -3.35, 0, 0.27, 2.2, kTextOnDark, true, "left"), settings}),
                      vec2(0, kSwitchTop + 0.42));
    json rows = json::array({heading});
    int i = 0;
    for (const RuleSwitch& r : kSwitches) rows.push_back(switchRow(r, i++));
    return node("Rules", json::array(), rows);
}

json playButton() {
    std::vector<std::string> male, female, rows;
    for (const Seat& s : kSeats) {
        male.push_back(rowPath(s) + "/Male");
        female.push_back(rowPath(s) + "/Female");
        rows.push_back(rowPath(s));
    }
    json behaviour = component("SceneManager", {{"isTrue", true},
                                                {"level", kGameSceneIndex},
                                                {"User_Male", male},
                                                {"User_Female", female},
                                                {"noneObj", rows},
                                                {"atleastOneHuman", "Screen/AtleastOneHuman"}});
    return at(node("Play", {sprite("ui/pill", 5), box(2.8, 0.88), behaviour},
                   {text("Label", "Play", 0, 0.03, 0.36, 2.4, "#FFFFFF", true, "center", 7)}),
              vec2(0, -5.95));
}

/// The warning of the play button, over the seat cards: a person is chosen there (a card opens the
/// seats).
json warning() {
    json panel = component("UiImage", {{"sprite", nullptr},
                                       {"color", "#B71C1C"},
                                       {"size", vec2(6.6, 0.9)},
                                       {"radius", num(0.3)},
                                       {"order", 20}});
    return inactive(at(node("AtleastOneHuman", {panel},
                            {text("Label", "Choose at least one person:", 0, 0.17, 0.24, 6.4, "#FFFFFF", true, "center", 21),
                             text("More", "tap a seat card, then tap a seat", 0, -0.17, 0.22, 6.4, "#FFFFFF", false,
                                  "center", 21)}),
                       vec2(0, 1.75)));
}

json screenRoot() {
    return node("Screen", json::array(),
                {homeButton(), text("Title", "Set up a match", 0.35, 5.95, 0.46, 5.4, kTextOnDark, true),
                 playersRow(), pawnsRow(), variantRow(), seatCards(), tokenRow(), diceRow(), boardRow(),
                 rulesBlock(), playButton(), warning()});
}

std::vector<std::string> rowButtons(const std::string& row, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("Screen/" + row + "Row/Buttons/" + row + std::to_string(i));
    return out;
}

json selectionRoot() {
    json f{
        {"playerBtn", {"Screen/PlayersRow/Buttons/Players2", "Screen/PlayersRow/Buttons/Players3",
                       "Screen/PlayersRow/Buttons/Players4"}},
        {"playerRing", "PlayerRing"},
        {"pieces", "DropdownDialog/Pieces"},
        {"dropdownDialog", "DropdownDialog"},
        {"dropdownBg", "DropdownBg"},
        {"tokenBtn", rowButtons("Token", 3)},
        {"diceBtn", rowButtons("Dice", 3)},
        {"boardBtn", rowButtons("Board", 3)},
        {"tokenRing", "TokenRing"},
        {"diceRing", "DiceRing"},
        {"boardRing", "BoardRing"},
    };
    return node("Selection", {component("LevelSelection", f)});
}

/// A fixed 9:16 view, letterboxed, for screens the ratio table does not know; multiRez fits the
/// view to the screens it knows.
json cameraRoot() {
    return at(node("Main Camera", {component("Camera", {{"orthographicSize", num(6.4)},
                                                        {"aspect", num(0.5625)},
                                                        {"background", "#263238"}}),
                                   component("multiRez", {{"isLevelSelection", true}})}),
              vec3(0, 0, -10));
}

/// The table picture (7.2 × 12.8 units) reaches past the largest view the ratio table gives
/// (16.18 units high around y 0.31, 7.875 wide).
json tableRoot() { return scaled(node("Table", {sprite("ui/table", -100)}), 1.32); }

/// The back key fades back to the menu, as the Home button does.
json backKeyRoot() {
    return node("BackKey", {component("EscapeScript", {{"BackAllowd", true}, {"GoToLevel", kMenuSceneIndex}})});
}

json setupScene() {
    // The table music first (AudioNodes.h): its copy here goes before anything looks for the track.
    json roots = json::array({cameraRoot(), musicPlayerRoot(), tableRoot(),
                              screenRoot(), dropdownBackdrop(), dropdownDialog(), selectionRoot(),
                              backKeyRoot(), gameManagerRoot(), fadePanelRoot()});
    // The fast-CPU switch (PaceNodes.h), right of the Play button.
    roots.push_back(worldLayer("Pace", 0, 0, 6.4, 10, {fastCpuRow("Pace", 255, -600, true, 3, kTextOnDark)}));
    roots.push_back(keyboardRoot(false));  // the set-up's buttons by keyboard (KeyboardNodes.h)
    json scene = {{"nodes", roots}};
    addRewardedLocks(scene);
    return scene;
}

}  // namespace

void generateSetupScene(SceneFiles& files) {
    files.addScene(kSetupSceneIndex, "setup", setupScene());
    addFadeAnimation(files);
}

}  // namespace scenes
