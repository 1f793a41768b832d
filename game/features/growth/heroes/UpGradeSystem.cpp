/*
 * Decides whether the account may rise to the next rank and carries out the rise. IsCanUpGrade
 * takes the row after the current rank and puts its conditions through CheackUpGradeConditionInfo,
 * which gets a count from CurrentValue and the matching Cal method and lets the condition judge
 * it. The counts are taken afresh at each call from the hero, chapter and manual models or from
 * CheatsEquipTerms; nothing is cached here. LevelUpConfirm repeats the check before it stores the
 * rank, then tells the red dot and the tasks.
 */
#include "game/features/growth/heroes/UpGradeSystem.h"

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/ranks/RankTables.h"
#include "config/tables/tasks/TaskTables.h"
#include "engine/core/Log.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/features/equipment/manuals/CheatsEquipTerms.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/UpGradeEvents.h"
#include "game/features/growth/heroes/UpGradeModel.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {
namespace {

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

const cfg::UpGrade::UpGradeCfg* RankRow(int32_t level) {
    const cfg::Tables* t = T();
    return t && t->UpGrad ? t->UpGrad->GetOrDefault(level) : nullptr;
}

// The display name of a quality (RankToRes.QualityName); its number without a row.
std::string QualityName(cfg::TypeQuality quality) {
    const cfg::Tables* t = T();
    const auto* row = t && t->RankToRes ? t->RankToRes->GetOrDefault(quality) : nullptr;
    return row ? row->QualityName : std::to_string(static_cast<int32_t>(quality));
}

} // namespace

// Supplies the architecture that the equipment counts in CheatsEquipTerms take as their first
// argument.
Lumo::Architecture::IArchitecture* UpGradeSystem::Architecture() const {
    const Lumo::Architecture::Rule::IBelongToArchitecture& self = *this;
    return self.GetArchitecture();
}

UpGradeSystem::~UpGradeSystem() {
    // The function set in OnInit captures this, so it is removed before the object goes; a later
    // call would otherwise use a dead pointer. The event registration below captures this as well
    // and is dropped for the same reason.
    HomeNeighbours::Get().UpGradeCurLevelId = nullptr;
    for (auto& r : _registrations)
        if (r) r->Unregister();
}

void UpGradeSystem::OnInit() {
    _model = GetModel<UpGradeModel>();
    // Home code can ask for the rank through this function without knowing the system; nullopt
    // means that there is no model.
    HomeNeighbours::Get().UpGradeCurLevelId = [this]() -> std::optional<int32_t> {
        if (!_model) return std::nullopt;
        return _model->CurLevelId;
    };
    // A new highest chapter can fulfil a PassChapter condition, so the change is passed on as a
    // request to check the rank again.
    _registrations.push_back(RegisterEvent<ChapterMaxChangeEvent>(Lumo::Action<const ChapterMaxChangeEvent&>(
        [this](const ChapterMaxChangeEvent&) { SendEvent(IsCanUpGradeEvent{}); })));
}

const cfg::UpGrade::UpGradeCfg* UpGradeSystem::CurRank() const {
    return _model ? RankRow(_model->CurLevelId) : nullptr;
}

const cfg::UpGrade::UpGradeCfg* UpGradeSystem::NextRank() const {
    return _model ? RankRow(_model->CurLevelId + 1) : nullptr;
}

// The type id chosen by the switch is what makes each static_cast valid. A new condition kind
// needs its own case here: without one the result is false, CheackUpGradeConditionInfo reports the
// condition as not met, and a rank that uses it cannot be reached.
bool UpGradeSystem::CurrentValue(const cfg::UpGrade::UpGradeConType& c, int64_t& value) const {
    namespace U = cfg::UpGrade;
    switch (c.GetTypeId()) {
    case U::WearEquipmentByQuality::TypeId:
        value = CalWearEquipmentByQuality(
            static_cast<int32_t>(static_cast<const U::WearEquipmentByQuality&>(c).Type));
        return true;
    case U::WearEquipmentByStartLevel::TypeId:
        value = CalWearEquipmentByStartLevel(static_cast<const U::WearEquipmentByStartLevel&>(c).StartLevel);
        return true;
    case U::AcquireSwordman::TypeId:
        value = CalAcquireSwordman();
        return true;
    case U::SwordmanLevelUp::TypeId:
        value = CalSwordmanLevelUp(static_cast<const U::SwordmanLevelUp&>(c).LevelValue);
        return true;
    case U::PassChapter::TypeId:
        value = CalPassChapter();
        return true;
    case U::CheatsLevelUp::TypeId:
        value = CalCheatsLevelUp(static_cast<const U::CheatsLevelUp&>(c).LevelValue);
        return true;
    case U::EquipmentLevelUp::TypeId:
        value = CalEquipmentLevelUp(static_cast<const U::EquipmentLevelUp&>(c).LevelValue);
        return true;
    case U::AcquireCheats::TypeId:
        value = CalAquireCheats();
        return true;
    default:
        return false;
    }
}

