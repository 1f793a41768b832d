/*
 * Shows four sections of growth, the one furthest behind first, with buttons that lead to the
 * screens where each can be raised. Creation binds the buttons and sets the texts that do not
 * change; each showing then orders the sections and fills in the chapter, bars and numbers from
 * the assistant system. The buttons all go through one jump routine, which opens the target by
 * name, sends a tab command where there is a tab, and closes this view. Closing also settles the
 * flag that a lost battle left in the chapter system.
 */
#include "game/features/growth/advice/StrengthenAssistantView.h"

#include <memory>
#include <string>
#include <utility>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonServices.h"
#include "game/common/CommonView.h"
#include "game/common/NumberText.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/advice/StrengthenAssistantServices.h"
#include "game/features/shop/ShopCommands.h"
#include "game/features/stages/ChapterSystem.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

namespace {

// Below the tab values used here; tells Jump to send no tab command.
constexpr int32_t kNoTab = -1;
constexpr int32_t kShopPageChouKa = 0;
// Ends in a slash, so section paths are appended to it directly.
const std::string kContent = "Center/Scroll View/Viewport/Content/";

// Used for the log line only; the question mark covers a value outside the enum.
const char* NameOf(StrengthenType type) {
    switch (type) {
    case StrengthenType::Equip:
        return "Equip";
    case StrengthenType::XiuWei:
        return "XiuWei";
    case StrengthenType::Cheats:
        return "Cheats";
    case StrengthenType::Hero:
        return "Hero";
    }
    return "?";
}

} // namespace

void StrengthenAssistantView::OnCreate() {
    UIViewOf::OnCreate();
    // Stays null without an architecture. ReorderSections and Refresh check for that.
    if (auto* a = ViewKit::Architecture()) _system = a->GetSystem<StrengthenAssistantSystem>();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Gives the handlers a strong pointer for the length of a press, or null once the view is
    // gone, so the bindings do not keep it alive.
    auto self = [weak] { return std::dynamic_pointer_cast<StrengthenAssistantView>(weak.lock()); };
    StrengthenAssistantViewController& c = *_controller;
    for (Engine::Button* shop :
         {c.ToShopByEquipBtn.Get(), c.ToShopByCheatsBtn.Get(), c.ToShopByHeroBtn.Get()})
        ViewKit::BindMember(shop, self, &StrengthenAssistantView::OnClickShop);
    for (Engine::Button* equip :
         {c.ToEquipByEquipBtn1.Get(), c.ToEquipByEquipBtn2.Get(), c.ToEquipByEquipBtn3.Get()})
        ViewKit::BindMember(equip, self, &StrengthenAssistantView::OnClickEquip);
    ViewKit::BindMember(c.ToXiuWeiBtn.Get(), self, &StrengthenAssistantView::OnClickXiuWei);
    ViewKit::BindMember(c.ToCheatsBtn.Get(), self, &StrengthenAssistantView::OnClickCheats);
    ViewKit::BindMember(c.ToHeroBtn.Get(), self, &StrengthenAssistantView::OnClickHero);
    ViewKit::BindClose(c.BackBtn.Get(), weak);
    // Done once here, as none of these texts depends on the chapter or on progress.
    SetFixedTexts();
}

