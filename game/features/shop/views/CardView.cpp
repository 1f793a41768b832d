/*
 * Draws the shop's two card offers and pages through the privilege levels with their one-time
 * gifts. On the card page a press sends a command, and RefreshCard redraws both cards from the
 * model when a purchase or shop-time event arrives. On the privilege page the shown level and its
 * table row form one state, set together by ShowLevel; the arrows change it and call OnShow again,
 * which redraws texts, gift list, lock and buy button. BuyGift is the one place here that spends
 * and grants, and it ends with the same redraw and a save.
 */
#include "game/features/shop/views/CardView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/mall/MallTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/shop/ShopCommands.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"

namespace Game::Runtime {

namespace {

using cfg::CodeI18NCfg;
using ViewKit::Text;

// May be null, and so may a single table in it: the callers below test both before reading, so
// lacking config shows as 0 or an empty text.
const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// A string that doesn't parse gives opaque white, so the result can be used without a check.
Engine::Color ParseColor(std::string_view hex) {
    return Engine::ColorUtility::TryParseHtmlString(hex).value_or(Engine::Color{1, 1, 1, 1});
}

void SetColor(Engine::Text* text, std::string_view hex) {
    if (text) text->SetColor(ParseColor(hex));
}

// The price of a mall package in whole units; 0 without a row.
int32_t PriceOf(const std::string& packageId) {
    // Goes from the mall row to the product it refers to; a break at any step leaves product null
    // and the price 0. Cents beyond a whole unit are dropped: 1999 gives 19.
    const cfg::Tables* t = T();
    const cfg::MallItemCfg* mall = t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr;
    const cfg::Mall::ProductCfg* product = mall ? mall->ProductId_Ref.Get() : nullptr;
    return product ? product->Cents / 100 : 0;
}

// One card's button: the price before purchase, the claim while today's reward is open, taken after.
void ShowCardButton(const cfg::CardCfg* card, bool owned, bool taken, Engine::Text* desc, Engine::Button* btn,
                    Engine::Text* btnDesc) {
    ViewKit::SetText(desc, card ? card->Desc : std::string());
    Engine::Image* image = btn ? btn->GetSceneObject()->GetComponent<Engine::Image>() : nullptr;
    if (!owned) {
        const std::string price = std::to_string(card ? PriceOf(card->PackageId) : 0);
        ViewKit::SetText(btnDesc, ViewKit::FormatIndexed(Text(CodeI18NCfg::CardVDesc1_Index), {price}));
    } else if (!taken) {
        ViewKit::SetText(btnDesc, Text(CodeI18NCfg::GetDesc_Index) + Text(CodeI18NCfg::Reward_Index));
    } else {
        ViewKit::SetText(btnDesc, Text(CodeI18NCfg::HasGetDesc_Index));
    }
    // Only an owned card with its reward taken closes the button: not owned is open for buying,
    // owned and not taken is open for claiming. Colour, sprite and interactable all hang on this
    // one value, so they can't disagree.
    const bool open = !owned || !taken;
    SetColor(btnDesc, open ? "#553D18" : "#3F4556");
    StaticHelper::SetImageSpriteByRes(image, "Icon", open ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
    if (btn) btn->SetInteractable(open);
}

} // namespace

void CardView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _model = a ? a->GetModel<ShopModel>() : nullptr;
    _system = a ? a->GetSystem<ShopSystem>() : nullptr;
    // The handlers hold the view weakly, so a button or event doesn't keep it alive, and one that
    // fires after the view is gone finds nothing to call. The cast is needed because
    // weak_from_this gives the base view type.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<CardView>(weak.lock()); };
    ViewKit::BindMember(_controller->BuyMonthCardBtn.Get(), self, &CardView::OnBuyMonthCard);
    ViewKit::BindMember(_controller->BuyPermanentCardBtn.Get(), self, &CardView::OnBuyPermanentCard);
    Engine::SceneObject* owner = _controller->GetSceneObject();
    ViewKit::Listen<SuccessBuyCardEvent>(owner, [self](const SuccessBuyCardEvent&) {
        auto v = self();
        if (!v) return;
        // Both buttons are opened first, then RefreshCard sets each one's real state, so a card
        // whose reward is taken ends up closed again.
        for (auto* btn : {v->_controller->BuyMonthCardBtn.Get(), v->_controller->BuyPermanentCardBtn.Get()})
            if (btn) btn->SetInteractable(true);
        v->RefreshCard();
    });
    ViewKit::Listen<ShopTimeChangeEvent>(owner, [self](const ShopTimeChangeEvent&) {
        if (auto v = self()) v->RefreshCard();
    });
}

void CardView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> ref(_controller);
    using L = LanguageManager;
    const std::string cards = "Content/CenterScrollView/Viewport/Content/Card/";
    L::SafeSetText(ref, cards + "MonthCard/TitleBg/Title", Text(CodeI18NCfg::CardVDesc3_Index));
    L::SafeSetText(ref, cards + "PermanentCard/TitleBg/Title", Text(CodeI18NCfg::CardVDesc4_Index));
    L::SafeSetText(ref, "ButtomDesc", Text(CodeI18NCfg::CardVDesc2_Index));
    RefreshCard();
}

