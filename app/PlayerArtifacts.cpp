// The artifact screens from the home screen: an artifact dressed and intensified, a star raised or
// a full-star artifact quenched.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/artifacts/views/ArtifactIntensifyView.h"
#include "game/features/growth/artifacts/views/ArtifactStarRiseView.h"
#include "game/features/growth/artifacts/views/ArtifactTipsView.h"
#include "game/features/growth/artifacts/views/ArtifactView.h"
#include "game/features/home/views/MainView.h"
#include "game/features/prepare/CombatPrepareSystem.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

namespace {

// The id is printed even when the item table has no entry, so an unknown 7 reads "? (7)" and can
// still be traced.
std::string ArtifactName(int32_t id) {
    const ItemCfg* item = ItemHelper::GetItemCfg(id);
    return (item ? item->Name : std::string("?")) + " (" + std::to_string(id) + ")";
}

// A skill as the skill table names it, its id when no row has it.
std::string SkillName(int32_t id) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::SkillMainCfg* row = t && t->SkillMain ? t->SkillMain->GetOrDefault(id) : nullptr;
    // A row with an empty name is treated like a missing one: the bare id is returned, without
    // brackets.
    return row && !row->Name.empty() ? row->Name + " (" + std::to_string(id) + ")" : std::to_string(id);
}

// Level 3 with 2 stars ends in "+3, 2 star". The text is a snapshot, so it keeps the old values
// when taken before an upgrade.
std::string ArtifactLine(const Artifact& a) {
    return ArtifactName(a.Id) + " +" + std::to_string(a.Level) + ", " + std::to_string(a.Star) + " star";
}

// A missing debris item counts as 0, so the before and after figures can be printed in any case.
int64_t Debris() {
    const Item* item = ItemHelper::GetItemByFlag(ItemFlag::ArtifactDebris);
    return item ? item->LeftNum : 0;
}

