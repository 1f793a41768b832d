#pragma once
// After a battle: each hero of the player's side with its share of the damage the player's heroes
// dealt, largest first. Rows are made from the row template as needed and reused; rows beyond the
// list are hidden.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/battle/BattleRecords.h"

namespace Engine {
class Button;
class SceneObject;
class Transform;
} // namespace Engine

namespace Game::Battle {

class DamageStatisticsViewController : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "DamageStatisticsViewController";
    const char* TypeName() const override { return ClassName; }

    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<Engine::SceneObject> DamageItem;
    Engine::Ref<Engine::Button> ConfirmBtn;

    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Content", Content);
        v.Ref("DamageItem", DamageItem);
        v.Ref("ConfirmBtn", ConfirmBtn);
    }
};

class DamageStatisticsView : public Lumo::UI::UIViewOf<DamageStatisticsViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"DamageStatisticsView"};

    // "12.3%": the share in per cent, cut toward zero at one decimal.
    static std::string PercentText(double hurtPer);
    void Fill(const std::vector<HeroHurtInfo>& list);

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Battle
