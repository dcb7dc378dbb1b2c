#pragma once

#include <memory>
#include <optional>

#include "platform/backend/sdl/MixerAudio.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlServices.h"
#include "platform/backend/sdl/WindowFrames.h"
#include "platform/core/Engine.h"

namespace platform::sdl {

/// Hands the window's sound and services to the engine, and takes them back when the window
/// goes: the engine outlives the window and must not call into a closed mixer.
class EngineHookup {
public:
    EngineHookup(Engine& engine, AudioOut* audio)
        : engine_(engine), previousAudio_(&engine.audio()), previousServices_(&engine.services()),
          services_(engine.services()) {
        if (audio) engine.setAudio(audio);
        engine.setServices(&services_);
    }
    ~EngineHookup() {
        engine_.setAudio(previousAudio_);
        engine_.setServices(previousServices_);
    }
    EngineHookup(const EngineHookup&) = delete;
    EngineHookup& operator=(const EngineHookup&) = delete;

private:
    Engine& engine_;
    AudioOut* previousAudio_;
    Services* previousServices_;
    SdlServices services_;
};

/// Everything an open window's frames run on, in the order it is made (and taken down in the
/// other), kept together so that a loop that runs on after the function that opened the window
/// returns (the browser's) can keep it.
struct OpenWindow {
    SubsystemGuard video{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
    TtfGuard ttf;
    WindowPtr window;
    RendererPtr renderer;
    std::unique_ptr<MixerAudio> mixer;
    std::optional<EngineHookup> hookup;
    std::optional<WindowFrames> frames;
};

/// Runs the window's frames until the game ends, then tells the engine the app quits and closes
/// the window. On the desktop in a loop of its own (`DesktopLoop.cpp`); in a browser on the page's
/// animation frames (`BrowserLoop.cpp`), and this never returns.
void runFrameLoop(Engine& engine, std::unique_ptr<OpenWindow> window);

}  // namespace platform::sdl
