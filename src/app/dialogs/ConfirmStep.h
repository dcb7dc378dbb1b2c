#pragma once

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// A button of a confirm step inside an open dialog: a tap released on it shows (`show` true) or
/// hides the question `Question`. The pause dialog's Home asks before it abandons the match.
class ConfirmStep : public platform::Behaviour {
public:
    platform::NodeRef Question;
    bool show = true;

    static void describe(platform::Describer<ConfirmStep>& d);
    void onTapReleased() override;
};

}  // namespace game
