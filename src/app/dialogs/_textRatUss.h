#pragma once

#include "app/dialogs/ReferenceScreenLabel.h"

namespace game {

/// The question of the rate dialog.
class _textRatUss : public ReferenceScreenLabel {
public:
    _textRatUss() : ReferenceScreenLabel("Do you like  \nOur Game ?") {}
    static void describe(platform::Describer<_textRatUss>& d);
};

}  // namespace game
