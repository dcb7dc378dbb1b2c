// Runs one .drive scenario (see README.md beside it) in-process: the engine, the drive session and
// the start-up options are the ones `dicetable --drive` uses. Exits 0 when every command answered as
// expected, 1 when some did not, 2 when the scenario itself cannot be read.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/launch/Launch.h"
#include "app/launch/MatchCommands.h"
#include "game/state/MatchState.h"
#include "game/state/Seats.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/components/Installation.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/drive/CommandLine.h"
#include "platform/drive/DriveSession.h"

namespace {

using platform::json;

/// A scenario that cannot be read: the message names file and line.
class BadScenario : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Step {
    int line = 0;
    std::string command;
    json expected = {{"ok", true}};  // a command with no "> {...}" line must succeed
    bool hasExpectation = false;
    bool restart = false;  // an `@restart` line: no command, a new engine and session
};

/// What an `@options` line sets, as the command line of `dicetable --drive` would.
struct Setup {
    std::optional<std::uint64_t> seed;
    std::string seats;
    std::filesystem::path scenes, prefs;
    int width = 720, height = 1280;
};

struct Scenario {
    std::string name;  // "" for a file without cases, otherwise the case as written
    Setup setup;
    std::vector<Step> steps;
};

struct Line {
    int number = 0;
    std::string text;
};

/// A file's table of cases: the names of its columns and, per case, a value for each. A file
/// without one runs once, as written.
struct CaseTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> rowLines;
};

Setup readOptions(const std::string& text, const std::string& where) {
    const std::vector<std::string> words = platform::drive::splitWords(text).words;
    Setup s;
    for (std::size_t i = 0; i < words.size(); i += 2) {
        const std::string& option = words[i];
        if (i + 1 >= words.size()) throw BadScenario(where + ": " + option + " needs a value");
        const std::string& value = words[i + 1];
        if (option == "--seed")
            s.seed = platform::drive::parseWhole<std::uint64_t>(value, "--seed", 0, UINT64_MAX);
        else if (option == "--seats")
            s.seats = value;
        else if (option == "--scenes")
            s.scenes = value;
        else if (option == "--prefs")
            s.prefs = value;
        else if (option == "--screen") {
            if (!launch::parseScreenSize(value, s.width, s.height))
                throw BadScenario(where + ": --screen wants WxH with sides from 16 to 16384, got '" + value +
                                  "'");
        } else {
            throw BadScenario(where + ": unknown option '" + option +
                              "' (--seed, --seats, --scenes, --prefs, --screen)");
        }
    }
    return s;
}

std::vector<Line> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw BadScenario(file.string() + ": cannot read");
    std::vector<Line> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos || text[0] == '#') continue;
        lines.push_back({number, text});
    }
    return lines;
}

bool startsWith(const std::string& text, const char* word) { return text.rfind(word, 0) == 0; }

bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isColumnName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), isNameCharacter);
}

/// Takes the `@cases` and `@case` lines off the front of the file.
CaseTable readCaseTable(const std::filesystem::path& file, std::vector<Line>& lines) {
    CaseTable table;
    std::size_t used = 0;
    for (; used < lines.size(); ++used) {
        const Line& line = lines[used];
        const std::string where = file.string() + ":" + std::to_string(line.number);
        if (startsWith(line.text, "@cases ")) {
            if (!table.columns.empty()) throw BadScenario(where + ": one @cases line per file");
            table.columns = platform::drive::splitWords(line.text.substr(7)).words;
            for (const std::string& column : table.columns)
                if (!isColumnName(column))
                    throw BadScenario(where + ": a column name is letters, digits and '_', got '" + column +
                                      "'");
        } else if (startsWith(line.text, "@case ")) {
            if (table.columns.empty()) throw BadScenario(where + ": @case comes after the @cases line");
            std::vector<std::string> row = platform::drive::splitWords(line.text.substr(6)).words;
            if (row.size() != table.columns.size())
                throw BadScenario(where + ": the case has " + std::to_string(row.size()) + " values for " +
                                  std::to_string(table.columns.size()) + " columns");
            table.rows.push_back(std::move(row));
            table.rowLines.push_back(line.number);
        } else {
            break;
        }
    }
    if (!table.columns.empty() && table.rows.empty())
        throw BadScenario(file.string() + ": @cases names columns but no @case line follows");
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(used));
    return table;
}

/// The line with every $column replaced by the case's value.
std::string withCase(const std::string& text, const CaseTable& table, std::size_t row,
                     const std::string& where) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && isNameCharacter(text[end])) ++end;
        const std::string name = text.substr(i + 1, end - i - 1);
        const auto column = std::find(table.columns.begin(), table.columns.end(), name);
        if (column == table.columns.end()) throw BadScenario(where + ": no column named '" + name + "'");
        out += table.rows[row][static_cast<std::size_t>(column - table.columns.begin())];
        i = end - 1;
    }
    return out;
}