void StrengthenAssistantView::SetFixedTexts() {
    const Engine::Ref<const Engine::Component> root(_controller);
    auto set = [&root](const std::string& path, size_t text) {
        LanguageManager::SafeSetText(root, path, ViewKit::Text(text));
    };
    set("Top/Title", CodeI18NCfg::StrengthenAssVDes1_Index);
    set("Top/Text", CodeI18NCfg::StrengthenAssVDes3_Index);
    set(kContent + "Equip/Top/Desc", CodeI18NCfg::StrengthenAssVDes4_Index);
    set(kContent + "Equip/ConTypeBg1/Desc", CodeI18NCfg::StrengthenAssVDes5_Index);
    set(kContent + "Equip/ConTypeBg2/Desc", CodeI18NCfg::StrengthenAssVDes6_Index);
    set(kContent + "Equip/ConTypeBg3/Desc", CodeI18NCfg::StrengthenAssVDes7_Index);
    set(kContent + "Equip/ConTypeBg4/Desc", CodeI18NCfg::StrengthenAssVDes8_Index);
    set(kContent + "XiuWei/Top/Desc", CodeI18NCfg::StrengthenAssVDes9_Index);
    set(kContent + "XiuWei/ConTypeBg1/Desc", CodeI18NCfg::StrengthenAssVDes10_Index);
    set(kContent + "Cheats/Top/Desc", CodeI18NCfg::StrengthenAssVDes11_Index);
    set(kContent + "Cheats/ConTypeBg1/Desc", CodeI18NCfg::StrengthenAssVDes12_Index);
    set(kContent + "Cheats/ConTypeBg2/Desc", CodeI18NCfg::StrengthenAssVDes13_Index);
    set(kContent + "Hero/Top/Desc", CodeI18NCfg::StrengthenAssVDes14_Index);
    set(kContent + "Hero/ConTypeBg1/Desc", CodeI18NCfg::StrengthenAssVDes15_Index);
    set(kContent + "Hero/ConTypeBg2/Desc", CodeI18NCfg::StrengthenAssVDes16_Index);
    // All nine jump buttons carry the same label, so one text entry serves them.
    for (const char* button :
         {"Equip/ConTypeBg1/JumpToShopBtn/Text", "Equip/ConTypeBg2/JumpToEquipBtn/Text",
          "Equip/ConTypeBg3/JumpToEquipBtn/Text", "Equip/ConTypeBg4/JumpToEquipBtn/Text",
          "XiuWei/ConTypeBg1/JumpToXiuWeiBtn/Text", "Cheats/ConTypeBg1/JumpToShopBtn/Text",
          "Cheats/ConTypeBg2/JumpToCheatsBtn/Text", "Hero/ConTypeBg1/JumpToShopBtn/Text",
          "Hero/ConTypeBg2/JumpToHeroBtn/Text"})
        set(kContent + button, CodeI18NCfg::StrengthenAssVDes17_Index);
}

void StrengthenAssistantView::OnShow() {
    UIViewOf::OnShow();
    if (!_controller) return;
    // Ordering comes first because Refresh may close the view when the chapter has no goals; in
    // that case this call changes nothing.
    ReorderSections();
    Refresh();
}

void StrengthenAssistantView::ReorderSections() {
    if (!_system) return;
    const auto order = _system->GetStrengthenDimensionsOrder();
    // Without goals the sections keep the places they had.
    if (!order) return;
    const StrengthenAssistantViewController& c = *_controller;
    std::string line = "StrengthenAssistantView: order";
    Engine::Transform* parent = nullptr;
    for (size_t i = 0; i < order->size(); ++i) {
        const auto [type, ratio] = (*order)[i];
        line += std::string(i ? ", " : " ") + NameOf(type) + " " + Lumo::Game::FloatText(ratio);
        Engine::Transform* section = nullptr;
        switch (type) {
        case StrengthenType::Equip:
            section = c.EquipTrans.Get();
            break;
        case StrengthenType::XiuWei:
            section = c.XiuWeiTrans.Get();
            break;
        case StrengthenType::Cheats:
            section = c.CheatsTrans.Get();
            break;
        case StrengthenType::Hero:
            section = c.HeroTrans.Get();
            break;
        }
        // A section missing from the scene is skipped, though its ratio is already in the log
        // line.
        if (!section) continue;
        // Places are given from the front. Moving a section to index 2 shifts only those behind
        // it, so the ones already put at 0 and 1 stay.
        section->SetSiblingIndex(static_cast<int>(i));
        // The last section placed decides which container is laid out, which relies on all
        // sections sharing one parent.
        parent = section->Parent();
    }
    Engine::Log::Info(line);
    if (auto* rect = parent ? dynamic_cast<Engine::RectTransform*>(parent) : nullptr)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void StrengthenAssistantView::Refresh() {
    const int32_t chapter = _system ? _system->CurrentChapter() : 0;
    ViewKit::SetText(_controller->Chapter,
                     ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::StrengthenAssVDes2_Index), "{}",
                                         std::to_string(chapter)));
    const cfg::StrengthenAssistantCfg* row = _system ? _system->CurrentGoals() : nullptr;
    // Also covers a missing system, since the row is null then. Returning here is what lets
    // RefreshDimension use the system without a check.
    if (!row) {
        Engine::Log::Info("StrengthenAssistantView: chapter " + std::to_string(chapter) +
                          " has no goals; closing");
        Close();
        return;
    }
    for (StrengthenType type :
         {StrengthenType::Equip, StrengthenType::XiuWei, StrengthenType::Cheats, StrengthenType::Hero})
        RefreshDimension(type, *row);
}

