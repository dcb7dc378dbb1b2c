#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/DataError.h"
#include "platform/core/Json.h"
#include "platform/core/JsonRead.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/NodeRef.h"

namespace platform {

struct ClassInfo;
class Registry;
template <class C>
const std::string& registeredName();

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

template <>
struct FieldCodec<int> {
    static json toJson(int v) { return v; }
    static void fromJson(int& v, const json& j, Resolver&) {
        v = jsonread::toWhole<int>(j);
    }
};
template <>
struct FieldCodec<float> {
    static json toJson(float v) { return v; }
    static void fromJson(float& v, const json& j, Resolver&) {
        v = jsonread::toFloat(j);
    }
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
        if (!c) {
            throw DataError("node '" + j.get<std::string>() + "' has no " + registeredName<C>());
        }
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

/// A field registered by name: read and written as JSON.
struct FieldInfo {
    std::string name;
    bool isStatic = false;
    std::function<json(const Component*)> get;
    std::function<void(Component*, const json&, Resolver&)> set;
    /// Points node references that lead into a copied subtree at the copy (null: no references).
    std::function<void(Component*, const NodeRemap&)> remap;
};

enum class ArgKind { None, Int, Float, String, Node };

/// A method registered by name, callable with an optional argument.
struct MethodInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    bool returnsValue = false;
    /// Throws DataError when the argument does not fit; returns null for methods without result.
    std::function<json(Component&, const Arg&)> invoke;
};

/// Everything the engine knows of one class: how to make it, its fields and methods by name.
struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;                  // null for static-only classes
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // copies every field
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool hasUpdate = false;
    bool hasGui = false;
    /// Engine components the frame walks in lists of their own; learnt from the first instance.
    enum class Kind { Unknown, Other, Animator, Collider, Camera, Drawable };
    mutable Kind kind = Kind::Unknown;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

/// The table of every registered class.
class Registry {
public:
    static ClassInfo& define(std::string name, std::type_index type);
    static const ClassInfo* find(std::string_view name);
    static const ClassInfo* find(std::type_index type);
    static const std::vector<const ClassInfo*>& all();
};

template <class C>
const std::string& registeredName() {
    static const std::string unknown = "such component";
    const ClassInfo* info = Registry::find(std::type_index(typeid(C)));
    return info ? info->name : unknown;
}

namespace detail {

template <class P>
P convertArg(const Arg& arg, const std::string& method) {
    using D = std::remove_cvref_t<P>;
    auto fail = [&](const char* want) -> DataError {
        return DataError("method " + method + " takes " + want + " argument");
    };
    if constexpr (std::is_same_v<D, int>) {
        if (auto* i = std::get_if<int>(&arg)) return *i;
        if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
        throw fail("an int");
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&arg)) return *f;
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        throw fail("a float");
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        throw fail("a string");
    } else if constexpr (std::is_same_v<D, NodeRef>) {
        if (auto* n = std::get_if<NodeRef>(&arg)) return *n;
        throw fail("a node");
    } else if constexpr (std::is_same_v<D, Node*>) {
        if (auto* n = std::get_if<NodeRef>(&arg)) return n->get();
        throw fail("a node");
    } else {
        static_assert(sizeof(D) == 0, "methods bound by name take int, float, string or a node");
    }
}

template <class P>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else return ArgKind::Node;
}

template <class R>
json resultToJson(R&& r) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<D, bool> || std::is_arithmetic_v<D> || std::is_same_v<D, std::string>) return r;
    else return FieldCodec<D>::toJson(r);
}

}  // namespace detail

/// What each class's static `describe` function uses to register its fields and methods.
template <class T>
class Describer {
public:
    explicit Describer(ClassInfo& info) : info_(info) {}

    template <class F>
    void field(const char* name, F T::*member) {
        info_.fields.push_back(FieldInfo{
            name, false,
            [member](const Component* c) { return FieldCodec<F>::toJson(static_cast<const T*>(c)->*member); },
            [member](Component* c, const json& j, Resolver& r) {
                FieldCodec<F>::fromJson(static_cast<T*>(c)->*member, j, r);
            },
            nullptr});
        if constexpr (requires(F& f, const NodeRemap& m) { FieldCodec<F>::remap(f, m); })
            info_.fields.back().remap = [member](Component* c, const NodeRemap& m) {
                FieldCodec<F>::remap(static_cast<T*>(c)->*member, m);
            };
    }

    template <class F>
    void staticField(const char* name, F* variable) {
        info_.fields.push_back(FieldInfo{
            name, true, [variable](const Component*) { return FieldCodec<F>::toJson(*variable); },
            [variable](Component*, const json& j, Resolver& r) { FieldCodec<F>::fromJson(*variable, j, r); },
            nullptr});
    }

    template <class R, class... A>
    void method(const char* name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods bound by name take at most one argument");
        MethodInfo m;
        m.name = name;
        m.returnsValue = !std::is_void_v<R>;
        if constexpr (sizeof...(A) == 1) m.argKind = detail::argKindOf<A...>();
        std::string methodName = name;
        m.invoke = [fn, methodName](Component& c, const Arg& arg) -> json {
            T& self = static_cast<T&>(c);
            if constexpr (sizeof...(A) == 0) {
                if constexpr (std::is_void_v<R>) return (self.*fn)(), json();
                else return detail::resultToJson((self.*fn)());
            } else {
                if constexpr (std::is_void_v<R>) return (self.*fn)(detail::convertArg<A...>(arg, methodName)), json();
                else return detail::resultToJson((self.*fn)(detail::convertArg<A...>(arg, methodName)));
            }
        };
        info_.methods.push_back(std::move(m));
    }

private:
    ClassInfo& info_;
};

/// Registers a component or behaviour class with the fields and methods its `describe` names.
template <class T>
bool registerClass(const char* name) {
    ClassInfo& info = Registry::define(name, typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.create = [] { return std::make_unique<T>(); };
        info.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
        info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        info.hasGui = !std::is_same_v<decltype(&T::onGui), void (Component::*)()>;
    }
    Describer<T> d(info);
    T::describe(d);
    return true;
}

}  // namespace platform

#define DT_REGISTER_CLASS(Class) \
    static const bool dtRegistered_##Class [[maybe_unused]] = ::platform::registerClass<Class>(#Class)
