/*
 * Keeps one colour's CPU strength in step between the preference store, the shared per-colour
 * table and the mark on the seat card. On start the stored value is checked and copied into the
 * table; a press then advances the table entry and saves it. The mark is drawn from the table,
 * again on each update, so it follows seat changes made elsewhere.
 */
#include "app/setup/CpuStrengthPlate.h"

#include "platform/components/UiText.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/prefs/PrefStore.h"

namespace game {
namespace {

// Indexes the names by enum value, so the member list must stay in value order.
const char* markOf(CpuStrength s) { return platform::EnumTraits<CpuStrength>::members[static_cast<int>(s)].first; }

/// The next strength a press gives: the stronger one first.
CpuStrength after(CpuStrength s) {
    switch (s) {
        case CpuStrength::Normal: return CpuStrength::Hard;
        case CpuStrength::Hard: return CpuStrength::Easy;
        case CpuStrength::Easy: break;
    }
    return CpuStrength::Normal;
}

}  // namespace

void CpuStrengthPlate::describe(platform::Describer<CpuStrengthPlate>& d) {
    d.field("colour", &CpuStrengthPlate::colour);
    d.field("mark", &CpuStrengthPlate::mark);
    d.method("CycleStrength", &CpuStrengthPlate::CycleStrength);
}

std::string CpuStrengthPlate::prefKey(PawnType colour) { return std::string("CpuStrength") + colourName(colour); }

CpuStrength& CpuStrengthPlate::strength() const {
    return CpuStrengthStatics::byColour[static_cast<std::size_t>(colour)];
}

void CpuStrengthPlate::start() {
    // A value the store should not hold (edited by hand, or from a later version) plays Normal.
    const int kept = platform::Engine::current().prefs().getInt(prefKey(colour), 0);
    // The range check comes before the cast because the value later indexes the name table; it
    // relies on Hard being the highest value.
    strength() = kept >= 0 && kept <= static_cast<int>(CpuStrength::Hard) ? static_cast<CpuStrength>(kept)
                                                                         : CpuStrength::Normal;
    showMark();
}

void CpuStrengthPlate::update() { showMark(); }

void CpuStrengthPlate::CycleStrength() {
    // Presses are ignored unless the computer holds the seat and no dialogue is open.
    if (seatOf(colour) != PlayerState::Cpu || AppController::_isDialogue) return;
    strength() = after(strength());
    platform::PrefStore& prefs = platform::Engine::current().prefs();
    prefs.setInt(prefKey(colour), static_cast<int>(strength()));
    prefs.save();
    showMark();
}

void CpuStrengthPlate::showMark() {
    platform::Node* n = mark.get();
    if (!n) return;
    const bool cpu = seatOf(colour) == PlayerState::Cpu;
    if (n->activeSelf() != cpu) n->setActive(cpu);
    // The text is refreshed even while the node is hidden, so it is already right when the seat
    // returns to the CPU.
    if (auto* label = n->get<platform::UiText>(); label && label->text != markOf(strength())) label->text = markOf(strength());
}

}  // namespace game

using game::CpuStrengthPlate;
DT_REGISTER_CLASS(CpuStrengthPlate);
