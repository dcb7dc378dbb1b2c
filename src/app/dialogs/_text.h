#pragma once

#include "app/dialogs/ReferenceScreenLabel.h"

namespace game {

/// The question of the quit dialog.
class _text : public ReferenceScreenLabel {
public:
    _text() : ReferenceScreenLabel("Are you sure \nYou want to \n    Quit") {}
    static void describe(platform::Describer<_text>& d);
};

}  // namespace game
