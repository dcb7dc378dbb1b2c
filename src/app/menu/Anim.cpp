#include "app/menu/Anim.h"

#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {

void Anim::describe(platform::Describer<Anim>& d) {
    d.field("BitGame", &Anim::BitGame);
    d.field("cam", &Anim::cam);
    d.method("ComeIn", &Anim::ComeIn);
    d.method("CamColor", &Anim::CamColor);
}

void Anim::ComeIn() {
    if (BitGame) BitGame->setActive(true);
}

void Anim::CamColor() {
    // Written as whole-byte components, as the clips that call it expect: every channel is far
    // past full, so the background shows white.
    if (auto* camera = platform::mainCamera(platform::Engine::current()))
        camera->background = platform::Color{255, 255, 255, 1};
}

}  // namespace game

using game::Anim;
DT_REGISTER_CLASS(Anim);
