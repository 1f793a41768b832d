/*
 * Fetches each bonus for the hero formula from the feature that owns it, unless that term has a
 * replacement in the one process-wide set, and yields 0 or writes nothing when the feature pointer
 * is null.
 */
#include "game/features/growth/heroes/HeroGrowthTerms.h"

#include <utility>

#include "engine/core/ProcessReset.h"
#include "game/common/CommonServices.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/home/profile/PlayerSystem.h"

namespace Game::Runtime::HeroGrowthTerms {
namespace {

// Built on first use, so it is ready whatever the order of static initialisation.
Overrides& O() {
    static Overrides o;
    return o;
}

} // namespace

float ArtifactAttrValue(const ArtifactSystem* artifacts, cfg::Role::AttrType type) {
    if (O().Artifact) return O().Artifact(type);
    return artifacts ? artifacts->GetAllArtifactAttrValueByType(type) : 0;
}

int64_t SkinAttrValue(cfg::Role::AttrType type) {
    if (O().Skin) return O().Skin(type);
    auto* a = CommonServices::Architecture();
    auto* player = a ? a->GetSystem<GameLogic::Player::PlayerSystem>() : nullptr;
    return player ? player->GetAttrValueByType(type) : 0;
}

int64_t ExcellentAttrValue(ExcellentLearnModel* books, int32_t heroId, cfg::Role::AttrType type) {
    if (O().Excellent) return O().Excellent(heroId, type);
    return books ? books->GetHeroAttrValueByType(heroId, type) : 0;
}

void SetExcellentAttrsNotUsed(ExcellentLearnModel* books, int32_t heroId, AllAttrsCtrl* set) {
    if (O().ExcellentNotUsed) return O().ExcellentNotUsed(heroId, set);
    if (books) books->SetAllAttrsNotUsed(heroId, set);
}

// Replaces the whole set: a second call with only Skin filled also drops an earlier Artifact.
void SetForTests(Overrides overrides) {
    O() = std::move(overrides);
}

namespace {
// A process reset puts every term back on its real source.
const Engine::ProcessReset kReset([] { O() = Overrides{}; });
} // namespace

} // namespace Game::Runtime::HeroGrowthTerms
