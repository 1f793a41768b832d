#pragma once
// The player's artifacts: the undressed owned ones in display order (star, then level descending,
// then id), the dressed ones by slot, the quench counts, and the rows they are read with. Every
// change saves through SaveData. Pointers to artifacts stay valid until the next change of the
// map that holds them (a sort rebuilds the undressed map).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tsl/ordered_map.h>
#include <vector>

#include "config/tables/artifacts/ArtifactTables.h"
#include "framework/architecture/Architecture.h"
#include "game/battle/standin/TeamSources.h"
#include "game/features/growth/artifacts/ArtifactModelData.h"

namespace Game::Runtime {

struct Artifact {
    int32_t Id = 0;
    int32_t Level = 0; // intensify level, 0 when first obtained
    int16_t Star = 1;
    int32_t Num = 0; // spare copies beyond the one owned
};

class ArtifactModel : public Lumo::Architecture::AbstractModel, public Game::Battle::IArtifactModel {
public:
    struct ArtifactSkillData {
        int32_t Priority = 0;
        int32_t Id = 0;
    };

    int32_t AlreadyUnlockSlotNum = 0; // raised by ArtifactSystem::UnlockSlot, never saved
    bool IsArtifactUp = false;        // a successful intensify since the last gift report

    // Fills the runtime maps from the saved record, bringing edited values into the tables' ranges.
    void UseData();
    void SaveData();

    // Copies of an artifact; counts below 1 are ignored.
    void AddArtifact(int32_t id, int32_t num);
    void Sort();
    // Only an owned, undressed artifact is dressed, into the lowest free slot.
    void DressArtifact(int32_t id);
    void TakeOffArtifact(int32_t id);
    // Dressed artifacts in slots outside 1..AlreadyUnlockSlotNum go back among the undressed.
    void ReturnLockedSlots();

    bool IsHaveEmptySlot() const;
    bool ArtifactIsDressed(int32_t id) const;
    bool IsHave(int32_t id) const;
    Artifact* GetArtifactInDressedOrAlreadyHave(int32_t id);
    const Artifact* GetArtifactInDressedOrAlreadyHave(int32_t id) const;
    Artifact* GetAlreadyHaveArtifactById(int32_t id);
    Artifact* GetDressedArtifactById(int32_t id);
    const Artifact* GetDressedArtifactById(int32_t id) const;
    std::vector<Artifact> GetAlreadyHaveArtifactList() const;
    std::vector<Artifact> GetDressedArtifactList() const;
    const tsl::ordered_map<int32_t, Artifact>& GetAlreadyHaveArtifactMap() const {
        return _alreadyHaveArtifacts;
    }
    const std::map<int32_t, Artifact>& GetDressedArtifactMap() const { return _dressedArtifacts; }
    const std::map<int32_t, const cfg::Artifacts::ArtifactCfg*>& GetArtifactCfgs() const {
        return _artifactCfgs;
    }
    const std::map<int32_t, int32_t>& GetArtifactQuenChingDic() const { return _artifactQuenChing; }
    const cfg::Artifacts::UnlockArtifactSlotCfg* GetUnlockArtifactSlotCfg(int32_t num) const;
    const cfg::Artifacts::ArtifactCfg* GetArtifactCfg(int32_t id) const;
    // Battle skills of the dressed artifacts, highest priority first (slot order among equals);
    // none when nothing is dressed.
    std::optional<std::vector<int32_t>> GetDressedArtifactSkills() const override;
    int32_t GetArtifactQuenChingValue(int32_t id) const;
    void SetArtifactQuenChingValue(int32_t id);

protected:
    void OnInit() override;

private:
    tsl::ordered_map<int32_t, Artifact> _alreadyHaveArtifacts;
    std::map<int32_t, Artifact> _dressedArtifacts;
    std::map<int32_t, const cfg::Artifacts::UnlockArtifactSlotCfg*> _unlockArtifactSlotCfgs;
    std::map<int32_t, const cfg::Artifacts::ArtifactCfg*> _artifactCfgs;
    std::map<int32_t, int32_t> _artifactQuenChing;
    std::unique_ptr<ArtifactModelData> _ownData = std::make_unique<ArtifactModelData>();
    ArtifactModelData* _artifactModelData = _ownData.get();
};

} // namespace Game::Runtime
