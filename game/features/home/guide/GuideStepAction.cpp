/*
 * Runs the scripted changes of guide steps, each driven by a config row looked up by key. Entering
 * a checkpoint step writes the progress, suspends saving and sets Coppers, so scripted values stay
 * out of the save until LeaveBoss, ResumeSaving or the next checkpoint lifts the suspension. Other
 * actions set or clear temporary hero and gen offers. The tip actions watch for a closing popup
 * and raise flags that the next-step conditions read.
 */
#include "game/features/home/guide/GuideStepAction.h"

#include "config/ConfigManager.h"
#include "config/tables/guide/GuideTables.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/home/guide/GuideEvents.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/views/PrepareViewEvents.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;

// The names are matched to functions of one signature, so an action that has no use for the key
// still takes it.
const std::vector<std::pair<std::string_view, GuideStepAction::Method>>& GuideStepAction::Methods() {
    static const std::vector<std::pair<std::string_view, Method>> methods{
        {"EnterHeroCall", &EnterHeroCall},
        {"EnterHeroUpgrade", &EnterHeroUpgrade},
        {"EnterHeroFetter", &EnterHeroFetter},
        {"EnterHeroRefresh", &EnterHeroRefresh},
        {"EnterBoss", &EnterBoss},
        {"EnterHeroRefresh2", &EnterHeroRefresh2},
        {"EnterBoss2", &EnterBoss2},
        {"LeaveHeroRefresh", &LeaveHeroRefresh},
        {"LeaveBoss", &LeaveBoss},
        {"EnterGen", &EnterGen},
        {"LeaveGen", &LeaveGen},
        {"RegisterHeroTip", &RegisterHeroTip},
        {"UnregisterHeroTip", &UnregisterHeroTip},
        {"RegisterCareerTip", &RegisterCareerTip},
        {"UnregisterCareerTip", &UnregisterCareerTip},
    };
    return methods;
}

// ---- private helpers ---------------------------------------------------------------------------

const cfg::GuideStepActionCfg* GuideStepAction::GetCfg(const std::string& key) {
    // Null for an unknown key or unloaded tables; the actions that look up a row then do nothing.
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->GuideStepAction ? t->GuideStepAction->GetOrDefault(key) : nullptr;
}

void GuideStepAction::SetCoppersNum(int64_t num) {
    // Reset before adding, so the row's number replaces the balance: with 120 held and 50 in the
    // row, the player has 50, not 170.
    ItemHelper::ResetItem(ItemFlag::Coppers);
    ItemHelper::AddItemByFlag(ItemFlag::Coppers, num);
}

void GuideStepAction::ShowHeroRecruitRefresh(bool isShow) {
    ViewKit::Send(ShowRefreshEvent{isShow});
}

void GuideStepAction::ChangeRecruitHeroList(const std::vector<int32_t>& heroIdList) {
    ChangeRecruitHerosEvent e;
    // If the ids give no list, the event is still sent, with its HeroCfgList left at the default.
    if (auto list = StaticHelper::HeroIdList2HeroCfgList(&heroIdList)) e.HeroCfgList = std::move(*list);
    ViewKit::Send(e);
}

// The enter actions pass a row's ids; the leave actions pass null to end the override.
void GuideStepAction::SetTempHeroRecruitList(const std::vector<int32_t>* heroIdList) {
    if (CombatPrepareSystem* prepare = GetCombatPrepareSystem())
        prepare->SetGuideTempRefreshHeroCfgList(StaticHelper::HeroIdList2HeroCfgList(heroIdList));
}

void GuideStepAction::SetTempRefreshGenList(const std::vector<int32_t>* genIdList) {
    if (CombatPrepareSystem* prepare = GetCombatPrepareSystem())
        prepare->SetGuideTempRefreshGenList(StaticHelper::GenIdList2GenCfgList(genIdList));
}

CombatPrepareSystem* GuideStepAction::GetCombatPrepareSystem() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<CombatPrepareSystem>() : nullptr;
}

// s_suspended mirrors the storage flag so that ResumeSaving can tell whether a guide step left
// saving off. Changing the flag elsewhere would break that match.
void GuideStepAction::SetStorageIgnoreSave(bool isIgnore) {
    StorageManager::SetIgnoreSave(isIgnore);
    s_suspended = isIgnore;
}

void GuideStepAction::WriteData() {
    // Forget lets the write run on without waiting for its result.
    StorageManager::WriteData(false).Forget();
}

// Returns the row for the caller's own changes, or null with nothing touched. When steps follow
// each other, each call lifts the suspension just for its own write and sets it again.
const cfg::GuideStepActionCfg* GuideStepAction::Checkpoint(const std::string& key) {
    const cfg::GuideStepActionCfg* row = GetCfg(key);
    if (!row) return nullptr;
    // The write takes its snapshot now, before this action changes Coppers and the offers.
    SetStorageIgnoreSave(false);
    WriteData();
    SetStorageIgnoreSave(true);
    SetCoppersNum(row->CoppersNum);
    return row;
}

void GuideStepAction::NormalEnterAction(const std::string& key, bool isShowRecruitRefresh) {
    const cfg::GuideStepActionCfg* row = Checkpoint(key);
    if (!row) return;
    // True sends no event at all, so the refresh control is left as it is rather than shown.
    if (!isShowRecruitRefresh) ShowHeroRecruitRefresh(false);
    ChangeRecruitHeroList(row->Params);
}