void CardView::RefreshCard() {
    // The card rows come from the system and the ownership flags from the model, so both are
    // needed before anything can be drawn.
    if (!_controller || !_model || !_system) return;
    CardViewController& c = *_controller;
    ShowCardButton(_system->MonthCardCfg, _model->IsHaveMonthCard, _model->IsReceiveMonthCardTodayRewards(),
                   c.MonthCardDesc.Get(), c.BuyMonthCardBtn.Get(), c.MonthCardbtnDesc.Get());
    ShowCardButton(_system->PermanentCardCfg, _model->IsHavePermanentCard,
                   _model->IsReceivePermanentCardRewards(), c.PermanentCardDesc.Get(),
                   c.BuyPermanentCardBtn.Get(), c.PermanentCardBtnDesc.Get());
}

void CardView::OnBuyMonthCard() {
    // A purchase and a claim leave through this same command: the button is open in both states
    // and the view doesn't tell them apart.
    if (auto* a = ViewKit::Architecture()) a->SendCommand<BuyMonthCardCommand>();
}

void CardView::OnBuyPermanentCard() {
    if (auto* a = ViewKit::Architecture()) a->SendCommand<BuyPermanentCardCommand>();
}

// ---- the privilege page ------------------------------------------------------------------------

void TeQuanListItemViewsHolder::CollectViews() {
    Engine::SceneObject* o = Object();
    views = CellChild<Engine::Image>(o, "Views");
    text = CellChild<Engine::Text>(o, "Views/Num");
}

void TeQuanListItemViewsHolder::RefreshView(const cfg::item::Simple& item) {
    const ItemCfg* row = ItemHelper::GetItemCfg(item.Id);
    if (row) {
        StaticHelper::SetQualityImage(views.Get(), row->Quality, "Icon");
        if (views)
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(views->GetSceneObject(), "Icon"),
                                              row->AltasName, row->Icon);
    }
    // An amount of 1 shows no number; 5 shows "5".
    ViewKit::SetText(text, item.Num == 1 ? std::string() : std::to_string(item.Num));
    if (views) {
        // The id is copied out because the click comes after this call has ended, when the item
        // reference may no longer be valid.
        const int32_t id = item.Id;
        ViewKit::Bind(views->GetSceneObject()->GetComponent<Engine::Button>(),
                      [id] { ItemHelper::ShowItem(id, 1); });
    }
}

// The paging takes levels as 0 up to this count less one: 11 rows give the levels 0 to 10. Without
// the table the count is 0, which keeps Right hidden.
int32_t TeQuanView::RowCount() const {
    const cfg::Tables* t = T();
    return t && t->TeQuanLevel ? static_cast<int32_t>(t->TeQuanLevel->DataList().size()) : 0;
}

bool TeQuanView::IsBought(int32_t level) const {
    if (!_model) return false;
    // Looked up with find, since operator[] would add an entry for a level that was merely looked
    // at. A missing entry and a stored false both mean not bought.
    auto& bought = _model->IsAchivedTeQuanGift();
    auto it = bought.find(level);
    return it != bought.end() && it->second;
}

void TeQuanView::ShowLevel(int32_t level) {
    // The level and its row change together here, so the price, the gift list and the lock speak
    // of the same level. The row can be null, and the users of _curShowcfg test for that.
    _curShowTqLevel = level;
    _curShowcfg = _model ? _model->GetTeQuanLevelCfg(level) : nullptr;
}

void TeQuanView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _model = a ? a->GetModel<ShopModel>() : nullptr;
    _commonColor = ParseColor("#334455");
    _newContentColor = ParseColor("#A4482F");
    // A player at level 0 starts on page 1, others on their own level. Page 0 can still be reached
    // with Left.
    const int32_t level = _model ? _model->TeQuanLevel : 0;
    ShowLevel(level == 0 ? 1 : level);
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<TeQuanView>(weak.lock()); };
    ViewKit::BindClose(_controller->back.Get(), weak);
    ViewKit::Bind(_controller->Left.Get(), [self] {
        auto v = self();
        if (!v) return;
        // From level 1 this goes to 0, and at 0 it stays. OnShow follows in either case and sets
        // the arrows' visibility for the level now shown.
        if (v->_curShowTqLevel >= 1) v->ShowLevel(v->_curShowTqLevel - 1);
        v->OnShow();
    });
    ViewKit::Bind(_controller->Right.Get(), [self] {
        auto v = self();
        if (!v) return;
        if (v->_curShowTqLevel < v->RowCount() - 1) v->ShowLevel(v->_curShowTqLevel + 1);
        v->OnShow();
    });
    ViewKit::Bind(_controller->RuleBtn.Get(), [] {
        auto* ui = Lumo::UI::UIManager::Instance();
        const cfg::Tables* t = T();
        if (!ui) return;
        auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
        param->title = Text(CodeI18NCfg::RuleDesc_Index);
        param->content = t && t->Vertical ? t->Vertical->Data().VipExpRule : std::string();
        ui->OpenView<Lumo::Game::UI::UIMessageView>(param).Forget();
    });
}

