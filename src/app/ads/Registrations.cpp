#include "app/ads/Registrations.h"

namespace game {

RegistrationOwner newRegistrationOwner() {
    static RegistrationOwner last = 0;  // registrations are made on the game's thread only
    return ++last;
}

}  // namespace game
