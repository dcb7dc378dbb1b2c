#pragma once

#ifdef __EMSCRIPTEN__
#include "platform/backend/sdl/BrowserNotifications.h"
#else
#include "platform/backend/sdl/DesktopNotifications.h"
#endif
#include "platform/services/Services.h"

namespace platform::sdl {

/// The window's services: links open through the desktop's opener (xdg-open, started and reaped
/// by the game; elsewhere SDL_OpenURL), never a shell; quit ends the window
/// loop (a quit asked of the services before the window opened ends it too), reminders show as
/// desktop notifications (DesktopNotifications), in a browser as the page's (BrowserNotifications).
/// The ads go to the services the engine had before: there they are our own house ads, shown in
/// the window.
class SdlServices : public Services, SystemShell {
public:
    explicit SdlServices(Services& elsewhere) : elsewhere_(elsewhere) {}

    SystemShell& system() override { return *this; }
    NotificationScheduler& notifications() override { return reminders_; }
    AdsSdk& ads() override { return elsewhere_.ads(); }
    void advanceTo(double unscaledSeconds) override {
        elsewhere_.advanceTo(unscaledSeconds);
        reminders_.advanceTo(unscaledSeconds);
    }

    void openUrl(const std::string& url) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_ || elsewhere_.system().quitRequested(); }

private:
    Services& elsewhere_;
    bool quitRequested_ = false;
#ifdef __EMSCRIPTEN__
    BrowserNotifications reminders_;
#else
    DesktopNotifications reminders_;
#endif
};

}  // namespace platform::sdl