void TeQuanView::OnShow() {
    UIViewOf::OnShow();
    if (!_controller || !_model) return;
    TeQuanViewController& c = *_controller;
    const Engine::Ref<const Engine::Component> ref(_controller);
    using L = LanguageManager;
    L::SafeSetText(ref, "Content/ShopItemHeroBox/Free/Text", Text(CodeI18NCfg::Buy_Index));
    L::SafeSetText(ref, "TeQuanTop/Ad/Text", Text(CodeI18NCfg::TeQuanVDesc4_Index));
    L::SafeSetText(ref, "TeQuanTop/Login/Text", Text(CodeI18NCfg::TeQuanVDesc5_Index));
    // OnClose hides this list, so each show has to switch it on again.
    ViewKit::SetActive(c.DescContent, true);
    const cfg::Tables* t = T();
    const cfg::VerticalDefine* v = t && t->Vertical ? &t->Vertical->Data() : nullptr;
    // The count is widened before the multiplication so that the product is worked out in 64 bits.
    // 30 ads at 10 experience each give 300.
    const int64_t adExp = v ? static_cast<int64_t>(_model->AccumulatedWatchAdNum) * v->WatchAdVipExp : 0;
    const int64_t loginExp = v ? static_cast<int64_t>(_model->AccumulatedLoginDays) * v->LoginVipExp : 0;
    ViewKit::SetText(c.WatchAdVipExp, StaticHelper::LongFormat(adExp));
    ViewKit::SetText(c.LoginVipExp, StaticHelper::LongFormat(loginExp));
    ShowContent();
    // The arrows keep the same bounds as their handlers: Left is hidden at 0, Right at the last
    // level.
    ViewKit::SetActive(c.Left, _curShowTqLevel > 0);
    ViewKit::SetActive(c.Right, _curShowTqLevel < RowCount() - 1);
    if (_curShowcfg) {
        ViewKit::SetText(c.DiscountText,
                         ViewKit::FormatIndexed(Text(CodeI18NCfg::TeQuanVDesc1_Index),
                                                {std::to_string(_curShowcfg->TeQuanLevelGiftDiscount)}));
        if (auto* list = c.Adapter.Get()) list->SetItems(_curShowcfg->TeQuanLevelGift);
    }
    HandleBuyBtnLock();
    const cfg::Shop::TeQuanLevelCfg* cur = _model->CurLevelCfg();
    if (Engine::Button* buy = c.BuyBtn.Get()) {
        // Open for a level the player has reached and not yet bought: at player level 3 gift 3 can
        // be sold and gift 4 can't. Without a current level row it stays closed.
        buy->SetInteractable(!IsBought(_curShowTqLevel) && cur && cur->Level >= _curShowTqLevel);
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        ViewKit::BindMember(
            buy, [weak] { return std::dynamic_pointer_cast<TeQuanView>(weak.lock()); }, &TeQuanView::BuyGift);
    }
}

