/*
 * Draws one row for each quality of the requested kind and passes clicks back to the dialog's
 * opener. OnCreate wires the buttons and the close event; OnShow sets the captions and has
 * DrawRows rebuild the list from the current parameter. The tick state stays with the opener: a
 * row reads it through a callback when drawn and again after each click.
 */
#include "game/features/growth/martial/views/RapidDecompositionView.h"

#include <memory>
#include <vector>

#include "config/records/Enums.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipEvents.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

std::vector<int32_t> RapidDecompositionView::ListedQualities(Game::Runtime::RapidDecomposType type) {
    constexpr int32_t kUR = static_cast<int32_t>(cfg::TypeQuality::UR);
    constexpr int32_t kUR9 = static_cast<int32_t>(cfg::TypeQuality::UR9);
    std::vector<int32_t> out;
    // Walks the enum values upwards from 0, which is what makes the result ascending; a quality
    // valued above UR9 would not be listed.
    for (int32_t q = 0; q <= kUR9; ++q) {
        // Skips only the values strictly between UR and UR9, so the loop must go on to reach UR9
        // itself.
        if (type == RapidDecomposType::EquipRapidDecom && q > kUR && q < kUR9) continue;
        // Books have nothing to list past UR, so the walk can end here.
        if (type == RapidDecomposType::JueXueRapidDecom && q > kUR) break;
        out.push_back(q);
    }
    return out;
}

void RapidDecompositionView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Handlers hold the view weakly and lock it when they run, so a button does not keep a closed
    // view alive.
    auto self = [weak] { return std::dynamic_pointer_cast<RapidDecompositionView>(weak.lock()); };
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak);
    ViewKit::BindMember(_controller->RapidDecompositionBtn.Get(), self,
                        &RapidDecompositionView::OnRapidDecomposition);
    // Lets code outside the dialog close it by sending the event, without a pointer to the view.
    ViewKit::Listen<CloseRapidDecompositionEvent>(_controller->GetSceneObject(),
                                                  [weak](const CloseRapidDecompositionEvent&) {
                                                      if (auto v = weak.lock()) v->Close();
                                                  });
}

void RapidDecompositionView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> owner(_controller);
    const std::string title = ViewKit::Text(CodeI18NCfg::RapidDecomposition_Index);
    LanguageManager::SafeSetText(owner, "Bg/Title/Text", title);
    LanguageManager::SafeSetText(owner, "Bg/RapidDecompositionBtn/Text", title);
    DrawRows();
}

void RapidDecompositionView::OnRapidDecomposition() {
    if (_param && _param->OnRapidDecompositionAct) _param->OnRapidDecompositionAct();
}

void RapidDecompositionView::DrawRows() {
    Engine::Transform* group = _controller->QualityGroup.Get();
    if (!group || !_controller->QualityItem) return;
    // Rows of an earlier showing go first. Counting down matters because immediate destruction
    // shifts the later children. The template must not sit under this group, or it would be
    // destroyed too.
    for (int i = group->ChildCount() - 1; i >= 0; --i)
        Engine::Object::DestroyImmediate(group->GetChild(i)->GetSceneObject());

    // The param of this showing: the rows' buttons read the opener's callbacks through it.
    std::shared_ptr<Lumo::UI::UIViewParam> keep = Param;
    // The click handlers below use this raw pointer after DrawRows has returned, which is why each
    // of them also captures keep.
    auto* param = _param;
    for (const int32_t q : ListedQualities(param->RapidDecomposType)) {
        Engine::SceneObject* row = Engine::SceneObject::Instantiate(_controller->QualityItem.Get(), group);
        Engine::SceneObject* check = ViewKit::Child(row, "Frame/Check");
        // Without a status callback the row is drawn unticked.
        ViewKit::SetActive(check,
                           param->GetCheckStatusByQualityFunc && param->GetCheckStatusByQualityFunc(q));
        auto* text = ViewKit::Child<Engine::Text>(row, "Text");
        if (text) text->SetColor(StaticHelper::GetColorByQuality(static_cast<cfg::TypeQuality>(q)));
        ViewKit::SetText(text, param->GetColorAndDesByQualityFunc ? param->GetColorAndDesByQualityFunc(q)
                                                                  : std::string());
        // A quality without a resource row keeps the images of the template.
        if (const cfg::RankToResCfg* res = ViewKit::RankRes(static_cast<cfg::TypeQuality>(q))) {
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(row, "QualityBg"), "Icon",
                                              res->RankBgKey);
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(row, "QualityBg/QualityIcon"),
                                              "Icon", res->RankKey);
        }
        Engine::Ref<Engine::SceneObject> checkRef(check);
        ViewKit::Bind(ViewKit::Child<Engine::Button>(row, "Frame"), [keep, param, q, checkRef] {
            if (param->SetQualityStatusAct) param->SetQualityStatusAct(q);
            // Reads the state back instead of flipping the tick, so the row shows what the opener
            // really holds even if it refused the change.
            if (!checkRef.IsNull())
                checkRef->SetActive(param->GetCheckStatusByQualityFunc &&
                                    param->GetCheckStatusByQualityFunc(q));
        });
        // Shown last, once the row is filled in, whatever the active state of the template.
        row->SetActive(true);
    }
    // Rebuilds the layout at once so that the new rows count in this call, the group first and
    // then the background.
    if (_controller->QualityGroupRect)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_controller->QualityGroupRect);
    if (_controller->BgRect) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_controller->BgRect);
}

} // namespace Game::Runtime
