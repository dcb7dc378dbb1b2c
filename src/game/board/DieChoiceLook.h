#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace game {

/// How a die button of a pawn's popup looks for the current roll, set each time the popup opens,
/// after its `ButtonScripts` has set what it does: a die of 1 to 6 shows that face in the dice style
/// in play, with its value (the key that presses it) small under it; a bonus move shows its value
/// on a plain button; a die the pawn cannot use takes no room, and the one die left sits in the
/// middle of the popup.
///
/// The button's children: 0 the label (ButtonScripts), 1 the face picture.
class DieChoiceLook : public platform::Behaviour {
public:
    /// True on the die 1 button, false on the die 2 button.
    bool isFirstButton = false;
    /// The label's place and size under a face, and on a bonus button.
    float keyLabelY = -0.3f, keyLabelSize = 0.16f, bonusLabelSize = 0.3f;

    static void describe(platform::Describer<DieChoiceLook>& d);
    void awake() override;
    void onEnable() override;

private:
    platform::Vec3 slot_{};  // the button's place beside the other die
};

}  // namespace game
