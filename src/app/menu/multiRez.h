#pragma once

#include "platform/components/UiText.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// Fits a screen's camera to the device's screen ratio from fixed tables of common portrait
/// ratios, aims at 60 frames a second, and lets the screen dim everywhere but in a match. Sits on
/// the camera node; runs once, on its first frame.
class multiRez : public platform::Behaviour {
public:
    /// Which tables apply, in this order; more than one may be set.
    bool isMainMenu = false;
    bool isLevelSelection = false;
    bool isGamePlay = false;
    /// On the selection screen: shows the ratio code.
    platform::ComponentRef<platform::UiText> text;

    static void describe(platform::Describer<multiRez>& d);
    void start() override;

    /// The ratio code of a screen: width / height cut to hundredths, in single precision.
    static float ratioCode(int screenWidth, int screenHeight);

    void MainScreen(float currentRatio);
    void LEvelScreen(float currentRatio);
    void GameScreen(float currentRatio);

private:
    void applyScreenSleep();
};

}  // namespace game
