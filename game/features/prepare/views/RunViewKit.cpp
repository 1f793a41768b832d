/*
 * Looks up the run's and the chapters' models and systems in the game's architecture on every call
 * and keeps no pointer. Without an architecture the result is null, so callers must test it, as
 * UIAlertDeathView does.
 */
#include "game/features/prepare/views/RunViewKit.h"

#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterSystem.h"

namespace Game::Runtime::ViewKit {

CombatPrepareModle* Modle() {
    auto* a = Architecture();
    return a ? a->GetModel<CombatPrepareModle>() : nullptr;
}
CombatPrepareSystem* System() {
    auto* a = Architecture();
    return a ? a->GetSystem<CombatPrepareSystem>() : nullptr;
}
ChapterModle* Chapters() {
    auto* a = Architecture();
    return a ? a->GetModel<ChapterModle>() : nullptr;
}
ChapterSystem* ChapterFlow() {
    auto* a = Architecture();
    return a ? a->GetSystem<ChapterSystem>() : nullptr;
}

} // namespace Game::Runtime::ViewKit
