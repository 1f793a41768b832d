#pragma once
// The cultivation rank's events (architecture bus).

namespace Game::Runtime {

// Something that counts for the next rank may have changed (grants, upgrades, chapters, wearing,
// manuals, rank-ups); the rank's red dot asks UpGradeSystem.IsCanUpGrade again.
struct IsCanUpGradeEvent {};

} // namespace Game::Runtime
