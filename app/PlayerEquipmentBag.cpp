// The equipment tab's bag and scheme steps: a worn piece taken off and worn again, a look at the
// next wearing scheme, and the clearing of a bag too full for the equipment box's ten-draw (the
// best spare locked first, the weakest piece decomposed from its popup, the N and R pieces
// quick-decomposed).
#include <algorithm>
#include <string>
#include <vector>

#include "app/PlayerEquipment.h"
#include "app/PlayerRoutes.h"
#include "config/ConfigManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/common/ItemHelper.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/views/DecompositionView.h"
#include "game/features/equipment/gear/views/EquipTipsView.h"
#include "game/features/equipment/gear/views/EquipView.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"

namespace App::Play::Gear {

using namespace Game::Runtime;

namespace {

// The grades are kept as numbers so they compare directly with a piece's Quality. LockBestSpare
// tests `>= kSR`, so it relies on higher grades having higher numbers.
constexpr int32_t kN = static_cast<int32_t>(cfg::TypeQuality::N);
constexpr int32_t kR = static_cast<int32_t>(cfg::TypeQuality::R);
constexpr int32_t kSR = static_cast<int32_t>(cfg::TypeQuality::SR);
// The equipment box's multi-draw gives up to ten pieces and is refused unless the bag takes them all.
constexpr int64_t kTenDraw = 10;

// A missing text reads as "?", so a report can still be put together when a popup lacks the label.
std::string Label(const Engine::Ref<Engine::Text>& t) {
    return t ? PlainText(t->GetText()) : std::string("?");
}

// A null object, a path that finds no child and a child without a Text all end in "?", so callers
// can pass a cell without checking it first.
std::string TextOfChildObject(Engine::SceneObject* object, const char* path) {
    Engine::Transform* t = object ? object->GetTransform()->Find(path) : nullptr;
    auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    return text ? PlainText(text->GetText()) : std::string("?");
}

// Slots are numbered from 1 to 6, not from 0. LookAtOtherScheme calls this before and after the
// toggle to compare what the two schemes wear.
int32_t WornCount(const EquipModel& model) {
    int32_t n = 0;
    for (int32_t slot = 1; slot <= 6; ++slot)
        n += model.GetEquipFromSlot(slot) ? 1 : 0;
    return n;
}

bool InBag(EquipModel& model, const EquipPtr& piece) {
    const auto& bag = model.GetPackage();
    return std::find(bag.begin(), bag.end(), piece) != bag.end();
}

// Lock: the best spare of SR or above, so that no decomposition takes it; its popup's lock button.
// Then its decompose button, which a locked piece refuses.
Engine::Task<> LockBestSpare(EquipModel& model, const EquipSystem& system, EquipView* screen) {
    // Grade decides first and Better only breaks ties within a grade. With spares of grade SR,
    // SR+1 and SR+1, the second replaces the first, and the third replaces the second only if
    // Better says so; otherwise the earlier one stays. `!pick` is tested first because the other
    // conditions dereference pick.
    EquipPtr pick;
    for (const EquipPtr& e : model.GetPackage())
        if (e->Quality >= kSR && (!pick || e->Quality > pick->Quality ||
                                  (e->Quality == pick->Quality && Better(system, *e, *pick))))
            pick = e;
    if (!pick) {
        Say("lock: the bag holds no SR or better spare to keep");
        co_return;
    }
    // The scan does not skip locked pieces, so a locked best spare ends the step here and the next
    // best one is left unlocked.
    if (pick->IsLock) {
        Say("lock: the best spare " + PieceLine(*pick) + " is locked already");
        co_return;
    }
    auto tips = OpenPieceTips(screen, pick);
    EquipTipsView* popup = co_await tips;
    auto* t = ControllerOf<EquipTipsViewController>(popup);
    if (!t || !Press(t->LockBtn.Get())) {
        Say("lock: the popup of " + PieceLine(*pick) + " shows no lock button");
        if (popup) popup->Close();
        co_return;
    }
    // The lock state and its icon are read only after these frames, so the report tells what the
    // press led to and not the state before it.
    auto settle = SettleFrames(2);
    co_await settle;
    const bool marked = t->LockIcon && t->LockIcon->ActiveSelf();
    Say("lock played: EquipTipsView's lock button on " + PieceLine(*pick) + " (" + Worth(system, *pick) +
        "): " + (pick->IsLock ? "locked" : "still unlocked") + ", the popup " +
        (marked ? "shows its lock mark" : "shows no lock mark"));
    // The decompose button is tried only once the model says the piece is locked. On an unlocked
    // piece the same press would start decomposing the very spare this step wants to keep.
    if (pick->IsLock && Press(t->DecompositionBtn.Get())) {
        auto toast = SettleFrames(2);
        co_await toast;
        Say("EquipTipsView's decompose button on the locked piece: " +
            (Open<DecompositionView>() ? std::string("DecompositionView opens") : "\"" + LastToast() + "\"") +
            "; it stays in the bag");
    }
    // Either popup may still be open here, depending on how the presses went. Both are closed
    // because DecomposeWeakest next opens a popup of its own on the same screen.
    if (DecompositionView* opened = Open<DecompositionView>()) opened->Close();
    if (EquipTipsView* left = Open<EquipTipsView>()) left->Close();
    auto back = WaitFrames(5);
    co_await back;
}

// Single decomposition: the bag's weakest unlocked piece (the bag lists the lowest last), from its
// popup's decompose button through the confirmation (DecompositionView) and the rewards popup.
Engine::Task<> DecomposeWeakest(EquipModel& model, const EquipSystem& system, EquipView* screen) {
    // There is no break, so the last unlocked piece wins. In a bag listed as A unlocked, B
    // unlocked, C locked, the pick is B. The choice is only as good as the bag's order: nothing
    // here compares grades.
    EquipPtr pick;
    for (const EquipPtr& e : model.GetPackage())
        if (!e->IsLock) pick = e;
    if (!pick) {
        Say("decompose: the bag holds no unlocked piece");
        co_return;
    }
    // The line is built while the piece is still in the bag, as the reports below use it after the
    // decomposition too.
    const std::string piece = PieceLine(*pick);
    auto tips = OpenPieceTips(screen, pick);
    EquipTipsView* popup = co_await tips;
    auto* t = ControllerOf<EquipTipsViewController>(popup);
    if (!t || !Press(t->DecompositionBtn.Get())) {
        Say("decompose: the popup of " + piece + " shows no decompose button");
        if (popup) popup->Close();
        co_return;
    }
    auto opening = WaitForScreen<DecompositionView>(60);
    DecompositionView* view = co_await opening;
    auto* d = ControllerOf<DecompositionViewController>(view);
    if (!d) {
        Say("decompose: DecompositionView did not open for " + piece + " (" + LastToast() + ")");
        co_return;
    }
    // The screen's cells follow the order of the piece's gains; each shows an icon and a count.
    const EquipSystem::CostMap items = system.GetDecompositionItems(*pick);
    // The iterator moves on only for active cells, so hidden ones do not shift the pairing. With
    // two gains and the cells shown, hidden, shown, the first cell gets the first gain and the
    // third cell the second.
    auto item = items.begin();
    std::string gains;
    if (Engine::Transform* group = d->DecompositionItemGroup.Get())
        for (int i = 0; i < group->ChildCount(); ++i)
            if (Engine::SceneObject* cell = group->GetChild(i)->GetSceneObject(); cell->ActiveSelf()) {
                // The name comes from the config row of the gain's key, the count from the cell's
                // own text. A cell beyond the last gain is still listed, with "?" as its name.
                const ItemCfg* row = item != items.end() ? ItemHelper::GetItemCfg(item->first) : nullptr;
                gains +=
                    " " + (row ? row->Name : std::string("?")) + " x" + TextOfChildObject(cell, "Num") + ";";
                if (item != items.end()) ++item;
            }
    // The bag count, silver and iron are read before the confirm button is pressed; the report
    // reads them again afterwards to show the change.
    const int32_t bagBefore = model.PackageUseVolum();
    const int64_t silver = Held(ItemFlag::Silver), iron = Held(ItemFlag::Iron);
    const bool pressed = Press(d->DecompositionBtn.Get());
    auto settle = SettleFrames(3);
    co_await settle;
    // A press alone does not count as success: the piece must also have left the bag.
    Say("single decomposition played: DecompositionView shows " + piece + " giving" +
        (gains.empty() ? std::string(" nothing") : gains) + " " +
        (pressed && !InBag(model, pick) ? "and its confirm button decomposes it"
                                        : "but nothing is decomposed") +
        ": the bag goes from " + std::to_string(bagBefore) + " to " +
        std::to_string(model.PackageUseVolum()) + ", silver " + std::to_string(silver) + " -> " +
        std::to_string(Held(ItemFlag::Silver)) + ", iron " + std::to_string(iron) + " -> " +
        std::to_string(Held(ItemFlag::Iron)) + "; EquipView shows " + BagLine(screen));
    auto rewards = TapRewardsAway(30, 5);
    co_await rewards;
}

} // namespace

// Quick decomposition: the dialog's quality rows ticked to exactly `qualities` (a tap on each row
// whose tick differs), then its decompose button; the rewards popup tapped away.
Engine::Task<> QuickDecompose(EquipModel& model, EquipSystem& system, EquipView* screen,
                              std::vector<int32_t> qualities, std::string why) {
    auto* c = ControllerOf<EquipViewController>(screen);
    const int32_t bagBefore = model.PackageUseVolum();
    // Counted before anything is pressed, while the pieces are still there. For the grades N and
    // R, a bag of N, locked N, R and SR gives 2.
    int32_t pieces = 0;
    for (const EquipPtr& e : model.GetPackage())
        pieces += !e->IsLock && std::count(qualities.begin(), qualities.end(), e->Quality) ? 1 : 0;
    if (!c || !Press(c->RapidDecompositionBtn.Get())) {
        Say("EquipView's quick decomposition button cannot be pressed");
        co_return;
    }
    auto open = WaitForOpen([] { return Open<RapidDecompositionView>() != nullptr; });
    co_await open;
    // If the dialog did not open, d is null: the row loop does not run, nothing is pressed, and
    // the report says "nothing" is ticked and that it cannot decompose.
    auto* d = ControllerOf<RapidDecompositionViewController>(Open<RapidDecompositionView>());
    std::string ticks;
    // Row i of the dialog is taken to stand for entry i of this list, so the two orders must match
    // or the wrong grades get ticked.
    const std::vector<int32_t> listed =
        RapidDecompositionView::ListedQualities(RapidDecomposType::EquipRapidDecom);
    for (size_t row = 0; d && d->QualityGroup && row < listed.size(); ++row) {
        const int32_t q = listed[row];
        const bool want = std::count(qualities.begin(), qualities.end(), q) > 0;
        // The dialog may have fewer rows than there are listed grades; the loop stops before
        // asking for a child that does not exist.
        if (static_cast<int>(row) >= d->QualityGroup->ChildCount()) break;
        Engine::Transform* rowT = d->QualityGroup->GetChild(static_cast<int>(row));
        // A tap flips the tick, so only rows in the wrong state are tapped. If N and R are wanted
        // while R and SR are ticked, N and SR are tapped and R is left alone.
        if (want != system.GetCheckStatusByQuality(q))
            if (Engine::Transform* frame = rowT->Find("Frame"))
                Press(frame->GetSceneObject()->GetComponent<Engine::Button>());
        // The tick is read again from the system after the tap, with no frames in between, so the
        // report lists the grades really ticked and not those asked for.
        if (system.GetCheckStatusByQuality(q))
            ticks +=
                std::string(ticks.empty() ? "" : ", ") + TextOfChildObject(rowT->GetSceneObject(), "Text");
    }
    const int64_t iron = Held(ItemFlag::Iron);
    const bool pressed = d && Press(d->RapidDecompositionBtn.Get());
    auto settle = SettleFrames(3);
    co_await settle;
    Say(why + "RapidDecompositionView: ticks " + (ticks.empty() ? std::string("nothing") : ticks) + " and " +
        (pressed ? "decomposes" : "cannot decompose") + " the " + std::to_string(pieces) +
        " unlocked pieces of those grades: the bag goes from " + std::to_string(bagBefore) + " to " +
        std::to_string(model.PackageUseVolum()) + ", iron " + std::to_string(iron) + " -> " +
        std::to_string(Held(ItemFlag::Iron)) + "; the dialog " +
        (Open<RapidDecompositionView>() ? "stays open" : "closes") + "; EquipView shows " + BagLine(screen));
    // Left by its close button when it stays (a decomposition that took nothing).
    if (auto* dc = ControllerOf<RapidDecompositionViewController>(Open<RapidDecompositionView>());
        dc && Press(dc->CloseBtn.Get()))
        Say("RapidDecompositionView: taps its close button");
    auto rewards = TapRewardsAway(30, 5);
    co_await rewards;
}

Engine::Task<> TakeOffAndWearAgain(EquipModel& model, EquipView* screen) {
    // 0 means no worn piece was found, which works because slots start at 1. The loop stops at the
    // first worn slot.
    int32_t slot = 0;
    for (int32_t s = 1; s <= 6 && slot == 0; ++s)
        if (model.GetEquipFromSlot(s)) slot = s;
    if (slot == 0) {
        Say("take-off: EquipView shows no worn piece");
        co_return;
    }
    // The handle is kept through both halves: once the slot is empty, it is what finds the bag
    // cell and later proves that the same piece came back.
    const EquipPtr piece = model.GetEquipFromSlot(slot);
    const std::string totals = EquipTotals(screen);
    auto tips = OpenSlotTips(screen, slot);
    EquipTipsView* popup = co_await tips;
    auto* t = ControllerOf<EquipTipsViewController>(popup);
    // The button's label is read before the press, while the popup is known to be there.
    const std::string label = t ? Label(t->Dress) : std::string();
    if (!t || !Press(t->DressBtn.Get())) {
        Say("take-off: the slot popup of " + PieceLine(*piece) + " offers no take-off button");
        if (popup) popup->Close();
        co_return;
    }
    auto settle = SettleFrames(2);
    co_await settle;
    // Both sides are checked, so a piece that left the slot without reaching the bag is not
    // reported as taken off.
    const bool off = !model.GetEquipFromSlot(slot) && InBag(model, piece);
    Say("take-off played: EquipTipsView's \"" + label + "\" button on the slot's " + PieceLine(*piece) +
        ": " + (off ? "the slot is empty and the piece back in the bag" : "the piece stays worn") +
        "; totals " + totals + " -> " + EquipTotals(screen) + ", change popups " + EquipChangePopups(screen) +
        "; EquipView shows " + BagLine(screen));
    // The second half opens the popup from the bag, so it makes sense only when the piece is
    // there.
    if (!off) co_return;
    auto again = OpenPieceTips(screen, piece);
    EquipTipsView* bagPopup = co_await again;
    auto* b = ControllerOf<EquipTipsViewController>(bagPopup);
    const std::string wearLabel = b ? Label(b->Dress) : std::string();
    // Pressing is not enough for "worn again" below: the slot must hold this same piece, and
    // another one there counts as not worn.
    const bool pressed = b && Press(b->DressBtn.Get());
    auto worn = SettleFrames(2);
    co_await worn;
    Say("wear played: its bag cell's popup, \"" + wearLabel +
        "\": " + (pressed && model.GetEquipFromSlot(slot) == piece ? "worn again" : "not worn") +
        "; totals " + EquipTotals(screen) + "; EquipView shows " + BagLine(screen));
    if (EquipTipsView* left = Open<EquipTipsView>()) left->Close();
}

Engine::Task<> LookAtOtherScheme(EquipModel& model, EquipView* screen) {
    auto* c = ControllerOf<EquipViewController>(screen);
    const std::vector<Engine::Toggle*> toggles = c ? c->SchemeToggles() : std::vector<Engine::Toggle*>{};
    const int32_t from = model.CurrSelectEquipScheme;
    // The model's scheme number is used as an index into the toggles, so it must lie within them,
    // and a second toggle is needed to have somewhere to go.
    if (toggles.size() < 2 || from < 0 || static_cast<size_t>(from) >= toggles.size()) {
        Say("scheme change: EquipView shows no other scheme toggle");
        co_return;
    }
    // Wraps round after the last scheme: with three toggles and from = 2, (2 + 1) % 3 gives 0,
    // which the report prints as scheme 1.
    const auto to = static_cast<int32_t>((static_cast<size_t>(from) + 1) % toggles.size());
    // Switches a toggle on only if it is visible and interactable, and returns false otherwise.
    // The index is not checked here; both callers pass one already known to be in range.
    auto tap = [&](int32_t index) {
        Engine::Toggle* toggle = toggles[static_cast<size_t>(index)];
        if (!toggle->GetSceneObject()->ActiveInHierarchy() || !toggle->IsInteractable()) return false;
        toggle->SetIsOn(true);
        return true;
    };
    const std::string totals = EquipTotals(screen);
    const int32_t wornBefore = WornCount(model);
    if (!tap(to)) {
        Say("scheme change: EquipView's scheme " + std::to_string(to + 1) + " toggle cannot be tapped");
        co_return;
    }
    auto settle = SettleFrames(3);
    co_await settle;
    // The scheme number is read back from the model, so a change that did not take shows up as the
    // old number.
    Say("scheme change played: taps EquipView's scheme " + std::to_string(to + 1) + " toggle: scheme " +
        std::to_string(model.CurrSelectEquipScheme + 1) + " wears " + std::to_string(WornCount(model)) +
        " pieces (scheme " + std::to_string(from + 1) + " wore " + std::to_string(wornBefore) + "); totals " +
        totals + " -> " + EquipTotals(screen) + ", change popups " + EquipChangePopups(screen));
    // Goes back to the scheme the player had, so the steps that follow work on the same worn
    // pieces. The result is not tested here; the last report shows which scheme the model ended
    // on.
    tap(from);
    auto back = SettleFrames(3);
    co_await back;
    Say("taps the scheme " + std::to_string(from + 1) + " toggle again: scheme " +
        std::to_string(model.CurrSelectEquipScheme + 1) + " wears " + std::to_string(WornCount(model)) +
        " pieces; totals " + EquipTotals(screen));
}

Engine::Task<> ClearFullBag(EquipModel& model, EquipSystem& system, EquipView* screen) {
    // Room for 10 pieces or more leaves the bag untouched; room for 9 starts the clearing.
    const int64_t room = system.PackageRoom();
    if (room >= kTenDraw) co_return;
    Say("full bag played: EquipView shows " + BagLine(screen) + ", room for " + std::to_string(room) +
        (system.PackageIsFull() ? " pieces: the bag is full"
                                : " pieces: the equipment box's ten-draw is closed") +
        "; clears it");
    // The lock comes first because DecomposeWeakest takes the last unlocked piece whatever its
    // grade: if the best spare were the only unlocked piece, it would be the one lost. Each step
    // is awaited to its end before the next, as they all open popups over the same screen.
    auto lock = LockBestSpare(model, system, screen);
    co_await lock;
    auto single = DecomposeWeakest(model, system, screen);
    co_await single;
    // Runs after the single decomposition and counts the bag afresh, so the piece already taken is
    // not included in its number.
    auto quick = QuickDecompose(model, system, screen, {kN, kR}, "quick decomposition played: ");
    co_await quick;
}

} // namespace App::Play::Gear
