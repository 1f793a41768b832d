#pragma once
// Helpers the views and systems of every feature share: the short form of large counts, quality
// colours, sprite loading onto images, toasts, reward-list helpers, the integer-weight pick, the
// network check, the rewarded-ad flow, a quadratic curve and a record of resource owners.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/records/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/tasks/Task.h"
#include "framework/resources/ResManager.h"
#include "game/common/ItemHelper.h"

namespace Engine {
class Image;
class Sprite;
class SkeletonGraphic;
class SkeletonDataAsset;
} // namespace Engine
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
namespace Individuation {
struct SkinCfg;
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
    // Loads the sprite asset `resName` by key onto the image, then calls back with the image
    // (when it still exists and the sprite arrived).
    static void SetImageSpriteByRes(Engine::Image* image, const std::string& resName,
                                    std::function<void(Engine::Image*)> callBack);
    // The atlas form as a task that ends once the sprite is set or refused.
    static Engine::Task<> SetImageSpriteByResAsync(Engine::Image* image, std::string atlasName,
                                                   std::string resName);

    // Loads skeleton data by key onto a UI skeleton, re-initialises it and plays an animation on
    // track 0 (by name or by index); an absent skeleton, an empty key or a failed load do nothing.
    static void SetSkeletonDataAssetAndPlay(Engine::SkeletonGraphic* skeleton, const std::string& keyName,
                                            const std::string& animName, bool isLoop);
    static void SetSkeletonDataAssetAndPlayIndex(Engine::SkeletonGraphic* skeleton,
                                                 const std::string& keyName, int index, bool isLoop);
    // Plays on track 0 when the data has the animation; activates the object only by name.
    static void SkeletonGraphicPlayAnimationByName(Engine::SkeletonGraphic* skeleton,
                                                   const std::string& animName, bool isLoop);
    static void SkeletonGraphicPlayAnimationByIndex(Engine::SkeletonGraphic* skeleton, int index,
                                                    bool isLoop);
    // A skin's portrait: at native size, shifted by the skin's first x offset, shown.
    static void SkinSetSprite(Engine::Image* image, Engine::Sprite* sprite,
                              const cfg::Individuation::SkinCfg& cfg);
    // A skin's skeleton: the head takes the first x offset, the body the second; loops the skin's
    // first animation.
    static void SkinSetSkeleton(Engine::SkeletonGraphic* skeleton, Engine::SkeletonDataAsset* data,
                                bool isHead, const cfg::Individuation::SkinCfg& cfg);
    // The popup title animation of the reward popups.
    static constexpr const char* PopupTitleAnimation = "PGFX_105";

    // Whether the content of the labels needs a download: (true, its size in MB, the labels), or
    // (false, "", none) below one byte.
    static Engine::Task<Lumo::Manager::ResManager::CheckUpdateResult>
    CheckUpdateLabel(std::vector<std::string> labels);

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

    // A 32-bit hash of each element's text form, summed in 64 bits. The hash is FNV-1a over the
    // UTF-8 bytes, so the figure is the same in every run.
    template <class T> static int64_t GetCfgHashCode(const std::vector<T>& list) {
        int64_t sum = 0;
        for (const auto& e : list) {
            if constexpr (std::is_pointer_v<T>)
                sum += e ? TextHash(e->ToString()) : 0;
            else
                sum += TextHash(e.ToString());
        }
        return sum;
    }
    static int32_t TextHash(std::string_view text);

    // True when the internet is reachable; otherwise shows the network alert.
    static bool checkNetCan();
    // The rewarded-ad flow: the callback first, then (on success) the ad reward. The task ends
    // once the request is made.
    static Engine::Task<> WatchRewardAd(std::function<void(bool)> compeleteAd);
    // True (after calling back with success and a toast) when the player may skip ads.
    static bool WatchAd(const std::function<void(bool)>& compeleteAd);

    // The redeem-code flow: refused empty codes, the network check, the code written as pending
    // (RedeemLedger.h), the backend call, the rewards and a privilege package granted and written
    // with the code's record, then shown. Runs by itself to its end.
    static void OnUseRedeemCode(const std::string& code);
    static Engine::Task<> UseRedeemCode(std::string code);
    static void ResetRedeem();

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
