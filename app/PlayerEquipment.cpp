// The equipment tab: the best pieces worn, the weapon intensified, the N pieces decomposed, a won
// manual put in use, and the refining paths as the chapters open them: promote, baptize, resonance
// and inherit.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/PlayerEquipment.h"
#include "config/ConfigManager.h"
#include "config/tables/ranks/RankTables.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/refine/EquipBaptizeView.h"
#include "game/features/equipment/gear/refine/EquipInheritView.h"
#include "game/features/equipment/gear/refine/EquipPromotionView.h"
#include "game/features/equipment/gear/refine/EquipResonanceViews.h"
#include "game/features/equipment/gear/views/EquipTipsView.h"
#include "game/features/equipment/gear/views/EquipView.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/equipment/manuals/views/CheatsView.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/shop/views/RewardItemView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

namespace Gear {

// The OnlyId tells apart two pieces that share a config Id. A piece reads like "Sword #12 (quality
// 3, Lv.5)", and without a config row the numeric Id stands in for the name.
std::string PieceLine(const Equip& e) {
    const ItemCfg* item = ItemHelper::GetItemCfg(e.Id);
    return (item ? item->Name : std::to_string(e.Id)) + " #" + std::to_string(e.OnlyId) + " (quality " +
           std::to_string(e.Quality) + ", Lv." + std::to_string(e.Level) + ")";
}

// Takes the figures from the screen's labels rather than from the model, so the log tells what the
// player sees. A missing screen or label gives "?".
std::string EquipTotals(EquipView* screen) {
    auto* c = ControllerOf<EquipViewController>(screen);
    auto text = [](const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : std::string("?"); };
    return c ? "Attack " + text(c->Attack) + ", Def " + text(c->Def) + ", Hp " + text(c->Hp) : "?";
}

// Reads the change labels as they stand, so it has to be called after the change has had its
// frames to show; EquipmentTab settles first.
std::string EquipChangePopups(EquipView* screen) {
    auto* c = ControllerOf<EquipViewController>(screen);
    auto text = [](const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : std::string("?"); };
    return c ? "Attack " + text(c->ChangeAttackValue) + ", Def " + text(c->ChangeDefValue) + ", Hp " +
                   text(c->ChangeHpValue)
             : "?";
}

namespace {

// What a piece gives the heroes: the hero formula reads the percentage attributes of the "Equip"
// contribution (the screen's totals); a flat main value counts only between pieces that give the
// same percentages.
struct PieceWorth {
    // A piece with AttackP 5, HPP 3 and DefP 2 has 10 here; the three count equally.
    int64_t percents = 0; // whole percent, summed over AttackP, HPP and DefP
    // Decides only when `percents` is equal on both sides.
    int64_t main = 0;     // the main entry
};

// Both figures come from one attribute map. An attribute the piece lacks adds nothing, and a main
// entry that is itself one of the three percentages counts in both fields.
PieceWorth WorthOf(const EquipSystem& system, const Equip& e) {
    using cfg::Role::AttrType;
    const EquipSystem::AttrMap v = system.GetEquipAttrValue(e);
    PieceWorth w;
    for (AttrType type : {AttrType::AttackP, AttrType::HPP, AttrType::DefP})
        if (auto it = v.find(type); it != v.end()) w.percents += it->second;
    if (auto it = v.find(static_cast<AttrType>(e.MainAttr.Type)); it != v.end()) w.main = it->second;
    return w;
}

} // namespace

// Compares percentages first and the main value second: (10, 500) beats (9, 9000). The order is
// strict, so with equal pieces neither is better; EquipmentTab relies on that to keep the worn
// piece on a tie.
bool Better(const EquipSystem& system, const Equip& a, const Equip& b) {
    const PieceWorth x = WorthOf(system, a), y = WorthOf(system, b);
    return std::tie(x.percents, x.main) > std::tie(y.percents, y.main);
}

// The piece's percentages and main value as the equipment screen counts them; flat values are
// kept in hundredths, percentages in whole percent.
std::string Worth(const EquipSystem& system, const Equip& e) {
    using cfg::Role::AttrType;
    const EquipSystem::AttrMap v = system.GetEquipAttrValue(e);
    // An attribute the piece does not have reads as 0, so the line lists all three percentages for
    // every piece and two lines can be compared term by term.
    auto at = [&v](AttrType type) {
        auto it = v.find(type);
        return it == v.end() ? int64_t{0} : it->second;
    };
    // The test relies on the enum placing the flat attributes up to Def and the percentages after
    // it. A flat 1234 becomes 1234 / 100 = 12 and 34 / 10 = 3, shown as "12.3" with the last digit
    // cut, not rounded; a percentage of 15 becomes "15%".
    auto shown = [](AttrType type, int64_t value) {
        return type <= AttrType::Def ? std::to_string(value / 100) + "." + std::to_string(value % 100 / 10)
                                     : std::to_string(value) + "%";
    };
    std::string line;
    for (AttrType type : {AttrType::AttackP, AttrType::HPP, AttrType::DefP})
        line += AttrName(type) + " +" + shown(type, at(type)) + ", ";
    const auto main = static_cast<AttrType>(e.MainAttr.Type);
    return line + "main " + AttrName(main) + " " + shown(main, at(main));
}

// The piece's popup from the equipment screen: its bag cell when one is on screen, else the
// popup the cell would open.
Engine::Task<EquipTipsView*> OpenPieceTips(EquipView* screen, const EquipPtr& piece) {
    // `screen` must not be null, since the fallback calls it directly. The result is null when no
    // popup opened in time, so callers have to check it.
    auto* c = ControllerOf<EquipViewController>(screen);
    bool tapped = false;
    if (c && c->GridAdapter)
        if (Engine::Transform* content =
                c->GridAdapter->GetSceneObject()->GetTransform()->Find("Viewport/Content"))
            for (int i = 0; i < content->ChildCount() && !tapped; ++i) {
                Engine::SceneObject* cell = content->GetChild(i)->GetSceneObject();
                auto* holder = cell->GetComponent<EquipGridItemViewsHolder>();
                // The match is on the piece itself, not on its Id, because the bag can hold
                // several pieces with the same Id. Inactive cells are ignored.
                if (cell->ActiveSelf() && holder && holder->Model == piece) {
                    Engine::Transform* views = cell->GetTransform()->Find("Views");
                    tapped = views && Press(views->GetSceneObject()->GetComponent<Engine::Button>());
                }
            }
    // Also reached when the cell was found but its button could not be pressed, so a failed tap
    // still leads to the popup.
    if (!tapped) screen->OpenEquipTips(piece);
    auto open = WaitForOpen([] { return Open<EquipTipsView>() != nullptr; });
    co_await open;
    co_return Open<EquipTipsView>();
}

// A flag without an item counts as 0, so amounts can be compared before and after a purchase
// without a null check.
int64_t Held(std::string_view flag) {
    const Item* item = ItemHelper::GetItemByFlag(flag);
    return item ? item->LeftNum : 0;
}

std::string BagLine(EquipView* screen) {
    auto* c = ControllerOf<EquipViewController>(screen);
    return c && c->SlotUseNum ? c->SlotUseNum->GetText() : std::string("?");
}

// The worn piece's popup from its slot on the equipment screen, as a finger opens it.
Engine::Task<EquipTipsView*> OpenSlotTips(EquipView* screen, int32_t slot) {
    // Slots count from 1 and children from 0: slot 6 is child 5 and needs at least six children.
    // `slot` must therefore be 1 or more.
    auto* c = ControllerOf<EquipViewController>(screen);
    Engine::Transform* views = c && c->EquipSlotGroup && c->EquipSlotGroup->ChildCount() >= slot
                                   ? c->EquipSlotGroup->GetChild(slot - 1)->Find("EquipItem/Views")
                                   : nullptr;
    // A slot without the expected child or with a button that cannot be pressed returns at once,
    // without waiting for a popup that would not come.
    if (!views || !Press(views->GetSceneObject()->GetComponent<Engine::Button>())) co_return nullptr;
    auto open = WaitForOpen([] { return Open<EquipTipsView>() != nullptr; });
    co_await open;
    co_return Open<EquipTipsView>();
}

} // namespace Gear

