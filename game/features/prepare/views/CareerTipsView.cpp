/*
 * Draws the fetter overview and the popup of a single fetter. A click on an overview cell opens
 * the popup with a count of -1, which marks browsing; the popup then collects the fetter's heroes,
 * sorts them, writes one line per level and rebuilds its layout a frame later. A click on a hero
 * cell leads on to the hero's own tips, and the sorting layer is handed along from popup to cell
 * to tips.
 */
#include "game/features/prepare/views/CareerTipsView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/ui/UIManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/heroes/HeroScreens.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/prepare/views/PrepareViewEvents.h"
#include "game/features/prepare/views/RunViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

// ---- hero cell ---------------------------------------------------------------------------------

void CareerHeroShow::Awake() {
    // Bound once. The handler reads id and _sortingLayer at the moment of the click, so a cell
    // reused for another hero opens the one it drew last.
    ViewKit::Bind(Btn.Get(), [this] {
        auto* a = ViewKit::Architecture();
        HeroSystem* heroes = a ? a->GetSystem<HeroSystem>() : nullptr;
        if (!heroes) return;
        HeroScreens::OpenRoleTipsView(RoleTipsViewParam(RoleTipsUserType::Common, heroes->GetHero(id), 0.5f,
                                                        std::nullopt, static_cast<int32_t>(_sortingLayer)))
            .Forget();
    });
}

void CareerHeroShow::RefreshShow(const IsOwnHeroCfg& cfg, Lumo::UI::UILayer sortingLayer) {
    _sortingLayer = sortingLayer;
    ViewKit::SetActive(Shadow, !cfg.isOwn);
    // Without a hero row just the shade is updated; the id and the images stay as they were.
    if (!cfg.cfg) return;
    id = cfg.cfg->ID;
    if (const cfg::RankToResCfg* res = ViewKit::RankRes(cfg.cfg->HeroRank))
        StaticHelper::SetImageSpriteByRes(RankBg.Get(), "Icon", res->CubeBgKye);
    if (const ItemCfg* item = ItemHelper::GetItemCfg(cfg.cfg->ItemID))
        StaticHelper::SetImageSpriteByRes(HeroIcon.Get(), item->AltasName, item->Icon);
}

// ---- overview ----------------------------------------------------------------------------------

void CareerCorrelationGridItemViewsHolder::CollectViews() {
    Icon = ViewKit::Child<Engine::Image>(Object(), "Views/Icon");
    Name = ViewKit::Child<Engine::Text>(Object(), "Views/Name");
    // The button sits on the Views node that also holds the icon and the name, not on a child of
    // its own.
    ShowCareerTipsBtn = ViewKit::Child<Engine::Button>(Object(), "Views");
}

void CareerCorrelationGridItemViewsHolder::UpdateCareerInfo(const cfg::Heros::FettersCfg& cfg) {
    _model = &cfg;
    StaticHelper::SetImageSpriteByRes(Icon, cfg.AltasName, cfg.Icon);
    ViewKit::SetText(Name, cfg.CareerName);
    // The click handler keeps the number alone, so it depends neither on this holder nor on the
    // config row staying alive.
    const int32_t fetterId = cfg.ID;
    ViewKit::Bind(ShowCareerTipsBtn, [fetterId] {
        auto* ui = Lumo::UI::UIManager::Instance();
        if (!ui) return;
        auto param = std::make_shared<CareerTipsViewParam>();
        param->SortingLayer = Lumo::UI::UILayer::UIFloating;
        param->FetterItemDataValue.Id = fetterId;
        // -1 makes the popup draw every hero as owned and hide the count line; 0 would shade the
        // heroes missing from the run.
        param->FetterItemDataValue.SetStayNum(-1);
        ui->OpenView<CareerTipsView>(param).Forget();
    });
}

void CareerCorrelationView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
}

void CareerCorrelationView::OnShow() {
    UIViewOf::OnShow();
    const cfg::Tables* t = ConfigManager::Tables();
    // Without the table the text shows chapter 0. The number replaces the {} in the second text.
    const int32_t unlock = t && t->Vertical ? t->Vertical->Data().HeroFetterUnlockChapter : 0;
    ViewKit::SetText(
        _controller->HeroFetterUnLockText,
        "<color=#523810>" + ViewKit::Text(CodeI18NCfg::RoleVDes6_Index) + "</color>（" +
            ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::RoleVDes7_Index), "{}", std::to_string(unlock)) +
            "）");
    CombatPrepareModle* run = ViewKit::Modle();
    // The unlock text above needs no run model, but both grids take their rows from it.
    if (!run) return;
    if (_controller->GridAdapter) _controller->GridAdapter->SetItems(run->CareerFetterCfgList());
    if (_controller->HeroFetterGridAdapter)
        _controller->HeroFetterGridAdapter->SetItems(run->RoleFetterCfgList());
}

// ---- popup -------------------------------------------------------------------------------------

void CareerTipsView::OnCreate() {
    UIViewOf::OnCreate();
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller), "HeroGridTitle",
                                 ViewKit::Text(CodeI18NCfg::CareerTipVDes1_Index));
}

