#pragma once

// The class registry: how a behaviour tells the engine its name, fields and methods, so that scene
// files, copies and the drive protocol reach them by name.
//
//   1. For behaviour authors: DT_REGISTER_CLASS and Describer (fields, ranged fields, static
//      fields, methods). Everything a behaviour's .h/.cpp needs is here.
//   2. What the engine keeps of each class: FieldInfo, MethodInfo, ClassInfo, Registry.
//   3. How Describer binds members: argument conversion and the bodies of section 1.
//
// How a field's value is read from and written to JSON lives apart, in platform/core/FieldCodec.h.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/DataError.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"
#include "platform/core/Roles.h"

/// Registers a component or behaviour class under its own name, with the fields and methods its
/// static `describe(Describer<Class>&)` names. Write it once, in the class's .cpp file.
#define DT_REGISTER_CLASS(Class) \
    static const bool dtRegistered_##Class [[maybe_unused]] = ::platform::registerClass<Class>(#Class)

namespace platform {

struct ClassInfo;

// ---------------------------------------------------------------- 1. for behaviour authors

/// The closed interval a numeric field accepts. A value outside it (from a scene file or a drive
/// `set`) is refused with a message naming the field and the interval; the field keeps its value.
template <class F>
struct FieldRange {
    F min, max;
};

/// What each class's static `describe` function uses to register its fields and methods:
///
///     void Pawn::describe(Describer<Pawn>& d) {
///         d.field("speed", &Pawn::speed, {0.0f, 10.0f});
///         d.staticField("Count", &Pawn::Count);
///         d.method("Jump", &Pawn::jump);
///     }
template <class T>
class Describer {
public:
    explicit Describer(ClassInfo& info) : info_(info) {}

    /// A field of each instance, read and written through FieldCodec<F>.
    template <class F>
    void field(const char* name, F T::*member);
    /// The same, refusing values outside `range`.
    template <class F>
    void field(const char* name, F T::*member, FieldRange<F> range);
    /// A field shared by the class, written `Class.field` by the drive protocol.
    template <class F>
    void staticField(const char* name, F* variable);
    /// A method callable by name with at most one int, float, string or node argument.
    template <class R, class... A>
    void method(const char* name, R (T::*fn)(A...));

private:
    ClassInfo& info_;
};

template <class T>
bool registerClass(const char* name);

// ---------------------------------------------------------------- 2. what the engine keeps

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
    /// The roles (core/Roles.h) its instances play, as casts known when the class is registered:
    /// the engine lists every component by its roles without searching its bases.
    struct Roles {
        Animated* (*animated)(Component*) = nullptr;
        Drawable* (*drawable)(Component*) = nullptr;
        TapArea* (*tapArea)(Component*) = nullptr;
        Viewpoint* (*viewpoint)(Component*) = nullptr;
    } roles;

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
    return registeredNameOf(typeid(C));
}

// ---------------------------------------------------------------- 3. how members are bound

namespace detail {

template <class P>
P convertArg(const Arg& arg, const std::string& method) {
    using D = std::remove_cvref_t<P>;
    auto fail = [&](const char* want) -> DataError {
        return DataError("method " + method + " takes " + want + " argument");
    };
    if constexpr (std::is_same_v<D, bool>) {
        // Scene data and the drive protocol write a yes or no as 1 or 0.
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        throw fail("a 0 or 1");
    } else if constexpr (std::is_same_v<D, int>) {
        if (auto* i = std::get_if<int>(&arg)) return *i;
        // A float beyond an int has no int value (the cast would be undefined): refused instead.
        if (auto* f = std::get_if<float>(&arg); f && *f >= -2147483648.0f && *f < 2147483648.0f)
            return static_cast<int>(*f);
        throw fail("an int (from -2147483648 to 2147483647)");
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
        static_assert(sizeof(D) == 0, "methods bound by name take bool, int, float, string or a node");
    }
}

template <class P>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, int> || std::is_same_v<D, bool>) return ArgKind::Int;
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

template <class F>
void checkInRange(const F& value, const FieldRange<F>& range, const std::string& field) {
    if (!(value >= range.min && value <= range.max)) throw outOfRange(field, range.min, range.max, value);
}

}  // namespace detail

template <class T>
template <class F>
void Describer<T>::field(const char* name, F T::*member) {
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

template <class T>
template <class F>
void Describer<T>::field(const char* name, F T::*member, FieldRange<F> range) {
    field(name, member);
    const std::string qualified = info_.name + "." + name;
    info_.fields.back().set = [member, range, qualified](Component* c, const json& j, Resolver& r) {
        F value{};
        FieldCodec<F>::fromJson(value, j, r);
        detail::checkInRange(value, range, qualified);
        static_cast<T*>(c)->*member = value;
    };
}

template <class T>
template <class F>
void Describer<T>::staticField(const char* name, F* variable) {
    info_.fields.push_back(FieldInfo{
        name, true, [variable](const Component*) { return FieldCodec<F>::toJson(*variable); },
        [variable](Component*, const json& j, Resolver& r) { FieldCodec<F>::fromJson(*variable, j, r); },
        nullptr});
}

template <class T>
template <class R, class... A>
void Describer<T>::method(const char* name, R (T::*fn)(A...)) {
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

/// Registers a component or behaviour class with the fields and methods its `describe` names.
namespace detail {
/// The cast from a component of class T to role R, or null when T does not play it.
template <class T, class R>
constexpr R* (*roleCast())(Component*) {
    if constexpr (std::is_base_of_v<R, T>)
        return [](Component* c) -> R* { return static_cast<T*>(c); };
    else
        return nullptr;
}
}  // namespace detail

template <class T>
bool registerClass(const char* name) {
    ClassInfo& info = Registry::define(name, typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.create = [] { return std::make_unique<T>(); };
        info.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
        info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        info.hasGui = !std::is_same_v<decltype(&T::onGui), void (Component::*)()>;
        info.roles = {detail::roleCast<T, Animated>(), detail::roleCast<T, Drawable>(), detail::roleCast<T, TapArea>(),
                      detail::roleCast<T, Viewpoint>()};
    }
    Describer<T> d(info);
    T::describe(d);
    return true;
}

}  // namespace platform
