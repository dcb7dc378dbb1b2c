/*
 * Plays the node's own audio source as the dialog opens, if it has one.
 */
#include "app/dialogs/BoolTrue.h"

#include "game/state/MatchState.h"
#include "platform/components/AudioSource.h"
#include "platform/core/Node.h"

namespace game {

void BoolTrue::describe(platform::Describer<BoolTrue>&) {}

void BoolTrue::onEnable() {
    platform::AudioSource* sound = node()->get<platform::AudioSource>();
    if (sound && AppController::isMusic) sound->play();
    // This override replaces the inherited one, so without this call the dialog flag would not be
    // raised.
    DialogFlagHolder::onEnable();
}

}  // namespace game

using game::BoolTrue;
DT_REGISTER_CLASS(BoolTrue);