using namespace Gear;

namespace {

// A missing list and an empty one give the same text, so callers can print the result in either
// case.
std::string SecondaryLine(const Equip& e) {
    if (!e.SecondaryAttrs || e.SecondaryAttrs->empty()) return "no secondary values";
    std::string line;
    for (const EquipAttr& a : *e.SecondaryAttrs) {
        char value[32];
        // Two decimals, so 1.5 prints as "1.50"; snprintf bounds the text to the buffer.
        std::snprintf(value, sizeof value, "%.2f", a.BaseValue);
        line += std::string(line.empty() ? "" : ", ") + AttrName(static_cast<cfg::Role::AttrType>(a.Type)) +
                " " + value;
    }
    return line;
}

// Manuals: on the equipment screen after the run that won a manual, the player presses its manual
// button, puts the shown manual in use with the manual screen's use button and goes back; the next
// battle logs the team's values with the manuals' "Cheats" share, and the rank's progress.
Engine::Task<> PutManualInUse(Lumo::Architecture::IArchitecture* arch, Engine::Button* manualButton) {
    // Does something only while no manual is in use and at least one is owned, so later visits to
    // the tab leave the chosen manual alone.
    auto* manuals = arch->GetModel<CheatsModel>();
    if (!manuals || manuals->GetCheatsUse() || manuals->GetHaveCheatsDic().empty()) co_return;
    if (!Press(manualButton)) {
        Say("EquipView's manual button cannot be pressed; the won manual stays unused");
        co_return;
    }
    auto opening = WaitForScreen<CheatsView>();
    CheatsView* view = co_await opening;
    auto* c = ControllerOf<CheatsViewController>(view);
    // Read after the manual screen has had its wait, so that it is the manual on display. The log
    // and the in-use check below both go by its Id.
    const std::shared_ptr<CheatsAtr> shown = manuals->GetShowPresentAttr();
    if (!c || !shown) {
        Say("the manual screen (CheatsView) did not open");
        co_return;
    }
    const ItemCfg* item = ItemHelper::GetItemCfg(shown->Id);
    // The tap is stored first because the log line asks the model right after it, with no frame in
    // between, whether the manual is now in use. A tap that went through can still be reported as
    // "refused".
    const bool tapped = Press(c->UseBtn.Get());
    Say("EquipView's manual button opens CheatsView on manual " +
        (item ? item->Name : std::to_string(shown->Id)) + " (" + std::to_string(shown->Id) + ", level " +
        std::to_string(shown->Level) + ", books " + std::to_string(shown->BookNum) + "); " +
        (tapped ? "taps its use button: " : "no use button: ") +
        (manuals->IsInUse(shown->Id) ? "in use" : "refused"));
    auto settle = WaitFrames(10);
    co_await settle;
    if (Press(c->BackBtn.Get())) Say("CheatsView closes; EquipView is back");
    auto back = WaitFrames(10);
    co_await back;
}

// After the chapter-1 run: the equipment tab. On EquipView the player taps each slot's best bag
// piece to its popup (EquipTipsView) and wears it when it gives the heroes more than the worn one
// (the logged line says whether the slot took it), one-key intensifies the weapon from its slot,
// and quick-decomposes the N pieces left (RapidDecompositionView); the change popups and totals
// are read off the screen, and the next level's team shows the "Equip" share of the heroes' set.
std::string EquipShare(Lumo::Architecture::IArchitecture& arch) {
    // Reads the part of the hero attributes filed under "Equip", so it tells what reached the
    // heroes rather than what the pieces promise. An attribute without a controller counts as 0.
    auto* roster = arch.GetModel<HeroModel>();
    if (!roster) return "no hero roster";
    std::string line;
    using cfg::Role::AttrType;
    for (AttrType type : {AttrType::Attack, AttrType::HP, AttrType::Def, AttrType::AttackP, AttrType::HPP,
                          AttrType::DefP, AttrType::CGSYP, AttrType::GJSYP}) {
        const AttrCtrl* ctrl = roster->AllAttrsCtrl.GetAttrCtrl(type);
        const int64_t v = ctrl ? ctrl->GetValue("Equip") : 0;
        // Flat values are kept in hundredths.
        line += std::string(line.empty() ? "" : ", ") + AttrName(type) + " " +
                (type <= AttrType::Def ? std::to_string(v / 100) + "." + std::to_string(v % 100 / 10)
                                       : std::to_string(v) + "%");
    }
    return line;
}

// Promote: a worn SSR piece at its level cap (after its one-key intensify) shows the popup's
// promote button once the chapters open it; the promotion screen shows the red piece it became.
Engine::Task<> PromoteAtCap(EquipModel& model, EquipSystem& system, EquipView* screen) {
    // Slot 0 stands for "none found", as real slots run from 1 to 6. The loop stops at the first
    // worn piece at its limit, so one call promotes at most one piece.
    int32_t slot = 0;
    for (int32_t s = 1; s <= 6 && slot == 0; ++s)
        if (EquipPtr worn = model.GetEquipFromSlot(s); worn && system.IsSSRLevelUpLimit(*worn)) slot = s;
    if (slot == 0) co_return;
    const EquipPtr piece = model.GetEquipFromSlot(slot);
    // The text has to be made now: `piece` refers to the piece being promoted, and the same handle
    // describes the outcome further down.
    const std::string before = PieceLine(*piece);
    auto tips = OpenSlotTips(screen, slot);
    EquipTipsView* popup = co_await tips;
    auto* t = ControllerOf<EquipTipsViewController>(popup);
    // The button must be visible in the hierarchy as well as present; a hidden one counts as not
    // offered, and the popup is closed so that it does not stay over the screen.
    if (!t || !t->PromoteBtn || !t->PromoteBtn->GetSceneObject()->ActiveInHierarchy()) {
        Say("promote: the popup of " + before + " shows no promote button");
        if (popup) popup->Close();
        co_return;
    }
    // Both amounts are taken before the tap so that the log can show the price paid as before and
    // after.
    const int64_t silver = Held(ItemFlag::Silver), stones = Held(ItemFlag::BloodStone);
    Press(t->PromoteBtn.Get());
    auto shown = WaitForOpen([] { return Open<EquipPromotionView>() != nullptr; }, 60);
    const bool opened = co_await shown;
    if (!opened) {
        // Asking the system for the unlock state separates a promotion that is still locked from
        // one that was refused for another reason; the toast gives the wording in both cases.
        Say("promote: EquipTipsView's promote button on " + before + " promotes nothing (" +
            (system.EquipPromoteIsUnlock() ? LastToast() : std::string("locked: ") + LastToast()) + ")");
        // The popup is looked up again because it may have closed during the wait, which would
        // leave the earlier pointer stale.
        if (EquipTipsView* left = Open<EquipTipsView>()) left->Close();
        co_return;
    }
    Say("promote: EquipTipsView's promote button turns " + before + " into " + PieceLine(*piece) + " with " +
        std::to_string(piece->Star) + (piece->Star == 1 ? " red star" : " red stars") + " (" +
        SecondaryLine(*piece) + "); silver " + std::to_string(silver) + " -> " +
        std::to_string(Held(ItemFlag::Silver)) + ", blood stone " + std::to_string(stones) + " -> " +
        std::to_string(Held(ItemFlag::BloodStone)));
    auto* p = ControllerOf<EquipPromotionViewController>(Open<EquipPromotionView>());
    // The promotion screen shows its close button some time after opening, so pressing at once
    // could miss it. The wait ends when the button turns active or after 600 frames.
    auto closable =
        FramesUntil([p] { return p && p->CloseBtn && p->CloseBtn->GetSceneObject()->ActiveSelf(); }, 600);
    co_await closable;
    if (p && Press(p->CloseBtn.Get())) Say("promote: EquipPromotionView closes; EquipView is back");
    auto settle = WaitFrames(5);
    co_await settle;
}

// Baptize: the first worn piece with secondary values, from its popup's baptize button; the
// baptize screen re-rolls them once for its price.
Engine::Task<> BaptizeOnce(EquipModel& model, EquipView* screen) {
    // Here too 0 means no slot. Pieces without secondary values are passed over, because a re-roll
    // has nothing to change on them.
    int32_t slot = 0;
    for (int32_t s = 1; s <= 6 && slot == 0; ++s)
        if (EquipPtr worn = model.GetEquipFromSlot(s);
            worn && worn->SecondaryAttrs && !worn->SecondaryAttrs->empty())
            slot = s;
    if (slot == 0) {
        Say("baptize: no worn piece has secondary values to re-roll");
        co_return;
    }
    const EquipPtr piece = model.GetEquipFromSlot(slot);
    auto tips = OpenSlotTips(screen, slot);
    EquipTipsView* popup = co_await tips;
    auto* t = ControllerOf<EquipTipsViewController>(popup);
    if (!t || !Press(t->BaptizeBtn.Get())) {
        Say("baptize: the popup of " + PieceLine(*piece) + " offers no baptize button");
        if (popup) popup->Close();
        co_return;
    }
    auto opening = WaitForScreen<EquipBaptizeView>();
    EquipBaptizeView* view = co_await opening;
    auto* b = ControllerOf<EquipBaptizeViewController>(view);
    if (!b) {
        Say("baptize: EquipBaptizeView did not open");
        co_return;
    }
    // Values and blood stone are both recorded before the press; the piece is re-rolled in place,
    // so the old values could not be read afterwards.
    const std::string before = SecondaryLine(*piece);
    const int64_t stones = Held(ItemFlag::BloodStone);
    const bool pressed = Press(b->BaptizeBtn.Get());
    auto settle = SettleFrames(3);
    co_await settle;
    // A change in blood stone is the sign that the re-roll happened. If 100 becomes 80, the new
    // values are logged; if it stays 100, the line says the values stay and adds the last toast.
    const bool changed = Held(ItemFlag::BloodStone) != stones;
    Say("baptize: EquipBaptizeView's baptize button on " + PieceLine(*piece) + ": " + before +
        (pressed && changed ? " -> " + SecondaryLine(*piece) : std::string(" stays (") + LastToast() + ")") +
        "; blood stone " + std::to_string(stones) + " -> " + std::to_string(Held(ItemFlag::BloodStone)));
    if (Press(b->CloseBtn.Get())) Say("baptize: EquipBaptizeView closes");
    auto back = WaitFrames(5);
    co_await back;
}

// Resonance: the screen's resonance button; once open, the resonance screen's conditions and an
// upgrade when both are met.
Engine::Task<> VisitResonance(EquipModel& model, EquipSystem& system, EquipViewController& c) {
    // The screen tells whether the feature is open: if the view does not appear after the tap, the
    // log takes it as locked and quotes the toast.
    if (!Press(c.ResonanceBtn.Get())) {
        Say("resonance: EquipView's resonance button cannot be pressed");
        co_return;
    }
    auto opening = WaitForScreen<EquipResonanceView>(30);
    EquipResonanceView* view = co_await opening;
    auto* r = ControllerOf<EquipResonanceViewController>(view);
    if (!r) {
        Say("resonance: locked, EquipView's resonance button shows \"" + LastToast() + "\"");
        co_return;
    }
    // Kept for the comparison after the upgrade tap; only a higher level in the model counts as
    // success.
    const int32_t before = model.ResonanceLevel;
    auto text = [](const Engine::Ref<Engine::Text>& t) {
        return t ? PlainText(t->GetText()) : std::string();
    };
    std::string line = "resonance: EquipResonanceView at level " + std::to_string(before);
    if (system.ResonanceLevelIsUpLimit()) {
        line += ", the highest";
    } else {
        // The conditions are read before the tap, because after a successful upgrade the labels
        // could already describe the next level.
        line += "; " + text(r->Condition1) + ", " + text(r->Condition2);
        Press(r->UpgradeBtn.Get());
        auto settle = SettleFrames(3);
        co_await settle;
        line += model.ResonanceLevel > before
                    ? "; its upgrade button lifts it to level " + std::to_string(model.ResonanceLevel)
                    : "; its upgrade button: conditions not met";
    }
    Say(line);
    // The success view appears only after an upgrade. It is confirmed first, and the resonance
    // screen beneath it is closed after that.
    if (auto* s = ControllerOf<ResonanceUpgradeSuccessViewController>(Open<ResonanceUpgradeSuccessView>());
        s && Press(s->ConfirmBtn.Get()))
        Say("resonance: ResonanceUpgradeSuccessView confirmed");
    auto settle = WaitFrames(5);
    co_await settle;
    if (Press(r->CloseBtn.Get())) Say("resonance: EquipResonanceView closes");
    auto back = WaitFrames(5);
    co_await back;
}

// Inherit: the screen's inherit button; once open, the inherit screen's level and pieces.
Engine::Task<> VisitInherit(EquipModel& model, EquipViewController& c) {
    // Looks without changing anything: it opens the screen, logs and closes it again.
    if (!Press(c.InheritBtn.Get())) {
        Say("inherit: EquipView's inherit button cannot be pressed");
        co_return;
    }
    auto opening = WaitForScreen<EquipInheritView>(30);
    EquipInheritView* view = co_await opening;
    auto* i = ControllerOf<EquipInheritViewController>(view);
    if (!i) {
        Say("inherit: locked, EquipView's inherit button shows \"" + LastToast() + "\"");
        co_return;
    }
    // The label and the model's level are logged side by side, so a difference between screen and
    // model shows up in the log.
    Say("inherit: EquipInheritView shows the inherit level " +
        (i->InheritLevel ? PlainText(i->InheritLevel->GetText()) : std::string("?")) + " (model " +
        std::to_string(model.InheritLevel) + ") over " + std::to_string(model.InheritEquips.size()) +
        " pieces");
    if (Press(i->CloseBtn.Get())) Say("inherit: EquipInheritView closes");
    auto back = WaitFrames(5);
    co_await back;
}

} // namespace

