/*
 * Decides whether a lockable button is open and shows the result: Check asks the shared chapter
 * function, then the button's own condition, and DoUnlock passes the answer to the kind's Unlock.
 */
#include "game/common/CanLockBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Runtime {

// A true answer means unlocked, whatever the name suggests; the default answers false for any id.
std::function<bool(int32_t)>& ChapterLocks::CheckMainViewBtnIsLock() {
    static std::function<bool(int32_t)> check = [](int32_t) { return false; };
    return check;
}

bool CanLockBtn::Check() const {
    const auto& check = ChapterLocks::CheckMainViewBtnIsLock();
    // An emptied function counts as locked instead of being called.
    const bool unlocked = check && check(ID);
    if (!CheackFunc) return unlocked;
    return unlocked && CheackFunc();
}

void CanHideBtn::Unlock(bool isShow) {
    GetSceneObject()->SetActive(isShow);
}

void CanShadowed::Unlock(bool isShow) {
    Engine::Transform* t = GetTransform();
    // A missing child, image or caption is skipped, so a partly built button still shows the rest
    // of its state.
    Engine::SceneObject* lockMark = t->ChildCount() > 0 ? t->GetChild(0)->GetSceneObject() : nullptr;
    Engine::Text* caption =
        t->ChildCount() > 1 ? t->GetChild(1)->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    Engine::Image* image = GetSceneObject()->GetComponent<Engine::Image>();
    if (lockMark) lockMark->SetActive(!isShow);
    if (image) image->SetColor(isShow ? _unlockedColor : _lockedColor);
    if (caption) caption->SetColor(isShow ? _textUnlockColor : _textLockColor);
}

} // namespace Game::Runtime
