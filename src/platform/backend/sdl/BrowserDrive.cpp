// The drive protocol from the browser's page: its drive(line) hands each command line here and
// gets back the line the desktop's --drive would write.
#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/backend/sdl/SdlBackend.h"

namespace {

platform::sdl::LineAnswerer answerer;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* dt_drive(const char* line) {
    static std::string answer;
    answer = answerer ? answerer(line) : std::string(R"({"ok":false,"error":"the game is not taking commands"})");
    return answer.c_str();
}

namespace platform::sdl {

bool answerPageLines(LineAnswerer answer) {
    answerer = std::move(answer);
    MAIN_THREAD_EM_ASM({ Module.dtDriveReady(); });
    // Never returns: what this frame of the program holds (the engine, the session) lives on while
    // the page sends its lines.
    emscripten_exit_with_live_runtime();
    return true;
}

}  // namespace platform::sdl