void UseWonManual(Lumo::Architecture::IArchitecture* arch,
                  std::vector<Lumo::Event::UnregisterPtr>& registrations) {
    // Only registers a listener that logs the effect of the manual at a later battle. The handler
    // copies these raw pointers, so the objects must live as long as the registration, which the
    // caller holds in `registrations`.
    auto* manuals = arch->GetModel<CheatsModel>();
    auto* rank = arch->GetSystem<UpGradeSystem>();
    auto* roster = arch->GetModel<HeroModel>();
    auto* heroes = arch->GetSystem<HeroSystem>();
    auto* run = arch->GetModel<CombatPrepareModle>();
    if (!manuals || !rank || !roster || !heroes || !run) return;
    using namespace Game::Battle;
    // The flag sits behind a shared pointer because the handler captures by value and needs to
    // change a state that persists between events.
    auto logged = std::make_shared<bool>(false);
    registrations.push_back(arch->RegisterEvent<EnterBattleEvent>(
        Lumo::Action<const EnterBattleEvent&>([=](const EnterBattleEvent& e) {
            // These exits come before the flag is set, so a Custom battle or one without a manual
            // in use does not spend the single log; the next fitting battle still gets it.
            if (e.LevelType == LevelType::Custom || *logged || !manuals->GetCheatsUse()) return;
            *logged = true;
            // Asks for the part filed under "Cheats" alone, with 0 where the attribute has no
            // controller.
            auto share = [&](cfg::Role::AttrType type) {
                const AttrCtrl* ctrl = roster->AllAttrsCtrl.GetAttrCtrl(type);
                return std::to_string(ctrl ? ctrl->GetValue("Cheats") : 0);
            };
            std::string line =
                "the manuals' share \"Cheats\" with manual " + std::to_string(manuals->GetCheatsUse()->Id) +
                " in use: AttackP +" + share(cfg::Role::AttrType::AttackP) + "%, HPP +" +
                share(cfg::Role::AttrType::HPP) + "%, DefP +" + share(cfg::Role::AttrType::DefP) + "%";
            // The level number and the team are added for Normal levels only; other battle types
            // log just the manual's share.
            if (e.LevelType == LevelType::Normal) {
                line += "; level " + std::to_string(run->CurLevel) + "'s team:";
                for (const Game::Runtime::CombatPrepareHero& place : run->GetTeamListNow()) {
                    // A negative ID is a place without a hero, while 0 passes as a valid one.
                    if (place.ID < 0) continue;
                    auto value = [&](cfg::Role::AttrType type) {
                        return std::to_string(heroes->GetPreUpgradeAttrValue(place.ID, type, place.Star));
                    };
                    line += " " + HeroName(heroes->GetHeroCfg(place.ID)) + " Attack " +
                            value(cfg::Role::AttrType::Attack) + " HP " + value(cfg::Role::AttrType::HP) +
                            " Def " + value(cfg::Role::AttrType::Def) + ";";
                }
            }
            Say(line);
            // Either rank can be missing: without a current one the line shows level 0 and no
            // name, and without a next one it says the last rank is reached and lists no
            // conditions.
            const cfg::UpGrade::UpGradeCfg* cur = rank->CurRank();
            const cfg::UpGrade::UpGradeCfg* next = rank->NextRank();
            std::string progress = "cultivation rank " + std::to_string(cur ? cur->Level : 0) + " " +
                                   (cur ? cur->Name : std::string());
            if (!next) {
                progress += ", the last rank";
            } else {
                progress += "; next " + std::to_string(next->Level) + " " + next->Name + ":";
                for (const auto& condition : next->UpGradeConType) {
                    // Each condition yields its text and whether it is met, while the closing
                    // verdict comes from IsCanUpGrade and is not worked out from these flags.
                    const auto [text, met] = rank->CheackUpGradeConditionInfo(condition.get());
                    progress += " " + text + (met ? " met;" : " not met;");
                }
                progress += rank->IsCanUpGrade() ? " reachable" : " not reachable yet";
            }
            Say(progress);
        })));
}

