#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A rate button: its tap records that the player rated (which silences the game-over prompt for
/// good) and opens the game's page in the store.
class RateUs : public platform::Behaviour {
public:
    platform::NodeRef dialog;     // the dialog holding the button
    bool isRateUsDialog = false;  // the button sits in the rate dialog and closes it
    bool isGameOver = false;
    bool IsUIButton = false;  // a UI control that calls GotoRateLink itself: the tap does nothing

    static void describe(platform::Describer<RateUs>& d);
    /// Creates "IsRated" = 0 on a fresh install; never overwrites it.
    void start() override;
    void onTapReleased() override;

    /// Opens the store page; does not record a rating.
    void GotoRateLink();

    /// The store's deep link to the game's page.
    std::string storeLink() const;

private:
    std::string GameId = "com.quillmoor.dicetable";  // the game's package in the store
};

}  // namespace game
