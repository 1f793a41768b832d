#pragma once
// The study page: the ladder of tiers with the current tier's costs and book chances, the study
// list with its fill, and the buttons to collect all, jump tiers, study automatically, decompose
// quickly and read the rules. The ladder keeps its old look while the study effect plays on the
// studied tier and redraws when it completes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/growth/martial/ExcellentLearnModelData.h"

namespace Game::Runtime {

class ExcellentLearnSystem;
class ExcellentLearnModel;
class ShopModel;

// One book cell of the study list or the package: its parts by child path under the cell.
class ElEquipGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Image* BgMask = nullptr;
    Engine::Button* OpenTipsBtn = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::Transform* Spine = nullptr;
    Engine::Text* NumText = nullptr;
    Engine::Text* NameText = nullptr;

    void UpdateEquipInfo(const JueXueItem& item, ElEquipType type);
    const JueXueItem& Shown() const { return _jueXueItem; }

protected:
    void CollectViews() override;

private:
    JueXueItem _jueXueItem;
    ElEquipType _elEquipType = ElEquipType::Study;
};

class ELEquipGridAdapter final
    : public Engine::RecyclingAdapter<JueXueItem, ElEquipGridItemViewsHolder, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "ELEquipGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }
    Game::Runtime::ElEquipType ElEquipType = Game::Runtime::ElEquipType::Study;

    // The whole list replaced, every visible cell redrawn as a cell of `type`.
    void SetItems(std::vector<JueXueItem> items, Game::Runtime::ElEquipType type) {
        ElEquipType = type;
        RecyclingAdapter::SetItems(std::move(items));
    }

protected:
    void BindItem(ElEquipGridItemViewsHolder& holder, const JueXueItem& item) override {
        holder.UpdateEquipInfo(item, ElEquipType);
    }
};

class ExcellentLearnViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ExcellentLearnViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> LightenGuoHeroBtn;
    Engine::Ref<Engine::Image> LightenGuoHeroBtnIcon;
    Engine::Ref<Engine::Text> LightenGuoHeroBtnText;
    Engine::Ref<Engine::SceneObject> LightenLockGo;
    Engine::Ref<Engine::Button> AutoStudyBtn;
    Engine::Ref<Engine::Image> AutoStudyBtnIcon;
    Engine::Ref<Engine::Text> AutoStudyBtnText;
    Engine::Ref<Engine::SceneObject> AutoStudyLockGo;
    Engine::Ref<Engine::Text> SlotUseNum;
    Engine::Ref<Engine::Button> RuleBtn, AllGetBtn, RapidDecompositionBtn;
    Engine::Ref<Engine::SceneObject> ItemPre;
    Engine::Ref<Engine::Transform> StydyContenRoot;
    // The texts of the book chances are the children of this object, in quality order.
    Engine::Ref<Engine::Transform> ProbabilityShowTextList;
    Engine::Ref<::Game::Runtime::ELEquipGridAdapter> ELEquipGridAdapter;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("LightenGuoHeroBtn", LightenGuoHeroBtn);
        v.Ref("LightenGuoHeroBtnIcon", LightenGuoHeroBtnIcon);
        v.Ref("LightenGuoHeroBtnText", LightenGuoHeroBtnText);
        v.Ref("LightenLockGo", LightenLockGo);
        v.Ref("AutoStudyBtn", AutoStudyBtn);
        v.Ref("AutoStudyBtnIcon", AutoStudyBtnIcon);
        v.Ref("AutoStudyBtnText", AutoStudyBtnText);
        v.Ref("AutoStudyLockGo", AutoStudyLockGo);
        v.Ref("SlotUseNum", SlotUseNum);
        v.Ref("RuleBtn", RuleBtn);
        v.Ref("AllGetBtn", AllGetBtn);
        v.Ref("RapidDecompositionBtn", RapidDecompositionBtn);
        v.Ref("ItemPre", ItemPre);
        v.Ref("StydyContenRoot", StydyContenRoot);
        v.Ref("ProbabilityShowTextList", ProbabilityShowTextList);
        v.Ref("ELEquipGridAdapter", ELEquipGridAdapter);
    }
    std::vector<Engine::Text*> ProbabilityTexts() const;
};

class ExcellentLearnView final : public Lumo::UI::UIViewOf<ExcellentLearnViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ExcellentLearnView"};
    static constexpr const char* _btnNameLock = "Common_Btn_1_2_n";
    static constexpr const char* _btnNameUnLock = "Common_Btn_1_1_n";
    // The study effect played on the studied tier.
    static constexpr const char* StudyAnimation = "FX_PGFX_804";
    // Seconds the automatic-study button stays disabled after a press.
    static constexpr double AutoStudyButtonLock = 0.75;
    ~ExcellentLearnView() override;

    void Lunguage();
    void AutoStudyInfo();
    void RefreshShowSpine();
    void AnimationState_Complete(Engine::TrackEntry* entry);
    // The tier objects, in ladder order.
    const std::vector<Engine::Ref<Engine::SceneObject>>& Tiers() const { return _studyGoList; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnRule();
    void OnClickRapidDecompositionBtn();
    Engine::Task<> OnClickAutoSyudyBtn();
    void StopListening();

    ExcellentLearnSystem* _systrem = nullptr;
    ExcellentLearnModel* _model = nullptr;
    ShopModel* _shopModel = nullptr;
    Engine::Color _textLockColol, _textUnLockColol, _textNoSelecColor, _textSelectColor;
    std::vector<Engine::Ref<Engine::SceneObject>> _studyGoList;
    std::vector<Engine::Ref<Engine::SkeletonGraphic>> _spines;
    Engine::Ref<Engine::SkeletonGraphic> _listening;
    Engine::Action<Engine::TrackEntry*> _complete;
};

} // namespace Game::Runtime
