#include "platform/components/Installation.h"

#include "platform/core/Engine.h"
#include "platform/services/HouseAds.h"
#include "platform/services/RecordingServices.h"

namespace platform {

void installComponents(Engine& engine) {
    engine.setTapRouter(makeTapRouter());
    // The window's services hand their ads on to these, so the cover serves both.
    engine.recording().houseAds().setScreen(makeHouseAdScreen());
}

}  // namespace platform
