/*
 * Registers the rate question's label with the base label's fields.
 */
#include "app/dialogs/_textRatUss.h"

namespace game {

void _textRatUss::describe(platform::Describer<_textRatUss>& d) { describeLabel(d); }

}  // namespace game

using game::_textRatUss;
DT_REGISTER_CLASS(_textRatUss);