void CareerTipsView::OnShow() {
    UIViewOf::OnShow();
    // The popup moves to the caller's layer, and the canvas is touched just when its layer
    // differs.
    if (Engine::Canvas* canvas = _controller->canvas.Get())
        if (canvas->SortingLayerID() != static_cast<int>(_param->SortingLayer))
            canvas->SetSortingLayerID(static_cast<int>(_param->SortingLayer));
    auto fill = ShowContent(_param->FetterItemDataValue);
    fill.Forget();
}

// The data is taken by value so that the coroutine owns its copy across the suspension.
Engine::Task<> CareerTipsView::ShowContent(FetterItemData data) {
    CombatPrepareModle* run = ViewKit::Modle();
    if (!run) co_return;
    const Lumo::UI::UILayer layer = _param->SortingLayer;
    std::vector<IsOwnHeroCfg> heroes;
    // An unknown fetter id leaves the hero list empty, and the grid is then cleared by that empty
    // list instead of keeping earlier heroes.
    if (auto it = run->FettersHerosPool.find(data.Id); it != run->FettersHerosPool.end())
        for (const cfg::Heros::HeroCfg* hero : it->second)
            if (hero) heroes.push_back({hero, data.StayNum() < 0 || run->IsHasHero(hero->ID)});
    // Owned heroes first in a run; then by rank.
    std::stable_sort(heroes.begin(), heroes.end(), [](const IsOwnHeroCfg& a, const IsOwnHeroCfg& b) {
        // Owned rank 3, missing rank 1 and owned rank 2 come out as owned 2, owned 3, missing 1.
        // When browsing all count as owned, so rank alone decides, and the stable sort keeps the
        // pool's order among equals.
        if (a.isOwn != b.isOwn) return a.isOwn;
        return a.cfg->HeroRank < b.cfg->HeroRank;
    });
    ViewKit::SetActive(_controller->GetSceneObject(), true);
    if (Engine::Transform* parent = _controller->GetTransform()->Parent())
        ViewKit::SetActive(parent->GetSceneObject(), true);
    if (_controller->HeroGrid) _controller->HeroGrid->SetHeroes(std::move(heroes), layer);
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::Heros::FettersCfg* row = t && t->Fetters ? t->Fetters->GetOrDefault(data.Id) : nullptr;
    if (row) HandelDec(*row, data);
    // Both 0 and the browsing value -1 hide the count.
    ViewKit::SetActive(_controller->StayNum, data.StayNum() > 0);
    if (data.StayNum() > 0)
        ViewKit::SetText(_controller->StayNum, ViewKit::Text(CodeI18NCfg::CareerTipVDes2_Index) +
                                                   "：<color=#239057>" + std::to_string(data.StayNum()) +
                                                   "</color>");
    if (row) {
        ViewKit::SetText(_controller->Name, row->CareerName);
        StaticHelper::SetImageSpriteByRes(_controller->CareerIcon.Get(), row->AltasName, row->Icon);
    }
    // The view may be closed and released during the awaited frame. A weak pointer taken
    // beforehand lets the code after the wait find out, so from there on it goes through v and not
    // through this.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto frame = Engine::NextFrame();
    co_await frame;
    auto v = std::dynamic_pointer_cast<CareerTipsView>(weak.lock());
    if (v && v->_controller && v->_controller->rec)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*v->_controller->rec);
}

void CareerTipsView::HandelDec(const cfg::Heros::FettersCfg& cfg, const FetterItemData& data) {
    Engine::Transform* root = _controller->DecRoot.Get();
    if (!root || !_controller->DescPre) return;
    // Lines of an earlier fill go first. DestroyImmediate removes a child at once and shifts the
    // later indexes, hence the walk from the end. The template must not be a child of DecRoot, or
    // it would be destroyed here too.
    for (int i = root->ChildCount() - 1; i >= 0; --i)
        Engine::Object::DestroyImmediate(root->GetChild(i)->GetSceneObject());
    // i is the level, counted from 1 like FetterLevel, while both lists start at 0. With DecNum
    // 10, 20 and FettersInvokeNum 2, 4, level 2 reads 【4】 followed by the description formatted
    // with 20. A level without an invoke number gets empty brackets.
    for (size_t i = 1; i <= cfg.DecNum.size(); ++i) {
        Engine::SceneObject* line = Engine::SceneObject::Instantiate(_controller->DescPre.Get(), root);
        line->SetActive(true);
        const std::string need =
            i - 1 < cfg.FettersInvokeNum.size() ? std::to_string(cfg.FettersInvokeNum[i - 1]) : "";
        std::string text = "【" + need + "】" + ViewKit::FormatIndexed(cfg.Dec, cfg.DecNum[i - 1]);
        auto* label = ViewKit::Child<Engine::Text>(line, "Text");
        ViewKit::SetText(label, text);
        // At most one line is coloured, that of the level reached; level 0 colours none.
        if (label && static_cast<int32_t>(i) == data.FetterLevel) label->SetColor(_controller->TextColor);
    }
}

void CareerTipsView::OnClose() {
    // Sent before the base class closes the view, so listeners run while it is still intact.
    ViewKit::Send(CareerTipsOverEvent{});
    UIViewOf::OnClose();
}

} // namespace Game::Runtime