// Order matters: the best pieces are worn before N pieces are decomposed, so a chosen N piece has
// left the bag by then, and the weapon is intensified before PromoteAtCap looks for pieces at
// their limit. `arch` and `registrations` are references, so both must outlive the coroutine.
Engine::Task<> EquipmentTab(Lumo::Architecture::IArchitecture& arch,
                            std::vector<Lumo::Event::UnregisterPtr>& registrations) {
    auto* model = arch.GetModel<EquipModel>();
    auto* system = arch.GetSystem<EquipSystem>();
    if (!model || !system) co_return;
    CommenButtomView* bar = TabBar();
    // A failed tap changes only the wording of the log; whether the visit goes on depends on the
    // screen's controller being there.
    const bool tapped = bar && Press(bar->Equip.Get());
    auto opening = WaitForOpen([] { return Open<EquipView>() != nullptr; });
    co_await opening;
    EquipView* screen = Open<EquipView>();
    auto* c = ControllerOf<EquipViewController>(screen);
    Say(std::string(tapped ? "taps" : "cannot tap") + " the tab bar's equipment tab: EquipView " +
        (c ? "shows " + (c->SlotUseNum ? c->SlotUseNum->GetText() : std::string()) + "; totals " +
                 EquipTotals(screen)
           : std::string("did not open")));
    if (!c) co_return;
    // The slot number doubles as the EquipType of the pieces that fit it, which is how the bag is
    // filtered below.
    for (int32_t slot = 1; slot <= 6; ++slot) {
        // Keeps a handle on the old piece, so it can still be described after another has taken
        // its slot.
        const EquipPtr worn = model->GetEquipFromSlot(slot);
        EquipPtr pick;
        // Keeps the best piece seen so far. Since Better is strict, the first of several equal
        // pieces stays the pick.
        for (const EquipPtr& e : model->GetPackage())
            if (e->EquipType == slot && (!pick || Better(*system, *e, *pick))) pick = e;
        if (!pick) continue;
        // With an empty slot any pick is worn; otherwise the pick has to be strictly better, so
        // equal pieces are not swapped back and forth on each visit.
        if (worn && !Better(*system, *pick, *worn)) {
            Say("EquipView keeps " + PieceLine(*worn) + " (" + Worth(*system, *worn) + "): the bag's best " +
                PieceLine(*pick) + " (" + Worth(*system, *pick) + ") gives the heroes no more");
            continue;
        }
        auto tips = OpenPieceTips(screen, pick);
        EquipTipsView* popup = co_await tips;
        auto* t = ControllerOf<EquipTipsViewController>(popup);
        if (!t || !Press(t->DressBtn.Get())) {
            Say("EquipTipsView did not offer " + PieceLine(*pick));
            continue;
        }
        auto settle = SettleFrames(2);
        co_await settle;
        const std::string against =
            worn ? " in place of " + PieceLine(*worn) + " (" + Worth(*system, *worn) + ")"
                 : " in an empty slot";
        // The press alone proves nothing. After two frames to settle, the slot must hold the
        // picked piece itself; anything else is logged as left in the bag.
        if (model->GetEquipFromSlot(slot) != pick) {
            Say("EquipTipsView: the dress button left " + PieceLine(*pick) + " in the bag" + against +
                "; EquipView still totals " + EquipTotals(screen));
            continue;
        }
        Say("EquipTipsView: wears " + PieceLine(*pick) + " (" + Worth(*system, *pick) + ")" + against +
            "; EquipView's change popups " + EquipChangePopups(screen) + "; totals " + EquipTotals(screen));
    }
    if (EquipPtr weapon = model->GetEquipFromSlot(static_cast<int32_t>(cfg::Items::EquipType::Weapon))) {
        // The level and main value are saved before the tap, as `weapon` refers to the piece that
        // is intensified and will show the new figures afterwards.
        const int32_t before = weapon->Level;
        // Formats the main entry as a flat value in hundredths: 1234 gives "12.3". This fits only
        // while the weapon's main attribute is a flat one.
        auto mainValue = [system](const Equip& e) {
            const EquipSystem::AttrMap v = system->GetEquipAttrValue(e);
            auto it = v.find(static_cast<cfg::Role::AttrType>(e.MainAttr.Type));
            const int64_t m = it == v.end() ? 0 : it->second;
            return AttrName(static_cast<cfg::Role::AttrType>(e.MainAttr.Type)) + " " +
                   std::to_string(m / 100) + "." + std::to_string(m % 100 / 10);
        };
        const std::string mainBefore = mainValue(*weapon);
        // Child 0 is slot 1, the same counting as in OpenSlotTips, so this path expects the weapon
        // in the first slot of the group.
        Engine::Transform* views =
            c->EquipSlotGroup ? c->EquipSlotGroup->GetChild(0)->Find("EquipItem/Views") : nullptr;
        if (views) Press(views->GetSceneObject()->GetComponent<Engine::Button>());
        auto open = WaitForOpen([] { return Open<EquipTipsView>() != nullptr; });
        co_await open;
        auto* t = ControllerOf<EquipTipsViewController>(Open<EquipTipsView>());
        const bool pressed = t && Press(t->OneKeyIntersifyBtn.Get());
        auto settle = SettleFrames(2);
        co_await settle;
        const Item* silver = ItemHelper::GetItemByFlag(ItemFlag::Silver);
        Say(std::string("EquipTipsView: ") + (pressed ? "one-key intensifies" : "cannot one-key intensify") +
            " the weapon: Lv." + std::to_string(before) + " to Lv." + std::to_string(weapon->Level) +
            ", main " + mainBefore + " to " + mainValue(*weapon) + " (" + Worth(*system, *weapon) +
            "; the heroes read only the percentages)" + ", silver left " +
            std::to_string(silver ? silver->LeftNum : 0) + "; EquipView's change popups " +
            EquipChangePopups(screen) + "; totals " + EquipTotals(screen));
        // The popup stays open after the intensify tap, so it is closed before the steps that work
        // on the bag and on other popups.
        if (EquipTipsView* popup = Open<EquipTipsView>()) popup->Close();
    }
    // Runs before the N pieces are counted, so the count reflects the bag it leaves behind.
    auto full = ClearFullBag(*model, *system, screen);
    co_await full;
    int32_t nPieces = 0;
    // Locked pieces are not counted, so a bag holding only locked N pieces goes down the "no quick
    // decomposition" branch.
    for (const EquipPtr& e : model->GetPackage())
        nPieces += e->Quality == static_cast<int32_t>(cfg::TypeQuality::N) && !e->IsLock ? 1 : 0;
    if (nPieces == 0) {
        Say("EquipView: no unlocked N piece in the bag (" + BagLine(screen) + "); no quick decomposition");
    } else {
        auto quick = QuickDecompose(*model, *system, screen, {static_cast<int32_t>(cfg::TypeQuality::N)}, "");
        co_await quick;
    }
    // `c` and `screen` serve all the steps from here on, so none of them may close EquipView; that
    // happens after the last one.
    auto manual = PutManualInUse(&arch, c->ReplaceOrUpgradeBtn.Get());
    co_await manual;
    auto promote = PromoteAtCap(*model, *system, screen);
    co_await promote;
    auto baptize = BaptizeOnce(*model, screen);
    co_await baptize;
    auto resonance = VisitResonance(*model, *system, *c);
    co_await resonance;
    auto inherit = VisitInherit(*model, *c);
    co_await inherit;
    auto takeOff = TakeOffAndWearAgain(*model, screen);
    co_await takeOff;
    auto scheme = LookAtOtherScheme(*model, screen);
    co_await scheme;
    // Logged once all the steps are done, so the figure includes what the refining and the
    // re-wearing did to the set.
    Say("the heroes' set, share \"Equip\": " + EquipShare(arch) + "; leaves EquipView");
    screen->Close();
    // The handler outlives this coroutine, so the flag is shared and the pointer copied; a
    // reference to a local here would dangle once the frame is gone.
    auto told = std::make_shared<bool>(false);
    Lumo::Architecture::IArchitecture* a = &arch;
    registrations.push_back(arch.RegisterEvent<Game::Battle::EnterBattleEvent>(
        Lumo::Action<const Game::Battle::EnterBattleEvent&>([a, told](const Game::Battle::EnterBattleEvent&) {
            if (*told) return;
            *told = true;
            // The share is read when the battle begins, not when the tab was left, so it can be
            // compared with the line logged before the screen closed.
            Say("next level: the team's share \"Equip\": " + EquipShare(*a));
        })));
}

} // namespace App::Play
