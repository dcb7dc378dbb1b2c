#pragma once

#include <string>

#include "game/state/SceneIndex.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

class GameManager;

/// Ends a screen, or pops up a dialog or a button, a while after `Terminate` is called, with a
/// short grow or slide; and answers the back key: on the main menu it toggles the rate or quit
/// dialog, elsewhere it toggles the screen's escape dialog or fades to `OnEscapeGoToLevel`.
class TerminateScene : public platform::Behaviour {
public:
    enum class TerminateMethod { AutoTerminate = 0, DilogBox = 1, ActiveButton = 2 };
    enum class SceneSwichingInput { sceneName = 0, sceneNumber = 1 };
    enum class Gametype { Horrizontal = 0, vertical = 1 };
    enum class AnimationType { Defualt = 0, Customize = 1 };
    enum class AnimationBase { position = 0, scale = 1, positionAndScale = 2 };

    /// The instance that most recently reached its first frame (empty once its scene is gone).
    static platform::ComponentRef<TerminateScene> terminate;
    /// Toggled by every main-menu back-key press; the main-menu dialogs' cancel buttons clear it.
    static bool isRatus;

    TerminateMethod TerminationMethod = TerminateMethod::AutoTerminate;
    SceneSwichingInput SceneSwichingInputMethod = SceneSwichingInput::sceneName;  // read by nothing
    int sceneNumber = 0;
    std::string SceneName;  // read by nothing
    Gametype GameType = Gametype::Horrizontal;
    bool isEscapeAllow = true;
    bool isMainMenu = false;
    platform::NodeRef rateUsDialog, quitdialog;
    /// Outside the main menu the back key toggles `EscapeDialog` instead of leaving.
    bool showDialogOnEscape = false;
    platform::NodeRef EscapeDialog;
    int OnEscapeGoToLevel = kMenuScene;
    AnimationType EscapeDilogBoxAnimationType = AnimationType::Defualt;
    AnimationBase EsccapeAnimationBaseOn = AnimationBase::position;
    platform::Vec3 DlgStartPosition, DlgEndPosition, DlgStartScale, DlgEndScale;
    platform::NodeRef dialogBox, button;
    float ActivationTime = 1.5f;
    AnimationType animationType = AnimationType::Defualt;
    AnimationBase animationBaseOn = AnimationBase::position;
    platform::Vec3 startPosition, EndPosition, startScale, EndScale;

    static void describe(platform::Describer<TerminateScene>& d);
    void awake() override;
    void start() override;
    void update() override;

    /// Schedules what `TerminationMethod` says, `ActivationTime` seconds from now.
    void Terminate();
    /// `Terminate` on the instance of the latest screen.
    static void TerminateStatic();
    void autoChngeLevel();
    void ActiveDialog();
    void ActiveButton();
    void EscapeButton();
    void EscapeActiveDialog(platform::Node* EscDilog);

private:
    /// The settings and the progress of one of the two pop-up animations.
    struct PopUp {
        AnimationType type;
        AnimationBase& base;
        platform::Vec3 &startPos, &endPos, &startScl, &endScl;
        float& time;
        bool& running;
    };
    PopUp boxPopUp();
    PopUp escapePopUp();
    /// Puts the node where its pop-up starts (a `Defualt` one grows from nothing), shows it and
    /// starts the animation.
    static void popUp(platform::Node& target, const PopUp& p);
    /// Moves a running pop-up on by one frame; `apply` false only keeps its time.
    void advance(platform::Node* target, const PopUp& p, bool apply);
    /// The node `TerminationMethod` pops up, if any.
    platform::Node* poppedUpNode() const;
    void fadeTo(int sceneIndex);

    bool DlgStartAnim = false;
    float DlganimTime = 0;
    float animTime = 0;
    bool startAnim = false;
    platform::ComponentRef<GameManager> gameManager;
};

}  // namespace game

template <>
struct platform::EnumTraits<game::TerminateScene::TerminateMethod> {
    using E = game::TerminateScene::TerminateMethod;
    static constexpr std::pair<const char*, E> members[] = {
        {"AutoTerminate", E::AutoTerminate}, {"DilogBox", E::DilogBox}, {"ActiveButton", E::ActiveButton}};
};

template <>
struct platform::EnumTraits<game::TerminateScene::SceneSwichingInput> {
    using E = game::TerminateScene::SceneSwichingInput;
    static constexpr std::pair<const char*, E> members[] = {{"sceneName", E::sceneName},
                                                            {"sceneNumber", E::sceneNumber}};
};

template <>
struct platform::EnumTraits<game::TerminateScene::Gametype> {
    using E = game::TerminateScene::Gametype;
    static constexpr std::pair<const char*, E> members[] = {{"Horrizontal", E::Horrizontal},
                                                            {"vertical", E::vertical}};
};

template <>
struct platform::EnumTraits<game::TerminateScene::AnimationType> {
    using E = game::TerminateScene::AnimationType;
    static constexpr std::pair<const char*, E> members[] = {{"Defualt", E::Defualt}, {"Customize", E::Customize}};
};

template <>
struct platform::EnumTraits<game::TerminateScene::AnimationBase> {
    using E = game::TerminateScene::AnimationBase;
    static constexpr std::pair<const char*, E> members[] = {
        {"position", E::position}, {"scale", E::scale}, {"positionAndScale", E::positionAndScale}};
};
