#pragma once
// The cultivation rank's conditions and rank-up: each condition of the next rank counts heroes,
// chapters, manuals or equipment pieces, and the rank rises by one when the player confirms.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "framework/events/EasyEvent.h"

namespace cfg::UpGrade {
class UpGradeConType;
struct UpGradeCfg;
} // namespace cfg::UpGrade

namespace Game::Runtime {

class UpGradeModel;

class UpGradeSystem : public Lumo::Architecture::AbstractSystem {
public:
    UpGradeSystem() = default;
    ~UpGradeSystem() override;

    // The condition's line and whether it is met; ("", false) for a missing or unknown condition.
    std::pair<std::string, bool>
    CheackUpGradeConditionInfo(const cfg::UpGrade::UpGradeConType* condition) const;
    bool IsCanUpGrade() const;
    // Raises the rank by one; refused (nothing changes) unless IsCanUpGrade.
    void LevelUpConfirm();
    void InitUpGradeCelTask() const;

    int32_t CalAcquireSwordman() const;
    int32_t CalSwordmanLevelUp(int32_t requireLevel) const;
    int32_t CalWearEquipmentByQuality(int32_t type) const;
    int32_t CalWearEquipmentByStartLevel(int32_t StartLevel) const;
    int32_t CalPassChapter() const;
    int32_t CalCheatsLevelUp(int32_t requireLevel) const;
    int32_t CalEquipmentLevelUp(int32_t requireLevel) const;
    int32_t CalAquireCheats() const;

    // The row of the current rank and of the next; null when the table has none.
    const cfg::UpGrade::UpGradeCfg* CurRank() const;
    const cfg::UpGrade::UpGradeCfg* NextRank() const;

protected:
    void OnInit() override;

private:
    // The kind's current count; false for an unknown kind.
    bool CurrentValue(const cfg::UpGrade::UpGradeConType& condition, int64_t& value) const;
    void SendTask(int32_t level) const;
    Lumo::Architecture::IArchitecture* Architecture() const;

    UpGradeModel* _model = nullptr;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
};

} // namespace Game::Runtime
