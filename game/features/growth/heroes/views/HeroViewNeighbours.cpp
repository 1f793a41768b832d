/*
 * Passes requests from the hero screens on to other features and lets the receiver be exchanged.
 * Current holds the one shared instance, which Get hands out and Set replaces. The default
 * instance looks up the architecture's models and systems at each call and keeps no pointer to
 * them; where one is absent, the target is 0 and the requests that need it are dropped.
 */
#include "game/features/growth/heroes/views/HeroViewNeighbours.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/ActivityModel.h"
#include "game/features/activities/ActivitySystem.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"

namespace Game::Runtime {
namespace {

std::shared_ptr<IHeroViewNeighbours>& Current() {
    // Built on first use, so it does not depend on the order in which static objects are set up.
    static std::shared_ptr<IHeroViewNeighbours> neighbours =
        std::make_shared<ArchitectureHeroViewNeighbours>();
    return neighbours;
}

} // namespace

int32_t ArchitectureHeroViewNeighbours::WishingTargetId() const {
    auto* architecture = ViewKit::Architecture();
    ActivityModel* activities = architecture ? architecture->GetModel<ActivityModel>() : nullptr;
    return activities ? activities->CurrWishingBox().TargetSSRId : 0;
}

void ArchitectureHeroViewNeighbours::ReplaceSSRItem(int32_t heroId) {
    auto* architecture = ViewKit::Architecture();
    if (!architecture || !architecture->GetSystem<ActivitySystem>()) return;
    ReplaceSSRItemCommand command;
    command.Id = heroId;
    architecture->SendCommand(command);
}

void ArchitectureHeroViewNeighbours::RemoveHeroInCompetitionTeam(int32_t heroId) {
    auto* architecture = ViewKit::Architecture();
    if (auto* competition = architecture ? architecture->GetSystem<KungFuCompetitionSystem>() : nullptr)
        competition->RemoveHeroInCombatPrepareTeam(heroId);
}

void ArchitectureHeroViewNeighbours::OpenResouceAchived(int32_t itemId) {
    OpenResouceAchivedOf(itemId);
}

// Set may destroy the object behind this reference, so callers should ask again instead of keeping
// it.
IHeroViewNeighbours& HeroViewNeighbours::Get() {
    return *Current();
}

void HeroViewNeighbours::Set(std::shared_ptr<IHeroViewNeighbours> neighbours) {
    Current() = neighbours ? std::move(neighbours) : std::make_shared<ArchitectureHeroViewNeighbours>();
}

namespace {
// A process reset brings the default back, so a replacement does not outlive it.
const Engine::ProcessReset kReset([] { Current() = std::make_shared<ArchitectureHeroViewNeighbours>(); });
} // namespace

} // namespace Game::Runtime
