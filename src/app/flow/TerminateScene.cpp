/*
 * Runs a screen's pop-ups, its delayed ending and its back key. Terminate delays one of three
 * actions and EscapeButton answers the back key. Both lead either to popUp, which shows a node and
 * starts its animation, or to fadeTo, which hands a scene index to the GameManager found in awake.
 * Once a frame, update moves each running animation one step. The settings and progress of the two
 * animations stay in this object's fields, reached through a PopUp of references, so popUp and
 * advance serve both.
 */
#include "app/flow/TerminateScene.h"

#include "game/state/Partner.h"
#include "game/turns/GameManager.h"
#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"

namespace game {

using platform::Node;
using platform::Vec3;

namespace {
constexpr float kLandscapeAspect = 16.0f / 9.0f;
constexpr float kPortraitAspect = 9.0f / 16.0f;
// A pop-up moves on by this much of its way every frame, not every second: it takes 20 frames.
constexpr float kPopUpStepPerFrame = 0.05f;

bool isShown(const Node* n) { return n && n->activeInHierarchy(); }
// positionAndScale passes both this test and the next, since each rules out just the opposite
// single choice.
bool movesPosition(TerminateScene::AnimationBase b) { return b != TerminateScene::AnimationBase::scale; }
bool movesScale(TerminateScene::AnimationBase b) { return b != TerminateScene::AnimationBase::position; }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

platform::ComponentRef<TerminateScene> TerminateScene::terminate;
bool TerminateScene::isRatus = false;

void TerminateScene::describe(platform::Describer<TerminateScene>& d) {
    d.staticField("isRatus", &TerminateScene::isRatus);
    d.field("TerminationMethod", &TerminateScene::TerminationMethod);
    d.field("SceneSwichingInputMethod", &TerminateScene::SceneSwichingInputMethod);
    d.field("sceneNumber", &TerminateScene::sceneNumber);
    d.field("SceneName", &TerminateScene::SceneName);
    d.field("GameType", &TerminateScene::GameType);
    d.field("isEscapeAllow", &TerminateScene::isEscapeAllow);
    d.field("isMainMenu", &TerminateScene::isMainMenu);
    d.field("rateUsDialog", &TerminateScene::rateUsDialog);
    d.field("quitdialog", &TerminateScene::quitdialog);
    d.field("showDialogOnEscape", &TerminateScene::showDialogOnEscape);
    d.field("EscapeDialog", &TerminateScene::EscapeDialog);
    d.field("OnEscapeGoToLevel", &TerminateScene::OnEscapeGoToLevel);
    d.field("EscapeDilogBoxAnimationType", &TerminateScene::EscapeDilogBoxAnimationType);
    d.field("EsccapeAnimationBaseOn", &TerminateScene::EsccapeAnimationBaseOn);
    d.field("DlgStartPosition", &TerminateScene::DlgStartPosition);
    d.field("DlgEndPosition", &TerminateScene::DlgEndPosition);
    d.field("DlgStartScale", &TerminateScene::DlgStartScale);
    d.field("DlgEndScale", &TerminateScene::DlgEndScale);
    d.field("dialogBox", &TerminateScene::dialogBox);
    d.field("button", &TerminateScene::button);
    d.field("ActivationTime", &TerminateScene::ActivationTime);
    d.field("animationType", &TerminateScene::animationType);
    d.field("animationBaseOn", &TerminateScene::animationBaseOn);
    d.field("startPosition", &TerminateScene::startPosition);
    d.field("EndPosition", &TerminateScene::EndPosition);
    d.field("startScale", &TerminateScene::startScale);
    d.field("EndScale", &TerminateScene::EndScale);
    d.method("Terminate", &TerminateScene::Terminate);
    d.method("autoChngeLevel", &TerminateScene::autoChngeLevel);
    d.method("ActiveDialog", &TerminateScene::ActiveDialog);
    d.method("ActiveButton", &TerminateScene::ActiveButton);
    d.method("EscapeButton", &TerminateScene::EscapeButton);
    d.method("EscapeActiveDialog", &TerminateScene::EscapeActiveDialog);
}

void TerminateScene::awake() {
    platform::Engine& engine = platform::Engine::current();
    // The lookup accepts an inactive node too. If it finds nothing, fadeTo later leaves the screen
    // as it is.
    gameManager = behaviourOnNode<GameManager>(kTurnManagerNode, Lookup::ActiveOrNot);
    // Without a main camera no aspect is set. Every GameType other than Horrizontal gets the
    // portrait ratio, 9 / 16 = 0.5625.
    if (platform::Camera* camera = platform::mainCamera(engine))
        camera->aspect = GameType == Gametype::Horrizontal ? kLandscapeAspect : kPortraitAspect;
}

void TerminateScene::start() {
    terminate = platform::ComponentRef<TerminateScene>(node()->ref(), this);
    // Hides what the scene may have left visible, so the isShown tests that guard the pop-ups
    // begin from a closed state. Unset references are passed over.
    for (const platform::NodeRef& n : {button, dialogBox, EscapeDialog})
        if (n) n->setActive(false);
    animTime = 0;
    startAnim = false;
    DlgStartAnim = false;
    DlganimTime = 0;
}

void TerminateScene::update() {
    // Animations move before the back key is read, so a pop-up opened by this frame's press keeps
    // its start pose until the next update.
    if (startAnim) advance(poppedUpNode(), boxPopUp(), true);
    if (DlgStartAnim) advance(EscapeDialog.get(), escapePopUp(), showDialogOnEscape || isMainMenu);
    if (isEscapeAllow) EscapeButton();
}

// Each case gives its method by the name registered in describe, so the two must stay in step when
// one is renamed. With the default ActivationTime the action comes 1.5 seconds after the call.
void TerminateScene::Terminate() {
    switch (TerminationMethod) {
        case TerminateMethod::AutoTerminate: invoke("autoChngeLevel", ActivationTime); break;
        case TerminateMethod::DilogBox: invoke("ActiveDialog", ActivationTime); break;
        case TerminateMethod::ActiveButton: invoke("ActiveButton", ActivationTime); break;
    }
}

void TerminateScene::TerminateStatic() {
    if (terminate) terminate->Terminate();
}

void TerminateScene::autoChngeLevel() { fadeTo(sceneNumber); }

void TerminateScene::ActiveDialog() {
    // A dialog already on screen is left alone, because popUp would throw it back to its start
    // pose and replay the animation.
    if (dialogBox && !isShown(dialogBox.get())) popUp(*dialogBox.get(), boxPopUp());
}

void TerminateScene::ActiveButton() {
    if (button && !isShown(button.get())) popUp(*button.get(), boxPopUp());
}

void TerminateScene::EscapeButton() {
    if (!platform::Input::backKeyUp()) return;
    if (isMainMenu) {
        showDialogOnEscape = true;
        isRatus = !isRatus;
        // Chosen afresh at each press: a stored RateUs of zero brings the rate dialog, any other
        // number the quit dialog. The choice goes into EscapeDialog because that is the field
        // update animates.
        EscapeDialog = platform::Engine::current().prefs().getInt("RateUs") != 0 ? quitdialog : rateUsDialog;
        EscapeActiveDialog(EscapeDialog.get());
    } else if (showDialogOnEscape) {
        EscapeActiveDialog(EscapeDialog.get());
    } else {
        fadeTo(OnEscapeGoToLevel);
    }
}

void TerminateScene::EscapeActiveDialog(Node* EscDilog) {
    if (!(showDialogOnEscape || isMainMenu) || !EscDilog) return;
    if (isShown(EscDilog)) {
        EscDilog->setActive(false);  // a second press closes it
        // Without this, update would go on moving a dialog that was closed before its pop-up
        // ended.
        DlgStartAnim = false;
        return;
    }
    popUp(*EscDilog, escapePopUp());
}

// The dialog box and the button share these settings and this one progress; poppedUpNode decides
// which of them is animated. The members are references apart from the type, so writing to the
// returned PopUp changes the component itself.
TerminateScene::PopUp TerminateScene::boxPopUp() {
    return {animationType, animationBaseOn, startPosition, EndPosition, startScale, EndScale, animTime, startAnim};
}

TerminateScene::PopUp TerminateScene::escapePopUp() {
    return {EscapeDilogBoxAnimationType, EsccapeAnimationBaseOn, DlgStartPosition, DlgEndPosition,
            DlgStartScale, DlgEndScale, DlganimTime, DlgStartAnim};
}

void TerminateScene::popUp(Node& target, const PopUp& p) {
    if (p.type == AnimationType::Customize) {
        if (movesScale(p.base)) target.setLocalScale(p.startScl);
        if (movesPosition(p.base)) target.setPosition(p.startPos);
    } else {
        // A Defualt pop-up overwrites the component's own base and scales, so advance can treat
        // both types alike without looking at the type. It grows in place from 0 to 1: after five
        // frames the time is about 0.25, and so are its x and y scale.
        p.base = AnimationBase::scale;
        target.setLocalScale({0, 0, 0});
        p.startScl = {0, 0, 0};
        p.endScl = {1, 1, 1};
    }
    // Shown after the start pose is set, so the node does not appear at its old size or place
    // first.
    target.setActive(true);
    p.running = true;
    p.time = 0;
}

void TerminateScene::advance(Node* target, const PopUp& p, bool apply) {
    p.time += kPopUpStepPerFrame;
    // The step that passes 1 ends the run but is still applied, with t clamped to 1, so the node
    // finishes on its end values.
    if (p.time > 1) p.running = false;
    // The time has already moved on here, so an animation with no node to move still comes to its
    // end.
    if (!apply || !target) return;
    const float t = platform::clamp01(p.time);
    // Only x and y are interpolated. The z comes from the node this component sits on, for
    // position and scale alike, and replaces the target's z from the first step on.
    if (movesPosition(p.base))
        target->setPosition({lerp(p.startPos.x, p.endPos.x, t), lerp(p.startPos.y, p.endPos.y, t),
                             node()->position().z});
    if (movesScale(p.base))
        target->setLocalScale({lerp(p.startScl.x, p.endScl.x, t), lerp(p.startScl.y, p.endScl.y, t),
                               node()->localScale().z});
}

Node* TerminateScene::poppedUpNode() const {
    switch (TerminationMethod) {
        case TerminateMethod::DilogBox: return dialogBox.get();
        case TerminateMethod::ActiveButton: return button.get();
        default: return nullptr;
    }
}

void TerminateScene::fadeTo(int sceneIndex) {
    if (gameManager) gameManager->LoadScene(sceneIndex);
}

}  // namespace game

using game::TerminateScene;
DT_REGISTER_CLASS(TerminateScene);
