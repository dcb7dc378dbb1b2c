#include "game/board/MatchRecordLine.h"

#include <string>

#include "game/state/MatchRecord.h"
#include "game/state/MatchStats.h"
#include "platform/components/UiText.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/prefs/PrefStore.h"

namespace game {

void MatchRecordLine::describe(platform::Describer<MatchRecordLine>& d) {
    d.field("countsThisMatch", &MatchRecordLine::countsThisMatch);
    d.field("quietBeforeFirst", &MatchRecordLine::quietBeforeFirst);
}

void MatchRecordLine::onEnable() {
    platform::PrefStore& prefs = platform::Engine::current().prefs();
    MatchRecord record = MatchRecord::load(prefs);
    const auto& order = MatchStats::finishingOrder;
    // The dialog opens as the last colour finishes: a match that ends always has a first finisher.
    if (countsThisMatch && !counted_ && !order.empty()) {
        counted_ = true;
        record.count(order.front(), seatOf(order.front()));
        record.store(prefs);
        prefs.save();
    }
    if (auto* text = node()->get<platform::UiText>())
        text->text = quietBeforeFirst && record.played == 0 ? std::string() : record.line();
}

}  // namespace game

using game::MatchRecordLine;
DT_REGISTER_CLASS(MatchRecordLine);
