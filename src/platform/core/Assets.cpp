#include "platform/core/Assets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/anim/Anim.h"
#include "platform/core/DataError.h"
#include "platform/core/DataFile.h"
#include "platform/core/Json.h"

namespace platform {
namespace {

/// A sprite side beyond this (sprite pixels, 100 per world unit) is a mistake in the file, and
/// would make the renderer ask for a picture of that size.
constexpr float kMaxSpriteSide = 16384;
// No coordinate of a picture of at most kMaxSpriteSide pixels needs a number beyond this.
constexpr double kMaxSvgNumber = 1e9;
// A soft picture rasterised smaller than a tenth of its size would show its pixels even stretched.
constexpr float kMinRasterScale = 0.1f;

// The ASCII ranges are spelled out so that the locale has no say. A dot is not allowed, which
// rules out ".." as well as a file extension inside a name.
bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

/// Asset names come from data files: keep them inside the asset folders ("dice/one", never "../x").
void checkName(const std::string& name, const char* kind) {
    bool ok = !name.empty() && name.front() != '/' && name.back() != '/';
    // Reading name[i + 1] stays in bounds because the last character is already known not to be a
    // slash. "dice/one" passes; "dice//one" stops at the first slash.
    for (std::size_t i = 0; ok && i < name.size(); ++i)
        ok = isNameChar(name[i]) || (name[i] == '/' && name[i + 1] != '/');
    if (!ok) throw DataError(std::string("bad ") + kind + " name '" + name.substr(0, 200) + "'");
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// The attributes of an SVG file's root element, read without a full XML parser: what comes
/// before it (declaration, comments, doctype) is skipped, and the tag must close.
class SvgRootTag {
public:
    // Finds the root tag by stepping from one '<' to the next, past whatever may precede it, then
    // reads its attributes. Construction either succeeds completely or throws, so the other
    // methods can count on a whole tag.
    SvgRootTag(const std::string& text, const std::string& file) : text_(text), file_(file) {
        std::size_t at = 0;
        for (;;) {
            at = text.find('<', at);
            if (at == std::string::npos) fail(text.size(), "no <svg> element");
            // Comments must be tested before the general "<!" case, which they also match: that
            // case ends at the first '>', and a comment may contain one.
            if (text.compare(at, 4, "<!--") == 0)
                at = skipPast(at, "-->", "unclosed comment");
            else if (text.compare(at, 2, "<?") == 0)
                at = skipPast(at, "?>", "unclosed declaration");
            else if (text.compare(at, 2, "<!") == 0)
                at = skipPast(at, ">", "unclosed doctype");
            else
                break;
        }
        if (text.compare(at, 4, "<svg") != 0) fail(at, "the first element is not <svg>");
        // Guards the index in the next test, which needs a character after "<svg" to tell the tag
        // from a longer name such as "<svgx".
        if (at + 4 >= text.size()) fail(at, "unclosed <svg> tag");
        if (!isSpace(text[at + 4]) && text[at + 4] != '>' && text[at + 4] != '/')
            fail(at, "the first element is not <svg>");
        // Kept so that later errors about a value can name the line where the tag begins.
        start_ = at;
        readAttributes(at + 4);
    }

    /// The attribute's value, or nullptr when the tag has none of that name.
    const std::string* attribute(const std::string& name) const {
        // When a name is repeated, the first occurrence wins.
        for (const auto& [n, v] : attributes_)
            if (n == name) return &v;
        return nullptr;
    }

    /// The numbers of a list such as a viewBox ("0 0 50 50", commas allowed).
    std::vector<float> numbers(const std::string& attr, const std::string& value, bool allowUnit) const {
        // An empty value gives an empty list rather than an error, so callers must check the count
        // they need.
        std::vector<float> out;
        const char* p = value.data();
        const char* end = p + value.size();
        for (;;) {
            while (p < end && (isSpace(*p) || *p == ',')) ++p;
            if (p == end) return out;
            float v = 0;
            const auto [next, ec] = std::from_chars(p, end, v);
            // from_chars also reads "inf" and "nan", hence the test for finite values. It accepts
            // no leading plus sign, so "+5" is refused.
            if (ec != std::errc() || !std::isfinite(v))
                fail(start_, attr + "=\"" + value.substr(0, 60) + "\" is not a list of numbers in range");
            p = next;
            // The unit counts only as the last two characters: in "64px" the number stops at 'p',
            // the rest is dropped and 64 is returned, while "64px 2" fails below.
            if (allowUnit && end - p == 2 && std::string_view(p, 2) == "px") p = end;
            // Numbers need a separator between them; without this test "1-2" would be read as 1
            // and -2, and "50%" would fail less clearly on the next pass.
            if (p < end && !isSpace(*p) && *p != ',')
                fail(start_,
                     attr + "=\"" + value.substr(0, 60) + "\": unexpected '" + std::string(1, *p) + "'");
            out.push_back(v);
        }
    }

    /// Every element from the root on closes, in order, and nothing but comments, declarations and
    /// white space follows the root: a file cut short or garbled is refused here, rather than drawn
    /// as whatever part of it the rasteriser makes sense of. One pass, no parser, no recursion.
    void checkWholeDocument() const {
        const std::string_view text(text_);
        if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) fail(nul, "a NUL byte: the file is garbled");
        std::vector<std::string_view> open;
        std::size_t at = start_;
        for (;;) {
            const std::size_t lt = text.find('<', at);
            if (open.empty() && at > start_) {
                const std::string_view after = text.substr(at, lt == std::string_view::npos ? std::string_view::npos : lt - at);
                for (std::size_t k = 0; k < after.size(); ++k)
                    if (!isSpace(after[k])) fail(at + k, "text after the end of <svg>");
            }
            if (lt == std::string_view::npos) break;
            if (text.compare(lt, 4, "<!--") == 0) {
                at = skipPast(lt, "-->", "unclosed comment");
            } else if (text.compare(lt, 9, "<![CDATA[") == 0) {
                at = skipPast(lt, "]]>", "unclosed CDATA section");
            } else if (text.compare(lt, 2, "<?") == 0) {
                at = skipPast(lt, "?>", "unclosed declaration");
            } else if (open.empty() && lt != start_) {
                fail(lt, "an element after the end of <svg>");
            } else if (text.compare(lt, 2, "</") == 0) {
                const std::size_t gt = text.find('>', lt);
                if (gt == std::string_view::npos) fail(lt, "unclosed end tag");
                std::string_view name = text.substr(lt + 2, gt - lt - 2);
                while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
                if (name != open.back())
                    fail(lt, "</" + std::string(name.substr(0, 60)) + "> where </" + std::string(open.back().substr(0, 60)) +
                                 "> was due");
                open.pop_back();
                at = gt + 1;
            } else {
                at = startTag(lt, open);
            }
        }
        if (!open.empty())
            fail(text.size(), "the file ends inside <" + std::string(open.back().substr(0, 60)) + ">: it is cut short");
    }

    [[noreturn]] void fail(std::size_t at, const std::string& what) const {
        throw DataError(file_ + ":" + std::to_string(lineAt(text_, at)) + ": " + what);
    }

private:
    /// Reads the start tag at `lt` (its attribute values quoted, no '<' outside them), adds its
    /// element to `open` unless it closes itself, and returns where the text goes on.
    std::size_t startTag(std::size_t lt, std::vector<std::string_view>& open) const {
        const std::string_view text(text_);
        std::size_t p = lt + 1;
        while (p < text.size() && !isSpace(text[p]) && text[p] != '>' && text[p] != '/' && text[p] != '<') ++p;
        if (p == lt + 1) fail(lt, "a '<' that starts no tag");
        const std::string_view name = text.substr(lt + 1, p - lt - 1);
        std::size_t valueStart = 0;
        for (char quote = 0; p < text.size(); ++p) {
            const char c = text[p];
            if (quote) {
                if (c == quote) {
                    quote = 0;
                    checkNumbersIn(valueStart, p);
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
                valueStart = p + 1;
            } else if (c == '<') {
                break;
            } else if (c == '>') {
                if (text[p - 1] != '/') open.push_back(name);
                return p + 1;
            }
        }
        if (p == text.size())
            fail(lt, "the file ends inside the <" + std::string(name.substr(0, 60)) + "> tag: it is cut short");
        fail(lt, "unclosed <" + std::string(name.substr(0, 60)) + "> tag");
    }

    /// The rasteriser takes every number of an attribute value (coordinates, path data, gradient
    /// ends) as a float, and one beyond a float (13e3804) crashed it: no picture of at most 16384
    /// pixels has a use for a number beyond kMaxSvgNumber, so one is refused. A colour such as
    /// #1E88E5 is no number.
    void checkNumbersIn(std::size_t from, std::size_t to) const {
        const std::string_view text(text_);
        auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
        for (std::size_t i = from; i < to;) {
            if (text[i] == '#') {
                for (++i; i < to && isHex(text[i]);) ++i;
                continue;
            }
            if (!isDigit(text[i]) && !(text[i] == '.' && i + 1 < to && isDigit(text[i + 1]))) {
                ++i;
                continue;
            }
            const std::size_t start = i;
            while (i < to && (isDigit(text[i]) || text[i] == '.')) ++i;
            bool negativeExponent = false;
            if (i + 1 < to && (text[i] == 'e' || text[i] == 'E')) {
                std::size_t e = i + 1;
                if (text[e] == '+' || text[e] == '-') negativeExponent = text[e++] == '-';
                if (e < to && isDigit(text[e]))
                    for (i = e; i < to && isDigit(text[i]);) ++i;
            }
            double value = 0;
            const auto ec = std::from_chars(text.data() + start, text.data() + i, value).ec;
            const bool tooBig = ec == std::errc::result_out_of_range ? !negativeExponent : std::fabs(value) > kMaxSvgNumber;
            if (tooBig)
                fail(start, "the number " + std::string(text.substr(start, std::min<std::size_t>(i - start, 40))) +
                                " is beyond what a picture can use (at most 1e9)");
        }
    }

    std::size_t skipPast(std::size_t at, const char* close, const char* what) const {
        // The result points just after the closing mark, so the caller's next search cannot find
        // the same construct again.
        const std::size_t found = text_.find(close, at);
        if (found == std::string::npos) fail(at, what);
        return found + std::char_traits<char>::length(close);
    }

    // Reads name="value" pairs from the given offset until the tag ends. The end of the text is
    // tested after each skip of white space, before the next character is read.
    void readAttributes(std::size_t at) {
        for (;;) {
            while (at < text_.size() && isSpace(text_[at])) ++at;
            if (at >= text_.size()) fail(start_, "unclosed <svg> tag");
            // A slash here is taken as the start of "/>", so reading ends for both forms of the
            // tag.
            if (text_[at] == '>' || text_[at] == '/') return;
            const std::size_t nameStart = at;
            while (at < text_.size() && text_[at] != '=' && text_[at] != '>' && !isSpace(text_[at])) ++at;
            std::string name = text_.substr(nameStart, at - nameStart);
            while (at < text_.size() && isSpace(text_[at])) ++at;
            if (at >= text_.size()) fail(start_, "unclosed <svg> tag");
            if (text_[at] != '=') fail(at, "attribute '" + name.substr(0, 60) + "' of <svg> has no value");
            ++at;
            while (at < text_.size() && isSpace(text_[at])) ++at;
            if (at >= text_.size()) fail(start_, "unclosed <svg> tag");
            const char quote = text_[at];
            if (quote != '"' && quote != '\'')
                fail(at, "attribute '" + name.substr(0, 60) + "' of <svg> is not quoted");
            // Searching for the same quote that opened the value lets it hold '>', '/' or the
            // other kind of quote. The text is stored raw, with entities left undecoded.
            const std::size_t close = text_.find(quote, at + 1);
            if (close == std::string::npos) fail(start_, "unclosed <svg> tag");
            attributes_.emplace_back(std::move(name), text_.substr(at + 1, close - at - 1));
            at = close + 1;
        }
    }

    // Both are references, so the strings given to the constructor must outlive this object.
    const std::string& text_;
    const std::string& file_;
    std::size_t start_ = 0;
    std::vector<std::pair<std::string, std::string>> attributes_;
};

void checkSpriteSize(const Sprite& s, const std::string& where) {
    // Phrased as a negated range so that NaN, which fails every comparison, is refused too. A side
    // of 0 fails and one of exactly 16384 passes.
    if (!(s.width > 0 && s.height > 0 && s.width <= kMaxSpriteSide && s.height <= kMaxSpriteSide))
        throw DataError(where + ": size " + std::to_string(s.width) + " x " + std::to_string(s.height) +
                        " is not within 0 < side <= " + std::to_string(static_cast<int>(kMaxSpriteSide)));
}

/// Size of an SVG in sprite pixels, from its viewBox (or width and height, plain or in px).
void measureSvg(Sprite& s) {
    const std::string text = readDataFile(s.file);
    const std::string file = s.file.string();
    const SvgRootTag tag(text, file);
    if (const std::string* viewBox = tag.attribute("viewBox")) {
        const std::vector<float> box = tag.numbers("viewBox", *viewBox, false);
        if (box.size() != 4) tag.fail(0, "viewBox=\"" + viewBox->substr(0, 60) + "\" is not four numbers");
        s.width = box[2];
        s.height = box[3];
    } else {
        const std::string* width = tag.attribute("width");
        const std::string* height = tag.attribute("height");
        if (!width || !height) tag.fail(0, "<svg> has neither a viewBox nor a width and a height");
        const std::vector<float> w = tag.numbers("width", *width, true);
        const std::vector<float> h = tag.numbers("height", *height, true);
        if (w.size() != 1 || h.size() != 1) tag.fail(0, "width and height of <svg> are one number each");
        s.width = w[0];
        s.height = h[0];
    }
    checkSpriteSize(s, file);
    if (const std::string* scale = tag.attribute("data-raster-scale")) {
        const std::vector<float> share = tag.numbers("data-raster-scale", *scale, false);
        if (share.size() != 1 || !(share[0] >= kMinRasterScale && share[0] <= 1))
            tag.fail(0, "data-raster-scale=\"" + scale->substr(0, 60) + "\" is not one number from 0.1 to 1");
        s.rasterScale = share[0];
    }
    tag.checkWholeDocument();
}

void measurePng(Sprite& s) {
    const std::string bytes = readDataFile(s.file, kMaxPngBytes);
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        throw DataError(s.file.string() + ": not a PNG file");
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    s.width = static_cast<float>(be32(16));
    s.height = static_cast<float>(be32(20));
    checkSpriteSize(s, s.file.string());
}

}  // namespace

Assets::Assets(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}
// Defined here because the header only forward-declares the animation types, and deleting them
// through unique_ptr needs their full definitions.
Assets::~Assets() = default;

std::filesystem::path Assets::find(const std::filesystem::path& relative) const {
    for (const auto& root : roots_) {
        std::error_code ec;
        const auto full = root / relative;
        // Anything of that name is the asset: one that is no regular file is refused when it is
        // read, naming it, rather than taken for missing.
        if (std::filesystem::exists(full, ec)) return full;
    }
    return {};
}

const Sprite* Assets::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    checkName(name, "sprite");
    auto s = std::make_unique<Sprite>();
    s->name = name;
    // The SVG search goes through all the roots before PNG is tried, so an SVG in a later root
    // beats a PNG in an earlier one.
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
    // Moving the unique_ptr into the map does not move the sprite itself, so the returned pointer
    // stays good as the map grows.
    return (sprites_[name] = std::move(s)).get();
}

const AudioClip* Assets::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    checkName(name, "audio clip");
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    // A WAV in any root is preferred to an OGG. The file is only located, not opened, so damaged
    // sound data goes unnoticed here.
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
    // Read outside the try block, so an error from readJsonFile passes up unchanged; only parsing
    // errors get the file name put in front.
    const json doc = readJsonFile(file);
    try {
        auto clip = std::make_unique<AnimClip>(parseClip(name, doc, *this));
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
    const json doc = readJsonFile(file);
    try {
        // The same order as for clips: parse first, store afterwards. Both kinds of failure leave
        // as DataError, so callers have one type to catch for bad content.
        auto c = std::make_unique<AnimController>(parseController(name, doc, *this));
        return (controllers_[name] = std::move(c)).get();
    } catch (const DataError& e) {
        throw DataError(file.string() + ": " + e.what());
    } catch (const json::exception& e) {
        throw DataError(file.string() + ": " + e.what());
    }
}

}  // namespace platform
