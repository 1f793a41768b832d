#pragma once
// The reward cell of every pass row (the growth fund, the dungeon challenge pass and the ZodEzu
// pass): the reward's picture, quality frame and count, and one of four looks (claimable with its
// glow, claimed, not yet reached, paid and not bought). A tap claims or shows tips through the
// pass's own logic.
#include <cstdint>
#include <functional>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/competition/OrderRecords.h"

namespace cfg {
struct ChallengeOrderCfg;
namespace item {
struct Simple;
}
namespace KungFuCompetition {
struct ZodEzuOrderCfg;
}
} // namespace cfg

namespace Game::Runtime {

class IOrderData;

// The progress line between two pass levels, the same in every pass.
struct PassProgress {
    // Fill between two levels: (passed - from) / (to - from), the differences taken as integers.
    static float CalProcess(int32_t passed, int32_t from, int32_t to);
    // min + half the difference, rounded toward minus infinity.
    static int32_t GetMiddleValue(int32_t min, int32_t max);
};

// What a cell shows for claimed, reached and (paid cells) bought.
struct PassCellLook {
    bool glow = false, mask = false, lock = false, acquired = false;
    bool operator==(const PassCellLook&) const = default;
    static PassCellLook Of(bool paid, bool reached, bool bought, bool claimed);
};

class GrowthUpItemHelper final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "GrowthUpItemHelper"; }
    Engine::Ref<Engine::Button> ButtonTip;
    Engine::Ref<Engine::Text> NumText;
    Engine::Ref<Engine::Image> QualityIcon, ItemIcon;
    Engine::Ref<Engine::SkeletonGraphic> Glow;
    Engine::Ref<Engine::SceneObject> MaskIcon, LockIcon, AcquireIcon;
    template <class V> void Fields(V& v) {
        v.Ref("ButtonTip", ButtonTip);
        v.Ref("NumText", NumText);
        v.Ref("QualityIcon", QualityIcon);
        v.Ref("ItemIcon", ItemIcon);
        v.Ref("Glow", Glow);
        v.Ref("MaskIcon", MaskIcon);
        v.Ref("LockIcon", LockIcon);
        v.Ref("AcquireIcon", AcquireIcon);
    }

    // Dungeon challenge pass: cell 0, and the paid cells 1 and 2.
    void SetChOrderNoPayItem(const cfg::ChallengeOrderCfg& row, bool reached);
    void SetChOrderPayItem(const cfg::ChallengeOrderCfg& row, bool reached, int32_t index);
    // ZodEzu pass: cell 0, and the paid cells 1 (Low) and 2 (High).
    void SetZodEzuNoPayItem(const cfg::KungFuCompetition::ZodEzuOrderCfg& row, bool reached,
                            IOrderData& orderData);
    void SetZodEzuPayItem(const cfg::KungFuCompetition::ZodEzuOrderCfg& row, bool reached,
                          IOrderData& orderData, int32_t index, ArtifactSelectType type);

    // Picture, look and tap of one cell; every pass's setters end here.
    void Draw(const cfg::item::Simple* entry, const PassCellLook& look, std::function<void()> onClick);
    // The pass cell drawn last (dungeon and ZodEzu passes).
    const OrderItem& BaseItem() const { return _baseItem; }

private:
    void SetInfo(const cfg::item::Simple& entry);
    void SetGlow(bool on);

    OrderItem _baseItem{false, GuItemType::None};
};

// Registers the cell's component type; every view whose template holds cells calls it.
void RegisterGrowthUpItemHelper();

} // namespace Game::Runtime
