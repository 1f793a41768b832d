#pragma once
// The growth fund: levels unlock on chapter progress, their free rewards are claimed at once and
// their paid rewards once a package of the track covering the level is bought; one package per
// track is offered at a time, bought through the mall's pass purchase dialog.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/tables/gifts/GiftTables.h"
#include "engine/core/Cancellation.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/IUnregister.h"
#include "game/features/payment/GrowthUpEvents.h"

namespace Game::Runtime {

class ChapterModle;
class EliteChapterModel;
class GrowthUpModel;
namespace Payments {
struct OnBuyRewardEvent;
}

class GrowthUpSystem : public Lumo::Architecture::AbstractSystem {
public:
    using GUOrderType = cfg::GUOrderType;

    ~GrowthUpSystem() override;

    int32_t GetMaxPassChapter(GUOrderType type) const;
    // Some reached level of the track has a free or a paid reward to claim (its red dot).
    bool IsHolyFireTokenCanGetReward(GUOrderType type) const;
    // Payments are on and some level of either track still has a reward unclaimed.
    bool IsNotGetAll() const;
    // The fill of the progress bar between two levels.
    static float CalProcess(int32_t passed, int32_t chapter, int32_t nextChapter);
    const std::vector<const cfg::GrowthUpCfg*>& GetShowList() const;
    // The level after it in the current track; null for the last.
    const cfg::GrowthUpCfg* GetNewGrowthUpCfg(const cfg::GrowthUpCfg& level) const;
    // The package offered now in the current track; null when nothing is.
    const cfg::GrowthUpBuyCfg* GetCurShowGrowthUpBuyCfg() const;
    int32_t GetActivePayValue(const std::string& packageId) const;
    void OnClickNoPayItem(const cfg::GrowthUpCfg& level, const cfg::item::Simple& entry);
    void OnClickPayItem(const cfg::GrowthUpCfg& level, const cfg::item::Simple& entry);
    void OnClickActiveBtn();
    // The pay rewards of the package's chapter range, merged by item, then its VIP experience.
    std::vector<cfg::item::Simple> CalAllPayGetRewardSimples(const cfg::GrowthUpBuyCfg& package) const;
    void OnBuyGrowthUpEvent(const Payments::OnBuyRewardEvent& e);
    // Makes every reached level's unclaimed rewards claimable as far as the purchase allows.
    void SetCanGetReward(GUOrderType type);
    std::string GetGUItemDes() const;
    // Description / reached badge, badge not reached, bar background, bar fill.
    std::array<std::string, 4> GetGUItemColor() const;

protected:
    void OnInit() override;

private:
    // The track's current chapter number: one more than its highest fully passed chapter.
    int32_t CurrentChapter(GUOrderType type) const;
    int32_t LastChapter(GUOrderType type) const;
    void SendCanGet(GUOrderType type);
    void AfterClaim();

    GrowthUpModel* _model = nullptr;
    ChapterModle* _chapterModle = nullptr;
    EliteChapterModel* _eliteChapterModel = nullptr;
    Engine::CancellationTokenSource _life;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
};

} // namespace Game::Runtime
