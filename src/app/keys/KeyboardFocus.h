#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// A screen's buttons by keyboard: Tab (Shift+Tab) and the arrows walk the focus ring over every
/// button and labelled tap area a tap could reach, Enter taps the focused one for the player, so
/// it does exactly what a tap there does. In a match it leaves the board to the match's own keys
/// and takes over only while a dialog is open (`onlyInDialogs`).
class KeyboardFocus : public platform::Behaviour {
public:
    platform::SpriteRef ring = nullptr;
    /// The ring round a wide control (a pill, a link).
    platform::SpriteRef wideRing = nullptr;
    /// What the keys act on now (none: nothing chosen yet).
    platform::NodeRef focused;
    bool onlyInDialogs = false;

    static void describe(platform::Describer<KeyboardFocus>& d);
    void update() override;
    void onGui() override;

private:
};

}  // namespace game
