#pragma once
// The run's models and systems for the feature screens, beside the shared view helpers.
#include "game/common/ViewKit.h"

namespace Game::Runtime {

class CombatPrepareModle;
class CombatPrepareSystem;
class ChapterModle;
class ChapterSystem;

namespace ViewKit {

CombatPrepareModle* Modle();
CombatPrepareSystem* System();
ChapterModle* Chapters();
ChapterSystem* ChapterFlow();

} // namespace ViewKit
} // namespace Game::Runtime