// Picks the widgets of one section, then writes the same value, goal and ratio that the ordering
// uses. Needs a non-null system.
void StrengthenAssistantView::RefreshDimension(StrengthenType type, const cfg::StrengthenAssistantCfg& row) {
    const StrengthenAssistantViewController& c = *_controller;
    Engine::Slider* slider = nullptr;
    Engine::Text* text = nullptr;
    Engine::Image* icon = nullptr;
    switch (type) {
    case StrengthenType::Equip:
        slider = c.EquipProgress.Get(), text = c.EquipAveLevel.Get(), icon = c.EquipProgressIcon.Get();
        break;
    case StrengthenType::XiuWei:
        slider = c.XiuWeiProgress.Get(), text = c.XiuWeiAveLevel.Get(), icon = c.XiuWeiProgressIcon.Get();
        break;
    case StrengthenType::Cheats:
        slider = c.CheatsProgress.Get(), text = c.CheatsAveLevel.Get(), icon = c.CheatsProgressIcon.Get();
        break;
    case StrengthenType::Hero:
        slider = c.HeroProgress.Get(), text = c.HeroAveLevel.Get(), icon = c.HeroProgressIcon.Get();
        break;
    }
    const float value = _system->ValueOf(type);
    const int32_t goal = StrengthenAssistantSystem::GoalOf(row, type);
    const float progress = StrengthenAssistantSystem::Ratio(value, goal);
    // A value of 15 against a goal of 20 sets the slider to 0.75 and picks the middle bar. Past
    // the goal the slider is handed a number above 1. A goal of 0 hands it 1, while the text still
    // shows the 0.
    if (slider) slider->SetValue(progress);
    ViewKit::SetText(text, Lumo::Game::FloatText(value) + "/" + std::to_string(goal));
    StaticHelper::SetImageSpriteByRes(icon, "Icon", StrengthenAssistantSystem::BarSprite(progress));
}

// Opens a view by its registered name, switches the tab if one is given, and closes this view
// whether or not the target was found.
void StrengthenAssistantView::Jump(const char* viewName, int32_t tab) {
    auto* ui = Lumo::UI::UIManager::Instance();
    // Going by name spares this code the target's type; an unregistered name gives null and ends
    // in the log line below.
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(viewName);
    if (!ui || !entry) {
        Engine::Log::Info(std::string("StrengthenAssistantView: ") + viewName +
                          " is not part of this build yet; nothing opens");
    } else {
        Engine::Log::Info(std::string("StrengthenAssistantView opens ") + viewName);
        std::shared_ptr<Lumo::UI::UIViewParam> param;
        // Only the shop gets a parameter, built by a callback that may be unset. The parameter is
        // then null, and the view is opened all the same.
        if (tab == static_cast<int32_t>(ViewType::Shop))
            if (auto& make = CommonServices::MakeShopViewParam()) param = make(kShopPageChouKa);
        ui->OpenView(entry->type, std::move(param)).Forget();
    }
    // Stands outside the branch above, so the tab command goes out even when no view could be
    // opened.
    if (tab != kNoTab)
        if (auto* a = ViewKit::Architecture()) {
            JumpToTargetViewCommand jump;
            jump.Type = static_cast<ViewType>(tab);
            a->SendCommand(std::move(jump));
        }
    Close();
}

void StrengthenAssistantView::OnClickShop() {
    Jump("ShopView", static_cast<int32_t>(ViewType::Shop));
}
void StrengthenAssistantView::OnClickEquip() {
    Jump("EquipView", static_cast<int32_t>(ViewType::Equip));
}
// Has no tab of its own, so the view is opened and no tab command follows. The manuals button
// works the same way.
void StrengthenAssistantView::OnClickXiuWei() {
    Jump("UpGradeView", kNoTab);
}
void StrengthenAssistantView::OnClickCheats() {
    Jump("CheatsView", kNoTab);
}
// The view name and the tab are separate keys: RoleView is opened, and the command carries the
// XiaKe tab.
void StrengthenAssistantView::OnClickHero() {
    Jump("RoleView", static_cast<int32_t>(ViewType::XiaKe));
}

// The flag of a lost main-chapter battle is cleared by the first close after it was set; the gift
// report goes out then only when the gift would show.
void StrengthenAssistantView::OnClose() {
    UIViewOf::OnClose();
    auto* a = ViewKit::Architecture();
    auto* chapters = a ? a->GetSystem<ChapterSystem>() : nullptr;
    // A close without a lost battle before it ends here. The check for null also covers the
    // architecture, which is used below.
    if (!chapters || !chapters->IsCanShowGift) return;
    // Cleared before the gift question and the event, so whatever the event sets off already finds
    // the flag down and a further close does not report again.
    chapters->IsCanShowGift = false;
    if (StrengthenAssistantServices::IsFirstFailureGiftShow())
        a->SendEvent(RecordGiftProgressEvent{kGiftTouchFirstFailureInBattle, 0});
}

} // namespace Game::Runtime
