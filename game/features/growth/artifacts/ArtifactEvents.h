#pragma once
// What the artifact feature tells the views, the red dots and the gift triggers (architecture
// bus; none carries fields except the gift report's, which is the gift packs' own event).
#include <cstdint>

namespace Game::Runtime {

// The two ways past intensifying: a star rise and, at full star, a quench.
enum class ArtifactUpType : int32_t { StartUp = 0, QuenChing = 1 };

struct ArtifactSlotFullEvent {};
struct ArtifactDressOrTakeOffSuccessEvent {};
// The artifact red dot asks ArtifactSystem::HaveCanStarRiseArtifact again.
struct ArtifactCanStarRiseEvent {};
struct ArtifactIntensifySuccessEvent {};
struct ArtifactIntensifyFailedEvent {};
struct LevelArriveCurrStarUplimitEvent {};
struct LevelArriveQuenChinglimitEvent {};
// A star rise or a quench went through.
struct ArtifactStarRiseSuccessEvent {};
struct ArtifactStarRiseFailedEvent {};

// Task condition of the highest artifact level.
inline constexpr int32_t kTaskArtifactAchieveLevel = 22;

} // namespace Game::Runtime