Scenario readSteps(const std::filesystem::path& file, const std::vector<Line>& lines, const CaseTable* table,
                   std::size_t row) {
    Scenario scenario;
    for (const Line& line : lines) {
        const std::string where = file.string() + ":" + std::to_string(line.number);
        const std::string text = table ? withCase(line.text, *table, row, where) : line.text;
        if (startsWith(text, "@options")) {
            if (!scenario.steps.empty())
                throw BadScenario(where + ": @options comes before the first command");
            try {
                scenario.setup = readOptions(text.substr(8), where);
            } catch (const platform::DataError& e) {
                throw BadScenario(where + ": " + e.what());
            }
        } else if (text == "@restart") {
            Step restart;
            restart.line = line.number;
            restart.restart = true;
            scenario.steps.push_back(restart);
        } else if (startsWith(text, "@case")) {
            throw BadScenario(where + ": @cases and @case lines come first in the file");
        } else if (text[0] == '>') {
            if (scenario.steps.empty() || scenario.steps.back().hasExpectation ||
                scenario.steps.back().restart)
                throw BadScenario(where + ": an expected answer belongs right after its command");
            Step& step = scenario.steps.back();
            try {
                step.expected = json::parse(text.substr(1));
            } catch (const json::exception& e) {
                throw BadScenario(where + ": the expected answer is no JSON: " + e.what());
            }
            if (!step.expected.is_object())
                throw BadScenario(where + ": the expected answer is a JSON object");
            step.hasExpectation = true;
        } else {
            scenario.steps.push_back({line.number, text});
        }
    }
    return scenario;
}

/// One scenario per case of the file's table, or the file as written when it has none.
std::vector<Scenario> readScenarios(const std::filesystem::path& file) {
    std::vector<Line> lines = readLines(file);
    const CaseTable table = readCaseTable(file, lines);
    if (table.rows.empty()) return {readSteps(file, lines, nullptr, 0)};
    std::vector<Scenario> scenarios;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        Scenario scenario = readSteps(file, lines, &table, row);
        // Named by its line and first value: enough to find it in the table.
        scenario.name = "case at line " + std::to_string(table.rowLines[row]) + ", " + table.columns[0] + "=" +
                        table.rows[row][0];
        scenarios.push_back(std::move(scenario));
    }
    return scenarios;
}

/// Every key of `expected` is in `actual` with an equal value; objects match recursively, arrays
/// element by element, numbers within 1e-4.
bool matches(const json& expected, const json& actual) {
    if (expected.is_object()) {
        if (!actual.is_object()) return false;
        for (const auto& [key, value] : expected.items())
            if (!actual.contains(key) || !matches(value, actual[key])) return false;
        return true;
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!matches(expected[i], actual[i])) return false;
        return true;
    }
    if (expected.is_number())
        return actual.is_number() && std::fabs(expected.get<double>() - actual.get<double>()) <= 1e-4;
    return expected == actual;
}

std::string shown(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

/// The engine and drive session of one run of the game; a scenario's `@restart` ends one (end of
/// input, a quit) and starts the next on the same preference folder.
class Game {
public:
    Game(const Setup& s, const std::filesystem::path& prefs) { start(s, prefs); }
    ~Game() { session_->endOfInput(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    platform::DriveSession& session() { return *session_; }
    void restart(const Setup& s, const std::filesystem::path& prefs) {
        session_->endOfInput();
        session_.reset();
        engine_.reset();  // the old engine goes before the new one becomes the current one
        start(s, prefs);
    }

private:
    void start(const Setup& s, const std::filesystem::path& prefs) {
        engine_ = std::make_unique<platform::Engine>(
            launch::gameEngineOptions(s.scenes, prefs, s.width, s.height));
        platform::installComponents(*engine_);
        session_ = std::make_unique<platform::DriveSession>(*engine_, &platform::sdl::renderToPng);
        launch::addMatchCommands(*session_);
    }

    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::DriveSession> session_;
};

/// The commands of a scenario, `@restart` lines left out.
std::size_t commandCount(const Scenario& scenario) {
    return static_cast<std::size_t>(std::count_if(scenario.steps.begin(), scenario.steps.end(),
                                                  [](const Step& step) { return !step.restart; }));
}

/// Runs one scenario on its own engine; the number of commands that answered otherwise.
int runOne(const std::filesystem::path& file, const Scenario& scenario) {
    // Cases share the process: each starts from the match record's first values and an empty log.
    game::AppController::resetToInitialValues();
    platform::Log::takeCapturedLines();
    const Setup& s = scenario.setup;
    if (!s.seats.empty())
        if (const std::string error = game::applySeats(s.seats); !error.empty())
            throw BadScenario(file.string() + ": --seats: " + error);
    if (s.seed) platform::Random::seed(*s.seed);
    const launch::PrefsFolder prefs(s.prefs);
    Game game(s, prefs.path());

    int failures = 0;
    for (const Step& step : scenario.steps) {
        if (step.restart) {
            game.restart(s, prefs.path());
            continue;
        }
        const json answer = game.session().handle(step.command);
        if (matches(step.expected, answer)) continue;
        ++failures;
        std::cout << file.string() << ":" << step.line << ": " << step.command
                  << (scenario.name.empty() ? "" : "  [" + scenario.name + "]") << "\n"
                  << "  expected: " << shown(step.expected) << "\n"
                  << "  answer:   " << shown(answer) << "\n";
    }
    return failures;
}

int run(const std::filesystem::path& file) {
    const std::vector<Scenario> scenarios = readScenarios(file);
    std::size_t commands = 0;
    int failures = 0;
    for (const Scenario& scenario : scenarios) {
        commands += commandCount(scenario);
        failures += runOne(file, scenario);
    }
    std::cout << file.filename().string() << ": " << commands - static_cast<std::size_t>(failures) << " of "
              << commands << " commands answered as expected"
              << (scenarios.size() > 1 ? " in " + std::to_string(scenarios.size()) + " cases" : "") << "\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: scenario_runner FILE.drive\n";
        return 2;
    }
    try {
        return run(argv[1]);
    } catch (const BadScenario& e) {
        std::cerr << e.what() << "\n";
    } catch (const platform::DataError& e) {  // the engine cannot start: scene folder, bad option value
        std::cerr << argv[1] << ": " << e.what() << "\n";
    }
    return 2;
}
