/*
 * Keeps two opposite flags that animation events flip together; being static, they are shared by
 * every instance and keep their values when a node goes away.
 */
#include "app/menu/AnimStoper.h"

namespace game {

void AnimStoper::describe(platform::Describer<AnimStoper>& d) {
    d.staticField("canOpen", &AnimStoper::canOpen);
    d.staticField("canClose", &AnimStoper::canClose);
    d.method("CanOpen", &AnimStoper::CanOpen);
    d.method("CanClose", &AnimStoper::CanClose);
}

void AnimStoper::CanOpen() {
    canOpen = true;
    canClose = false;
}

void AnimStoper::CanClose() {
    canOpen = false;
    canClose = true;
}

}  // namespace game

using game::AnimStoper;
DT_REGISTER_CLASS(AnimStoper);
