/*
 * Declares the detail popup for one book, the input of the decomposition dialog it can open, and
 * the class through which other code opens it. The controller only holds references to the parts,
 * offered by name in Fields. The view reads its book from its input, draws through Draw and
 * DrawBottom, and has one handler for each button.
 */
#pragma once
// The book detail popup: icon, name, level, kind, quality, the attribute now and at the next level
// and, for a book of the study list or the package, its level-up cost with the level-up,
// decompose and collect / wear / take-off buttons. A store good shows no buttons.
#include <memory>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/growth/martial/MartialServices.h"

namespace Game::Runtime {

// The single-book decomposition dialog's input, copied from the popup's.
struct ExcellentLearnDecompositionViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ExcellentLearnDecompositionViewParam";
    // The type is spelled with its namespace because the member has the same name and hides it
    // inside the struct.
    Game::Runtime::ElEquipType ElEquipType = Game::Runtime::ElEquipType::Study;
    // A copy of the book, so later changes in the model do not reach the dialog through it.
    Game::Runtime::JueXueItem JueXueItem;
};

class JueXueTipsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "JueXueTipsViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SkeletonGraphic> QualitySpine, JueXueSpine;
    Engine::Ref<Engine::Image> JueXueIcon;
    Engine::Ref<Engine::Text> JueXueName, JueXueLevel, JueXueType;
    Engine::Ref<Engine::Image> QualityBg, QualityIcon;
    Engine::Ref<Engine::Text> AttrPreDes, AttrAftDes;
    Engine::Ref<Engine::Button> UpGradeBtn;
    Engine::Ref<Engine::Image> UpGradeBtnIcon, ConsumIcon;
    Engine::Ref<Engine::Text> ConsumNumText;
    // Alternatives: the first holds the level-up cost, the second is shown instead at full level.
    Engine::Ref<Engine::SceneObject> UpLevelGo, ManJiGo;
    Engine::Ref<Engine::Button> DecompositionBtn, OtherBtn;
    Engine::Ref<Engine::Text> OtherBtnText;
    // The bottom part is nested in the background, so after a change it is rebuilt first.
    Engine::Ref<Engine::RectTransform> BgRect, BottomRect;
    // Pairs each reference with its name for the visitor. A new reference has to be added here
    // too, or the visitor will not see it.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("QualitySpine", QualitySpine);
        v.Ref("JueXueSpine", JueXueSpine);
        v.Ref("JueXueIcon", JueXueIcon);
        v.Ref("JueXueName", JueXueName);
        v.Ref("JueXueLevel", JueXueLevel);
        v.Ref("JueXueType", JueXueType);
        v.Ref("QualityBg", QualityBg);
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("AttrPreDes", AttrPreDes);
        v.Ref("AttrAftDes", AttrAftDes);
        v.Ref("UpGradeBtn", UpGradeBtn);
        v.Ref("UpGradeBtnIcon", UpGradeBtnIcon);
        v.Ref("ConsumIcon", ConsumIcon);
        v.Ref("ConsumNumText", ConsumNumText);
        v.Ref("UpLevelGo", UpLevelGo);
        v.Ref("ManJiGo", ManJiGo);
        v.Ref("DecompositionBtn", DecompositionBtn);
        v.Ref("OtherBtn", OtherBtn);
        v.Ref("OtherBtnText", OtherBtnText);
        v.Ref("BgRect", BgRect);
        v.Ref("BottomRect", BottomRect);
    }
};

class JueXueTipsView final : public Lumo::UI::UIViewOf<JueXueTipsViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"JueXueTipsView"};
    // The two colours of the level-up cost, chosen by whether the player has enough of the item.
    static constexpr const char* EnoughColor = "#FFFFFF";
    static constexpr const char* NotEnoughColor = "#A9472E";

    void OnClickUpGradeBtn();
    void OnClickDecompositionBtn();
    void OnClickOtherBtn();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Draw();
    // Only for a book that is not a store good, and only after Draw has found a valid input.
    void DrawBottom(const JueXueItem& book);
    // Gives null both when no input was set and when it is of another type, so callers test the
    // result once for either case.
    JueXueTipsViewParam* Input() const { return dynamic_cast<JueXueTipsViewParam*>(Param.get()); }
};

// The popup the show hook of books opens.
class MartialScreens final : public IMartialScreens {
public:
    // Takes shared ownership of the input, which is passed on to the view.
    Engine::Task<> OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam> param) override;
};

} // namespace Game::Runtime