// Sets a flag that stays set until the next RegisterHeroTip, so a step that polls later still sees
// the closing.
void GuideStepAction::HeroTipShowOver(const HeroTipOverEvent&) {
    StaticHelper::s_isShowHeroTipsOver = true;
}

void GuideStepAction::CareerTipShowOver(const CareerTipsOverEvent&) {
    StaticHelper::s_isShowCareerTipsOver = true;
}

// ---- actions -----------------------------------------------------------------------------------

void GuideStepAction::EnterHeroCall(const std::string& key) {
    NormalEnterAction(key, false);
}
void GuideStepAction::EnterHeroUpgrade(const std::string& key) {
    NormalEnterAction(key, false);
}
void GuideStepAction::EnterHeroFetter(const std::string& key) {
    NormalEnterAction(key, false);
}
void GuideStepAction::EnterHeroRefresh(const std::string& key) {
    // The recruit refresh stays as it is here, while the three actions above hide it.
    NormalEnterAction(key, true);
}
void GuideStepAction::EnterBoss(const std::string& key) {
    NormalEnterAction(key, true);
}

// No checkpoint here: Coppers and saving stay as they are, and just the temporary hero offer
// changes.
void GuideStepAction::EnterHeroRefresh2(const std::string& key) {
    if (const cfg::GuideStepActionCfg* row = GetCfg(key)) SetTempHeroRecruitList(&row->Params);
}
void GuideStepAction::EnterBoss2(const std::string& key) {
    EnterHeroRefresh2(key);
}

void GuideStepAction::LeaveHeroRefresh(const std::string& key) {
    // The row serves only as a check that the key is known; its contents are not used.
    if (GetCfg(key)) SetTempHeroRecruitList(nullptr);
}

void GuideStepAction::LeaveBoss(const std::string& key) {
    if (!GetCfg(key)) return;
    SetTempHeroRecruitList(nullptr);
    // The scripted stretch ends here: the temporary offer is cleared first, then saving is allowed
    // again and the current state, Coppers included, is written.
    SetStorageIgnoreSave(false);
    WriteData();
}

void GuideStepAction::EnterGen(const std::string& key) {
    // The checkpoint comes first, so the progress is written before the temporary gens are set.
    if (const cfg::GuideStepActionCfg* row = Checkpoint(key)) SetTempRefreshGenList(&row->Params);
}

void GuideStepAction::LeaveGen(const std::string& key) {
    // Clears the offer but does not lift the suspension that EnterGen began.
    if (GetCfg(key)) SetTempRefreshGenList(nullptr);
}

void GuideStepAction::RegisterHeroTip(const std::string&) {
    // The flag is lowered first, so a popup closed earlier does not satisfy the new step.
    StaticHelper::s_isShowHeroTipsOver = false;
    // Drops an earlier watch, so running the step twice leaves one registration. The empty key is
    // ignored there.
    UnregisterHeroTip({});
    if (auto* a = ViewKit::Architecture())
        s_heroTip =
            a->RegisterEvent<HeroTipOverEvent>(Lumo::Action<const HeroTipOverEvent&>(&HeroTipShowOver));
}
void GuideStepAction::UnregisterHeroTip(const std::string&) {
    // Unregister is called before the handle is dropped; calling this with no watch does nothing.
    if (s_heroTip) s_heroTip->Unregister();
    s_heroTip.reset();
}

void GuideStepAction::RegisterCareerTip(const std::string&) {
    StaticHelper::s_isShowCareerTipsOver = false;
    // The same order as for the hero tip: flag down, old watch removed, new watch added.
    UnregisterCareerTip({});
    if (auto* a = ViewKit::Architecture())
        s_careerTip = a->RegisterEvent<CareerTipsOverEvent>(
            Lumo::Action<const CareerTipsOverEvent&>(&CareerTipShowOver));
}
void GuideStepAction::UnregisterCareerTip(const std::string&) {
    if (s_careerTip) s_careerTip->Unregister();
    s_careerTip.reset();
}

// ---- saving ------------------------------------------------------------------------------------

void GuideStepAction::ResumeSaving() {
    // Does nothing unless a step left saving suspended, so repeated calls cause no extra saves.
    if (!s_suspended) return;
    Engine::Log::Info("guide: saving resumes after the scripted steps");
    // The suspension has to end before the save is requested below.
    SetStorageIgnoreSave(false);
    StorageManager::SaveData(false);
}

// Clears the static state without calling the bus or the storage manager, unlike the Unregister
// actions and ResumeSaving.
void GuideStepAction::Reset() {
    s_suspended = false;
    s_heroTip.reset();
    s_careerTip.reset();
}

// ---- next-step conditions ----------------------------------------------------------------------

const std::vector<std::pair<std::string_view, GuideStepNextAddCondition::Method>>&
GuideStepNextAddCondition::Methods() {
    static const std::vector<std::pair<std::string_view, Method>> methods{
        {"ShowHeroTipsOver", &ShowHeroTipsOver},
        {"ShowCareerTipsOver", &ShowCareerTipsOver},
    };
    return methods;
}

// Reads the flag without clearing it, so the answer stays true until the watch is registered
// again.
bool GuideStepNextAddCondition::ShowHeroTipsOver() {
    return StaticHelper::s_isShowHeroTipsOver;
}
bool GuideStepNextAddCondition::ShowCareerTipsOver() {
    return StaticHelper::s_isShowCareerTipsOver;
}

namespace {
// A static object that hands Reset over during static initialisation, so no other code here has to
// call it.
const Engine::ProcessReset kReset(&GuideStepAction::Reset);
} // namespace

} // namespace Game::Runtime
