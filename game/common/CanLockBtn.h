#pragma once
// Buttons that a chapter unlocks: the key of their lock row, an optional extra condition, and how
// each kind shows its lock (hidden, or greyed with a lock mark).
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"

namespace Game::Runtime {

class CanLockBtn : public Engine::Button {
public:
    int32_t ID = 0;
    std::function<bool()> CheackFunc;

    template <class V> void Fields(V& v) {
        Engine::Button::Fields(v);
        v("ID", ID);
    }
    // True when the lock row's chapter is reached and the extra condition (asked only then) holds.
    bool Check() const;
    void DoUnlock() { Unlock(Check()); }
    virtual void Unlock(bool isShow) = 0;
};

class CanHideBtn final : public CanLockBtn {
public:
    const char* TypeName() const override { return "CanHideBtn"; }
    void Unlock(bool isShow) override;
};

// Child 0 is the lock mark, child 1 the caption.
class CanShadowed final : public CanLockBtn {
public:
    const char* TypeName() const override { return "CanShadowed"; }
    Engine::Color _lockedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Engine::Color _unlockedColor{1, 1, 1, 1};
    Engine::Color _textLockColor{135 / 255.0f, 122 / 255.0f, 76 / 255.0f, 1};
    Engine::Color _textUnlockColor{218 / 255.0f, 200 / 255.0f, 146 / 255.0f, 1};

    template <class V> void Fields(V& v) {
        CanLockBtn::Fields(v);
        v("lockedColor", _lockedColor);
        v("unlockedColor", _unlockedColor);
        v("textLockColor", _textLockColor);
        v("textUnlockColor", _textUnlockColor);
    }
    void Unlock(bool isShow) override;
};

// Whether a lock row's chapter is reached. The chapter flow puts its answer here when it
// initialises; without one (no chapters in this build) every lockable button stays locked.
struct ChapterLocks {
    static std::function<bool(int32_t)>& CheckMainViewBtnIsLock();
};

} // namespace Game::Runtime
