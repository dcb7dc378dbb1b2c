/*
 * Matches the time scale, frame by frame, to the stored switch, the seat in turn and whether the
 * game is over.
 */
#include "game/turns/CpuPace.h"

#include "game/state/MatchState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"

namespace game {

void CpuPace::describe(platform::Describer<CpuPace>&) {}

bool CpuPace::isOn() { return platform::Engine::current().prefs().getInt(kPrefKey, 0) == 1; }

void CpuPace::setOn(bool on) {
    platform::PrefStore& prefs = platform::Engine::current().prefs();
    prefs.setInt(kPrefKey, on ? 1 : 0);
    prefs.save();
}

void CpuPace::update() {
    const float scale = platform::Time::timeScale();
    if (scale == 0) return;  // paused: the pause dialog gives the normal speed back on resume
    const bool fast = isOn() && seatOf(CoinStatics::CurrentTurn) == PlayerState::Cpu && !AppController::IsGameOver;
    if (fast && scale != kFastScale) platform::Time::setTimeScale(kFastScale);
    // Only the fast scale is taken back, so another scale set elsewhere stays; once the scale fits
    // the turn, neither line acts.
    if (!fast && scale == kFastScale) platform::Time::setTimeScale(1);
}

}  // namespace game

using game::CpuPace;
DT_REGISTER_CLASS(CpuPace);
