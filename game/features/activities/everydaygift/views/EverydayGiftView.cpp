/*
 * Draws the everyday gift screen from the system's model: a header with the all-in-one offer and
 * one card per child pack. Showing the view, a completed purchase and the daily reset lead to the
 * same full redraw, so the cards hold no state of their own beyond what was last drawn. Taps go
 * out as commands, and the screen changes when the resulting event comes back. The character's
 * skeleton loads asynchronously, apart from the rest.
 */
#include "game/features/activities/everydaygift/views/EverydayGiftView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/items/ItemTables.h"
#include "config/tables/gifts/GiftTables.h"
#include "config/tables/mall/MallTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/resources/ResManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/everydaygift/EverydayGiftSystem.h"

namespace Game::Runtime {

namespace {

using cfg::CodeI18NCfg;
using ViewKit::Text;

// Looked up at each use and null without an architecture, so callers test the result.
EverydayGiftSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<EverydayGiftSystem>() : nullptr;
}

const cfg::Mall::ProductCfg* ProductOf(const std::string& productId) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Product ? t->Product->GetOrDefault(productId) : nullptr;
}

// The amount takes the place of the "{}" mark in the localized text, which leaves the wording and
// its order to the translation.
std::string Price(const cfg::Mall::ProductCfg& product) {
    return ViewKit::ReplaceAll(Text(CodeI18NCfg::BuyBtnDes2_Index), "{}",
                               std::to_string(product.DisplayUnits()));
}

// The skeleton is initialized before the animation starts, which matters for the character, whose
// data has just been replaced.
void Play(Engine::SkeletonGraphic* spine, const char* animation) {
    if (!spine) return;
    spine->Initialize(true);
    spine->PlayAnimation(0, animation, true);
}

// The header's skeletons; the character's data is awaited, so the view may be gone after it.
Engine::Task<> PlayCharacter(std::weak_ptr<Lumo::UI::UIView> weak) {
    auto load = Lumo::Manager::ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
        EverydayGiftView::kCharacterSkeleton);
    // The view may close during this wait. Only a weak pointer is carried across it, and the view,
    // its controller and the spine are looked up again afterwards.
    Engine::SkeletonDataAsset* data = co_await load;
    auto view = std::dynamic_pointer_cast<EverydayGiftView>(weak.lock());
    auto* c = view ? view->ViewObject->GetComponent<EverydayGiftViewController>() : nullptr;
    if (!c || !c->CharacterSpine || !data) co_return;
    c->CharacterSpine->SetSkeletonDataAsset(data);
    Play(c->CharacterSpine.Get(), "idle");
}

// One reward cell: the item's frame and icon, the count, and its tips on a tap.
void DrawCell(Engine::SceneObject* cell, const ItemCfg* item, int64_t count) {
    ViewKit::SetActive(cell, true);
    ViewKit::SetText(ViewKit::Child<Engine::Text>(cell, "Views/Num"), StaticHelper::LongFormat(count));
    // An id without an item row still shows its count; the frame, icon and tap are left as they
    // were.
    if (!item) return;
    StaticHelper::SetQualityImage(ViewKit::Child<Engine::Image>(cell, "Views"), item->Quality, "Icon");
    StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(cell, "Views/Icon"), item->AltasName,
                                      item->Icon);
    ViewKit::Bind(ViewKit::Child<Engine::Button>(cell, "Views"), [item] { ItemHelper::ShowTips(item); });
}

// At least `count` children under `root` (new ones cloned from `tmpl`); those beyond it hidden.
void EnsureChildren(Engine::Transform* root, Engine::SceneObject* tmpl, int count) {
    // Children are reused between redraws and never destroyed. With 3 present and 5 wanted, two
    // are cloned; with 5 present and 3 wanted, indices 3 and 4 are hidden. The wanted ones are not
    // made visible here, so the caller does that once they are filled. Without a template nothing
    // is cloned and the count can stay short.
    if (!root) return;
    while (tmpl && root->ChildCount() < count)
        Engine::SceneObject::Instantiate(tmpl, root);
    for (int i = count; i < root->ChildCount(); ++i)
        root->GetChild(i)->GetSceneObject()->SetActive(false);
}

} // namespace

void EverydayGiftView::OnCreate() {
    UIViewOf::OnCreate();
    // The handlers hold the view weakly, so they do not keep it alive, and self() gives null once
    // it is gone.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<EverydayGiftView>(weak.lock()); };
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    ViewKit::Bind(_controller->BuyAllBtn.Get(), [] {
        if (auto* a = ViewKit::Architecture()) a->SendCommand<BuyAllGiftCommand>();
    });
    Engine::SceneObject* owner = _controller->GetSceneObject();
    // By the time this event arrives the system has already updated and saved the bought list, so
    // the redraw shows the new state.
    ViewKit::Listen<SuccessBuyEverydayGiftEvent>(owner, [self](const SuccessBuyEverydayGiftEvent&) {
        if (auto v = self()) v->Redraw();
    });
    // The reset empties the list, which makes the cards buyable again and brings the all-in-one
    // back.
    ViewKit::Listen<EverydayGiftRefreshEvent>(owner, [self](const EverydayGiftRefreshEvent&) {
        if (auto v = self()) v->Redraw();
    });
}

void EverydayGiftView::OnShow() {
    UIViewOf::OnShow();
    if (!_controller) return;
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller), "ButtomBg (1)/Text",
                                 Text(CodeI18NCfg::EveryDayTitle_Index));
    Redraw();
}

