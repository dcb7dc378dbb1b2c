#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The consent splash: on the first launch it asks for consent to personalised ads; once answered
/// (on this or an earlier launch) it starts the ads, shows the loading indicator and moves on to
/// the next scene three seconds later.
class SplashSceneHandler : public platform::Behaviour {
public:
    platform::NodeRef PrivacyPolicyPanel;
    platform::NodeRef Loading;
    /// Only the app's first scene runs the start-up sequence.
    bool firstScene = false;

    static void describe(platform::Describer<SplashSceneHandler>& d);
    void start() override;

    /// Starts the ads, shows `Loading` and loads the next scene three seconds later.
    void NextScene();
    /// Loads the scene after this one at once, without fade.
    void LoadScene();
    /// The player's answer to the consent panel.
    void ConsentSet(bool Value);
    /// Opens the address in the system browser (the privacy policy from the panel's link).
    void OpenUrl(std::string URL);

private:
    void hidePanel();
};

}  // namespace game