std::pair<std::string, bool>
UpGradeSystem::CheackUpGradeConditionInfo(const cfg::UpGrade::UpGradeConType* condition) const {
    int64_t current = 0;
    const cfg::Tables* t = T();
    if (!condition || !t || !t->UpGradType || !CurrentValue(*condition, current)) return {"", false};
    std::string x;
    // Only the quality condition puts a name into its line; for the other kinds x stays empty.
    if (condition->GetTypeId() == cfg::UpGrade::WearEquipmentByQuality::TypeId)
        x = QualityName(static_cast<const cfg::UpGrade::WearEquipmentByQuality*>(condition)->Type);
    // The line and the verdict use the same count, so the text cannot show a number that disagrees
    // with the result.
    return {t->UpGradType->ConditionLine(*condition, current, x), condition->IsMet(current)};
}

bool UpGradeSystem::IsCanUpGrade() const {
    const cfg::Tables* t = T();
    if (!_model || !t || !t->UpGrad || t->UpGrad->DataList().empty()) return false;
    // On the last rank there is nothing to rise to, and the search for a following row is not
    // made.
    if (_model->CurLevelId == t->UpGrad->DataList().back()->Level) return false;
    const cfg::UpGrade::UpGradeCfg* next = NextRank();
    if (!next) return false;
    // Every condition has to hold, and the first one that fails ends the check. A row with an
    // empty list passes at once.
    for (const auto& condition : next->UpGradeConType)
        if (!CheackUpGradeConditionInfo(condition.get()).second) return false;
    return true;
}

void UpGradeSystem::LevelUpConfirm() {
    // The check is made again here, so a caller that did not ask IsCanUpGrade first cannot raise
    // the rank.
    if (!IsCanUpGrade()) {
        Engine::Log::Warning("UpGradeSystem: a rank-up from rank " +
                             std::to_string(_model ? _model->CurLevelId : 0) +
                             " whose next rank is not reached is refused");
        return;
    }
    // The rank is stored before anything is sent, so a listener that reads CurLevelId already
    // finds the new one. From rank 3, the model holds 4 and the task receives 4.
    _model->SetId(_model->CurLevelId + 1);
    SendEvent(IsCanUpGradeEvent{});
    SendTask(_model->CurLevelId);
}

// Reports the present rank to the tasks without changing it, in the same form as after a rank-up.
void UpGradeSystem::InitUpGradeCelTask() const {
    if (_model) SendTask(_model->CurLevelId);
}

void UpGradeSystem::SendTask(int32_t level) const {
    RecordTaskProgressEvent e;
    e.ConType = static_cast<int32_t>(cfg::Tasks::TaskConType::UpGradeAchieveLevel);
    // The value is the rank reached, not the step of one.
    e.Value = level;
    e.IsJudgeMaxNum = true;
    e.IsSaveData = true;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}

int32_t UpGradeSystem::CalAcquireSwordman() const {
    const HeroModel* heroes = GetModel<HeroModel>();
    return heroes ? heroes->GetAlreadyHaveHeroNum() : 0;
}

// Counts owned heroes at or above the level: with levels 5, 8 and 12 and a required level of 8 the
// result is 2.
int32_t UpGradeSystem::CalSwordmanLevelUp(int32_t requireLevel) const {
    const HeroModel* heroes = GetModel<HeroModel>();
    int32_t n = 0;
    if (heroes)
        for (const Hero* hero : heroes->GetAlreadyHaveHeros())
            if (hero->Level >= requireLevel) ++n;
    return n;
}

int32_t UpGradeSystem::CalWearEquipmentByQuality(int32_t type) const {
    return CheatsEquipTerms::CalWearEquipmentByQuality(Architecture(), type);
}

int32_t UpGradeSystem::CalWearEquipmentByStartLevel(int32_t StartLevel) const {
    return CheatsEquipTerms::CalWearEquipmentByStartLevel(Architecture(), StartLevel);
}

// The value is the highest passed chapter itself, and 0 without the chapter model.
int32_t UpGradeSystem::CalPassChapter() const {
    const ChapterModle* chapters = GetModel<ChapterModle>();
    return chapters ? chapters->GetPassHighestChapter() : 0;
}

// Follows the same rule as CalSwordmanLevelUp, applied to the manuals: a level equal to the
// required one counts.
int32_t UpGradeSystem::CalCheatsLevelUp(int32_t requireLevel) const {
    const CheatsModel* manuals = GetModel<CheatsModel>();
    int32_t n = 0;
    if (manuals)
        for (const auto& [id, record] : manuals->GetHaveCheatsDic())
            if (record->Level >= requireLevel) ++n;
    return n;
}

int32_t UpGradeSystem::CalEquipmentLevelUp(int32_t requireLevel) const {
    return CheatsEquipTerms::CalEquipmentLevelUp(Architecture(), requireLevel);
}

// The number of entries, whatever their levels.
int32_t UpGradeSystem::CalAquireCheats() const {
    const CheatsModel* manuals = GetModel<CheatsModel>();
    return manuals ? static_cast<int32_t>(manuals->GetHaveCheatsDic().size()) : 0;
}

} // namespace Game::Runtime