void EverydayGiftView::Redraw() {
    // The header's task is not awaited, so the list does not wait for the character's skeleton to
    // load.
    RefreshHeader().Forget();
    RefreshList();
}

Engine::Task<> EverydayGiftView::RefreshHeader() {
    EverydayGiftSystem* system = System();
    const EverydayGiftModel* model = system ? system->Model() : nullptr;
    if (!_controller || !model || !model->GiftCfg) co_return;
    const cfg::Mall::ProductCfg* product = ProductOf(model->GiftCfg->ProductId);
    if (!product) co_return;
    EverydayGiftViewController& c = *_controller;
    // The same condition BuyAllGift checks, so the button is offered just while the system would
    // accept it.
    const bool nothingBought = model->AlreadyBuyChildGift().empty();
    // The price is written only while the button is visible; after a purchase the hidden text
    // keeps its old value.
    if (nothingBought) ViewKit::SetText(c.TotalPrice, Price(*product));
    ViewKit::SetActive(c.BuyAllBtn, nothingBought);
    ViewKit::SetActive(c.SpecialOfferTag, nothingBought);
    Play(c.TextSpine.Get(), "animation");
    auto character = PlayCharacter(weak_from_this());
    co_await character;
}

void EverydayGiftView::RefreshList() {
    EverydayGiftSystem* system = System();
    const EverydayGiftModel* model = system ? system->Model() : nullptr;
    const cfg::Tables* t = ConfigManager::Tables();
    if (!_controller || !model || !model->GiftCfg || !t) return;
    EverydayGiftViewController& c = *_controller;
    const auto& children = model->GiftCfg->ChildGiftContent_Index;
    EnsureChildren(c.GiftList.Get(), c.GiftItem.Get(), static_cast<int>(children.size()));
    // EnsureChildren can fall short without a template. Leaving here keeps GetChild below within
    // range.
    if (!c.GiftList || c.GiftList->ChildCount() < static_cast<int>(children.size())) return;
    std::string summary;
    int k = 0;
    for (const auto& [childId, child] : children) {
        Engine::SceneObject* card = c.GiftList->GetChild(k++)->GetSceneObject();
        ViewKit::SetText(ViewKit::Child<Engine::Text>(card, "Frame/Title"), child->Name);
        Engine::SceneObject* rewards = ViewKit::Child(card, "Rewards");
        Engine::Transform* cells = rewards ? rewards->GetTransform() : nullptr;
        const int entries = static_cast<int>(child->ChildGift.size());
        // One cell more than the rewards, for the VIP experience: 3 rewards need 4 cells, with
        // indices 0 to 2 for the rewards and 3 for the VIP.
        EnsureChildren(cells, c.RewardItem.Get(), entries + 1);
        // When the cells are missing or too few, only the rewards are skipped; the card still gets
        // its price and button.
        if (cells && cells->ChildCount() >= entries + 1) {
            for (int i = 0; i < entries; ++i) {
                const cfg::ChildGiftItem& entry = child->ChildGift[static_cast<size_t>(i)];
                // The count comes from the method that also fills the purchase's rewards, so
                // display and grant follow one rule. It depends on the idle rate at the time of
                // the call.
                DrawCell(cells->GetChild(i)->GetSceneObject(), ItemHelper::GetItemCfg(entry.GiftContent.Id),
                         system->GetGiftFinalNum(entry));
            }
            // The last cell is the pack's VIP experience; without its row it keeps what it showed.
            if (const auto* vip =
                    t->EverydayGiftReward ? t->EverydayGiftReward->GetOrDefault(child->PackageId) : nullptr)
                DrawCell(cells->GetChild(entries)->GetSceneObject(), ItemHelper::GetItemCfg(vip->VipExp.Id),
                         vip->VipExp.Num);
        }
        const cfg::Mall::ProductCfg* product = ProductOf(child->ProductId);
        // A child without a product row has no price to show, so the redraw stops with a warning
        // that names the id. Cards before it are already drawn.
        if (!product) {
            Engine::Log::Warning("EverydayGiftView: no product row " + child->ProductId);
            return;
        }
        // Read once per card, so that the label, button image, tap handler and log line agree.
        const bool bought = model->IsBought(childId);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(card, "BuyBtn/Price"),
                         bought ? "<color=#454239>" + Text(CodeI18NCfg::HasBuyDesc_Index) + "</color>"
                                : "<color=#563D1C>" + Price(*product) + "</color>");
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(card, "BuyBtn"), "Icon",
                                          bought ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
        const int32_t id = childId;
        // The id and the bought state are copied into the handler, so it answers as drawn until
        // the next redraw. BuyChildGift checks the model again before it buys.
        ViewKit::Bind(ViewKit::Child<Engine::Button>(card, "BuyBtn"), [id, bought] {
            if (bought) return;
            auto* a = ViewKit::Architecture();
            if (!a) return;
            BuyChildGiftCommand command;
            command.childId = id;
            a->SendCommand(command);
        });
        // Shown last, once the card is filled, and needed for cards that an earlier redraw had
        // hidden.
        card->SetActive(true);
        // Names are joined by commas, each followed by its price or "bought", so packs A and B
        // with only A bought read "A bought, B" and then B's price.
        summary += (summary.empty() ? "" : ", ") + child->Name + (bought ? " bought" : " " + Price(*product));
    }
    // Reached only when every card was drawn, so each complete redraw leaves one line with the
    // state of all packs and of the all-in-one.
    Engine::Log::Info(
        "EverydayGiftView: " + summary +
        (model->AlreadyBuyChildGift().empty() ? "; all-in-one offered" : "; all-in-one withdrawn"));
}

} // namespace Game::Runtime
