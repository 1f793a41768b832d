#pragma once
// The actions guide steps run when they start and end (one string parameter: the action's own
// name, which is also the id of its parameter row in the table cfg.GuideStepAction), and the extra
// conditions a press step waits for. The first run of chapter 1 is scripted through them: its
// Coppers, its offers and its saving.
//
// Saving: the checkpointing actions write the archive and then suspend saving, so that a restart
// in the middle of a scripted group goes back to the state before it. The suspension ends at
// LeaveBoss and on every other way the scripted part can end (ResumeSaving): the group ends or is
// closed from outside, the tutorial is skipped, the run or its battle is lost or left.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/events/EasyEvent.h"

namespace cfg {
struct GuideStepActionCfg;
}

namespace Game::Runtime {

class CombatPrepareSystem;
struct HeroTipOverEvent;
struct CareerTipsOverEvent;

class GuideStepAction {
public:
    using Method = void (*)(const std::string&);
    static const std::vector<std::pair<std::string_view, Method>>& Methods();

    static void EnterHeroCall(const std::string& key);
    static void EnterHeroUpgrade(const std::string& key);
    static void EnterHeroFetter(const std::string& key);
    static void EnterHeroRefresh(const std::string& key);
    static void EnterBoss(const std::string& key);
    static void EnterHeroRefresh2(const std::string& key);
    static void EnterBoss2(const std::string& key);
    static void LeaveHeroRefresh(const std::string& key);
    static void LeaveBoss(const std::string& key);
    static void EnterGen(const std::string& key);
    static void LeaveGen(const std::string& key);
    static void RegisterHeroTip(const std::string& key);
    static void UnregisterHeroTip(const std::string& key);
    static void RegisterCareerTip(const std::string& key);
    static void UnregisterCareerTip(const std::string& key);

    // Saving suspended by a checkpointing action resumes (and the archive is asked for); nothing
    // when no guide action suspended it.
    static void ResumeSaving();
    static bool IsSavingSuspended() { return s_suspended; }
    // Forgets the suspension and the tip watches (a new world).
    static void Reset();

private:
    static const cfg::GuideStepActionCfg* GetCfg(const std::string& key);
    static void SetCoppersNum(int64_t num);
    static void ShowHeroRecruitRefresh(bool isShow);
    static void ChangeRecruitHeroList(const std::vector<int32_t>& heroIdList);
    static void SetTempHeroRecruitList(const std::vector<int32_t>* heroIdList);
    static void SetTempRefreshGenList(const std::vector<int32_t>* genIdList);
    static CombatPrepareSystem* GetCombatPrepareSystem();
    static void SetStorageIgnoreSave(bool isIgnore);
    static void WriteData();
    // Checkpoint, suspend saving and set Coppers; the row, or null when there is none.
    static const cfg::GuideStepActionCfg* Checkpoint(const std::string& key);
    static void NormalEnterAction(const std::string& key, bool isShowRecruitRefresh);
    static void HeroTipShowOver(const HeroTipOverEvent& e);
    static void CareerTipShowOver(const CareerTipsOverEvent& e);

    static inline bool s_suspended = false;
    static inline Lumo::Event::UnregisterPtr s_heroTip, s_careerTip;
};

class GuideStepNextAddCondition {
public:
    using Method = bool (*)();
    static const std::vector<std::pair<std::string_view, Method>>& Methods();

    static bool ShowHeroTipsOver();
    static bool ShowCareerTipsOver();
};

} // namespace Game::Runtime
