// Fuzz target: drive command lines, first parsed on their own (as commands and as start-up options),
// then answered one by one by a drive session on a fresh headless engine over the game's own scenes.
// Nothing a line says may crash the session, throw out of it or hang it. Screenshots are rendered by
// the software renderer but not written anywhere, so no input reaches outside the scratch folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/launch/Launch.h"
#include "app/launch/MatchCommands.h"
#include "game/state/Seats.h"
#include "platform/components/Installation.h"
#include "platform/backend/sdl/SoftwareRender.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/drive/CommandLine.h"
#include "platform/drive/DriveSession.h"

namespace {

using platform::json;
namespace drive = platform::drive;

/// Frames one input may run in all; lines asking for more are left out, so an input stays a fuzz
/// case of a second or so rather than a long match (the slow cases belong to the simulator).
constexpr std::int64_t kFrameBudget = 2400;
constexpr double kFrameTime = 1.0 / 60.0;

bool renderWithoutWriting(platform::Engine& engine, const std::string&, std::string& error) {
    return platform::sdl::renderToSurface(engine, error) != nullptr;
}

/// Frames a line would run when it is `frames N` or `wait S`; 0 for any other line.
std::int64_t framesAsked(const std::string& line) {
    try {
        const std::vector<std::string> words = drive::splitWords(line).words;
        if (words.size() < 2) return 0;
        if (words[0] == "frames") return drive::parseWhole<std::int64_t>(words[1], "N", 0, INT64_MAX);
        if (words[0] == "wait")
            return static_cast<std::int64_t>(drive::parseDecimal(words[1], "S", 0, 1e12) / kFrameTime) + 1;
    } catch (const platform::DataError&) {
    }
    return 0;
}

/// The line parsers alone, the command's and the start-up options' (--screen, --seats): a result
/// or a clear refusal, whatever the line holds. Seats land in static fields, set back afterwards.
void parseAlone(const std::string& line) {
    int width = 0, height = 0;
    (void)launch::parseScreenSize(line, width, height);
    (void)game::applySeats(line);
    try {
        const drive::CommandLine cut = drive::splitWords(line, 2);
        for (const std::string& word : cut.words) {
            (void)drive::quoteWord(word);
            (void)drive::parseWhole<int>(word, "a word", INT32_MIN, INT32_MAX);
        }
    } catch (const platform::DataError&) {
    }
    try {
        (void)drive::parseDecimal(line, "the line", -1e30, 1e30);
    } catch (const platform::DataError&) {
    }
}

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

/// The game's shared static fields as a fresh process has them; a session changes them, so each
/// input sets them back first.
const json& freshStatics() {
    static const json values = [] {
        const launch::PrefsFolder prefs(fuzz::scratch().freshFolder("prefs"));
        platform::Engine engine(launch::gameEngineOptions({}, prefs.path(), 720, 1280));
        platform::DriveSession session(engine, &renderWithoutWriting);
        return session.handle("statics").at("values");
    }();
    return values;
}

void restoreStatics(platform::DriveSession& session) {
    for (const auto& [field, value] : freshStatics().items())
        session.handle("set " + field + " " + value.dump());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const std::vector<std::string> lines = linesOf(fuzz::asText(data, size));
    for (const std::string& line : lines) parseAlone(line);

    freshStatics();  // taken before this input's engine exists
    platform::Random::seed(1);
    platform::Engine engine(launch::gameEngineOptions({}, fuzz::scratch().freshFolder("prefs"), 720, 1280));
    platform::installComponents(engine);
    platform::DriveSession session(engine, &renderWithoutWriting);
    launch::addMatchCommands(session);
    restoreStatics(session);
    std::int64_t framesLeft = kFrameBudget;
    for (const std::string& line : lines) {
        const std::int64_t frames = framesAsked(line);
        if (frames > framesLeft) continue;
        framesLeft -= frames;
        (void)session.handle(line);
    }
    return 0;
}
