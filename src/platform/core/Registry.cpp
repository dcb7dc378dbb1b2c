#include "platform/core/Registry.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace platform {
namespace {

struct Tables {
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    std::vector<const ClassInfo*> all;
};

Tables& tables() {
    static Tables t;
    return t;
}

float number(const json& j, const char* what) {
    if (!j.is_number()) throw DataError(std::string("expected a number for ") + what + ", got " + j.dump());
    try {
        return jsonread::toFloat(j);
    } catch (const DataError& e) {
        throw DataError(std::string(what) + ": " + e.what());
    }
}

}  // namespace

ClassInfo& Registry::define(std::string name, std::type_index type) {
    Tables& t = tables();
    auto& slot = t.byName[name];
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

Component* counterpart(const Component* original, const Node* copy) {
    if (!original || !copy) return nullptr;
    const auto& from = original->node()->components();
    for (std::size_t i = 0; i < from.size() && i < copy->components().size(); ++i)
        if (from[i].get() == original) return copy->components()[i].get();
    return nullptr;
}

void FieldCodec<Vec3>::fromJson(Vec3& v, const json& j, Resolver&) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw DataError("expected [x, y] or [x, y, z], got " + j.dump());
    v = {number(j[0], "x"), number(j[1], "y"), j.size() == 3 ? number(j[2], "z") : 0.0f};
}

void FieldCodec<Vec2>::fromJson(Vec2& v, const json& j, Resolver&) {
    if (!j.is_array() || j.size() != 2) throw DataError("expected [x, y], got " + j.dump());
    v = {number(j[0], "x"), number(j[1], "y")};
}

void FieldCodec<Color>::fromJson(Color& c, const json& j, Resolver&) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        c = {number(j[0], "r"), number(j[1], "g"), number(j[2], "b"), j.size() == 4 ? number(j[3], "a") : 1.0f};
        return;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                unsigned value = 0;
                auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
                if (ec == std::errc() && end == s.data() + s.size()) {
                    if (s.size() == 7) value = (value << 8) | 0xFF;
                    c = {static_cast<float>((value >> 24) & 0xFF) / 255.0f, static_cast<float>((value >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f};
                    return;
                }
            }
        }
    }
    throw DataError("expected [r, g, b, a] or \"#RRGGBB\", got " + j.dump());
}

}  // namespace platform
