/*
 * Activates the rate dialog's node on request, provided the stored "RateUs" value is zero.
 */
#include "app/rate/ActiveRateUSGamePLay.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/prefs/PrefStore.h"

namespace game {

void ActiveRateUSGamePLay::describe(platform::Describer<ActiveRateUSGamePLay>& d) {
    d.field("rateUsDb", &ActiveRateUSGamePLay::rateUsDb);
    d.method("DB", &ActiveRateUSGamePLay::DB);
}

void ActiveRateUSGamePLay::DB() {
    // A preference that was not yet stored reads as 0, so the dialog opens on a fresh store.
    if (node()->engine().prefs().getInt("RateUs", 0) != 0) return;
    if (platform::Node* prompt = rateUsDb.get()) prompt->setActive(true);
}

}  // namespace game

using game::ActiveRateUSGamePLay;
DT_REGISTER_CLASS(ActiveRateUSGamePLay);
