#pragma once
// The competition's defence team built from the owned heroes: quality tabs, a grid where each
// owned hero can be deployed once, the team-list header, the formation, and the save that uploads
// the team.
#include <cstdint>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"

namespace Game::Runtime {

class Hero;

// One owned hero with its deploy button.
class KungFuHeroGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    static constexpr const char* kDeployedText = "<color=#444236>已上阵</color>";
    static constexpr const char* kDeployText = "<color=#553D1C>上阵</color>";

    Engine::Image* QualityBg = nullptr;
    Engine::Button* ShowTipsBtn = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::SceneObject* Arrow = nullptr;
    Engine::Text* Level = nullptr;
    Engine::Image* SelectBtnIcon = nullptr;
    Engine::Button* SelectBtn = nullptr;
    Engine::Text* SelectBtnDesc = nullptr;
    Hero* Model = nullptr;

    void UpdateInfo(Hero* hero);

protected:
    void CollectViews() override;

private:
    void OnShowTips();
    void OnSelect();
};

class KungFuHeroGridAdapter final
    : public Engine::RecyclingAdapter<Hero*, KungFuHeroGridItemViewsHolder, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "KungFuHeroGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(KungFuHeroGridItemViewsHolder& holder, Hero* const& item) override {
        holder.UpdateInfo(item);
    }
};

class KungFuHeroRecruitViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "KungFuHeroRecruitViewController";
    const char* TypeName() const override { return ClassName; }
    // The quality tabs are the toggles among this object's children: all, then quality 0 upward.
    Engine::Ref<Engine::Transform> Toggles;
    Engine::Ref<KungFuHeroGridAdapter> HeroGridAdapter;
    Engine::Ref<HeroRecruitItemHelper> HeroRecruitItemHelperRef;
    Engine::Ref<Engine::Button> RecruitRuleBtn, ChangeTeamBtn, TeamRuleBtn, BackBtn, SaveTeamBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Toggles", Toggles);
        v.Ref("HeroGridAdapter", HeroGridAdapter);
        v.Ref("HeroRecruitItemHelper", HeroRecruitItemHelperRef);
        v.Ref("RecruitRuleBtn", RecruitRuleBtn);
        v.Ref("ChangeTeamBtn", ChangeTeamBtn);
        v.Ref("TeamRuleBtn", TeamRuleBtn);
        v.Ref("BackBtn", BackBtn);
        v.Ref("SaveTeamBtn", SaveTeamBtn);
    }
    std::vector<Engine::Toggle*> TabToggles() const;
};

class KungFuHeroRecruitView final : public Lumo::UI::UIViewOf<KungFuHeroRecruitViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"KungFuHeroRecruitView"};
    int CurrSelectQuality() const { return _currSelectQuality; }

protected:
    void OnCreate() override;
    void OnShow() override;
    // However it closes, the view opens next on the first tab (every owned hero).
    void OnClose() override;

private:
    void ShowGrid();
    void OnTabChanged();
    void OnClickSave();

    int _currSelectQuality = 0;
};

} // namespace Game::Runtime
