/*
 * Turns a seat's recorded state into one visible badge, once, as the component starts. The flags
 * name the seat, byStateOf picks the badge from the seat record, and start activates it. The
 * badges need to be inactive in the scene beforehand, since the other two are left as they are.
 */
#include "app/setup/OnPlayUsers.h"

#include "app/setup/SeatRecord.h"
#include "platform/core/Node.h"

namespace game {

void OnPlayUsers::describe(platform::Describer<OnPlayUsers>& d) {
    d.field("User", &OnPlayUsers::User);
    d.field("Cpu", &OnPlayUsers::Cpu);
    d.field("None", &OnPlayUsers::None);
    d.field("IsRed", &OnPlayUsers::IsRed);
    d.field("Isgreen", &OnPlayUsers::Isgreen);
    d.field("IsYellow", &OnPlayUsers::IsYellow);
    d.field("Isblue", &OnPlayUsers::Isblue);
}

void OnPlayUsers::start() {
    setup::forEachFlaggedSeat({{IsRed, PawnType::Red}, {Isgreen, PawnType::Green}, {IsYellow, PawnType::Yellow},
                               {Isblue, PawnType::Blue}},
                              [this](PawnType seat) {
                                  const platform::NodeRef& badge = byStateOf(seat);
                                  if (badge) badge->setActive(true);
                              });
}

// Returns a reference to one of this component's own fields, so nothing is copied and the result
// is valid as long as the component is.
const platform::NodeRef& OnPlayUsers::byStateOf(PawnType seat) const {
    switch (setup::seatStateOf(seat)) {
        case PlayerState::Cpu: return Cpu;
        case PlayerState::None: return None;
        // Leaves the switch for the shared return below, which also covers a value outside the
        // three cases.
        case PlayerState::User: break;
    }
    return User;
}

}  // namespace game

using game::OnPlayUsers;
DT_REGISTER_CLASS(OnPlayUsers);
