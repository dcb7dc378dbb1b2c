/*
 * Holds the process-wide table of registered classes, which can be searched by name or by C++ type
 * and listed in order of first definition. Registration fills an entry through define(), and
 * nodes, messages and copies later read it through the lookups.
 */
#include "platform/core/Registry.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

struct Tables {
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    std::vector<const ClassInfo*> all;
};

// Built on first use, because registrations run from static initialisers of different source
// files, whose order is not fixed.
Tables& tables() {
    static Tables t;
    return t;
}

}  // namespace

ClassInfo& Registry::define(std::string name, std::type_index type) {
    Tables& t = tables();
    auto& slot = t.byName[name];
    // A name defined again gets its existing entry back and is not listed twice.
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->name = std::move(name);
        t.all.push_back(slot.get());
    }
    slot->type = type;
    t.byType[type] = slot.get();
    return *slot;
}

const ClassInfo* Registry::find(std::string_view name) {
    Tables& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) {
    Tables& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

// Node::get() keeps the first answer per type, so a class registered after that is still matched
// by dynamic_cast.
const ClassInfo* registeredClassOf(const std::type_info& type) { return Registry::find(std::type_index(type)); }

const std::vector<const ClassInfo*>& Registry::all() { return tables().all; }

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

// Pairs components by position, so the copy must hold its components in the original's order; null
// when it has too few.
Component* counterpart(const Component* original, const Node* copy) {
    if (!original || !copy) return nullptr;
    const auto& from = original->node()->components();
    for (std::size_t i = 0; i < from.size() && i < copy->components().size(); ++i)
        if (from[i].get() == original) return copy->components()[i].get();
    return nullptr;
}

const std::string& registeredNameOf(std::type_index type) {
    // Static because the function returns a reference.
    static const std::string unknown = "such component";
    const ClassInfo* info = Registry::find(type);
    return info ? info->name : unknown;
}

}  // namespace platform
