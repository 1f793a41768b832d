#pragma once
// The artifact operations: slot unlocking with chapter progress, the item hooks of the artifact
// item type, dressing and taking off, intensifying, star rise and quench, the red dot, the bonus
// total the hero formula reads, and the texts of the star-rise screens. Results go out as events.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/records/Rewards.h"
#include "config/records/Role.h"
#include "config/tables/artifacts/ArtifactTables.h"
#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/EasyEvent.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/artifacts/ArtifactEvents.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactServices.h"

namespace Game::Runtime {

class ChapterModle;

class ArtifactSystem : public Lumo::Architecture::AbstractSystem {
public:
    ArtifactSystem();
    ~ArtifactSystem() override;

    void UnlockSlot();
    // Item hooks of the artifact item type.
    void AddArtifact(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* itemExtends);
    void SaveAndSort();
    void ShowTips(int32_t id, int64_t num);
    void OnSilverChange(int64_t num);
    void OnYuanBaoChange(int64_t num);

    void DressOrTakeOffArtifact(int32_t id);
    void ArtifactIntensify(int32_t id);
    void ArtifactUP(ArtifactUpType type, int32_t id);
    // Both test at once and go on after the success popup has opened. While one waits, a second
    // request for the same artifact is ignored.
    void ArtifactStarRise(ArtifactUpType type, int32_t id);
    void ArtifactQuenChingUp(ArtifactUpType type, int32_t id);
    [[nodiscard]] Engine::Task<> OpenSuccessView(ArtifactUpType type, int32_t id);
    void ShowGift();
    void DataChange();

    int32_t GetMaxLevelLimit(int32_t id) const;
    bool LevelIsArriveCurrStarUplimit(int32_t id) const;
    bool IsFullStar(int32_t id) const;
    bool IsFullQuenChing(int32_t id) const;
    bool IsCanStarRise(int32_t id) const;
    bool IsCanQuenChing(int32_t id) const;
    // The artifact red dot.
    bool HaveCanStarRiseArtifact() const;
    bool IsMaxArtifactLevel(int32_t id, int32_t level) const;
    // Reports the highest level among every owned artifact, dressed ones included.
    void InitArtifactTask();
    // Percent bonus of every owned artifact of the type, in single precision.
    float GetAllArtifactAttrValueByType(cfg::Role::AttrType type) const;
    bool CostIsEnough(const std::vector<cfg::item::Simple>& costs) const;
    bool CostIsEnough(int32_t id, int64_t num) const;
    std::vector<cfg::item::Simple> GetLevelCostSimples(int32_t id, int32_t level) const;
    cfg::item::Simple GetStarCostSimple(const cfg::Artifacts::ArtifactPromoteStarCfg& row, int32_t id) const;
    cfg::item::Simple GetQurnChingCostSimple(const cfg::Artifacts::ArtifactQuenChingCfg& row,
                                             int32_t id) const;

    // Star-rise view texts: pre title, after title, pre text, after text, title, description.
    std::array<std::string, 6> GetStarAttrStr(int32_t id) const;
    std::array<std::string, 6> GetQuenChingAttrStr(int32_t id) const;
    // Success popup texts: before, after.
    std::pair<std::string, std::string> GetStarSuccessAttrStr(int32_t id) const;
    std::pair<std::string, std::string> GetQuenChingSuccessAttrStr(int32_t id) const;
    // Colour codes of the cost amount and of the copies count.
    std::pair<std::string, std::string> GetColorStr(const Artifact& artifact, const cfg::item::Simple& cost,
                                                    int32_t cur, int32_t max, int32_t costOrigin) const;

    ArtifactModel* Model() const { return _model; }

protected:
    void OnInit() override;

private:
    Engine::Task<> DoStarRise(ArtifactUpType type, int32_t id);
    Engine::Task<> DoQuenChing(ArtifactUpType type, int32_t id);
    Engine::Task<> AwaitPopup(Engine::Task<> shown, int32_t id, Engine::CancellationToken life);
    void RefuseAfterPopup();
    void AfterRise();
    bool PaysUR(int32_t id) const;
    void SetNeighbours();
    void ClearNeighbours();

    ArtifactModel* _model = nullptr;
    const ChapterModle* _chapters = nullptr;
    std::set<int32_t> _rising; // artifacts whose star rise or quench waits for its popup
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    bool _hooked = false;
    Engine::CancellationTokenSource _life;
};

class DressOrTakeOffArtifactCommand : public Lumo::Architecture::AbstractCommand {
public:
    int32_t Id = 0;

protected:
    void OnExecute() override;
};

class ArtifactgIntensifyCommand : public Lumo::Architecture::AbstractCommand {
public:
    int32_t Id = 0;

protected:
    void OnExecute() override;
};

class ArtifactStarRiseCommand : public Lumo::Architecture::AbstractCommand {
public:
    int32_t Id = 0;
    ::Game::Runtime::ArtifactUpType ArtifactUpType = ::Game::Runtime::ArtifactUpType::StartUp;

protected:
    void OnExecute() override;
};

} // namespace Game::Runtime
