/*
 * Shows and reverses the CPU pace setting, which lives in CpuPace; the button keeps no copy of its
 * own.
 */
#include "app/dialogs/FastCpuSwitch.h"

#include "game/turns/CpuPace.h"
#include "platform/components/UiImage.h"
#include "platform/core/Node.h"

namespace game {

void FastCpuSwitch::describe(platform::Describer<FastCpuSwitch>& d) {
    d.field("On", &FastCpuSwitch::On);
    d.field("Off", &FastCpuSwitch::Off);
    d.method("Clicked", &FastCpuSwitch::Clicked);
}

void FastCpuSwitch::awake() { showState(); }

void FastCpuSwitch::Clicked() {
    CpuPace::setOn(!CpuPace::isOn());
    // Read back from CpuPace after the change, so the image shows the setting as it now stands.
    showState();
}

void FastCpuSwitch::showState() {
    if (auto* picture = node()->get<platform::UiImage>()) picture->sprite = CpuPace::isOn() ? On : Off;
}

}  // namespace game

using game::FastCpuSwitch;
DT_REGISTER_CLASS(FastCpuSwitch);
