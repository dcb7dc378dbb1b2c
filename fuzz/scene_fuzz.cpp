// Fuzz target: a scene file from bytes, loaded by the scene loader of a headless engine over the
// game's assets, then run for a few frames and collected for drawing. A bad file must end in a
// DataError that names it, from the load or from its own behaviours as they run (a screen that
// moves on to a scene this folder does not have); anything else escaping, a crash or a hang is a
// fault.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/launch/Launch.h"
#include "platform/components/DrawPass.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const auto scenes = fuzz::scratch().freshFolder("scenes");
    fuzz::writeFile(scenes / "0-fuzz.json", fuzz::asText(data, size));
    platform::Engine engine(
        launch::gameEngineOptions(scenes, fuzz::scratch().freshFolder("prefs"), 360, 640));
    try {
        engine.loadScene(0);
    } catch (const platform::DataError&) {
        return 0;  // refused with a message: what a bad file should get
    }
    try {
        for (int frame = 0; frame < 3; ++frame) engine.step(1.0f / 60.0f);
    } catch (const platform::DataError&) {
        return 0;  // the scene's own error, reported as such
    }
    platform::DrawList list;
    platform::buildDrawList(engine, list);
    return 0;
}
