/*
 * Fills the store's grid and keeps its texts current while it is open. FullDraw fetches the goods
 * from the store system and draws everything, while Redraw reuses the fetched list and only renews
 * the coin count and the cells. Each cell reads its purchase count from the model when drawn, and
 * a buy click goes to the system, so the cell never changes its own numbers. The countdown
 * listener is added on show and taken off on close, on destroy and in the destructor, with
 * _countdownOn keeping the two in pairs.
 */
#include "game/features/stages/views/DungeonStoreView.h"

#include <memory>
#include <string>

#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/stores/StoreTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/stages/dungeons/DungeonStoreModel.h"
#include "game/features/stages/dungeons/DungeonStoreSystem.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

// Looked up on each call instead of being stored, and null while there is no architecture, so
// callers test the result.
DungeonStoreSystem* Store() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<DungeonStoreSystem>() : nullptr;
}
DungeonStoreModel* StoreModel() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<DungeonStoreModel>() : nullptr;
}
// A text that does not parse as a colour leaves the graphic's present colour in place.
void SetColor(Engine::Graphic* g, std::string_view hex) {
    if (!g) return;
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) g->SetColor(*c);
}
// Wraps the text in a rich-text tag, so one label can hold parts in different colours.
std::string Colored(const std::string& text, std::string_view hex) {
    return "<color=" + std::string(hex) + ">" + text + "</color>";
}

} // namespace

void DungeonStoreShowHelper::Show(const cfg::DungeonStoreCfg& cfg) {
    DungeonStoreModel* model = StoreModel();
    _cfg = &cfg;
    // Without a model the count is taken as 0. With a limit of 3, a count of 2 still leaves the
    // good on sale and a count of 3 marks it sold out.
    _haveExchangeNum = model ? model->ThroughIdGetValue(cfg.Id) : 0;
    _isCanExchange = _haveExchangeNum < cfg.ExchangeCount;

    const ItemCfg* good = ItemHelper::GetItemCfg(cfg.RewardSimple.Id);
    if (good) {
        StaticHelper::SetImageSpriteByRes(Icon.Get(), good->AltasName, good->Icon);
        StaticHelper::SetQualityImage(QualityIcon.Get(), good->Quality, "Icon");
    }
    ViewKit::SetText(RewardNumText, StaticHelper::LongFormat(cfg.RewardSimple.Num));
    const Item* owned = ItemHelper::GetItem(cfg.ExchangeSimple.Id);
    // An item the player does not hold counts as 0. Holding 50 against a price of 80 colours the
    // price red; holding exactly 80 keeps it brown.
    const int64_t have = owned ? owned->LeftNum : 0;
    ViewKit::SetText(NumText, Colored(StaticHelper::LongFormat(cfg.ExchangeSimple.Num),
                                      have < cfg.ExchangeSimple.Num ? "#E12627" : "#5A421F"));
    // The caption carries its own colour tag, so the SetColor call below tints only the rest, such
    // as 2/3: green while purchases remain, red once they are used up.
    ViewKit::SetText(LimitText, "<color=#5A4421>" + ViewKit::Text(CodeI18NCfg::PurchaseLimitation_Index) +
                                    "</color>" + "：" + std::to_string(_haveExchangeNum) + "/" +
                                    std::to_string(cfg.ExchangeCount));
    SetColor(LimitText.Get(), _isCanExchange ? "#23925A" : "#FD4344");

    // Both branches set both objects, because a recycled cell may come from a good in the other
    // state.
    if (_isCanExchange) {
        ViewKit::SetActive(CionIcon, true);
        if (const ItemCfg* cost = ItemHelper::GetItemCfg(cfg.ExchangeSimple.Id))
            StaticHelper::SetImageSpriteByRes(CionIcon.Get(), cost->AltasName, cost->Icon);
        ViewKit::SetActive(SellOutGo, false);
    } else {
        ViewKit::SetActive(CionIcon, false);
        ViewKit::SetActive(SellOutGo, true);
        if (SellOutGo)
            if (auto* text = SellOutGo->GetComponentInChildren<Engine::Text>())
                text->SetText(ViewKit::Text(CodeI18NCfg::SellOut_Index));
    }
    StaticHelper::SetImageSpriteByRes(BuyBtnIcon.Get(), "Icon",
                                      _isCanExchange ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");

    // The handlers capture plain values and the config row's address, not the cell, so they hold
    // nothing that changes when the cell is reused. The row itself has to outlive the binding.
    const int32_t goodId = cfg.RewardSimple.Id;
    const int32_t goodType = good ? static_cast<int32_t>(good->Type) : 0;
    ViewKit::Bind(TipBtn.Get(), [goodId, goodType] { ItemHelper::ShowItem(goodId, goodType, 1); });
    const cfg::DungeonStoreCfg* row = &cfg;
    ViewKit::Bind(BuyBtn.Get(), [row] {
        if (DungeonStoreSystem* store = Store()) store->StoreOnClickBuy(*row);
    });
}

void DungeonStoreShowHelper::OnDestroy() {
    if (TipBtn) TipBtn->onClick.RemoveAllListeners();
    if (BuyBtn) BuyBtn->onClick.RemoveAllListeners();
}

DungeonStoreView::~DungeonStoreView() {
    StopCountdown();
}

void DungeonStoreView::OnCreate() {
    UIViewOf::OnCreate();
    _lastTime = Engine::Time::GameTime();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<DungeonStoreView>(weak.lock()); };
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    ViewKit::Listen<DungeonStore::RefreshUIEvent>(_controller->GetSceneObject(),
                                                  [self](const DungeonStore::RefreshUIEvent&) {
                                                      if (auto v = self()) v->Redraw();
                                                  });
    ViewKit::Listen<RefreshDungeonUIEvent>(_controller->GetSceneObject(),
                                           [self](const RefreshDungeonUIEvent&) {
                                               if (auto v = self()) v->FullDraw();
                                           });
    // Kept as a member so that adding and removing the listener use the same Action.
    _countdown = Lumo::Action<>(this, &DungeonStoreView::RefreshCountdown);
}

