/*
 * Fills two pop-ups: a list of newly unlocked gens and a note on the career that the guide
 * favours. Each view takes its data from its _param in OnShow, and the gen list passes its configs
 * to an adapter whose rows are NewGenShowItem.
 */
#include "game/features/prepare/views/NewGenShowView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/gens/GenTables.h"
#include "config/text/CodeI18N.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

// The paths must match the prefab's hierarchy; UpdateStatus relies on the references found here.
void NewGenShowItem::CollectViews() {
    Icon = ViewKit::Child<Engine::Image>(Object(), "BG/Icon");
    Quality = ViewKit::Child<Engine::Image>(Object(), "BG/Views");
    Name = ViewKit::Child<Engine::Text>(Object(), "BG/Name");
    Des = ViewKit::Child<Engine::Text>(Object(), "BG/Desc/Content");
}

void NewGenShowItem::UpdateStatus(const cfg::GenItemCfg& cfg) {
    ViewKit::SetText(Name, cfg.Name);
    // Unlike the helper calls around it, this uses the text object directly, hence the null check.
    if (Name) Name->SetColor(StaticHelper::GetColorByQuality(cfg.Quality));
    ViewKit::SetText(Des, StaticHelper::GenDescContentNormalFormatHelper(cfg));
    StaticHelper::SetImageSpriteByRes(Icon, "IconGen", cfg.Res);
    StaticHelper::SetQualityImage(Quality, cfg.Quality, "Icon");
}

void NewGenShowView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<NewGenShowView>(weak.lock()); };
    ViewKit::BindMember(_controller->BtnSure.Get(), self, &NewGenShowView::OnClickBtnOK);
}

void NewGenShowView::OnShow() {
    UIViewOf::OnShow();
    if (NewGenShowListAdapter* list = _controller->NewGenShowListAdapterRef.Get())
        list->SetItems(_param->NewUnlockGenCfgList);
}

void NewGenShowView::OnClickBtnOK() {
    // The action may close views or start a new screen: take it before closing.
    std::function<void()> ok = _param ? _param->OKAction : nullptr;
    // With no param or no action set, the button just closes the view.
    if (ok) ok();
    Close();
}

void GuideFetterView::OnShow() {
    UIViewOf::OnShow();
    const cfg::Tables* t = ConfigManager::Tables();
    // Falls back to 0 if the table is not loaded.
    const int32_t weight = t && t->Vertical ? t->Vertical->Data().GuideFetterCareerAddWeight : 0;
    std::string text = ViewKit::FormatIndexed(ViewKit::Text(CodeI18NCfg::GuideFetterInfo_Index),
                                              {_param->CareerName, std::to_string(weight)});
    // The text table writes a line break as a backslash and an n; here the pair becomes a real
    // newline.
    ViewKit::SetText(_controller->txtCareer, ViewKit::ReplaceAll(std::move(text), "\\n", "\n"));
}

} // namespace Game::Runtime
