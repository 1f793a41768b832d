#pragma once
// The scripted stages' story: one step after another, each a skeletal animation played once then
// looped on its idle, its music, and its line typed into the dialogue box. The continue button
// shows once both the animation and the line have finished. After the last step the first stage
// plays its battle; a later stage lets the player pick a career card, whose battle it plays.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg {
struct CustomLevelCfg;
struct CustomStoryCfg;
} // namespace cfg

namespace Engine {
class TrackEntry;
}

namespace Game::Runtime {

struct CustomLevelViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "CustomLevelViewParam";
    int32_t Stage = 1;
    // The stage's battles, in table order: its career cards.
    std::vector<const cfg::CustomLevelCfg*> Rows;
    // Plays the battle of the row with that id.
    std::function<void(int32_t id)> Picked;
};

class CustomLevelViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CustomLevelViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SceneObject> CareerItem;
    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<Engine::SceneObject> GetCheatsMask, GetCheatsTrans;
    Engine::Ref<Engine::SkeletonGraphic> StartSkeletonGraphic;
    Engine::Ref<Engine::SceneObject> ObjDialog;
    Engine::Ref<Engine::Text> TxtDialog;
    Engine::Ref<Engine::Button> BtnContinue, BtnDialog;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CareerItem", CareerItem);
        v.Ref("Content", Content);
        v.Ref("GetCheatsMask", GetCheatsMask);
        v.Ref("GetCheatsTrans", GetCheatsTrans);
        v.Ref("StartSkeletonGraphic", StartSkeletonGraphic);
        v.Ref("ObjDialog", ObjDialog);
        v.Ref("TxtDialog", TxtDialog);
        v.Ref("BtnContinue", BtnContinue);
        v.Ref("BtnDialog", BtnDialog);
    }
};

class CustomLevelView final : public Lumo::UI::UIViewOf<CustomLevelViewController, CustomLevelViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CustomLevelView"};
    static constexpr const char* CareerAtlasKey = "IconCustomLevelCareer";
    using EndAction = std::function<void()>;

    ~CustomLevelView() override;

    // What a finger taps next to go on: the continue button once it shows, else the first career
    // card of the pick; null while a step still plays (a tap on BtnDialog only hurries the line).
    Engine::Button* NextTapTarget() const;
    int32_t CurIndex() const { return _curIndex; }

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void StartStory(EndAction endAction);
    void PlayStep();
    void OnAnimationComplete(Engine::TrackEntry* entry);
    void OnDialogFinished();
    void CheckStepFinished();
    void OnClickDialog();
    void OnClickContinue();
    void StartFirstBattle();
    void ShowCareerPick();
    void StopListeningAnimation();

    int32_t _curIndex = 0;
    std::vector<const cfg::CustomStoryCfg*> _curCustomStoryCfg;
    EndAction _endAction;
    bool _isShowDialogFinish = false;
    bool _isShowAnimationFinish = false;
    bool _listeningAnimation = false;
    bool _atlasLoaded = false;
};

} // namespace Game::Runtime