// Star rise, or quench once the stars are full: the first slotted artifact ready for it (its cost
// item and spare copies) opens its tips from its slot, whose star button opens the star-rise
// screen; its button raises it and the success popup is confirmed; back on the artifact screen.
Engine::Task<> RaiseArtifactStar(ArtifactModel& artifacts, ArtifactSystem& system,
                                 ArtifactViewController& c) {
    // The task's parameters are references that it keeps using after its waits, so the caller must
    // keep the model, the system and the controller alive until the task has been awaited to its
    // end.
    auto text = [](const Engine::Ref<Engine::Text>& t) {
        return t ? PlainText(t->GetText()) : std::string();
    };
    Engine::Transform* slots = c.SlotsContent.Get();
    Game::Runtime::ArtifactSlot* ready = nullptr;
    std::string why;
    // Stops at the first ready slot. A null slot container gives no rounds at all and ends in the
    // "none slotted" message.
    for (int i = 0; slots && i < slots->ChildCount() && !ready; ++i) {
        auto* s = slots->GetChild(i)->GetSceneObject()->GetComponent<Game::Runtime::ArtifactSlot>();
        // Children without an ArtifactSlot component, and slots whose id yields no artifact, are
        // skipped here and leave no entry in the reasons.
        const Artifact* a = s ? artifacts.GetArtifactInDressedOrAlreadyHave(s->ArtifactId()) : nullptr;
        if (!a) continue;
        // Full stars decide which test applies: a full-star artifact is asked about quenching, any
        // other about a star rise. One that fails its test adds its figures to the reasons,
        // separated by "; ".
        if (system.IsFullStar(a->Id) ? system.IsCanQuenChing(a->Id) : system.IsCanStarRise(a->Id))
            ready = s;
        else
            why += std::string(why.empty() ? "" : "; ") + ArtifactLine(*a) + ", quench " +
                   std::to_string(artifacts.GetArtifactQuenChingValue(a->Id)) + ", spare copies " +
                   std::to_string(a->Num) + ", debris " + std::to_string(Debris());
    }
    if (!ready) {
        Say("ArtifactView: no slotted artifact is ready for a star rise or a quench (" +
            (why.empty() ? std::string("none slotted") : why) + ")");
        co_return;
    }
    // The id is copied out so that later steps can look the artifact up again without going back
    // to the slot.
    const int32_t id = ready->ArtifactId();
    // This must be settled before the tap: a rise from one star below full leaves the artifact at
    // full stars, and asking afterwards would report that rise as a quench.
    const bool quench = system.IsFullStar(id);
    if (!Press(ready->ShowTipsBtn.Get())) co_return;
    auto tipsOpening = WaitForScreen<ArtifactTipsView>();
    auto* tc = ControllerOf<ArtifactTipsViewController>(co_await tipsOpening);
    if (!tc || !Press(tc->StarRiseBtn.Get())) {
        Say("ArtifactTipsView: the star button cannot be pressed");
        // The tips view is closed on this path because the caller goes on to press the artifact
        // screen's back button, which should not be left covered.
        if (ArtifactTipsView* left = Open<ArtifactTipsView>()) left->Close();
        co_return;
    }
    auto riseOpening = WaitForScreen<ArtifactStarRiseView>();
    auto* rc = ControllerOf<ArtifactStarRiseViewController>(co_await riseOpening);
    if (!rc) co_return;
    const Artifact* before = artifacts.GetArtifactInDressedOrAlreadyHave(id);
    // The old state is turned into text before the tap, so it stays correct even if the upgrade
    // changes the same record. The quench value and debris below are saved for the same
    // comparison.
    const std::string was =
        before ? ArtifactLine(*before) + ", spare copies " + std::to_string(before->Num) : "?";
    const int32_t quenchWas = artifacts.GetArtifactQuenChingValue(id);
    const int64_t debris = Debris();
    Say("ArtifactStarRiseView shows " + text(rc->Name) + ": " + text(rc->StarRiseAPreTitle) + " " +
        text(rc->StarRisePreDesc) + " -> " + text(rc->StarRiseAfterTitle) + " " +
        text(rc->StarRiseAfterDesc) + ", costs " + text(rc->ResNum) + " debris and " +
        text(rc->CostArtifactNum) + " copies; taps " + text(rc->StarRiseBtnDesc));
    Press(rc->StarRiseBtn.Get());
    auto popupOpening = WaitForScreen<ArtifactStarRiseSuccessView>();
    auto* pc = ControllerOf<ArtifactStarRiseSuccessViewController>(co_await popupOpening);
    // Three frames are allowed whether or not the popup came, so the figures read next have had
    // time to settle.
    auto applied = WaitFrames(3);
    co_await applied;
    const Artifact* after = artifacts.GetArtifactInDressedOrAlreadyHave(id);
    // The result line is printed in either case, with the values on both sides of the arrows
    // showing whether anything changed. Without a popup, the last toast is added as a possible
    // explanation.
    Say(std::string(quench ? "artifact quench played: " : "artifact star rise played: ") + was + " -> " +
        (after ? ArtifactLine(*after) + ", spare copies " + std::to_string(after->Num) : "?") + ", quench " +
        std::to_string(quenchWas) + " -> " + std::to_string(artifacts.GetArtifactQuenChingValue(id)) +
        ", level cap " + std::to_string(system.GetMaxLevelLimit(id)) + ", debris " + std::to_string(debris) +
        " -> " + std::to_string(Debris()) +
        (pc ? "; ArtifactStarRiseSuccessView: " + text(pc->StarRisePreDesc) + " -> " +
                  text(pc->StarRiseAfterDesc)
            : "; no success popup (" + LastToast() + ")"));
    if (pc && Press(pc->ConfirmBtn.Get())) Say("ArtifactStarRiseSuccessView confirmed");
    auto confirmed = WaitFrames(3);
    co_await confirmed;
    Press(rc->BackBtn.Get());
    auto back = WaitFrames(3);
    co_await back;
}

} // namespace

