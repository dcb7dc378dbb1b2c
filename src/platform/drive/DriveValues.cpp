/*
 * Reads and writes live game state by name, turning an expression and a value text into a getter
 * or setter call. readExpr and writeExpr both go through targetOf, which tries the engine table
 * first, then a component field, then a node property or static field, and binds the match to a
 * Target that is used at once. Written values come from readValueText, which keeps a JSON and a
 * plain reading, and applyValue tries them in that order. NodeFinder supplies the nodes and holds
 * the list of the last find between commands. Refusals are thrown as DataError.
 */
#include "platform/drive/DriveValues.h"

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <typeindex>

#include "platform/components/Camera.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiText.h"
#include "platform/components/UiImage.h"
#include "platform/components/UiButton.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Node.h"
#include "platform/drive/CommandLine.h"

namespace platform::drive {
namespace {

/// Deeper values are no field's business, and error messages print the values they quote.
constexpr int kMaxValueDepth = 32;

// The outermost value has depth 0, so a number inside 32 arrays passes and one inside 33 is
// refused. Testing before descending also bounds this function's own recursion.
void checkValue(const json& j, int depth) {
    if (depth > kMaxValueDepth)
        throw DataError("the value nests deeper than " + std::to_string(kMaxValueDepth) + " levels");
    if (j.is_number_float()) {
        const double x = j.get<double>();
        // 1e39 is a finite double but lies beyond FLT_MAX, about 3.4e38, so it is refused here.
        // Integers skip this test.
        if (!std::isfinite(x) || std::fabs(x) > FLT_MAX) throw DataError("number out of range: " + j.dump());
    }
    if (j.is_structured())
        for (const auto& element : j) checkValue(element, depth + 1);
}

/// Writes the JSON reading of a value, and when the target refuses it, its plain text: a bare word
/// is a string, whatever it looks like.
void applyValue(const ValueText& v, const std::function<void(const json&)>& apply) {
    try {
        apply(v.value);
    } catch (const DataError& first) {
        // A value that is already a string has no second reading to try, so its refusal stands.
        if (v.value.is_string()) throw;
        try {
            apply(json(v.text));
        } catch (const DataError&) {
            // Both readings failed: the error about the JSON reading is reported, not the one
            // about the fallback string.
            throw first;
        }
    }
}

// Decodes into a local, so a caller's setter runs only with a value that decoded completely; a
// refused value throws before the setter is reached.
template <class T>
T decodeValue(const ValueText& v, Resolver& r) {
    T out{};
    applyValue(v, [&](const json& j) { FieldCodec<T>::fromJson(out, j, r); });
    return out;
}

[[noreturn]] void missing(const Node& n, const char* what) {
    throw DataError(quoteWord(n.path()) + " has no " + what);
}

// ---------------------------------------------------------------- node properties

struct Property {
    // Only the pointer is kept, so the text must live as long as the table; string literals do.
    const char* name;
    std::function<json(Node&)> get;
    std::function<void(Node&, const ValueText&, Resolver&)> set;
};

/// A property with a getter and a setter on the node itself.
template <class T, class Get, class Set>
Property accessor(const char* name, Get get, Set set) {
    return {name, [get](Node& n) -> json { return FieldCodec<T>::toJson(get(n)); },
            [set](Node& n, const ValueText& v, Resolver& r) { set(n, decodeValue<T>(v, r)); }};
}

/// A property held by a component of the node; `slot` finds it (null when the node has none).
template <class T, class Slot>
Property held(const char* name, const char* holders, Slot slot, bool nullWhenMissing) {
    // The slot is looked up on every call, so no pointer into a component is kept between calls. A
    // missing component may read as null, but writing to it throws whatever nullWhenMissing says.
    return {name,
            [=](Node& n) -> json {
                if (T* at = slot(n)) return FieldCodec<T>::toJson(*at);
                if (!nullWhenMissing) missing(n, holders);
                return nullptr;
            },
            [=](Node& n, const ValueText& v, Resolver& r) {
                T* at = slot(n);
                if (!at) missing(n, holders);
                // Decodes straight into the component's own field; unlike accessor, no setter runs
                // afterwards.
                applyValue(v, [&](const json& j) { FieldCodec<T>::fromJson(*at, j, r); });
            }};
}

/// Whether the node's component of class C is switched on.
template <class C>
Property switchedOn(const char* name, const char* holder, bool falseWhenMissing) {
    // With falseWhenMissing, a node without the component reads as switched off. Writing still
    // throws, since there is nothing to switch.
    return {name,
            [=](Node& n) -> json {
                if (const C* c = n.get<C>()) return c->enabled();
                if (!falseWhenMissing) missing(n, holder);
                return false;
            },
            [=](Node& n, const ValueText& v, Resolver& r) {
                C* c = n.get<C>();
                if (!c) missing(n, holder);
                c->setEnabled(decodeValue<bool>(v, r));
            }};
}

// The order decides for a node that has both: SpriteRenderer wins, and UiImage is then out of
// reach of `sprite`. Null means neither is there.
SpriteRef* spriteSlot(Node& n) {
    if (auto* s = n.get<SpriteRenderer>()) return &s->sprite;
    if (auto* i = n.get<UiImage>()) return &i->sprite;
    return nullptr;
}

// Keeps the order of spriteSlot, so `sprite` and `tint` address the same component when there is
// one of those two; the text colour comes last.
Color* tintSlot(Node& n) {
    if (auto* s = n.get<SpriteRenderer>()) return &s->color;
    if (auto* i = n.get<UiImage>()) return &i->color;
    if (auto* t = n.get<UiText>()) return &t->color;
    return nullptr;
}

bool* interactableSlot(Node& n) {
    auto* b = n.get<UiButton>();
    return b ? &b->interactable : nullptr;
}

std::string* textSlot(Node& n) {
    auto* t = n.get<UiText>();
    return t ? &t->text : nullptr;
}

// Built on first use and never changed afterwards, so pointers to its entries stay valid.
// `sprite`, `spriteShown` and `tint` must go on tolerating a missing component, because nodeTree
// reads them from every node and a throw would end the whole dump.
const std::vector<Property>& properties() {
    static const std::vector<Property> table = {
        accessor<bool>(
            "active", [](Node& n) { return n.activeSelf(); }, [](Node& n, bool on) { n.setActive(on); }),
        accessor<std::string>(
            "tag", [](Node& n) { return n.tag(); }, [](Node& n, std::string t) { n.setTag(std::move(t)); }),
        accessor<Vec3>(
            "position", [](Node& n) { return n.position(); }, [](Node& n, Vec3 p) { n.setPosition(p); }),
        accessor<Vec3>(
            "localPosition", [](Node& n) { return n.localPosition(); },
            [](Node& n, Vec3 p) { n.setLocalPosition(p); }),
        accessor<Vec3>(
            "localScale", [](Node& n) { return n.localScale(); },
            [](Node& n, Vec3 s) { n.setLocalScale(s); }),
        held<SpriteRef>("sprite", "SpriteRenderer or UiImage", spriteSlot, true),
        switchedOn<SpriteRenderer>("spriteShown", "SpriteRenderer", true),
        held<Color>("tint", "SpriteRenderer, UiImage or UiText", tintSlot, true),
        switchedOn<Collider2D>("collider", "Collider2D", false),
        held<bool>("interactable", "UiButton", interactableSlot, false),
        held<std::string>("text", "UiText", textSlot, false),
    };
    return table;
}

// Null is an ordinary answer here: targetOf then goes on to static fields.
const Property* propertyNamed(std::string_view name) {
    for (const Property& p : properties())
        if (name == p.name) return &p;
    return nullptr;
}

std::string propertyNames() {
    std::string out;
    for (const Property& p : properties()) out += std::string(out.empty() ? "" : ", ") + p.name;
    return out;
}

// The lookup result is used unchecked, so `name` must be one of the table's names.
json propertyValue(Node& n, std::string_view name) { return propertyNamed(name)->get(n); }

// ---------------------------------------------------------------- the clock and the camera

struct EngineValue {
    const char* name;
    std::function<json(Engine&)> get;
    std::function<void(Engine&, const ValueText&, Resolver&)> set;  // null: read-only
};

// Looks the main camera up on each call, so reads and writes follow a change of camera; without
// one, they throw.
Camera& cameraOf(Engine& e) {
    Camera* c = mainCamera(e);
    if (!c) throw DataError("no camera: no enabled Camera on an active node");
    return *c;
}

// The message has to begin with the expression's name, because writeExpr looks for that before
// adding a prefix. With min 0 and minAllowed false, 0 itself is refused.
float decodeAtLeast(const ValueText& v, Resolver& r, float min, bool minAllowed, const char* what) {
    const float x = decodeValue<float>(v, r);
    if (x < min || (!minAllowed && x == min))
        throw DataError(std::string(what) + " must be " + (minAllowed ? "at least " : "more than ") +
                        std::to_string(min));
    return x;
}

// Entries with a null setter are read-only, which targetOf passes on. `camera.aspect` is not
// symmetric: writing stores the raw field, while reading gives the effective aspect worked out
// with the screen size.
const std::vector<EngineValue>& engineValues() {
    static const std::vector<EngineValue> table = {
        {"time.scale", [](Engine& e) -> json { return e.timeScale(); },
         [](Engine& e, const ValueText& v, Resolver& r) {
             e.setTimeScale(decodeValue<float>(v, r));
         }},
        {"time.frame", [](Engine& e) -> json { return e.frameCount(); }, nullptr},
        {"camera.size", [](Engine& e) -> json { return cameraOf(e).orthographicSize; },
         [](Engine& e, const ValueText& v, Resolver& r) {
             cameraOf(e).orthographicSize = decodeAtLeast(v, r, 0, false, "camera.size");
         }},
        {"camera.position",
         [](Engine& e) -> json { return FieldCodec<Vec3>::toJson(cameraOf(e).node()->position()); },
         [](Engine& e, const ValueText& v, Resolver& r) {
             cameraOf(e).node()->setPosition(decodeValue<Vec3>(v, r));
         }},
        {"camera.aspect",
         [](Engine& e) -> json { return cameraOf(e).effectiveAspect(e.screenWidth(), e.screenHeight()); },
         [](Engine& e, const ValueText& v, Resolver& r) {
             cameraOf(e).aspect = decodeAtLeast(v, r, 0, true, "camera.aspect (0 follows the screen)");
         }},
        {"app.targetFrameRate", [](Engine& e) -> json { return e.targetFrameRate; }, nullptr},
        {"app.sleepTimeout", [](Engine& e) -> json { return e.sleepTimeout; }, nullptr},
        {"camera.background",
         [](Engine& e) -> json { return FieldCodec<Color>::toJson(cameraOf(e).background); },
         [](Engine& e, const ValueText& v, Resolver& r) {
             cameraOf(e).background = decodeValue<Color>(v, r);
         }},
    };
    return table;
}

const EngineValue* engineValueNamed(std::string_view name) {
    for (const EngineValue& v : engineValues())
        if (name == v.name) return &v;
    return nullptr;
}

// ---------------------------------------------------------------- expressions

/// What an EXPR names, ready to read or write.
struct Target {
    // Both functions may hold raw node or component pointers, so a Target is for immediate use and
    // must not be kept across frames.
    std::function<json()> get;
    std::function<void(const ValueText&)> set;  // null: read-only
};

const ClassInfo& classNamed(const std::string& name) {
    const ClassInfo* c = Registry::find(name);
    if (!c) throw DataError("unknown class " + quoteWord(name));
    return *c;
}

const FieldInfo& fieldOf(const ClassInfo& c, const std::string& name) {
    const FieldInfo* f = c.field(name);
    if (!f) throw DataError(c.name + " has no field " + quoteWord(name));
    return *f;
}

// `owner` is null for a static field. The lambdas refer to `f` and `r` without copying them, so
// both must outlive the Target.
Target fieldTarget(Component* owner, const FieldInfo& f, Resolver& r) {
    return {
        [owner, &f] { return f.get(owner); },
        [owner, &f, &r](const ValueText& v) { applyValue(v, [&](const json& j) { f.set(owner, j, r); }); }};
}

/// NODE:Class.field
Target componentField(const std::string& nodeWord, const std::string& member, NodeFinder& finder) {
    Node* n = finder.node(nodeWord);
    const auto dot = member.find('.');
    // The class ends at the first dot of `member`. The caller has already checked that there is a
    // dot and that the class is registered.
    const ClassInfo& cls = classNamed(member.substr(0, dot));
    const FieldInfo& f = fieldOf(cls, member.substr(dot + 1));
    Component* c = n->getByClass(cls.name);
    // A static field needs no instance, so it can be reached through a node that lacks the
    // component.
    if (!c && !f.isStatic) throw DataError(quoteWord(n->path()) + " has no " + cls.name);
    return fieldTarget(c, f, finder);
}

/// Class.field
Target staticField(const ClassInfo& cls, const std::string& name, Resolver& r) {
    const FieldInfo& f = fieldOf(cls, name);
    // Without this test an instance field would be read or written with a null owner.
    if (!f.isStatic) {
        throw DataError(cls.name + "." + name + " is a field of each " + cls.name +
                        ": write NODE:" + cls.name + "." + name);
    }
    return fieldTarget(nullptr, f, r);
}

Target targetOf(const std::string& expr, NodeFinder& finder) {
    Engine& engine = finder.engine();
    // Engine names match as whole expressions and come first, so `time.scale` is the clock even if
    // a node is called `time`.
    if (const EngineValue* v = engineValueNamed(expr)) {
        Target t{[v, &engine] { return v->get(engine); }, nullptr};
        if (v->set) t.set = [v, &engine, &finder](const ValueText& value) { v->set(engine, value, finder); };
        return t;
    }
    // Node paths may hold dots, colons and [k]: the member comes after the last colon or dot.
    std::string unknownMemberClass;
    if (const auto colon = expr.rfind(':'); colon != std::string::npos) {
        const std::string member = expr.substr(colon + 1);
        if (const auto dot = member.find('.'); dot != std::string::npos) {
            // An unregistered class is not yet an error, as the colon may belong to a node name.
            // `Menu:1.active` gives the candidate class `1`, falls through, and is then split at
            // its last dot into node `Menu:1` and property `active`.
            if (Registry::find(member.substr(0, dot)))
                return componentField(expr.substr(0, colon), member, finder);
            unknownMemberClass = member.substr(0, dot);
        }
    }
    const auto dot = expr.rfind('.');
    if (dot == std::string::npos) {
        throw DataError(quoteWord(expr) +
                        " is none of Class.field, NODE:Class.field, NODE.property, time.scale, "
                        "time.frame, camera.size, camera.position, camera.aspect, camera.background, "
                        "app.targetFrameRate, app.sleepTimeout");
    }
    const std::string owner = expr.substr(0, dot), name = expr.substr(dot + 1);
    const ClassInfo* cls = Registry::find(owner);
    // A registered class that has a field of this name wins over a node property. Otherwise
    // `Title.text` means the text of node `Title`, even when a class `Title` exists.
    if (const Property* p = propertyNamed(name); p && !(cls && cls->field(name))) {
        Node* n = finder.node(owner);
        return {[p, n] { return p->get(*n); },
                [p, n, &finder](const ValueText& v) { p->set(*n, v, finder); }};
    }
    if (cls) return staticField(*cls, name, finder);
    // Only now is the class after the colon known to be the likelier mistake, since neither a
    // property nor a static field matched.
    if (!unknownMemberClass.empty()) throw DataError("unknown class " + quoteWord(unknownMemberClass));
    throw DataError("unknown class " + quoteWord(owner) + ", and " + quoteWord(name) +
                    " is no node property (" + propertyNames() + ")");
}

json componentJson(const Component& c) {
    const ClassInfo* info = classOf(c);
    json fields = json::object();
    // An unregistered component still appears in the dump, with an empty field list. Static fields
    // are left out because they belong to no single instance.
    if (info)
        for (const FieldInfo& f : info->fields)
            if (!f.isStatic) fields[f.name] = f.get(&c);
    return {{"class", info ? info->name : std::string("(unregistered)")}, {"fields", fields}};
}

}  // namespace

// Looks up by the object's run-time type, not by the static type Component.
const ClassInfo* classOf(const Component& c) { return Registry::find(std::type_index(typeid(c))); }

// ---------------------------------------------------------------- NodeFinder

Node* NodeFinder::node(const std::string& word) {
    // Only `#` followed by nothing but digits is an index; `#` alone or `#a1` is read as a path.
    // Indices start at 0, so after a find of 3 nodes `#2` is the last and `#3` throws.
    if (word.size() > 1 && word[0] == '#' && word.find_first_not_of("0123456789", 1) == std::string::npos) {
        const auto index = parseWhole<std::size_t>(word.substr(1), "the number after #", 0,
                                                   std::numeric_limits<std::size_t>::max());
        if (index >= found_.size()) {
            throw DataError("no node " + quoteWord(word) + ": the last find gave " +
                            std::to_string(found_.size()) + (found_.size() == 1 ? " node" : " nodes"));
        }
        // A destroyed node keeps its place in the list, so the other numbers do not shift.
        if (Node* n = found_[index].get()) return n;
        throw DataError("node " + quoteWord(word) + " has been destroyed since the find");
    }
    if (Node* n = engine_.resolvePath(word)) return n;
    throw DataError("no node " + quoteWord(word));
}

Assets& NodeFinder::assets() { return engine_.assets(); }

// Replaces the old list entirely, so an empty find leaves no valid `#N`. References are stored
// instead of pointers so that a destroyed node can be noticed later.
void NodeFinder::remember(const std::vector<Node*>& nodes) {
    found_.clear();
    for (Node* n : nodes) found_.push_back(n->ref());
}

// ---------------------------------------------------------------- values

ValueText readValueText(const std::string& rest) {
    ValueText v;
    v.text = rest;
    try {
        // A single word is taken as splitWords reads it; with several words, or none, `text` stays
        // the whole remainder.
        if (CommandLine one = splitWords(rest); one.words.size() == 1) v.text = one.words[0];
    } catch (const DataError&) {
        // JSON such as ["a b","c"] is no list of words; the whole text stands for itself.
    }
    try {
        // Parses the untouched remainder, not `text`. `42` gives the number 42 beside the text
        // "42", while `hello` fails to parse and becomes a string.
        v.value = json::parse(rest);
    } catch (const json::parse_error&) {
        v.value = v.text;
        return v;
    } catch (const json::out_of_range&) {
        // A number too big even for a double, such as 1e999, is refused outright and does not fall
        // back to a string, so a text target refuses it too.
        throw DataError("number out of range in " + quoteWord(rest));
    }
    checkValue(v.value, 0);
    return v;
}

json readExpr(const std::string& expr, NodeFinder& finder) { return targetOf(expr, finder).get(); }

void writeExpr(const std::string& expr, const ValueText& value, NodeFinder& finder) {
    // Resolved outside the try block, so errors about the expression itself get no prefix; only
    // errors from the write do.
    const Target t = targetOf(expr, finder);
    if (!t.set) throw DataError(quoteWord(expr) + " is read-only");
    try {
        t.set(value);
    } catch (const DataError& e) {
        if (std::string_view(e.what()).starts_with(expr)) throw;  // a range check names it already
        throw DataError(expr + ": " + e.what());
    }
}

// Recurses through all children, so the answer grows with the subtree. `collider`, `interactable`
// and `text` are not read here, since they throw on nodes without their component; registered
// components show their fields under `components`.
json nodeTree(Node& n) {
    json components = json::array();
    for (const auto& c : n.components()) components.push_back(componentJson(*c));
    json children = json::array();
    for (const auto& child : n.children()) children.push_back(nodeTree(*child));
    return {{"name", n.name()},
            {"path", n.path()},
            {"active", n.activeSelf()},
            {"activeInHierarchy", n.activeInHierarchy()},
            {"tag", n.tag()},
            {"position", FieldCodec<Vec3>::toJson(n.position())},
            {"localPosition", FieldCodec<Vec3>::toJson(n.localPosition())},
            {"localScale", FieldCodec<Vec3>::toJson(n.localScale())},
            {"sprite", propertyValue(n, "sprite")},
            {"spriteShown", propertyValue(n, "spriteShown")},
            {"tint", propertyValue(n, "tint")},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

}  // namespace platform::drive
