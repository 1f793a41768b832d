// From the equipment tab: its manual button to the manual screen, where the manuals are levelled,
// and once inherit is open its inherit button, after the worn pieces count for it.
#include "app/PlayerRoutes.h"

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/refine/EquipInheritView.h"
#include "game/features/equipment/gear/views/EquipTipsView.h"
#include "game/features/equipment/gear/views/EquipView.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/equipment/manuals/views/CheatsView.h"
#include "game/features/home/views/MainView.h"

namespace App::Play {

using namespace Game::Runtime;

namespace {

std::string Label(const Engine::Ref<Engine::Text>& t) {
    // A text that is not bound gives an empty string, so log lines can be built without testing
    // each field.
    return t ? PlainText(t->GetText()) : std::string();
}

std::string ManualLine(const CheatsAtr& m) {
    // Without an item row the id stands in for the name, so manual 12 at level 3 with 5 books
    // reads "12 Lv.3 books 5".
    const ItemCfg* item = ItemHelper::GetItemCfg(m.Id);
    return (item ? item->Name : std::to_string(m.Id)) + " Lv." + std::to_string(m.Level) + " books " +
           std::to_string(m.BookNum);
}

std::string OwnedManuals(const CheatsModel& manuals) {
    std::string line;
    // Entries with a null record are skipped, and a dictionary holding nothing else reads as none
    // owned.
    for (const auto& [id, m] : manuals.GetHaveCheatsDic())
        if (m) line += std::string(line.empty() ? "" : ", ") + ManualLine(*m);
    return line.empty() ? std::string("none owned") : line;
}

// The tab bar's equipment tab; EquipView once it is open.
Engine::Task<EquipViewController*> OpenEquipTab() {
    CommenButtomView* bar = TabBar();
    if (!bar || !Press(bar->Equip.Get())) co_return nullptr;
    // The wait's own result is dropped because the view is looked up again below. A tab that did
    // not open then comes out as a null controller, the same as a button that could not be
    // pressed.
    auto opening = WaitForOpen([] { return Open<EquipView>() != nullptr; });
    co_await opening;
    co_return ControllerOf<EquipViewController>(Open<EquipView>());
}

Engine::Task<> BackToHomeTab() {
    // The log line depends on the tap having gone through, but the ten frames are waited either
    // way.
    if (CommenButtomView* tabs = TabBar(); tabs && Press(tabs->Star.Get())) Say("taps the home tab");
    auto home = WaitFrames(10);
    co_await home;
}

} // namespace

// Returns without a word or a tap when the model or system is missing or no manual is owned. Once
// it has tried the equipment tab, each way out goes through BackToHomeTab, so whatever runs next
// starts from there.
Engine::Task<> LevelManuals(Lumo::Architecture::IArchitecture* arch) {
    auto* manuals = arch ? arch->GetModel<CheatsModel>() : nullptr;
    auto* system = arch ? arch->GetSystem<CheatsSystem>() : nullptr;
    if (!manuals || !system || manuals->GetHaveCheatsDic().empty()) co_return;
    auto tab = OpenEquipTab();
    EquipViewController* equip = co_await tab;
    if (!equip || !Press(equip->ReplaceOrUpgradeBtn.Get())) {
        Say("the equipment tab: EquipView's manual button cannot be pressed");
        auto home = BackToHomeTab();
        co_await home;
        co_return;
    }
    Say("taps the tab bar's equipment tab, then EquipView's manual button");
    auto opening = WaitForScreen<CheatsView>();
    auto* c = ControllerOf<CheatsViewController>(co_await opening);
    // Read only after the screen has had its time to open. Holding the shared pointer keeps the
    // record alive through the waits that follow.
    const std::shared_ptr<CheatsAtr> shown = manuals->GetShowPresentAttr();
    if (!c || !shown) {
        Say("EquipView's manual button: CheatsView did not open");
        auto home = BackToHomeTab();
        co_await home;
        co_return;
    }
    // The cost is a pair of item id and amount. An item the player does not hold is logged as 0
    // held.
    const auto [costId, cost] = system->GetUpLevelInfo(*shown);
    const ItemCfg* coin = ItemHelper::GetItemCfg(costId);
    const Item* held = ItemHelper::GetItem(costId);
    const std::string coins = (coin ? coin->Name : std::to_string(costId)) + " " + std::to_string(cost) +
                              " (holds " + std::to_string(held ? held->LeftNum : 0) + ")";
    Say("CheatsView shows " + ManualLine(*shown) + " (" + Label(c->ProcessText) + "), attack " +
        Label(c->FrontAttkText) + " -> " + Label(c->BackAttkText) + "; the next level costs " + coins +
        "; owned: " + OwnedManuals(*manuals));
    if (system->CanUpLevel(*shown)) {
        // Kept as text, because shown may be the very record that the press raises, and the old
        // level could not be read from it afterwards.
        const std::string before = ManualLine(*shown);
        Press(c->UpBtn.Get());
        auto levelled = WaitFrames(3);
        co_await levelled;
        // The presented manual is asked for again instead of reusing shown, so the log gives the
        // state after the press.
        const std::shared_ptr<CheatsAtr> now = manuals->GetShowPresentAttr();
        Say("manual level-up played: CheatsView's level-up button raises " + before + " to " +
            (now ? ManualLine(*now) : std::string("?")) + ", attack " + Label(c->FrontAttkText));
    } else {
        Say("CheatsView: " + ManualLine(*shown) +
            " cannot level up yet (a level needs as many books as the "
            "level and " +
            coins + ")");
    }
    // This is tried whether or not the single level-up was possible. The owned manuals are listed
    // before ConfirmAlert answers the dialog and once more after it, so the line shows what the
    // confirmation changed.
    if (Press(c->OneKeyUpBtn.Get())) {
        const std::string before = OwnedManuals(*manuals);
        auto confirm = ConfirmAlert();
        const bool confirmed = co_await confirm;
        std::string line = "manual one-key level-up played: ";
        line.append(confirmed ? "confirmed" : "no dialog").append("; ").append(before);
        Say(line + " -> " + OwnedManuals(*manuals) + "; toast \"" + LastToast() + "\"");
    }
    // The manual screen is left first and given ten frames to go, and only then is the home tab
    // tapped.
    Press(c->BackBtn.Get());
    auto back = WaitFrames(10);
    co_await back;
    auto home = BackToHomeTab();
    co_await home;
}

// Opens the inherit screen, logs what it shows and closes it again; no inherit is carried out. It
// does change the save on the way, since worn pieces at level 0 are intensified. Nothing is tapped
// while inherit is still locked.
Engine::Task<> InheritFromEquipTab(Lumo::Architecture::IArchitecture* arch) {
    auto* model = arch ? arch->GetModel<EquipModel>() : nullptr;
    auto* system = arch ? arch->GetSystem<EquipSystem>() : nullptr;
    if (!model || !system || !system->EquipInheritIsUnLock()) co_return;
    auto tab = OpenEquipTab();
    EquipViewController* c = co_await tab;
    if (!c) co_return;
    // Inherit counts six pieces of level 1 or more: each worn piece still at level 0 is
    // intensified once from its slot's popup.
    std::string raised;
    for (int32_t slot = 1; slot <= 6; ++slot) {
        const EquipPtr worn = model->GetEquipFromSlot(slot);
        // Slots count from 1 but children from 0, so slot 3 is child 2 and needs at least three
        // children. Empty slots and pieces already at level 1 or more are left alone.
        if (!worn || worn->Level > 0 || !c->EquipSlotGroup || c->EquipSlotGroup->ChildCount() < slot)
            continue;
        Engine::Transform* views = c->EquipSlotGroup->GetChild(slot - 1)->Find("EquipItem/Views");
        if (!views || !Press(views->GetSceneObject()->GetComponent<Engine::Button>())) continue;
        auto popup = WaitForOpen([] { return Open<EquipTipsView>() != nullptr; });
        co_await popup;
        auto* t = ControllerOf<EquipTipsViewController>(Open<EquipTipsView>());
        // The level is read back from the piece after the press instead of being assumed to be 1,
        // so the log shows what the press achieved.
        if (t && Press(t->IntersifyBtn.Get()))
            raised += " slot " + std::to_string(slot) + " Lv." + std::to_string(worn->Level) + ";";
        auto settle = WaitFrames(2);
        co_await settle;
        // Looked up again because the popup may have closed during the wait. One left open would
        // satisfy the next slot's wait at once, and that slot would then be working on the wrong
        // popup.
        if (EquipTipsView* left = Open<EquipTipsView>()) left->Close();
        auto closed = WaitFrames(3);
        co_await closed;
    }
    if (!raised.empty()) Say("EquipTipsView: intensifies the worn pieces at level 0 once:" + raised);
    // The press comes after the loop because the pieces raised there count towards inherit.
    if (!Press(c->InheritBtn.Get())) {
        Say("EquipView's inherit button cannot be pressed");
    } else {
        auto inheritOpening = WaitForScreen<EquipInheritView>(60);
        auto* i = ControllerOf<EquipInheritViewController>(co_await inheritOpening);
        if (!i) {
            // The toast is logged here as the likely reason why the screen stayed away.
            Say("EquipView's inherit button: no inherit screen (" + LastToast() + ")");
        } else {
            std::string pieces;
            // Null entries are left out of the levels but are part of the size logged below, so
            // the count can be higher than the number of levels listed.
            for (const EquipPtr& e : model->InheritEquips)
                if (e) pieces += " Lv." + std::to_string(e->Level);
            Say("inherit press played: EquipView's inherit button opens EquipInheritView at inherit level " +
                Label(i->InheritLevel) + " from " + std::to_string(model->InheritEquips.size()) +
                " pieces:" + pieces +
                (i->NotCanInheritDesc && i->NotCanInheritDesc->GetSceneObject()->ActiveSelf()
                     ? "; \"" + Label(i->NotCanInheritDesc) + "\""
                     : std::string()));
            Press(i->CloseBtn.Get());
            auto closed = WaitFrames(5);
            co_await closed;
        }
    }
    // Reached whether the inherit screen opened, stayed closed or its button could not be pressed.
    auto home = BackToHomeTab();
    co_await home;
}

} // namespace App::Play
