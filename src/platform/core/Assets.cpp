#include "platform/core/Assets.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/anim/Anim.h"
#include "platform/core/DataError.h"
#include "platform/core/Json.h"

namespace platform {
namespace {

/// Asset names come from data files: keep them inside the asset folders.
void checkName(const std::string& name, const char* kind) {
    static const std::regex allowed("[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*");
    if (!std::regex_match(name, allowed)) throw DataError(std::string("bad ") + kind + " name '" + name + "'");
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError("cannot read " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Size of an SVG in sprite pixels, from its viewBox (or width and height).
void measureSvg(Sprite& s) {
    const std::string text = readFile(s.file);
    std::smatch m;
    static const std::regex viewBox(R"re(viewBox\s*=\s*["']\s*([-\d.eE]+)[\s,]+([-\d.eE]+)[\s,]+([\d.eE]+)[\s,]+([\d.eE]+)\s*["'])re");
    static const std::regex width(R"re(<svg[^>]*\swidth\s*=\s*["']([\d.]+))re");
    static const std::regex height(R"re(<svg[^>]*\sheight\s*=\s*["']([\d.]+))re");
    if (std::regex_search(text, m, viewBox)) {
        s.width = std::stof(m[3]);
        s.height = std::stof(m[4]);
    } else if (std::smatch h; std::regex_search(text, m, width) && std::regex_search(text, h, height)) {
        s.width = std::stof(m[1]);
        s.height = std::stof(h[1]);
    }
    if (s.width <= 0 || s.height <= 0) throw DataError(s.file.string() + ": no viewBox or size");
}

void measurePng(Sprite& s) {
    const std::string bytes = readFile(s.file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) throw DataError(s.file.string() + ": not a PNG file");
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    s.width = static_cast<float>(be32(16));
    s.height = static_cast<float>(be32(20));
}

json readJson(const std::filesystem::path& file) {
    try {
        return json::parse(readFile(file));
    } catch (const json::parse_error& e) {
        throw DataError(file.string() + ": " + e.what());
    }
}

}  // namespace

Assets::Assets(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}
Assets::~Assets() = default;

std::filesystem::path Assets::find(const std::filesystem::path& relative) const {
    for (const auto& root : roots_) {
        std::error_code ec;
        const auto full = root / relative;
        if (std::filesystem::is_regular_file(full, ec)) return full;
    }
    return {};
}

const Sprite* Assets::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    checkName(name, "sprite");
    auto s = std::make_unique<Sprite>();
    s->name = name;
    if (auto svg = find("sprites/" + name + ".svg"); !svg.empty()) {
        s->file = svg;
        s->isSvg = true;
        measureSvg(*s);
    } else if (auto png = find("sprites/" + name + ".png"); !png.empty()) {
        s->file = png;
        measurePng(*s);
    } else {
        throw DataError("no sprite '" + name + "' (sprites/" + name + ".svg or .png)");
    }
    return (sprites_[name] = std::move(s)).get();
}

const AudioClip* Assets::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    checkName(name, "audio clip");
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    c->file = find("audio/" + name + ".wav");
    if (c->file.empty()) c->file = find("audio/" + name + ".ogg");
    if (c->file.empty()) throw DataError("no audio clip '" + name + "' (audio/" + name + ".wav or .ogg)");
    return (clips_[name] = std::move(c)).get();
}

const AnimClip* Assets::animClip(const std::string& name) {
    if (auto it = animClips_.find(name); it != animClips_.end()) return it->second.get();
    checkName(name, "animation clip");
    const auto file = find("anim/" + name + ".clip.json");
    if (file.empty()) throw DataError("no animation clip '" + name + "' (anim/" + name + ".clip.json)");
    try {
        auto clip = std::make_unique<AnimClip>(parseClip(name, readJson(file), *this));
        return (animClips_[name] = std::move(clip)).get();
    } catch (const DataError& e) {
        throw DataError(file.string() + ": " + e.what());
    } catch (const json::exception& e) {  // a value of a type the parser did not check for
        throw DataError(file.string() + ": " + e.what());
    }
}

const AnimController* Assets::controller(const std::string& name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second.get();
    checkName(name, "controller");
    const auto file = find("anim/" + name + ".controller.json");
    if (file.empty()) throw DataError("no animation controller '" + name + "' (anim/" + name + ".controller.json)");
    try {
        auto c = std::make_unique<AnimController>(parseController(name, readJson(file), *this));
        return (controllers_[name] = std::move(c)).get();
    } catch (const DataError& e) {
        throw DataError(file.string() + ": " + e.what());
    } catch (const json::exception& e) {
        throw DataError(file.string() + ": " + e.what());
    }
}

}  // namespace platform
