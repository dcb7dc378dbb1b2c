/*
 * Registers the quit question's label, taking its described fields from the base.
 */
#include "app/dialogs/_text.h"

namespace game {

void _text::describe(platform::Describer<_text>& d) { describeLabel(d); }

}  // namespace game

using game::_text;
DT_REGISTER_CLASS(_text);
