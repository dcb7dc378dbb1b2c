#pragma once

// How each type a registered field can have is read from and written to JSON, for scene files and
// for the drive protocol's get and set. A field's codec refuses a value its type cannot hold with a
// DataError that says what it expected; the caller adds the field's name.

#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/DataError.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/NodeRef.h"

namespace platform {

/// The registered name of a class, or "such component" when it is not registered.
const std::string& registeredNameOf(std::type_index type);

/// Turns names in data into nodes and assets while a scene loads or a drive command runs.
class Resolver {
public:
    virtual ~Resolver() = default;
    /// The node at that path; throws DataError naming the path when there is none.
    virtual Node* node(const std::string& path) = 0;
    virtual Assets& assets() = 0;
};

/// Member names of an enumeration; specialise with `static constexpr std::pair<const char*, E>
/// members[]`.
template <class E>
struct EnumTraits;

/// Original node -> its copy, used to point references inside a copied subtree at the copy.
using NodeRemap = std::unordered_map<const Node*, Node*>;

/// The component at the same place on `copy` as `original` holds on its node.
Component* counterpart(const Component* original, const Node* copy);

template <class T, class = void>
struct FieldCodec;

/// Whole numbers of the field's own type: anything outside -2147483648..2147483647 is refused, never
/// wrapped.
template <>
struct FieldCodec<int> {
    static json toJson(int v) { return v; }
    static void fromJson(int& v, const json& j, Resolver&);
};
/// Finite numbers within the range of a float: an overflowing value is refused, never turned to inf.
template <>
struct FieldCodec<float> {
    static json toJson(float v) { return v; }
    static void fromJson(float& v, const json& j, Resolver&);
};
/// Finite numbers: a double holds any JSON number but infinities and NaN, which are refused.
template <>
struct FieldCodec<double> {
    static json toJson(double v) { return v; }
    static void fromJson(double& v, const json& j, Resolver&);
};
template <>
struct FieldCodec<bool> {
    static json toJson(bool v) { return v; }
    static void fromJson(bool& v, const json& j, Resolver&) {
        if (!j.is_boolean()) throw DataError("expected true or false, got " + j.dump());
        v = j.get<bool>();
    }
};
template <>
struct FieldCodec<std::string> {
    static json toJson(const std::string& v) { return v; }
    static void fromJson(std::string& v, const json& j, Resolver&) {
        if (!j.is_string()) throw DataError("expected a string, got " + j.dump());
        v = j.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec3> {
    static json toJson(Vec3 v) { return json::array({v.x, v.y, v.z}); }
    static void fromJson(Vec3& v, const json& j, Resolver&);
};
template <>
struct FieldCodec<Vec2> {
    static json toJson(Vec2 v) { return json::array({v.x, v.y}); }
    static void fromJson(Vec2& v, const json& j, Resolver&);
};
template <>
struct FieldCodec<Color> {
    static json toJson(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
    static void fromJson(Color& c, const json& j, Resolver&);
};
template <>
struct FieldCodec<NodeRef> {
    static json toJson(const NodeRef& r) { return r ? json(r->path()) : json(nullptr); }
    static void fromJson(NodeRef& r, const json& j, Resolver& res) {
        if (j.is_null()) return void(r = NodeRef());
        if (!j.is_string()) throw DataError("expected a node path, got " + j.dump());
        r = NodeRef(res.node(j.get<std::string>()));
    }
    static void remap(NodeRef& r, const NodeRemap& m) {
        if (auto it = m.find(r.get()); it != m.end()) r = NodeRef(it->second);
    }
};
template <class C>
struct FieldCodec<ComponentRef<C>> {
    static json toJson(const ComponentRef<C>& r) { return r ? json(r.node()->path()) : json(nullptr); }
    static void fromJson(ComponentRef<C>& r, const json& j, Resolver& res) {
        if (j.is_null()) return void(r = {});
        if (!j.is_string()) throw DataError("expected a node path, got " + j.dump());
        Node* n = res.node(j.get<std::string>());
        C* c = n->get<C>();
        if (!c) throw DataError("node '" + j.get<std::string>() + "' has no " + registeredNameOf(typeid(C)));
        r = ComponentRef<C>(n->ref(), c);
    }
    static void remap(ComponentRef<C>& r, const NodeRemap& m) {
        auto it = m.find(r.node().get());
        if (it == m.end()) return;
        r = ComponentRef<C>(it->second->ref(), dynamic_cast<C*>(counterpart(r.get(), it->second)));
    }
};
template <>
struct FieldCodec<SpriteRef> {
    static json toJson(SpriteRef s) { return s ? json(s->name) : json(nullptr); }
    static void fromJson(SpriteRef& s, const json& j, Resolver& res) {
        if (j.is_null()) return void(s = nullptr);
        if (!j.is_string()) throw DataError("expected a sprite name, got " + j.dump());
        s = res.assets().sprite(j.get<std::string>());
    }
};
template <>
struct FieldCodec<AudioClipRef> {
    static json toJson(AudioClipRef c) { return c ? json(c->name) : json(nullptr); }
    static void fromJson(AudioClipRef& c, const json& j, Resolver& res) {
        if (j.is_null()) return void(c = nullptr);
        if (!j.is_string()) throw DataError("expected an audio clip name, got " + j.dump());
        c = res.assets().clip(j.get<std::string>());
    }
};
json controllerToJson(ControllerRef c);
template <>
struct FieldCodec<ControllerRef> {
    static json toJson(ControllerRef c) { return controllerToJson(c); }
    static void fromJson(ControllerRef& c, const json& j, Resolver& res) {
        if (j.is_null()) return void(c = nullptr);
        if (!j.is_string()) throw DataError("expected a controller name, got " + j.dump());
        c = res.assets().controller(j.get<std::string>());
    }
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static json toJson(E v) {
        for (const auto& [name, value] : EnumTraits<E>::members)
            if (value == v) return name;
        return static_cast<int>(v);
    }
    static void fromJson(E& v, const json& j, Resolver&) {
        if (j.is_string()) {
            for (const auto& [name, value] : EnumTraits<E>::members)
                if (j.get<std::string>() == name) return void(v = value);
        }
        std::string names;
        for (const auto& m : EnumTraits<E>::members) names += std::string(names.empty() ? "" : ", ") + m.first;
        throw DataError("expected one of " + names + ", got " + j.dump());
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static json toJson(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::toJson(e));
        return a;
    }
    static void fromJson(std::vector<T>& v, const json& j, Resolver& res) {
        if (!j.is_array()) throw DataError("expected an array, got " + j.dump().substr(0, 60));
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::fromJson(out[i], j[i], res);
            } catch (const DataError& e) {
                throw DataError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(out);
    }
    static void remap(std::vector<T>& v, const NodeRemap& m) {
        if constexpr (requires(T& e) { FieldCodec<T>::remap(e, m); })
            for (auto& e : v) FieldCodec<T>::remap(e, m);
    }
};

}  // namespace platform
