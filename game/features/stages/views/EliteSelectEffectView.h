#pragma once
// The effect choice before an elite run: the chapter's effects with a check box each, a
// three-step bar of how many are chosen with the pass rewards that count earns, the rules, and
// the challenge that starts the run.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class AbstractChatperEffectBase;
class EliteChapterSystem;
class EliteChapterModel;

// One effect line.
class EliteSelectItem final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "EliteSelectItem"; }
    Engine::Ref<Engine::Text> TxtTitle, TxtDesc;
    Engine::Ref<Engine::Button> BtnCheck;
    Engine::Ref<Engine::SceneObject> ObjCheck;
    template <class V> void Fields(V& v) {
        v.Ref("TxtTitle", TxtTitle);
        v.Ref("TxtDesc", TxtDesc);
        v.Ref("BtnCheck", BtnCheck);
        v.Ref("ObjCheck", ObjCheck);
    }
    void Show(AbstractChatperEffectBase* effect);
    void OnBtnClick();
    bool IsSelect() const { return _isSelect; }
    void SetIsSelect(bool value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AbstractChatperEffectBase* _bindChatperEffectBase = nullptr;
    bool _isSelect = true;
};

class EliteSelectEffectViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EliteSelectEffectViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> BackBtn, ChallengeBtn, HelpBtn;
    // Their children, in display order: the effect lines, the bar's step masks, the reward cells.
    Engine::Ref<Engine::Transform> EliteSelectItemList, ProcessMaskList, CommonItemRewardList;
    Engine::Ref<Engine::SceneObject> ProcessStep1, ProcessStep2;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("BackBtn", BackBtn);
        v.Ref("ChallengeBtn", ChallengeBtn);
        v.Ref("HelpBtn", HelpBtn);
        v.Ref("EliteSelectItemList", EliteSelectItemList);
        v.Ref("ProcessMaskList", ProcessMaskList);
        v.Ref("ProcessStep1", ProcessStep1);
        v.Ref("ProcessStep2", ProcessStep2);
        v.Ref("CommonItemRewardList", CommonItemRewardList);
    }
};

class EliteSelectEffectView final : public Lumo::UI::UIViewOf<EliteSelectEffectViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EliteSelectEffectView"};

    EliteChapterSystem* GetBindSystem() const;
    EliteChapterModel* GetBindModel() const;
    void ShowProcessAndRewardItem();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void ShowEliteSelect();
    void ShowProcess();
    void ShowRewardItem();
    void OnClickHelpBtn();
    void OnClickChallengeBtn();
};

} // namespace Game::Runtime
