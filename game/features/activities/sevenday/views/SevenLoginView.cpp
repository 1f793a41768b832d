/*
 * Draws the seven-day login popup and turns its closing into the claim. OnCreate wires the button
 * and two events, OnShow and the refresh event both lead to ShowUI, and ShowUI rebuilds the small
 * cells and passes a table row plus the SevenLoginModel to Draw. The model belongs to
 * SevenLoginSystem and is read afresh on a redraw, so the view keeps no copy of the day or the
 * claimed flag. The button grants nothing itself: it closes the view, and OnClose asks the system
 * for the rewards.
 */
#include "game/features/activities/sevenday/views/SevenLoginView.h"

#include "config/ConfigManager.h"
#include "config/items/ItemTables.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/sevenday/SevenLoginSystem.h"

namespace Game::Runtime {

namespace {

using cfg::CodeI18NCfg;
using ViewKit::Text;

SevenLoginSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<SevenLoginSystem>() : nullptr;
}

// The day's looks on one cell, small or large.
struct DayCell {
    Engine::Text* day = nullptr;
    Engine::Image* frame = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* desc = nullptr;
    Engine::SceneObject* select = nullptr;
    Engine::SceneObject* mask = nullptr;
    Engine::SkeletonGraphic* spine = nullptr;
};

// For a random reward the id is a key into RandomItemPool, not an item id, so the item found first
// is replaced by the one the pool row refers to. Without a pool row the item is null: the pictures
// are left alone, while the texts and marks are still drawn.
void Draw(const DayCell& cell, const cfg::SevenLogins::SevenLoginCfg& row, const SevenLoginModel& model) {
    const auto [isRandom, id, num] = SevenLoginSystem::IsRandomItemAndId(row.RewardItem.get());
    const ItemCfg* item = ItemHelper::GetItemCfg(id);
    if (isRandom) {
        const cfg::Tables* t = ConfigManager::Tables();
        const auto* pool = t && t->RandomItemPool ? t->RandomItemPool->GetOrDefault(id) : nullptr;
        item = pool ? pool->ItemID_Ref.Get() : nullptr;
    }
    ViewKit::SetText(cell.day,
                     ViewKit::ReplaceAll(Text(CodeI18NCfg::DayDes_Index), "{}", std::to_string(row.Id)));
    if (item) {
        if (const auto* rank = ViewKit::RankRes(item->Quality))
            StaticHelper::SetImageSpriteByRes(cell.frame, "Icon", rank->CubeBgKye);
        StaticHelper::SetImageSpriteByRes(cell.icon, item->AltasName, item->Icon);
    }
    // A random reward shows its name without a count.
    ViewKit::SetText(cell.desc, isRandom ? row.Name : row.Name + "×" + std::to_string(num));
    const bool today = row.Id == model.CurLoginDay;
    // The claimed flag speaks for the current day alone; earlier days are marked by number. With
    // CurLoginDay 3 and IsGet false, days 1 and 2 are marked, day 3 plays its animation, and later
    // days get neither.
    const bool marked = today ? model.IsGet : row.Id < model.CurLoginDay;
    ViewKit::SetActive(cell.select, marked);
    ViewKit::SetActive(cell.mask, marked);
    if (cell.spine) {
        const bool play = today && !model.IsGet;
        ViewKit::SetActive(cell.spine->GetSceneObject(), play);
        if (play)
            if (auto* state = cell.spine->GetAnimationState()) state->SetAnimation(0, "animation", true);
    }
}

} // namespace

void SevenLoginView::OnCreate() {
    UIViewOf::OnCreate();
    // The callbacks hold a weak pointer, so they don't keep the view alive and do nothing once it
    // is gone.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<SevenLoginView>(weak.lock()); };
    ViewKit::BindMember(_controller->GetBtn.Get(), self, &SevenLoginView::OnClickGetBtn);
    Engine::SceneObject* owner = _controller->GetSceneObject();
    ViewKit::Listen<SevenLogin::OpenRewardItemViewEvent>(
        owner, [](const SevenLogin::OpenRewardItemViewEvent& e) {
            if (auto& show = CommonServices::ShowRewardItems()) show(e.Rewards);
        });
    ViewKit::Listen<RefreshSevenLogin>(owner, [self](const RefreshSevenLogin&) {
        if (auto v = self()) v->ShowUI();
    });
}

