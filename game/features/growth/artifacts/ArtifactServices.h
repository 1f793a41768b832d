#pragma once
// What the artifacts need of screens and other features: the artifact tips popup and the
// star-rise success popup (the artifact screens, views/ArtifactScreens.h, unless a case puts its
// own), and the gift triggers (the gift packs', set by GiftTriggerSystem; a stand-in without them).
#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"
#include "framework/ui/UIView.h"
#include "game/common/CommonEvents.h"
#include "game/features/growth/artifacts/ArtifactEvents.h"

namespace Game::Runtime {

enum class ArtifactTipType : int32_t { Common = 0, ShowBottom = 1 };

struct ArtifactTipsViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ArtifactTipsViewParam";
    explicit ArtifactTipsViewParam(
        int32_t id = 0, ::Game::Runtime::ArtifactTipType type = ::Game::Runtime::ArtifactTipType::Common)
        : Id(id), ArtifactTipType(type) {}
    int32_t Id = 0;
    ::Game::Runtime::ArtifactTipType ArtifactTipType = ::Game::Runtime::ArtifactTipType::Common;
};

struct ArtifactStarRiseSuccessViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ArtifactStarRiseSuccessViewParam";
    explicit ArtifactStarRiseSuccessViewParam(int32_t id = 0, ArtifactUpType type = ArtifactUpType::StartUp)
        : Id(id), Type(type) {}
    int32_t Id = 0;
    ArtifactUpType Type = ArtifactUpType::StartUp;
};

class IArtifactScreens {
public:
    virtual ~IArtifactScreens() = default;
    virtual void OpenArtifactTipsView(ArtifactTipsViewParam param) = 0;
    // Completes once the popup has been shown.
    virtual Engine::Task<> OpenArtifactStarRiseSuccessView(ArtifactStarRiseSuccessViewParam param) = 0;
    // Takes the success popup away again when the change it shows was refused after all.
    virtual void CloseArtifactStarRiseSuccessView() = 0;
};

class IGiftTrigger {
public:
    virtual ~IGiftTrigger() = default;
    // Whether a one-time gift pack of the kind would show now.
    virtual bool IsHaveOnlyGiftShow(GiftTouchEnum type) const = 0;
};

// A world without the gift packs (GiftTriggerSystem sets its own while it lives): no gift pack shows.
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
