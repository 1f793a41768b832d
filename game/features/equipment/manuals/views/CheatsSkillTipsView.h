/*
 * Declares the skill tips as a parameter, a controller and a view: the opener fills the parameter,
 * the controller holds the references to the scene parts, and OnShow writes one into the other.
 */
#pragma once
// The tips of one skill of a manual: its icon, name and text, and the level that unlocks it while
// the manual is below that level.
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/equipment/manuals/CheatsModel.h"

namespace cfg::Cheats {
struct SkillItem;
}

namespace Game::Runtime {

struct CheatsSkillTipsViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "CheatsSkillTipsViewParam";
    // Borrowed, not owned: the manual screen points it into the config row's SkillItemList, so
    // that row has to outlive the tips.
    const cfg::Cheats::SkillItem* item = nullptr;
    // Shared ownership keeps the record alive while the parameter exists.
    std::shared_ptr<CheatsAtr> cheatsAttr;
};

class CheatsSkillTipsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CheatsSkillTipsViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Image> TipIcon, TipMask, TipLockIcon;
    Engine::Ref<Engine::Text> TipName, TipLockText, TipContent;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("TipIcon", TipIcon);
        v.Ref("TipMask", TipMask);
        v.Ref("TipLockIcon", TipLockIcon);
        v.Ref("TipName", TipName);
        v.Ref("TipLockText", TipLockText);
        v.Ref("TipContent", TipContent);
    }
};

class CheatsSkillTipsView final
    : public Lumo::UI::UIViewOf<CheatsSkillTipsViewController, CheatsSkillTipsViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CheatsSkillTipsView"};

protected:
    void OnShow() override;
};

} // namespace Game::Runtime
