/*
 * Passes the scene's policy address to openLink unchanged, so that function's rules decide whether
 * it is a full link or a shipped page.
 */
#include "app/rate/privacyScript.h"

#include "app/rate/Links.h"

namespace game {

void privacyScript::describe(platform::Describer<privacyScript>& d) {
    d.field("privacyPolicyUrl", &privacyScript::privacyPolicyUrl);
    d.method("OpenPrivacyPilcyLink", &privacyScript::OpenPrivacyPilcyLink);
}

void privacyScript::OpenPrivacyPilcyLink() { openLink(privacyPolicyUrl); }

}  // namespace game

using game::privacyScript;
DT_REGISTER_CLASS(privacyScript);
