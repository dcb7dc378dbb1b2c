#include "platform/backend/sdl/WindowFrames.h"

#include <utility>

#include "platform/components/DrawPass.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::sdl {
namespace {

void followWindowSize(SDL_Window* window, SDL_Renderer* renderer, EventTranslator& input, Engine& engine) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (!drawableSize(renderer, dw, dh)) return;
    SDL_GetWindowSize(window, &ww, &wh);
    input.setSizes(ww, wh, dw, dh);
    if (dw != engine.screenWidth() || dh != engine.screenHeight()) engine.setScreenSize(dw, dh);
}

}  // namespace

EngineHookup::EngineHookup(Engine& engine, AudioOut* audio)
    : engine_(engine), previousAudio_(&engine.audio()), previousServices_(&engine.services()),
      services_(engine.services()) {
    if (audio) engine.setAudio(audio);
    engine.setServices(&services_);
}

EngineHookup::~EngineHookup() {
    engine_.setAudio(previousAudio_);
    engine_.setServices(previousServices_);
}

void ScreenSleep::follow(int sleepTimeout) {
    if (sleepTimeout == applied_) return;
    applied_ = sleepTimeout;
    if (sleepTimeout == -1)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool drawableSize(SDL_Renderer* renderer, int& width, int& height) {
    return SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0;
}

WindowFrames::WindowFrames(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, MixerAudio* mixer)
    : engine_(engine), window_(window), renderer_(renderer), mixer_(mixer), drawer_(renderer, engine.assets()) {}

bool WindowFrames::step(float seconds) {
    followWindowSize(window_, renderer_, input_, engine_);
    pumpEvents(input_);
    if (input_.quitRequested() || engine_.services().system().quitRequested()) return false;
    for (bool paused : input_.takePauseChanges()) engine_.reportAppPaused(paused);
    engine_.setInput(input_.takeFrame());
    if (mixer_) mixer_->finishOpening();
    engine_.step(seconds);
    if (engine_.services().system().quitRequested()) return false;
    screenSleep_.follow(engine_.sleepTimeout);
    buildDrawList(engine_, frame_);
    drawer_.render(frame_);
    nextScreen_.follow(engine_, drawer_, frame_);
    SDL_RenderPresent(renderer_);
    // The launch benchmark times the way from process start to this line.
    if (!std::exchange(shown_, true)) Log::line("Window: first frame shown");
    return true;
}

}  // namespace platform::sdl