void TeQuanView::ShowContent() {
    if (!_controller || !_curShowcfg) return;
    TeQuanViewController& c = *_controller;
    Engine::Transform* content = c.DescContent.Get();
    if (!content) return;
    const auto& fresh = _curShowcfg->NewContent;
    const auto& common = _curShowcfg->CommonContent;
    const int n = static_cast<int>(fresh.size()), total = n + static_cast<int>(common.size());
    // Lines are added until there are enough, and later levels reuse them. A failed Instantiate
    // has to end the loop, since the child count would not reach the total; the loop below goes by
    // the real child count and so copes with fewer lines.
    while (content->ChildCount() < total && c.TeQuanDescItem)
        if (!Engine::SceneObject::Instantiate(c.TeQuanDescItem.Get(), content)) break;
    for (int i = 0; i < content->ChildCount(); ++i) {
        Engine::SceneObject* line = content->GetChild(i)->GetSceneObject();
        if (i >= total) {
            line->SetActive(false);
            continue;
        }
        line->SetActive(true);
        const bool isNew = i < n;
        const cfg::TeQuanDescItem& item =
            isNew ? fresh[static_cast<size_t>(i)] : common[static_cast<size_t>(i - n)];
        ViewKit::SetActive(ViewKit::Child(line, "Left/New"), isNew);
        ViewKit::SetActive(ViewKit::Child(line, "Left/Cube"), !isNew);
        if (auto* desc = ViewKit::Child<Engine::Text>(line, "Desc")) {
            desc->SetColor(isNew ? _newContentColor : _commonColor);
            const std::string format = item.Id_Ref ? item.Id_Ref->Content : std::string();
            desc->SetText(ViewKit::FormatIndexed(format, {item.Value}));
        }
    }
    const std::string level = std::to_string(_curShowcfg->Level);
    ViewKit::SetText(c.TeQuanGiftTitle,
                     ViewKit::FormatIndexed("VIP{0}{1}", {level, Text(CodeI18NCfg::TeQuanVDesc2_Index)}));
    ViewKit::SetText(c.TeQuanTitle,
                     ViewKit::FormatIndexed("VIP{0}{1}", {level, Text(CodeI18NCfg::TeQuanVDesc3_Index)}));
    ViewKit::SetText(c.TeQuanPrice, IsBought(_curShowTqLevel)
                                        ? Text(CodeI18NCfg::HasBuyDesc_Index)
                                        : StaticHelper::LongFormat(_curShowcfg->TeQuanLevelGiftPrice));
}

void TeQuanView::HandleBuyBtnLock() {
    if (!_controller || !_controller->LockText || !_model) return;
    Engine::Transform* layer = _controller->LockText->GetTransform()->Parent();
    Engine::SceneObject* lock = layer ? layer->GetSceneObject() : nullptr;
    // Starts from unlocked, since the level shown before may have left the layer up. The level
    // check comes last, so its text replaces the bought text when both apply.
    if (lock) lock->SetActive(false);
    if (IsBought(_curShowTqLevel)) {
        if (lock) lock->SetActive(true);
        ViewKit::SetText(_controller->LockText, Text(CodeI18NCfg::HasBuyDesc_Index));
    }
    const cfg::Shop::TeQuanLevelCfg* cur = _model->CurLevelCfg();
    if (!cur || cur->Level < _curShowTqLevel) {
        if (lock) lock->SetActive(true);
        ViewKit::SetText(_controller->LockText,
                         ViewKit::FormatIndexed("VIP{0}{1}", {std::to_string(_curShowTqLevel),
                                                              Text(CodeI18NCfg::Unlock_Index)}));
    }
}

void TeQuanView::BuyGift() {
    if (!_model || !_curShowcfg) return;
    const int32_t level = _curShowTqLevel;
    const cfg::Shop::TeQuanLevelCfg* cur = _model->CurLevelCfg();
    // Refused here, not only by the locked button: a second press or a level not reached sells nothing.
    if (IsBought(level) || !cur || cur->Level < level) {
        Engine::Log::Info("TeQuanView: the gift of level " + std::to_string(level) + " is not for sale");
        return;
    }
    const int32_t price = _curShowcfg->TeQuanLevelGiftPrice;
    // This check lets the toast name the missing item. UseItem below can still refuse, and its
    // result is what decides the sale.
    if (!ItemHelper::IsEnough(ItemFlag::YuanBao, price)) {
        const ItemCfg* yuanBao = ItemHelper::GetItemCfgByFlag(ItemFlag::YuanBao);
        StaticHelper::ShowToast(ViewKit::ReplaceAll(Text(CodeI18NCfg::CommonToastDes1_Index), "{}",
                                                    yuanBao ? yuanBao->Name : std::string()));
        return;
    }
    // Paid first, then marked, then granted: a payment that fails grants nothing.
    if (!ItemHelper::UseItem(ItemFlag::YuanBao, price)) return;
    _model->IsAchivedTeQuanGift()[level] = true;
    std::vector<ItemExtend> list;
    ItemHelper::AddItems(_curShowcfg->TeQuanLevelGift, &list);
    Engine::Log::Info("TeQuanView: bought the gift of level " + std::to_string(level) + ": " +
                      RewardListText(list));
    if (auto* ui = Lumo::UI::UIManager::Instance()) {
        auto param = std::make_shared<CommonFinalAchiveRewardViewParam>();
        param->RewardList = list;
        ui->OpenView<CommonFinalAchiveRewardView>(param).Forget();
    }
    // Redrawn after the mark is set, so price, lock and button show the gift as bought. The save
    // has to follow the mark too, or it would miss it.
    OnShow();
    _model->SaveData();
}

void TeQuanView::OnClose() {
    UIViewOf::OnClose();
    if (_controller) ViewKit::SetActive(_controller->DescContent, false);
    ViewKit::Send(TeQuanViewCloseEvent{});
}

} // namespace Game::Runtime
