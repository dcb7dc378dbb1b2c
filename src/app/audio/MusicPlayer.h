#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The background music: the first player created keeps its node, and its track, across every
/// scene load; a player arriving with a later scene removes itself at once.
class MusicPlayer : public platform::Behaviour {
public:
    /// The player that survives scene loads; null until the first one is created.
    static inline MusicPlayer* Instance = nullptr;

    static void describe(platform::Describer<MusicPlayer>& d);
    void awake() override;
    void start() override;
    void onDestroy() override;

    void CheckInstance();
};

}  // namespace game
