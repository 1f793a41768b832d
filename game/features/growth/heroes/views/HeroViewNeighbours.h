#pragma once
// What the hero screens ask of other features: the wishing box's target and its replacement
// (activities), removal from the competition team being edited (competition) and the dialog for
// getting more of an item (shop). Tests put their own in place.
#include <cstdint>
#include <memory>

namespace Game::Runtime {

class IHeroViewNeighbours {
public:
    virtual ~IHeroViewNeighbours() = default;
    // ActivityModel.CurrWishingBox.TargetSSRId; 0 without a wishing box.
    virtual int32_t WishingTargetId() const = 0;
    // ReplaceSSRItemCommand {Id}.
    virtual void ReplaceSSRItem(int32_t heroId) = 0;
    // KungFuCompetitionSystem.RemoveHeroInCombatPrepareTeam.
    virtual void RemoveHeroInCompetitionTeam(int32_t heroId) = 0;
    // CommonResouceAchivedSystem.OpenResouceAchived.
    virtual void OpenResouceAchived(int32_t itemId) = 0;
};

// The wishing box is the activities' own, the team the competition's and the get-more dialog the
// shop's obtain-resource rules.
class ArchitectureHeroViewNeighbours : public IHeroViewNeighbours {
public:
    int32_t WishingTargetId() const override;
    void ReplaceSSRItem(int32_t heroId) override;
    void RemoveHeroInCompetitionTeam(int32_t heroId) override;
    void OpenResouceAchived(int32_t itemId) override;
};

struct HeroViewNeighbours {
    static IHeroViewNeighbours& Get();
    // Null restores the stand-in.
    static void Set(std::shared_ptr<IHeroViewNeighbours> neighbours);
};

} // namespace Game::Runtime
