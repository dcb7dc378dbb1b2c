/*
 * Polls for a tap on its own node, requests the quit first and writes the log line after it.
 */
#include "app/dialogs/ExitBtn.h"

#include "app/dialogs/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

void ExitBtn::describe(platform::Describer<ExitBtn>&) {}

void ExitBtn::update() {
    if (!tapOnNode(*node())) return;
    platform::Application::quit();
    platform::Log::line("Exit");
}

}  // namespace game

using game::ExitBtn;
DT_REGISTER_CLASS(ExitBtn);