// After the chapter-1 run: the home screen's artifact button opens the artifact screen; the first
// owned artifact's cell opens its tips, whose dress button puts it in the first free slot; the
// slot opens its tips again, whose intensify button opens the intensify screen, whose button
// raises it a level; then a star rise or a quench when one is ready; back to the home screen.
// The run's battles then read the artifact's skill.
Engine::Task<> UseArtifactScreens(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    // arch must not be null, as it is used without a test; the model and the two systems fetched
    // from it are tested before use.
    auto* artifacts = arch->GetModel<ArtifactModel>();
    auto* system = arch->GetSystem<ArtifactSystem>();
    auto* prepare = arch->GetSystem<CombatPrepareSystem>();
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!artifacts || !system || !prepare) co_return;
    if (!home || !Press(home->ArtifactBtn.Get())) {
        Say("cannot tap MainView's artifact button");
        co_return;
    }
    auto opening = WaitForScreen<ArtifactView>();
    ArtifactView* screen = co_await opening;
    auto* c = screen ? ControllerOf<ArtifactViewController>(screen) : nullptr;
    if (!c || !c->ArtifactGrid) {
        Say("taps MainView's artifact button: ArtifactView did not open");
        co_return;
    }
    auto text = [](const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : std::string(); };
    // This is a local copy, so its contents stay as they were when the screen opened, whatever the
    // dressing does to the model.
    const std::vector<Artifact> owned = artifacts->GetAlreadyHaveArtifactList();
    Say("taps MainView's artifact button: ArtifactView shows " + text(c->DressedArtifactNum) + ", " +
        std::to_string(c->ArtifactGrid->Data.size()) + " artifacts in the grid (" +
        std::to_string(owned.size()) + " owned), totals " + text(c->AttackValue) + " " + text(c->HpValue) +
        ", debris " + text(c->ResNum));
    // An empty list does not mean that there are no artifacts, so the dressed map is asked to tell
    // the two cases apart. Slotted artifacts can still gain a star or be quenched, which is why
    // that step runs here too.
    if (owned.empty()) {
        Say(artifacts->GetDressedArtifactMap().empty() ? "ArtifactView: owns no artifact to dress"
                                                       : "ArtifactView: the artifacts are dressed already");
        auto raise = RaiseArtifactStar(*artifacts, *system, *c);
        co_await raise;
        Press(c->BackBtn.Get());
        co_return;
    }
    const int32_t id = owned.front().Id;
    // The id comes from the model's list and the cell from index 0 of the grid, so both must start
    // with the same artifact. The result is null when the cell is not visible or is of another
    // type.
    auto* cell = dynamic_cast<Game::Runtime::ArtifactItemViewsHolder*>(
        c->ArtifactGrid->GetItemViewsHolderIfVisible(0));
    if (!cell || !Press(cell->ShowTipsBtn)) co_return;
    auto tipsOpening = WaitForScreen<ArtifactTipsView>();
    ArtifactTipsView* tips = co_await tipsOpening;
    auto* tc = tips ? ControllerOf<ArtifactTipsViewController>(tips) : nullptr;
    if (!tc) co_return;
    Say("ArtifactTipsView shows " + text(tc->Name) + ": " + text(tc->IntensifyLevel) + ", " +
        text(tc->BaseAttrDesc) + "; taps " + text(tc->DressOrTakeOffBtnDesc));
    Press(tc->DressOrTakeOffBtn.Get());
    // Gives the dressing five frames to reach the slots and the counter before they are read.
    for (int frame = 0; frame < 5; ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    std::string skills;
    // With no skill list the text stays empty and the report shows "[]"; two skills are joined as
    // "A (1), B (2)".
    if (std::optional<std::vector<int32_t>> list = prepare->GetDressedArtifactSkills())
        for (int32_t skill : *list)
            skills += (skills.empty() ? "" : ", ") + SkillName(skill);
    Say("ArtifactView: " + ArtifactName(id) +
        (artifacts->ArtifactIsDressed(id) ? " dressed" : " not dressed") + ", " +
        text(c->DressedArtifactNum) + "; the run's battles get the artifact skills [" + skills + "]");

    // The slot is found by the artifact's id, since dressing may have used any free slot. If the
    // dressing did not take effect, no slot matches and the task ends below.
    Engine::Transform* slots = c->SlotsContent.Get();
    Game::Runtime::ArtifactSlot* slot = nullptr;
    for (int i = 0; slots && i < slots->ChildCount() && !slot; ++i)
        if (auto* s = slots->GetChild(i)->GetSceneObject()->GetComponent<Game::Runtime::ArtifactSlot>();
            s && s->ArtifactId() == id)
            slot = s;
    if (!slot || !Press(slot->ShowTipsBtn.Get())) co_return;
    auto againOpening = WaitForScreen<ArtifactTipsView>();
    // Both pointers are replaced, because the earlier ones belong to the tips view opened from the
    // grid, not to the one opened from the slot.
    tips = co_await againOpening;
    tc = tips ? ControllerOf<ArtifactTipsViewController>(tips) : nullptr;
    if (!tc || !Press(tc->IntensifyBtn.Get())) {
        Say("ArtifactTipsView: the intensify button cannot be pressed");
        co_return;
    }
    auto intensifyOpening = WaitForScreen<ArtifactIntensifyView>();
    ArtifactIntensifyView* intensify = co_await intensifyOpening;
    auto* ic = intensify ? ControllerOf<ArtifactIntensifyViewController>(intensify) : nullptr;
    if (!ic) co_return;
    std::string costs;
    // Inactive children are left out, so only the costs in use are listed. A child without a text
    // at this path adds nothing; labels "100" and "5" give "100, 5".
    if (Engine::Transform* group = ic->ResGroup.Get())
        for (int i = 0; i < group->ChildCount(); ++i)
            if (group->GetChild(i)->GetSceneObject()->ActiveSelf())
                if (auto* t = group->GetChild(i)->Find("ResNumBg/Num"))
                    if (auto* label = t->GetSceneObject()->GetComponent<Engine::Text>())
                        costs += (costs.empty() ? "" : ", ") + label->GetText();
    const Artifact* before = artifacts->GetArtifactInDressedOrAlreadyHave(id);
    // Saved as text ahead of the tap, because the record behind the pointer may be changed in
    // place.
    const std::string was = before ? ArtifactLine(*before) : "?";
    Say("ArtifactIntensifyView shows " + text(ic->Level) + ", " + text(ic->PreAttr) + " -> " +
        text(ic->AfterAttr) + ", costs " + costs + "; taps " + text(ic->IntensifyBtnDesc));
    Press(ic->IntensifyBtn.Get());
    // There is no wait between the tap and this lookup, so the report shows just what the tap had
    // changed by the time Press returned.
    const Artifact* after = artifacts->GetArtifactInDressedOrAlreadyHave(id);
    Say("ArtifactIntensifyView: " + was + " -> " + (after ? ArtifactLine(*after) : "?") + "; now " +
        text(ic->Level) + ", " + text(ic->PreAttr) + "; ArtifactView totals " + text(c->AttackValue) + " " +
        text(c->HpValue));
    Press(ic->BackBtn.Get());
    // Leaves five frames for the intensify screen to go away before the star step walks the slots
    // and taps one of them.
    auto backOnScreen = WaitFrames(5);
    co_await backOnScreen;
    // The dereferences rest on the null checks made at the start and after the screen opened. The
    // task is awaited to its end before the back tap, as it works on this same screen.
    auto raise = RaiseArtifactStar(*artifacts, *system, *c);
    co_await raise;
    Press(c->BackBtn.Get());
    Say("back on MainView");
}

} // namespace App::Play