void SevenLoginView::OnShow() {
    UIViewOf::OnShow();
    ShowUI();
}

// Safe to call repeatedly, as it starts by clearing the old cells. If the system, model or table
// is absent it returns before touching anything.
void SevenLoginView::ShowUI() {
    SevenLoginSystem* system = System();
    const cfg::Tables* t = ConfigManager::Tables();
    if (!system || !system->Model() || !t || !t->SevenLogin) return;
    const SevenLoginModel& model = *system->Model();
    SevenLoginController& c = *_controller;
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "TopTitle/Text", Text(CodeI18NCfg::LoginTitle_Index));
    LanguageManager::SafeSetText(owner, "Detail", Text(CodeI18NCfg::SevenLoginDes_Index));
    if (Engine::Transform* root = c.Root.Get())
        for (int i = root->ChildCount() - 1; i >= 0; --i)
            Engine::Object::DestroyImmediate(root->GetChild(i)->GetSceneObject());
    // The row count serves as the key of the last row, which relies on ids running from 1 without
    // gaps: seven rows give key 7. Rows 1 to 6 are then cloned from Item, and row 7 fills the
    // fixed large widgets.
    const auto* lastRow = t->SevenLogin->GetOrDefault(static_cast<int32_t>(t->SevenLogin->DataList().size()));
    const int32_t lastDay = lastRow ? lastRow->Id : 0;
    for (const cfg::SevenLogins::SevenLoginCfg* row : t->SevenLogin->DataList()) {
        DayCell cell;
        if (row->Id < lastDay) {
            if (!c.Item || !c.Root) continue;
            Engine::SceneObject* o = Engine::SceneObject::Instantiate(c.Item.Get(), c.Root.Get());
            o->SetActive(true);
            // Filled by position, so the order must follow the fields of DayCell; swapping two
            // entries of the same type would still compile.
            cell = {ViewKit::Child<Engine::Text>(o, "DayTitle/Text"),
                    ViewKit::Child<Engine::Image>(o, "QualityIcon"),
                    ViewKit::Child<Engine::Image>(o, "QualityIcon/Icon"),
                    ViewKit::Child<Engine::Text>(o, "Desc"),
                    ViewKit::Child(o, "Select"),
                    ViewKit::Child(o, "Mask"),
                    o->GetComponentInChildren<Engine::SkeletonGraphic>(true)};
        } else {
            cell = {c.DayText.Get(),      c.SevenDayQualityIcon.Get(), c.SevenDayIcon.Get(),
                    c.SevenDayDesc.Get(), c.SevenDaySelect.Get(),      c.Mask.Get(),
                    c.SevenDaySpine.Get()};
        }
        Draw(cell, *row, model);
    }
    if (c.GetBtn)
        if (auto* image = c.GetBtn->GetSceneObject()->GetComponent<Engine::Image>())
            StaticHelper::SetImageSpriteByRes(image, "Icon",
                                              model.IsGet ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
    ViewKit::SetText(c.BtnText,
                     Text(model.IsGet ? CodeI18NCfg::HasGetDesc_Index : CodeI18NCfg::GetDesc_Index));
    if (c.BtnText)
        if (auto color = Engine::ColorUtility::TryParseHtmlString(model.IsGet ? "#444138" : "#5D4420"))
            c.BtnText->SetColor(*color);
    Engine::Log::Info("SevenLoginView: day " + std::to_string(model.CurLoginDay) +
                      (model.IsGet ? " claimed" : " to claim"));
}

void SevenLoginView::OnClickGetBtn() {
    SevenLoginSystem* system = System();
    // An already claimed day gives a toast and leaves the popup open.
    if (system && system->Model() && system->Model()->IsGet) {
        StaticHelper::ShowToast(Text(CodeI18NCfg::SevenLoginDes2_Index));
        return;
    }
    Close();
}

// Closing the popup is what claims the day; the flag makes a second close grant nothing.
void SevenLoginView::OnClose() {
    // The claim goes out before the base class finishes closing. Without a system or model the
    // popup just closes.
    if (SevenLoginSystem* system = System(); system && system->Model() && !system->Model()->IsGet)
        system->GetRewards();
    UIViewOf::OnClose();
}

} // namespace Game::Runtime
