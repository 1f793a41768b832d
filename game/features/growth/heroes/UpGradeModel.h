#pragma once
// The player's cultivation rank: one number for the account, from 1 up to the last rank of the
// UpGrade.UpGrad table, saved at once on every change.
#include <cstdint>
#include <memory>

#include "framework/architecture/Architecture.h"
#include "game/features/growth/heroes/UpGradeModelData.h"

namespace Game::Runtime {

class UpGradeModel : public Lumo::Architecture::AbstractModel {
public:
    static constexpr int32_t s_MinLevelId = 1;

    int32_t CurLevelId = s_MinLevelId;

    void UseData();
    void SetId(int32_t id);
    void SaveData();
    UpGradeModelData& Data() { return *data_; }

protected:
    void OnInit() override;

private:
    std::shared_ptr<UpGradeModelData> ownData_ = std::make_shared<UpGradeModelData>();
    UpGradeModelData* data_ = ownData_.get();
};

} // namespace Game::Runtime
