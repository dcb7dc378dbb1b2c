// Fuzz target: an SVG sprite from bytes, through our asset wrapper (finding and measuring it) and,
// when it measures, drawn by the software renderer both in the world (at its measured size) and on
// a canvas (at a fixed size). A bad picture must end in a DataError naming the file, or in the
// renderer logging that it cannot draw it; a crash, an escaping exception or a runaway allocation
// is a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/backend/sdl/SoftwareRender.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"

namespace {

/// A camera, the sprite in the world and the sprite on a canvas.
constexpr const char* kScene = R"({
  "nodes": [
    { "name": "Camera", "position": [0, 0, -10],
      "components": [ { "class": "Camera", "fields": { "orthographicSize": 5, "aspect": 1 } } ] },
    { "name": "World", "components": [ { "class": "SpriteRenderer", "fields": { "sprite": "fuzz" } } ] },
    { "name": "Canvas", "components": [ { "class": "Canvas", "fields": { "screenSpace": true } } ],
      "children": [
        { "name": "Icon", "components": [ { "class": "UiImage", "fields": { "sprite": "fuzz", "size": [90, 90] } } ] }
      ] }
  ]
})";

const std::filesystem::path& sceneFolder() {
    static const std::filesystem::path folder = [] {
        auto f = fuzz::scratch().freshFolder("svg-scene");
        fuzz::writeFile(f / "0-svg.json", kScene);
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const auto assets = fuzz::scratch().freshFolder("svg-assets");
    fuzz::writeFile(assets / "sprites" / "fuzz.svg", fuzz::asText(data, size));
    platform::Engine::Options o;
    o.assetRoots = {assets};
    o.sceneDir = sceneFolder();
    o.prefsDir = fuzz::scratch().freshFolder("prefs");
    o.screenWidth = 64;
    o.screenHeight = 64;
    platform::Engine engine(o);
    try {
        (void)engine.assets().sprite("fuzz");
    } catch (const platform::DataError&) {
        return 0;  // refused with a message: what a bad picture should get
    }
    engine.loadScene(0);  // the sprite measured, so the scene holds nothing else that could fail
    engine.step(1.0f / 60.0f);
    std::string error;
    (void)platform::sdl::renderToSurface(engine, error);
    return 0;
}
