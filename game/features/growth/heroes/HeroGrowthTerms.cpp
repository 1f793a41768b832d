#include "game/features/growth/heroes/HeroGrowthTerms.h"

#include <utility>

namespace Game::Runtime::HeroGrowthTerms {
namespace {

Overrides& O() {
    static Overrides o;
    return o;
}

} // namespace

float ArtifactAttrValue(cfg::Role::AttrType type) {
    if (O().Artifact) return O().Artifact(type);
    // FIXME: ArtifactSystem.GetAllArtifactAttrValueByType once the artifacts are joined.
    return 0;
}

int64_t SkinAttrValue(cfg::Role::AttrType type) {
    if (O().Skin) return O().Skin(type);
    // FIXME: PlayerSystem.GetAttrValueByType once the player profile lands.
    return 0;
}

int64_t ExcellentAttrValue(int32_t heroId, cfg::Role::AttrType type) {
    if (O().Excellent) return O().Excellent(heroId, type);
    // FIXME: ExcellentLearnModel.GetHeroAttrValueByType once the martial studies are joined.
    return 0;
}

void SetExcellentAttrsNotUsed(int32_t heroId, AllAttrsCtrl* set) {
    if (O().ExcellentNotUsed) return O().ExcellentNotUsed(heroId, set);
    // FIXME: ExcellentLearnModel.SetAllAttrsNotUsed once the martial studies are joined.
}

void SetForTests(Overrides overrides) {
    O() = std::move(overrides);
}

} // namespace Game::Runtime::HeroGrowthTerms
