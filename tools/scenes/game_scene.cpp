// The game scene (index 3) and the animations it plays: 76 cells, 16 pawns with their die popups, four
// pairs of dice with twelve roll animations. docs/board.md explains the index plan and the node layout.

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "AudioNodes.h"
#include "DiceViewNodes.h"
#include "KeyboardNodes.h"
#include "PaceNodes.h"
#include "Screens.h"

namespace scenes {
namespace {

constexpr double kCameraY = -0.35;
constexpr double kCameraSize = 6.79;

// The pause button and the dialogs live on a world layer laid out in reference pixels (below).
constexpr const char* kDialogsRoot = "Dialogs";
constexpr int kDialogOrders = 100;  // in front of the board, the pawns, the dice and the fireworks

std::string dialogPath(const std::string& name) { return std::string(kDialogsRoot) + "/" + name; }
constexpr const char* kRateDialogue = "RateDialogue";

// ---------------------------------------------------------------------------------------------
// Board geometry: a 15 × 15 grid of 0.5-unit cells centred on the origin.

constexpr double kCell = 0.5;
constexpr double kHalfBoard = 7.5 * kCell;
constexpr int kTrackLength = 52;  // the wrap point of every pawn

struct Cell {
    int col, row;
};
/// A point on the grid in cells from the board's top-left corner.
struct GridPoint {
    double gx, gy;
};

GridPoint centreOf(Cell c) { return {c.col + 0.5, c.row + 0.5}; }
double worldX(GridPoint p) { return p.gx * kCell - kHalfBoard; }
double worldY(GridPoint p) { return kHalfBoard - p.gy * kCell; }
json worldAt(GridPoint p) { return vec2(worldX(p), worldY(p)); }

/// A straight run of track cells walked in one direction.
struct Run {
    Cell from;
    int dc, dr;
    int count;
};

// The shared track, clockwise on screen from the cell before Red's start.
constexpr Run kTrackRuns[] = {
    {{6, 14}, 0, -1, 6},  //  1–6   up the bottom arm
    {{5, 8}, -1, 0, 6},   //  7–12  out along the left arm
    {{0, 7}, 0, 0, 1},    // 13     end of the left arm
    {{0, 6}, 1, 0, 6},    // 14–19  back in along the left arm
    {{6, 5}, 0, -1, 6},   // 20–25  up the top arm
    {{7, 0}, 0, 0, 1},    // 26     end of the top arm
    {{8, 0}, 0, 1, 6},    // 27–32  down the top arm
    {{9, 6}, 1, 0, 6},    // 33–38  out along the right arm
    {{14, 7}, 0, 0, 1},   // 39     end of the right arm
    {{14, 8}, -1, 0, 6},  // 40–45  back in along the right arm
    {{8, 9}, 0, 1, 6},    // 46–51  down the bottom arm
    {{7, 14}, 0, 0, 1},   // 52     end of the bottom arm
};

std::vector<Cell> trackCells() {
    std::vector<Cell> cells;
    for (const Run& run : kTrackRuns)
        for (int i = 0; i < run.count; ++i)
            cells.push_back({run.from.col + i * run.dc, run.from.row + i * run.dr});
    if (cells.size() != kTrackLength) throw std::logic_error("the track runs do not add up to 52 cells");
    return cells;
}

/// Cells of the top and bottom arms run vertically; the left and right arms horizontally.
bool isVerticalTrackCell(Cell c) { return c.col >= 6 && c.col <= 8; }

constexpr int kSafeCells[] = {2, 10, 15, 23, 28, 36, 41, 49};

// ---------------------------------------------------------------------------------------------
// Seats

struct Seat {
    const char* name;   // "Red": PawnColor and node names
    const char* lower;  // "red": sprite and animation names
    const char* colour;
    const char* light;  // the seat's light and dark tones (the house palette)
    const char* dark;
    int start, last, homeStart, final;
    Cell yard;       // top-left cell of the 6 × 6 yard
    Cell homeFirst;  // first home-column cell; the column runs towards the centre
    int dc, dr;      // one step along the home column
    double diceX, diceY;
};

// Turn order. S, L, H and F are the index plan of docs/board.md.
constexpr Seat kSeats[] = {
    {"Red", "red", "#E53935", "#FFCDD2", "#B71C1C", 2, 52, 53, 58, {0, 9}, {7, 13}, 0, -1, -2.5, -4.75},
    {"Blue", "blue", "#1E88E5", "#BBDEFB", "#0D47A1", 15, 13, 59, 64, {0, 0}, {1, 7}, 1, 0, -2.5, 4.55},
    {"Yellow", "yellow", "#FDD835", "#FFF9C4", "#F9A825", 28, 26, 65, 70, {9, 0}, {7, 1}, 0, 1, 2.5, 4.55},
    {"Green", "green", "#43A047", "#C8E6C9", "#1B5E20", 41, 39, 71, 76, {9, 9}, {13, 7}, -1, 0, 2.5, -4.75},
};

bool homeRunsVertically(const Seat& s) { return s.dc == 0; }

/// Red plays first: its dice and its glow are the ones showing when the match starts.
bool playsFirst(const Seat& s) { return &s == &kSeats[0]; }

/// A point in the seat's centre triangle: `out` cells from the board's centre towards the seat's
/// home column, `across` cells to the side (the same side for every seat, turned with it).
GridPoint inTriangle(const Seat& s, double out, double across) {
    const double ox = -s.dc, oy = -s.dr;  // from the centre outwards
    const double ax = oy, ay = -ox;
    return {7.5 + ox * out + ax * across, 7.5 + oy * out + ay * across};
}

/// The final cell sits in the triangle, just inside the board's centre square.
GridPoint finalPoint(const Seat& s) { return inTriangle(s, 1.1, 0); }

/// Places 1–3 of a home stack (place 0 is the final cell itself; the stacking never uses it).
std::array<GridPoint, 4> homeStackPlaces(const Seat& s) {
    return {finalPoint(s), inTriangle(s, 1.15, -0.85), inTriangle(s, 1.15, 0.85), inTriangle(s, 0.45, 0)};
}

GridPoint yardPlace(const Seat& s, int pawn) {
    const double offsets[] = {1.75, 4.25};
    return {s.yard.col + offsets[pawn % 2], s.yard.row + offsets[pawn / 2]};
}

GridPoint yardCentre(const Seat& s) { return {s.yard.col + 3.0, s.yard.row + 3.0}; }

std::string pawnName(const Seat& s, int pawn) { return std::string(s.name) + "Coin" + std::to_string(pawn); }
std::string diceName(const Seat& s) { return std::string("Dice") + s.name; }
std::string dicePath(const Seat& s) { return "Dice/" + diceName(s); }

constexpr int kPawnsPerSeat = 4;
constexpr const char* kDiceStyles[] = {"white", "gray", "golden"};
constexpr const char* kTokenStyles[] = {"classic", "disc", "gem"};
constexpr const char* kBoards[] = {"board/classic", "board/wood", "board/night"};
// Four pawns of a colour on its final cell take 1 + 2 + 3 slots (one per partner already there),
// so four finished colours hold 24 for good; the rest leaves room for blockades on the track.
constexpr int kBlockadeSlots = 40;

// ---------------------------------------------------------------------------------------------
// The board: tiles, safe-cell stars and the pawns with their popups

struct Tile {
    int index;
    GridPoint centre;
    bool vertical;
};

std::vector<Tile> tiles() {
    std::vector<Tile> out;
    const auto track = trackCells();
    for (int i = 0; i < kTrackLength; ++i)
        out.push_back({i + 1, centreOf(track[i]), isVerticalTrackCell(track[i])});
    for (const Seat& s : kSeats) {
        for (int i = s.homeStart; i < s.final; ++i) {
            const int step = i - s.homeStart;
            const Cell c{s.homeFirst.col + step * s.dc, s.homeFirst.row + step * s.dr};
            out.push_back({i, centreOf(c), homeRunsVertically(s)});
        }
        out.push_back({s.final, finalPoint(s), homeRunsVertically(s)});
    }
    return out;
}

GridPoint tileCentre(int index) {
    for (const Tile& t : tiles())
        if (t.index == index) return t.centre;
    throw std::logic_error("no tile " + std::to_string(index));
}

json tilesNode() {
    json children = json::array();
    for (const Tile& t : tiles())
        children.push_back(
            at(node(std::to_string(t.index), {component("TilesUniqueId", {{"isVertical", t.vertical}})}),
               worldAt(t.centre)));
    return node("Tiles", json::array(), children);
}

json safeCellsNode() {
    json children = json::array();
    for (int index : kSafeCells)
        children.push_back(
            at(node("Safe" + std::to_string(index), {sprite("board/star", 1)}), worldAt(tileCentre(index))));
    return node("SafeCells", json::array(), children);
}

json dieButton(const std::string& name, double x, const std::string& pawnPath, bool first) {
    const json label = node("Label", {component("UiText", {{"text", ""},
                                                           {"fontSize", num(0.3)},
                                                           {"bold", true},
                                                           {"color", "#00796B"},
                                                           {"size", vec2(0.46, 0.46)},
                                                           {"order", 52}})});
    // The die's face in the style in play, with its value under it (DieChoiceLook).
    const json face = at(node("Face", {disabled(uiImage("dice/white-1", 0.36, 0.36, 52))}), vec2(0, 0.06));
    const json press = methodCall(pawnPath, "Coin", first ? "DiceInput1" : "DiceInput2");
    return at(node(name,
                   {uiImage("ui/die-button", 0.46, 0.46, 51),
                    component("UiButton", {{"onClick", json::array({press})}}),
                    component("ButtonScripts", {{"isFirstButton", first}}),
                    component("DieChoiceLook", {{"isFirstButton", first}, {"keyLabelY", num(-0.2)}})},
                   {label, face}),
              vec2(x, 0.04));
}

json popupNode(const std::string& pawnPath) {
    return inactive(at(node("Popup", {sprite("ui/popup", 50)},
                            {dieButton("Dice1Button", -0.28, pawnPath, true),
                             dieButton("Dice2Button", 0.28, pawnPath, false)}),
                       vec2(0, 0.62)));
}

json coinFields(const Seat& s) {
    return {
        {"PawnColor", s.name},
        {"pawnMovementShiftMovement", kTrackLength},
        {"CurrentTilePosition", 0},
        {"StartPosition", s.start},
        {"LastIndexBeforeFinalPath", s.last},
        {"HomeStartIndex", s.homeStart},
        {"FinalPosition", s.final},
        {"TileParent", "Board/Tiles"},
        {"FireWorks", "FireWorks"},
        {"coinMoveSound", "step"},
        {"BlueWins", "BlueWins"},
        {"RedWins", "RedWins"},
        {"GreenWins", "GreenWins"},
        {"YellowWins", "YellowWins"},
        {"GameOverDialogue", dialogPath("GameOverDialogue")},
    };
}

// Under a pawn that may move, in its seat's colour (TurnCues shows it).
json moveRing(const Seat& s) {
    return inactive(scaled(at(node("MoveRing", {sprite("fx/pawn-ring", 9, s.dark)}), vec2(0, -0.12)), 0.9));
}

// A pawn is drawn only once the board set-up dresses it for a seat in play: an empty seat shows none.
json pawnNode(const Seat& s, int pawn) {
    const std::string name = pawnName(s, pawn);
    return at(node(name,
                   {disabled(sprite(std::string("pawn/") + s.lower + "-classic", 10)),
                    component("Collider2D", {{"shape", "circle"}, {"radius", num(0.26)}}),
                    disabled(animator("pawn/blink")), audio("capture"), component("Coin", coinFields(s))},
                   {popupNode("Board/" + name), moveRing(s)}),
              worldAt(yardPlace(s, pawn)));
}

json boardNode() {
    json children = json::array({tilesNode(), safeCellsNode()});
    for (const Seat& s : kSeats)
        for (int p = 0; p < kPawnsPerSeat; ++p) children.push_back(pawnNode(s, p));
    return node("Board", {sprite("board/classic", 0)}, children);
}

// ---------------------------------------------------------------------------------------------
// Dice, glows, home stacks, win markers

std::string rollAnimation(const Seat& s, const char* style) {
    return std::string("dice/roll-") + s.lower + "-" + style;
}

std::vector<std::string> diceFaces(const char* style) {
    std::vector<std::string> faces;
    for (int v = 1; v <= 6; ++v) faces.push_back(std::string("dice/") + style + "-" + std::to_string(v));
    return faces;
}

json diceNode(const Seat& s) {
    const std::string path = dicePath(s);
    json styles = json::array();
    for (const char* style : kDiceStyles) styles.push_back(rollAnimation(s, style));
    const json behaviour = component("DiceAnimController", {
                                                               {"DiceGlowAnimator", path + "/Glow"},
                                                               {"rotatorAnimator", path + "/Ring"},
                                                               {"colorDiceAnimator", path},
                                                               {"animator", styles},
                                                               {"diceImgWhite", diceFaces("white")},
                                                               {"diceImgGray", diceFaces("gray")},
                                                               {"diceImgGolden", diceFaces("golden")},
                                                               {"changeDiceImg", diceFaces("white")},
                                                           });
    // Faces and rolling sprites start hidden: before the first roll the node's own picture shows.
    const auto hiddenDie = [](const char* name, double x, const std::string& picture) {
        return at(node(name, {disabled(sprite(picture, 21))}), vec2(x, 0));
    };
    json children = json::array({
        hiddenDie("Face1", -0.36, "dice/white-1"),
        hiddenDie("Face2", 0.36, "dice/white-1"),
        hiddenDie("Roll1", -0.36, "dice/white-rolling-1"),
        hiddenDie("Roll2", 0.36, "dice/white-rolling-2"),
        // The glow starts at scale 0 and its animation brings it into view while the dice wait; the
        // dice code sets the ring's scale.
        scaled(node("Glow", {sprite("fx/glow", 19, s.colour), animator("dice/glow")}), 0),
        scaled(node("Ring", {animator("dice/ring")},
                    {scaled(node("RingSprite", {sprite("fx/ring", 18, s.colour)}), 3.6)}),
               0.24),
    });
    json dice = at(node(diceName(s),
                        {sprite("dice/white-1", 20),
                         component("Collider2D", {{"shape", "box"}, {"size", vec2(1.7, 1.0)}}), audio("roll"),
                         animator(rollAnimation(s, "white")), behaviour},
                        children),
                   vec2(s.diceX, s.diceY));
    return playsFirst(s) ? dice : inactive(dice);
}

json diceRoot() {
    json children = json::array();
    for (const Seat& s : kSeats) children.push_back(diceNode(s));
    return node("Dice", json::array(), children);
}

// The yard of the seat in turn is lit: a bright frame with a soft glow inwards, over the board and
// under the pawns, exactly the yard's size, so it never reaches past the board's edge.
json cornerGlow(const Seat& s) {
    json glow = scaled(at(node(std::string(s.name) + "Glow", {sprite("fx/yard-glow", 2, s.light)}), worldAt(yardCentre(s))),
                       0.97);
    return playsFirst(s) ? glow : inactive(glow);
}

std::string homeStackPlace(const Seat& s, std::size_t k) { return std::string(s.name) + std::to_string(k); }

json homeStackRoot() {
    json children = json::array();
    for (const Seat& s : kSeats) {
        const auto places = homeStackPlaces(s);
        for (std::size_t k = 0; k < places.size(); ++k)
            children.push_back(scaled(at(node(homeStackPlace(s, k)), worldAt(places[k])), 0.7));
    }
    return node("HomeStack", json::array(), children);
}

std::vector<std::string> homeStackPaths(const Seat& s) {
    std::vector<std::string> paths;
    for (std::size_t k = 0; k < homeStackPlaces(s).size(); ++k)
        paths.push_back("HomeStack/" + homeStackPlace(s, k));
    return paths;
}

json winMarker(const Seat& s) {
    return inactive(scaled(
        at(node(std::string(s.name) + "Wins", {sprite("ui/crown", 40)}), worldAt(yardCentre(s))), 1.6));
}

// Each copy shown on a pawn's arrival home rings the home chime as it appears.
json fireworks() {
    return inactive(node("FireWorks", {sprite("fx/firework", 60), animator("fx/firework"),
                                       component("AudioSource", {{"clip", "home"}, {"playOnAwake", true}})}));
}

// ---------------------------------------------------------------------------------------------
// The pause button and the dialogs: laid out in pixels of the 720 × 1280 reference screen on a layer
// of the world in front of the board, where the tap test of their buttons reaches them.

// In the top right corner, clear of Yellow's dice, their ring and their glow.
json pauseButton() {
    return at(node("PauseButton", {uiImage("ui/pause", 80, 80, -1),
                                   component("Collider2D", {{"shape", "circle"}, {"radius", 40}}),
                                   component("ExitDialogue", {{"Dialogue", dialogPath("PauseDialog")}})}),
              vec2(310, 590));
}

// The music and sound switches, in a row under the pause dialog's buttons (AudioNodes.h), and the
// fast-CPU switch under them (PaceNodes.h).
json withSwitches(json panel) {
    for (json& sw : soundSwitches(dialogPath("PauseDialog/Panel"), 0, -180, 64)) panel.push_back(std::move(sw));
    panel.push_back(fastCpuRow(dialogPath("PauseDialog/Panel"), 0, -280, false, 3, kTextOnLight));
    return panel;
}

// ---------------------------------------------------------------------------------------------
// Home and Restart from the pause dialog throw the match away (Home its save too, docs/resume.md):
// each asks first.

constexpr int kQuestionOrders = 5;

/// What a pause-dialog button asks before it goes: its question, and the scene its yes opens.
struct AskFirst {
    const char* button;    // the pause dialog's button that opens the question
    const char* question;  // the question's node
    const char* title;
    const char* yes;       // the label of the button that goes on
    int level;
};

void askFirst(json& panel, const AskFirst& a) {
    const std::string question = dialogPath(std::string("PauseDialog/Panel/") + a.question);
    for (json& child : panel)
        if (child["name"] == a.button)
            child["components"].back() = component("ConfirmStep", {{"Question", question}, {"show", true}});
    const json ask = json::array({
        at(node("Title", {uiText(a.title, 40, kTextOnLight, true, 400, 60, 2)}), vec2(0, 60)),
        scaled(tapPill("Stay", "Stay", -115, -60, {component("ConfirmStep", {{"Question", question}, {"show", false}})}),
               0.85),
        scaled(tapPill(a.yes, a.yes, 115, -60, {component("Restart", {{"level", a.level}})}), 0.85),
    });
    json dialog = shieldingDialog(a.question, json::array(), 480, 260, ask);  // opens on its button
    raiseOrders(dialog, kQuestionOrders);  // over the pause dialog's own buttons
    panel.push_back(std::move(dialog));
}

json pauseDialog() {
    json panel = json::array({
        at(node("Title", {uiText("Paused", 56, kTextOnLight, true, 440, 72, 2)}), vec2(0, 270)),
        tapPill("Resume", "Resume", 0, 150,
                {component("ExitDialogue", {{"Dialogue", dialogPath("PauseDialog")}, {"Istrue", true}})}),
        tapPill("Restart", "Restart", 0, 40, {component("Restart", {{"level", kGameSceneIndex}})}),
        tapPill("Home", "Home", 0, -70, {component("Restart", {{"level", kMenuSceneIndex}})}),
    });
    askFirst(panel, {"Home", "LeaveQuestion", "Leave this match?", "Leave", kMenuSceneIndex});
    askFirst(panel, {"Restart", "RestartQuestion", "Start this match again?", "Restart", kGameSceneIndex});
    return shieldingDialog("PauseDialog", {component("DialogBoxes"), dialogPopIn()}, 520, 720, withSwitches(panel));
}

// A person's win: three bursts of the board's fireworks round the crown, over and over.
json celebration() {
    // The burst's animation sets its spark's scale: the layer's pixels are set on the node above it.
    const auto burst = [](const char* name, double x, double y, double scale) {
        const json spark = node("Spark", {sprite("fx/firework", 3), component("Animator", {{"controller", "fx/cheer"},
                                                                                          {"updateMode", "unscaled"}})});
        return scaled(at(node(name, json::array(), {spark}), vec2(x, y)), 100 * scale);
    };
    return inactive(node("Celebration", json::array(),
                         {burst("Left", -200, 250, 1.1), burst("Right", 120, 320, 0.9), burst("Top", -60, 340, 0.7)}));
}

json gameOverDialogue() {
    const std::string panelPath = dialogPath("GameOverDialogue/Panel/");
    json panel = json::array({
        celebration(),
        at(node("Crown", {uiImage("ui/crown", 140, 120, 2)}), vec2(0, 250)),
        at(node("Title", {uiText("Game Over", 56, kTextOnLight, true, 520, 72, 2)}), vec2(0, 150)),
        at(node("Subtitle", {uiText("", 28, kTextOnLight, false, 520, 40, 2)}), vec2(0, 100)),
        at(node("Record", {uiText("", 24, kTextOnLight, false, 540, 36, 2), component("MatchRecordLine", {{"countsThisMatch", true}})}),
           vec2(0, -195)),
    });
    json places = json::array();
    for (int place = 1; place <= 4; ++place) {
        const std::string name = "Place" + std::to_string(place);
        // The avatar left of a line that starts beside it.
        const json avatar = at(node("Avatar", {disabled(uiImage("ui/avatar-cpu", 48, 48, 2))}), vec2(-272, 0));
        json line = uiText("", 30, kTextOnLight, false, 460, 48, 2);
        line["fields"]["align"] = "left";
        panel.push_back(at(node(name, {line}, {avatar}), vec2(42, 45 - (place - 1) * 60)));
        places.push_back(panelPath + name);
    }
    panel.push_back(tapPill("Home", "Home", -136, -262, {component("Restart", {{"level", kMenuSceneIndex}})}));
    panel.push_back(tapPill("Restart", "Restart", 136, -262, {component("Restart", {{"level", kGameSceneIndex}})}));
    panel.push_back(diceViewButton(dialogPath("DiceView")));  // DiceViewNodes.h
    return shieldingDialog("GameOverDialogue",
                           {component("DialogBoxes"), dialogPopIn(),
                            component("gameOverScript", {{"rateDialogue", dialogPath(kRateDialogue)}}),
                            component("MatchResult", {{"places", places},
                                                      {"title", panelPath + "Title"},
                                                      {"subtitle", panelPath + "Subtitle"},
                                                      {"celebration", panelPath + "Celebration"}})},
                           600, 720, panel);
}

/// The pause button first, so that an open dialog's scrim lies over it for the tap test too; the
/// Dice view over the game-over dialog that opens it; the rate dialog last, over both (AudioNodes.h).
json dialogsRoot() {
    return worldLayer(kDialogsRoot, 0, kCameraY, kCameraSize, kDialogOrders,
                      {pauseButton(), pauseDialog(), gameOverDialogue(), diceViewDialog(kDialogsRoot),
                       gameOverRateDialog(kRateDialogue, dialogPath(kRateDialogue))});
}

/// The back key opens the pause dialog (growing it in) and a second press closes it: a press never
/// leaves the match.
json backKeyRoot() {
    return node("BackKey", {component("TerminateScene", {{"GameType", "vertical"},
                                                         {"showDialogOnEscape", true},
                                                         {"EscapeDialog", dialogPath("PauseDialog")}})});
}

// ---------------------------------------------------------------------------------------------
// The controllers: board set-up and turns

json viewControllerRoot() {
    json f{
        {"boardObject", "Board"},
        {"boardItem", std::vector<std::string>(std::begin(kBoards), std::end(kBoards))},
        {"safeCells", json::array()},
        {"SafePositions", std::vector<int>(std::begin(kSafeCells), std::end(kSafeCells))},
    };
    for (const char* style : kDiceStyles) {
        const std::string first = std::string("dice/") + style + "-1";
        f[std::string(style) + "Dice"] = {first, first};
    }
    for (int index : kSafeCells) f["safeCells"].push_back("Board/SafeCells/Safe" + std::to_string(index));
    for (const Seat& s : kSeats) {
        std::vector<std::string> tokens, pawns;
        for (const char* style : kTokenStyles) tokens.push_back(std::string("pawn/") + s.lower + "-" + style);
        for (int p = 0; p < kPawnsPerSeat; ++p) pawns.push_back("Board/" + pawnName(s, p));
        f[std::string(s.lower) + "TokenItem"] = tokens;
        f[std::string(s.lower) + "Dices"] = {dicePath(s) + "/Face1", dicePath(s) + "/Face2"};
        f[std::string(s.name) + "Coins"] = pawns;
        f[(homeRunsVertically(s) ? "verticalCoinsPosArr_" : "HorizentalCoinsPosArr_") + std::string(s.name)] =
            homeStackPaths(s);
    }
    return node("ViewController", {component("ViewController", f)});
}

json turnManagerRoot() {
    json f{{"isGamePlay", true}, {"blockedIndexes", std::vector<int>(kBlockadeSlots, 0)}};
    for (const Seat& s : kSeats) {
        f[diceName(s)] = dicePath(s);
        f[std::string(s.name) + "Glow"] = std::string(s.name) + "Glow";
    }
    return gameManagerRoot(f);
}

/// A fixed 9:16 view, letterboxed, for screens the ratio table does not know; multiRez fits the
/// view to the screens it knows (and keeps the screen awake through the match).
json cameraRoot() {
    return at(node("Main Camera", {component("Camera", {{"orthographicSize", num(kCameraSize)},
                                                        {"aspect", num(0.5625)},
                                                        {"background", "#263238"}}),
                                   component("multiRez", {{"isGamePlay", true}})}),
              vec3(0, kCameraY, -10));
}

/// The table: the plain one, or the festive cloth when the festive look was chosen (`LudoSelection`
/// swaps the picture as the match starts). The picture (7.2 × 12.8 units) reaches past the tallest
/// view the ratio table gives (16.18 units high around y −0.35).
json tableRoot() {
    return scaled(at(node("Table", {sprite("ui/table", -100), component("LudoSelection", {{"Ludo2", "ui/table-festive"}})}),
                     vec2(0, -0.35)),
                  1.3);
}

/// The festive look's frame round the board, over its rim; nothing in the classic look.
json boardFrameRoot() {
    return node("BoardFrame", {component("SpriteRenderer", {{"sprite", nullptr}, {"order", 1}}),
                               component("LudoSelection", {{"Ludo2", "board/frame-festive"}})});
}

// ---------------------------------------------------------------------------------------------
// Seat plates: beside each seat's dice, the avatar and name plate chosen on the set-up screen. The
// badge behaviour shows the part that fits the seat (a person's plate, the computer's, or nothing
// for an empty seat); its mirrors copy their pictures once, 0.2 s into the match.

struct SeatPlace {
    const Seat* seat;
    const char* mirrorFlag;  // the seat flag of the mirrors ("isRed", ...)
    const char* badgeFlag;   // the seat flag of OnPlayUsers ("IsRed", "Isblue", ...)
};

// Beside the dice, towards the middle of the screen.
constexpr double kPlateOffsetX = 1.75;

json seatMirror(const std::string& name, const std::string& cls, const char* flag, double y, double scale) {
    return scaled(at(node(name, {component("SpriteRenderer", {{"sprite", nullptr}, {"order", 22}}),
                                 component(cls, {{flag, true}, {"isGP", true}})}),
                     vec2(0, y)),
                  scale);
}

json seatPlate(const SeatPlace& p) {
    const Seat& s = *p.seat;
    const std::string path = std::string("SeatPlates/") + s.name + "Seat";
    const auto part = [&](const char* name, const char* plateMirror) {
        return inactive(node(name, json::array(),
                             {seatMirror("Avatar", "ShowIconsUserSelection", p.mirrorFlag, 0.2, 0.5 / 1.2),
                              seatMirror("Name", plateMirror, p.mirrorFlag, -0.3, 1.0 / 2.2)}));
    };
    const double x = s.diceX < 0 ? s.diceX + kPlateOffsetX : s.diceX - kPlateOffsetX;
    return at(node(std::string(s.name) + "Seat",
                   {component("OnPlayUsers", {{"User", path + "/User"},
                                              {"Cpu", path + "/Cpu"},
                                              {"None", path + "/None"},
                                              {p.badgeFlag, true}})},
                   {part("User", "ShowNameUserSelection"), part("Cpu", "ShowCpuNameSelection"), inactive(node("None"))}),
              vec2(x, s.diceY));
}

json seatPlatesRoot() {
    const SeatPlace places[] = {{&kSeats[0], "isRed", "IsRed"},
                                {&kSeats[1], "isBlue", "Isblue"},
                                {&kSeats[2], "isYellow", "IsYellow"},
                                {&kSeats[3], "isGreen", "Isgreen"}};
    json children = json::array();
    for (const SeatPlace& p : places) children.push_back(seatPlate(p));
    return node("SeatPlates", json::array(), children);
}

// ---------------------------------------------------------------------------------------------
// Why nothing moved: under each seat's dice, a short line on a dark pill that the turn manager
// shows when a person's roll gives no move (MoveHints), hidden again when the turn passes. It leans
// towards the middle of the screen so the longest line stays in view, and stays clear of the board
// and the seat plate.

constexpr double kHintWidth = 3.1;
constexpr double kHintHeight = 0.36;
constexpr double kHintFontSize = 0.18;
constexpr double kHintInset = 0.65;     // the pill's centre, from the dice towards the middle
constexpr double kHintBelowTop = 0.63;  // below the dice of a top seat (above the board's edge)
constexpr double kHintBelowBottom = 0.65;
constexpr const char* kHintPill = "#263238E0";  // the table's dark, nearly opaque

std::string hintName(const Seat& s) { return std::string(s.name) + "Hint"; }

json hintPlace(const Seat& s) {
    const double x = s.diceX < 0 ? s.diceX + kHintInset : s.diceX - kHintInset;
    const double y = s.diceY > 0 ? s.diceY - kHintBelowTop : s.diceY - kHintBelowBottom;
    return vec2(x, y);
}

/// A line on a pill under a seat's dice, inactive until its behaviour shows it.
json linePill(const std::string& name, const char* pill, bool bold) {
    return inactive(node(name, {component("UiImage", {{"sprite", nullptr},
                                                      {"color", pill},
                                                      {"size", vec2(kHintWidth, kHintHeight)},
                                                      {"radius", num(0.5)},
                                                      {"order", 24}}),
                                component("UiText", {{"text", ""},
                                                     {"fontSize", num(kHintFontSize)},
                                                     {"bold", bold},
                                                     {"color", kTextOnDark},
                                                     {"size", vec2(kHintWidth, kHintHeight)},
                                                     {"order", 25}})}));
}

json moveHint(const Seat& s) { return at(linePill(hintName(s), kHintPill, false), hintPlace(s)); }

json moveHintsRoot() {
    json fields = json::object(), children = json::array();
    for (const Seat& s : kSeats) {
        fields[hintName(s)] = "MoveHints/" + hintName(s);
        children.push_back(moveHint(s));
    }
    return node("MoveHints", {component("MoveHints", fields)}, children);
}

// ---------------------------------------------------------------------------------------------
// Whose turn: TurnCues lights the plate of the seat in turn, tells a person whose dice wait to tap
// them (on a pill in the seat's dark tone beyond the dice's ring, away from the board, leaning to
// the middle of the screen, clear of the pause button), and draws the plates of seats nobody chose
// on the set-up screen.

constexpr double kCueInset = 1.3;       // the pill's centre, from the dice towards the middle
constexpr double kCueBeyondDice = 1.15;  // from the dice's centre, away from the board

std::string cueName(const Seat& s) { return std::string(s.name) + "Cue"; }

json cuePlace(const Seat& s) {
    const double x = s.diceX < 0 ? s.diceX + kCueInset : s.diceX - kCueInset;
    return vec2(x, s.diceY > 0 ? s.diceY + kCueBeyondDice : s.diceY - kCueBeyondDice);
}

json turnCuesRoot() {
    json fields{{"personAvatar", "ui/avatar-male"}, {"cpuAvatar", "ui/avatar-cpu"}, {"plates", json::array()},
                {"cues", json::array()}, {"glows", json::array()}, {"dice", json::array()}, {"personPlates", json::array()},
                {"cpuPlates", json::array()}};
    json children = json::array();
    for (const Seat& s : kSeats) {
        fields["plates"].push_back(std::string("SeatPlates/") + s.name + "Seat");
        fields["cues"].push_back("TurnCues/" + cueName(s));
        fields["glows"].push_back(std::string(s.name) + "Glow");
        fields["dice"].push_back(dicePath(s));
        fields["personPlates"].push_back(std::string("ui/plate-") + s.lower + "-player");
        fields["cpuPlates"].push_back(std::string("ui/plate-") + s.lower + "-cpu");
        children.push_back(at(linePill(cueName(s), s.dark, true), cuePlace(s)));
    }
    return node("TurnCues", {component("TurnCues", fields)}, children);
}

json gameScene() {
    json roots = json::array({cameraRoot(), musicPlayerRoot(), tableRoot()});
    for (const Seat& s : kSeats) roots.push_back(cornerGlow(s));
    roots.push_back(boardNode());
    roots.push_back(boardFrameRoot());
    roots.push_back(homeStackRoot());
    roots.push_back(diceRoot());
    roots.push_back(seatPlatesRoot());
    roots.push_back(moveHintsRoot());
    roots.push_back(turnCuesRoot());
    roots.push_back(node("CpuPace", {component("CpuPace")}));
    roots.push_back(fireworks());
    for (const Seat& s : kSeats) roots.push_back(winMarker(s));
    roots.push_back(dialogsRoot());
    roots.push_back(backKeyRoot());
    // The board set-up fixes the pawn count the turn manager counts with, so it starts first.
    roots.push_back(viewControllerRoot());
    roots.push_back(turnManagerRoot());
    roots.push_back(fadePanelRoot());
    roots.push_back(keyboardRoot(true));  // the match and its dialogs by keyboard (KeyboardNodes.h)
    return {{"nodes", roots}};
}

// ---------------------------------------------------------------------------------------------
// Animation

constexpr double kBlinkSeconds = 0.8;
constexpr double kRollSeconds = 0.6;
constexpr double kRollFrameSeconds = 0.1;
constexpr double kGlowSeconds = 1.2;
constexpr double kRingSeconds = 4.0;
constexpr double kFireworkSeconds = 1.2;

json blinkClip() {
    return clip(kBlinkSeconds, {track("", "localScale",
                                      {key(0, uniformScale(1)), key(kBlinkSeconds / 2, uniformScale(1.12)),
                                       key(kBlinkSeconds, uniformScale(1))},
                                      "inOut")});
}

json glowClip() {
    const double half = kGlowSeconds / 2;
    return clip(kGlowSeconds,
                {track("", "localScale",
                       {key(0, uniformScale(0.9)), key(half, uniformScale(1.05)),
                        key(kGlowSeconds, uniformScale(0.9))},
                       "inOut"),
                 track("", "alpha", {key(0, num(0.55)), key(half, num(0.95)), key(kGlowSeconds, num(0.55))},
                       "inOut")});
}

json ringClip() { return clip(kRingSeconds, {track("", "rotation", {key(0, 0), key(kRingSeconds, -360)})}); }

json fireworkClip() {
    return clip(kFireworkSeconds,
                {track("", "localScale",
                       {key(0, uniformScale(0.3)), key(kFireworkSeconds, uniformScale(1.3))}, "out"),
                 track("", "alpha", {key(0, 1), key(kFireworkSeconds, 0)}, "in")});
}

void addTumblingDie(json& tracks, const std::string& path, double x, const char* style, int firstFrame,
                    double turns) {
    json frames = json::array();
    const int steps = static_cast<int>(std::lround(kRollSeconds / kRollFrameSeconds));
    for (int i = 0; i < steps; ++i)
        frames.push_back(key(i * kRollFrameSeconds, std::string("dice/") + style + "-rolling-" +
                                                        std::to_string((firstFrame + i) % 3 + 1)));
    tracks.push_back(track(path, "sprite", frames));
    tracks.push_back(track(path, "rotation", {key(0, 0), key(kRollSeconds, 360 * turns)}, "out"));
    tracks.push_back(track(path, "localPosition",
                           {key(0, vec2(x, 0)), key(0.15, vec2(x, 0.18)), key(0.32, vec2(x, 0)),
                            key(0.44, vec2(x, 0.06)), key(0.54, vec2(x, 0))},
                           "inOut"));
}

json rollClip(const Seat& s, const char* style) {
    json tracks = json::array();
    addTumblingDie(tracks, "Roll1", -0.36, style, 0, -1);
    addTumblingDie(tracks, "Roll2", 0.36, style, 1, 1);
    return clip(kRollSeconds, tracks,
                {event(0, "LayerDown"), event(kRollSeconds, std::string("RollDice") + s.name)});
}

}  // namespace

void generateGameScene(SceneFiles& files) {
    files.addScene(kGameSceneIndex, "game", gameScene());
    files.addAnimation("pawn/blink", playing("blink", "pawn/blink", true), "pawn/blink", blinkClip());
    files.addAnimation("dice/glow", playing("pulse", "dice/glow", true), "dice/glow", glowClip());
    files.addAnimation("dice/ring", playing("spin", "dice/ring", true), "dice/ring", ringClip());
    files.addAnimation("fx/firework", playing("burst", "fx/firework", false), "fx/firework", fireworkClip());
    files.addAnimation("fx/cheer", playing("burst", "fx/firework", true), "fx/firework", fireworkClip());
    addDialogPopAnimation(files);
    addFadeAnimation(files);
    for (const Seat& s : kSeats)
        for (const char* style : kDiceStyles) {
            const std::string name = rollAnimation(s, style);
            files.addAnimation(name, onTrigger("new", "roll", name, true), name, rollClip(s, style));
        }
}

}  // namespace scenes