void DungeonStoreView::OnShow() {
    UIViewOf::OnShow();
    // The countdown runs while the view is open; a cached view starts it again when shown.
    if (!_countdownOn)
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) {
            update->AddUpdateListener(_countdown);
            _countdownOn = true;
        }
    // Writes the countdown text at once; the listener alone could leave it stale for up to ten
    // seconds.
    FullDraw();
}

void DungeonStoreView::FullDraw() {
    DungeonStoreSystem* store = Store();
    if (!store || !_param || !_param->Cfg) return;
    // Stored in the view because Redraw hands this same list to the grid again without asking the
    // system.
    _showDungeonStoreCfgList = store->GetDungeonStoreCfgList(_param->Cfg->Id);
    if (DungeonTopShowHelper* card = _controller->DungeonTopShowHelperRef.Get())
        card->Show(_param->Cfg, false);
    ViewKit::SetText(_controller->TimeRefreshText, store->ShowTime());
    if (_controller->DungeonStoreGridAdapter)
        _controller->DungeonStoreGridAdapter->SetItems(_showDungeonStoreCfgList);
}

void DungeonStoreView::Redraw() {
    if (DungeonTopShowHelper* card = _controller->DungeonTopShowHelperRef.Get())
        if (_param && _param->Cfg) card->RefreshCoinNum(*_param->Cfg);
    if (_controller->DungeonStoreGridAdapter)
        _controller->DungeonStoreGridAdapter->SetItems(_showDungeonStoreCfgList);
}

// Runs on every update but rewrites the text at most once in ten seconds of game time: after a
// refresh at 100.0, a call at 109.9 returns and one at 110.0 goes through. If the label is
// missing, _lastTime stays as it was, so the next update tries again.
void DungeonStoreView::RefreshCountdown() {
    if (Engine::Time::GameTime() - _lastTime < 10.0) return;
    if (!_controller || !_controller->TimeRefreshText) return;
    if (DungeonStoreSystem* store = Store())
        ViewKit::SetText(_controller->TimeRefreshText, store->ShowTime());
    _lastTime = Engine::Time::GameTime();
}

// The flag is cleared before anything else, which makes repeated calls harmless. During
// application quit the update manager is left alone and nothing is removed.
void DungeonStoreView::StopCountdown() {
    if (!_countdownOn) return;
    _countdownOn = false;
    if (Lumo::Manager::UpdateManager::IsApplicationQuit()) return;
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_countdown);
}

void DungeonStoreView::OnClose() {
    StopCountdown();
    UIViewOf::OnClose();
}

void DungeonStoreView::OnDestroy() {
    StopCountdown();
    // The controller may already be null here, so it is tested before the top card is told of the
    // coming destruction.
    if (DungeonTopShowHelper* card = _controller ? _controller->DungeonTopShowHelperRef.Get() : nullptr)
        card->OnBeforeDestroy();
    UIView::OnDestroy();
}

} // namespace Game::Runtime
