#pragma once
// Helpers the views and systems of every feature share: the short form of large counts, quality
// colours, sprite loading onto images, toasts, reward-list helpers, the integer-weight pick, the
// network check, the rewarded-ad flow, a quadratic curve and a record of resource owners.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/records/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/tasks/Task.h"
#include "game/common/ItemHelper.h"

namespace Engine {
class Image;
}
namespace cfg {
struct GenItemCfg;
namespace Role {
struct AddAttr;
struct AttrCfg;
enum class AttrType : int32_t;
} // namespace Role
namespace Heros {
struct HeroCfg;
}
} // namespace cfg

namespace Game::Runtime {

// One entry of the integer-weight pick.
template <class T> struct RandomWeightData {
    T Key{};
    int32_t Weight = 0;
};

class StaticHelper {
public:
    static inline bool IsCanPay = false;
    static inline bool IsIOSCheck = false;
    static inline bool s_isShowHeroTipsOver = false;
    static inline bool s_isShowCareerTipsOver = false;
    static constexpr Engine::Color s_LimitColor{255 / 255.0f, 66 / 255.0f, 68 / 255.0f, 1};
    static constexpr Engine::Color s_NoLimitColor{247 / 255.0f, 215 / 255.0f, 107 / 255.0f, 1};
    static constexpr Engine::Color s_NoLimitColor2{250 / 255.0f, 216 / 255.0f, 109 / 255.0f, 1};

    // 9999 -> "9999", 12500 -> "1.3万", 123456789 -> "1.2亿".
    static std::string LongFormat(int64_t num);
    static void HandleNum(int64_t& t, int64_t& x);
    // "<attribute Desc>+<value>%", empty when no attribute row has the type.
    static std::string MakeAttrDesc(const cfg::Role::AddAttr& addAttr);
    // A gem's description with its values per star joined by "/"; the owned form colours the
    // value of its star (the first for star 0 or 1).
    static std::string GenDescContentFormatHelper(const cfg::GenItemCfg& gen, int32_t star);
    static std::string GenDescContentNormalFormatHelper(const cfg::GenItemCfg& gen);
    // Rows for ids in order: absent entries kept for attributes and heroes, unknown gems skipped;
    // none for no list (and for an empty id list).
    static std::optional<std::vector<const cfg::Role::AttrCfg*>>
    AttrKeyListToAttrCfgList(const std::vector<cfg::Role::AttrType>* list);
    static std::optional<std::vector<const cfg::Heros::HeroCfg*>>
    HeroIdList2HeroCfgList(const std::vector<int32_t>* list);
    static std::optional<std::vector<const cfg::GenItemCfg*>>
    GenIdList2GenCfgList(const std::vector<int32_t>* list);
    static std::string GetTimeStampStr();

    static Engine::Color GetColorByQuality(cfg::TypeQuality quality);
    // The quality frame sprite of RankToRes.
    static void SetQualityImage(Engine::Image* image, cfg::TypeQuality typeQuality,
                                const std::string& altasName);
    // Loads a sprite of an atlas onto the image; an absent image, empty names, a failed load or an
    // image gone meanwhile leave things as they were.
    static void SetImageSpriteByRes(Engine::Image* image, const std::string& atlasName,
                                    const std::string& resName);

    static void ShowToast(const std::string& content);
    // Shown one after another, 350 ms apart, each 3% of the screen higher.
    static void ShowToastDelayOneByOne(const std::string& content);

    static std::vector<ItemExtend> ItemSimpleToItemExtend(const std::vector<cfg::item::Simple>& list);
    // One entry per item id with the amounts summed into the first; equipment stays one per piece.
    static std::vector<ItemExtend> CombineItemExtendList(std::vector<ItemExtend>& list);
    static void SortItemExtendList(std::vector<ItemExtend>& list);

    // One entry by its integer weight; none for an empty list or all weights 0.
    template <class T>
    static std::optional<RandomWeightData<T>>
    GetRandomResultByWeightList(const std::vector<RandomWeightData<T>>& list) {
        int64_t sum = 0;
        for (const auto& e : list)
            if (e.Weight > 0) sum += e.Weight;
        if (sum < 1 || sum > INT32_MAX - 1) return std::nullopt;
        const int r = Engine::Random::Range(1, static_cast<int>(sum) + 1);
        int64_t c = 0;
        for (const auto& e : list) {
            if (e.Weight <= 0) continue;
            if (c < r && r <= c + e.Weight) return e;
            c += e.Weight;
        }
        return std::nullopt;
    }

    // True when the internet is reachable; otherwise shows the network alert.
    static bool checkNetCan();
    // The rewarded-ad flow: the callback first, then (on success) the ad reward. The task ends
    // once the request is made.
    static Engine::Task<> WatchRewardAd(std::function<void(bool)> compeleteAd);
    // True (after calling back with success and a toast) when the player may skip ads.
    static bool WatchAd(const std::function<void(bool)>& compeleteAd);

    static Engine::Vector2 Bezier(float t, Engine::Vector2 start, Engine::Vector2 middle,
                                  Engine::Vector2 end);
    static Engine::Vector2 BezierGetMiddle(Engine::Vector2 start, Engine::Vector2 end, float rangeDis,
                                           float curveRatio);

    static void TrackLoadRes(const std::string& key, const std::string& ownerTypeName);
    static void UnTrackLoadRes(const std::string& key, const std::string& ownerTypeName);
    static int32_t GetTrackLoadResCount(const std::string& key);
    static void ShowTrackLoadResInfo(const std::string& key);
    static void UnloadTrackRes(const std::string& key);

    // A UI text of the catalogue by its index (cfg::CodeI18NCfg::X_Index); empty before loading.
    static std::string Text(size_t index);

    // Forgets the class-level state (tests, a new game).
    static void Reset();
};

} // namespace Game::Runtime
