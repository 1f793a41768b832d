#pragma once
// The bonuses of the other growth features that the hero formula and the per-hero battle set read:
// the artifacts' total (A), the skin level (K) and the hero's martial-study bonus (J), and the
// martial-study attributes that go into the battle set, each from its feature (nothing where the
// feature is not registered). Tests replace them through SetForTests.
#include <cstdint>
#include <functional>

#include "config/records/Role.h"

namespace Game::Runtime {

class AllAttrsCtrl;
class ArtifactSystem;
class ExcellentLearnModel;

namespace HeroGrowthTerms {

// The artifacts' total of a percentage type.
float ArtifactAttrValue(const ArtifactSystem* artifacts, cfg::Role::AttrType type);
// The skin level's bonus of a percentage type.
int64_t SkinAttrValue(cfg::Role::AttrType type);
// The hero's martial-study bonus of a percentage type.
int64_t ExcellentAttrValue(ExcellentLearnModel* books, int32_t heroId, cfg::Role::AttrType type);
// Writes the hero's martial-study attributes (other than AttackP, HPP, DefP) into its battle set.
void SetExcellentAttrsNotUsed(ExcellentLearnModel* books, int32_t heroId, AllAttrsCtrl* set);

struct Overrides {
    std::function<float(cfg::Role::AttrType)> Artifact;
    std::function<int64_t(cfg::Role::AttrType)> Skin;
    std::function<int64_t(int32_t, cfg::Role::AttrType)> Excellent;
    std::function<void(int32_t, AllAttrsCtrl*)> ExcellentNotUsed;
};
// Terms left empty keep their real source; Overrides{} restores them all.
void SetForTests(Overrides overrides);

} // namespace HeroGrowthTerms
} // namespace Game::Runtime
