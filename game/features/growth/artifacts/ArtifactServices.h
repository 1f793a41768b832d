#pragma once
// What the artifacts need of screens and features that are not built yet: the artifact tips
// popup, the star-rise success popup and the gift triggers. Each has a stand-in; the owners put
// theirs in place when they land.
#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"
#include "game/common/CommonEvents.h"
#include "game/features/growth/artifacts/ArtifactEvents.h"

namespace Game::Runtime {

enum class ArtifactTipType : int32_t { Common = 0, ShowBottom = 1 };

struct ArtifactTipsViewParam {
    int32_t Id = 0;
    ::Game::Runtime::ArtifactTipType ArtifactTipType = ::Game::Runtime::ArtifactTipType::Common;
};

struct ArtifactStarRiseSuccessViewParam {
    int32_t Id = 0;
    ArtifactUpType Type = ArtifactUpType::StartUp;
};

class IArtifactScreens {
public:
    virtual ~IArtifactScreens() = default;
    virtual void OpenArtifactTipsView(ArtifactTipsViewParam param) = 0;
    // Completes once the popup has been shown.
    virtual Engine::Task<> OpenArtifactStarRiseSuccessView(ArtifactStarRiseSuccessViewParam param) = 0;
};

// FIXME: the artifact screens are not built yet: each logs what it would show; the success popup
// counts as shown on the next frame.
class StandInArtifactScreens : public IArtifactScreens {
public:
    void OpenArtifactTipsView(ArtifactTipsViewParam param) override;
    Engine::Task<> OpenArtifactStarRiseSuccessView(ArtifactStarRiseSuccessViewParam param) override;
};

class IGiftTrigger {
public:
    virtual ~IGiftTrigger() = default;
    // Whether a one-time gift pack of the kind would show now.
    virtual bool IsHaveOnlyGiftShow(GiftTouchEnum type) const = 0;
};

// FIXME: the gift packs are not built yet: no gift pack ever shows.
class StandInGiftTrigger : public IGiftTrigger {
public:
    bool IsHaveOnlyGiftShow(GiftTouchEnum) const override { return false; }
};

struct ArtifactServices {
    static IArtifactScreens& Screens();
    static void SetScreens(std::shared_ptr<IArtifactScreens> screens);
    static IGiftTrigger& GiftTrigger();
    static void SetGiftTrigger(std::shared_ptr<IGiftTrigger> trigger);
    static void Reset();
};

} // namespace Game::Runtime
