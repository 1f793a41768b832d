/*
 * Formats counts, merges and sorts item lists, puts sprites on images, shows toasts, runs the
 * rewarded-ad flow and counts the owners of loaded resources. The delayed toasts and the owner
 * names live in one shared HelperState. ShowToastDelayOneByOne fills its queue and starts
 * RunToasts, which drains it. TrackLoadRes and UnTrackLoadRes add and remove owners, and
 * UnloadTrackRes unloads a key once no owner is left. WatchRewardAd first asks WatchAd whether the
 * ad can be skipped, and both routes end in the same completion step.
 */
#include "game/common/StaticHelper.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"

namespace Game::Runtime {

namespace {

struct HelperState {
    std::deque<std::string> delayToastQueue;
    // True while a RunToasts loop is at work. The queue can already be empty during the loop's
    // last wait, so its size alone can't tell whether a loop is running.
    bool iRef = false;
    // Owner type names per resource key, one entry per tracked load, so an owner that loads twice
    // is listed twice.
    std::unordered_map<std::string, std::vector<std::string>> resDict;
};

// Being a function-local static, the state is built on first use and is ready even for a call made
// during static initialisation.
HelperState& State() {
    static HelperState s;
    return s;
}

// Rounds to one decimal with integers only, so large counts lose no precision. For 12500 and unit
// 10000, w is 1, d is 2 and the next digit r is 5, which lifts d to 3. The unit must be at least
// 100, or the divisor for r becomes 0.
std::string FormatUnit(int64_t n, int64_t unit, const char* name) {
    int64_t w = n / unit;
    int64_t d = (n / (unit / 10)) % 10;
    const int64_t r = (n / (unit / 100)) % 10;
    if (r >= 5) {
        ++d;
        // A tenth rounded up to 10 carries into the whole part: 19960 has w 1, d 9 and r 6, and
        // ends as 2 with no decimal.
        if (d >= 10) {
            ++w;
            d = 0;
        }
    }
    std::string out = std::to_string(w);
    if (d != 0) out += "." + std::to_string(d);
    return out + name;
}

Lumo::UI::UIToastParam ToastParam(const std::string& content) {
    Lumo::UI::UIToastParam param;
    param.content = content;
    param.bgColor = Engine::Color{1, 1, 1, 1};
    return param;
}

Engine::Task<> RunToasts() {
    HelperState& s = State();
    int i = 0;
    // The queue is tested again after each wait, so a toast added during a wait is shown by this
    // same loop.
    while (!s.delayToastQueue.empty()) {
        auto param = ToastParam(s.delayToastQueue.front());
        s.delayToastQueue.pop_front();
        // The first toast of a run sits at half the screen height, the second at 0.53 of it. The
        // step i starts again at 0 with the next run.
        param.screenPoint =
            Engine::Vector2{Engine::Screen::Width() / 2.0f,
                            (0.5f + 0.03f * static_cast<float>(i)) * Engine::Screen::Height()};
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->ShowToast(std::move(param));
        ++i;
        co_await Engine::Delay(0.35);
    }
    s.iRef = false;
}

} // namespace

std::string StaticHelper::LongFormat(int64_t num) {
    // 10000 itself and all negative numbers stay plain digits. Likewise 100000000 still takes the
    // smaller unit below and reads "10000万".
    if (num < 10001) return std::to_string(num);
    if (num <= 100000000) return FormatUnit(num, 10000, "万");
    return FormatUnit(num, 100000000, "亿");
}

// Splits a count of hundredths into wholes (t) and a rounded tenth (x); what x held before is
// ignored. 1996 gives t 19 and x 9, the last digit 6 lifts x to 10, and the carry leaves 20 and 0.
void StaticHelper::HandleNum(int64_t& t, int64_t& x) {
    const int64_t old = t;
    t = old / 100;
    x = (old / 10) % 10;
    if (old % 10 >= 5) ++x;
    if (x >= 10) {
        ++t;
        x = 0;
    }
}

std::string StaticHelper::GetTimeStampStr() {
    return std::to_string(static_cast<int64_t>(std::floor(Lumo::Utils::TimeUtil::CurrentUnixTime())));
}

Engine::Color StaticHelper::GetColorByQuality(cfg::TypeQuality quality) {
    // Built once, on the first call. A colour text that can't be parsed is stored as white, the
    // same answer an unlisted quality gets.
    static const std::unordered_map<int32_t, Engine::Color> map = [] {
        std::unordered_map<int32_t, Engine::Color> m;
        auto put = [&](cfg::TypeQuality q, const char* hex) {
            m[static_cast<int32_t>(q)] =
                Engine::ColorUtility::TryParseHtmlString(hex).value_or(Engine::Color::White());
        };
        put(cfg::TypeQuality::N, "#21925A");
        put(cfg::TypeQuality::R, "#1777B4");
        put(cfg::TypeQuality::SR, "#CF5BFD");
        put(cfg::TypeQuality::SSR, "#E56F02");
        // Gives one shared colour to the whole run from UR to UR9, whatever integer values lie
        // between them.
        for (int q = static_cast<int>(cfg::TypeQuality::UR); q <= static_cast<int>(cfg::TypeQuality::UR9);
             ++q)
            put(static_cast<cfg::TypeQuality>(q), "#FF4242");
        return m;
    }();
    auto it = map.find(static_cast<int32_t>(quality));
    return it == map.end() ? Engine::Color::White() : it->second;
}

// With no loaded tables or no row for the quality, the image keeps the sprite it has.
void StaticHelper::SetQualityImage(Engine::Image* image, cfg::TypeQuality typeQuality,
                                   const std::string& altasName) {
    if (!image) return;
    cfg::Tables* tables = ConfigManager::Tables();
    if (!tables || !tables->RankToRes) return;
    const auto* row = tables->RankToRes->GetOrDefault(typeQuality);
    if (!row) return;
    SetImageSpriteByRes(image, altasName, row->CubeBgKye);
}

void StaticHelper::SetImageSpriteByRes(Engine::Image* image, const std::string& atlasName,
                                       const std::string& resName) {
    if (!image || atlasName.empty() || resName.empty()) return;
    // The sprite may arrive after the image is gone, so the callback holds a Ref it can test
    // instead of the raw pointer.
    Engine::Ref<Engine::Image> target(image);
    Lumo::Manager::ResManager::LoadSpriteAsync(atlasName, resName, [target](Engine::Sprite* sprite) {
        if (target.IsNull() || !sprite) return;
        target->SetSprite(sprite);
    });
}

void StaticHelper::ShowToast(const std::string& content) {
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->ShowToast(ToastParam(content));
}

void StaticHelper::ShowToastDelayOneByOne(const std::string& content) {
    HelperState& s = State();
    s.delayToastQueue.push_back(content);
    // The entry is pushed first, so a size below 2 means it is the only one waiting. The flag is
    // set before the loop starts, so a later call only adds to the queue.
    if (s.delayToastQueue.size() < 2 && !s.iRef) {
        s.iRef = true;
        RunToasts().Forget();
    }
}

std::vector<ItemExtend> StaticHelper::ItemSimpleToItemExtend(const std::vector<cfg::item::Simple>& list) {
    std::vector<ItemExtend> out;
    out.reserve(list.size());
    // Uses the row already resolved on the reward and looks it up by id only when there is none.
    for (const auto& s : list)
        out.push_back(
            ItemExtend{s.Id, s.Id_Ref ? s.Id_Ref.Get() : ItemHelper::GetItemCfg(s.Id), s.Num, false});
    return out;
}

// Also changes its input: the first entry of each id in the list receives the total. Amounts 2 and
// 3 of one id give a single output entry of 5, and the first input entry then reads 5 too. Output
// keeps the order of first appearance.
std::vector<ItemExtend> StaticHelper::CombineItemExtendList(std::vector<ItemExtend>& list) {
    if (list.empty()) return list;
    std::vector<ItemExtend> out;
    // Runs parallel to out, so one position from index serves both. The pointers stay valid
    // because the input list is never resized here.
    std::vector<ItemExtend*> firsts; // the input entry each merged one came from
    std::unordered_map<int32_t, size_t> index;
    for (ItemExtend& e : list) {
        // An entry without a config row can't be known as equipment, so it is merged by id.
        const bool equip = e.Cfg && e.Cfg->Type == static_cast<int32_t>(cfg::ItemType::Equip);
        if (!equip) {
            auto it = index.find(e.ID);
            if (it != index.end()) {
                ItemExtend& first = *firsts[it->second];
                int64_t sum = 0;
                // An overflowing sum is stored as INT64_MAX instead of wrapping.
                first.Num = __builtin_add_overflow(first.Num, e.Num, &sum) ? INT64_MAX : sum;
                out[it->second].Num = first.Num;
                continue;
            }
            index.emplace(e.ID, out.size());
        }
        out.push_back(e);
        firsts.push_back(&e);
    }
    return out;
}

// Highest type first, then highest quality; entries without a config row count as 0 for both. The
// sort isn't stable, so equal entries may change places.
void StaticHelper::SortItemExtendList(std::vector<ItemExtend>& list) {
    std::sort(list.begin(), list.end(), [](const ItemExtend& a, const ItemExtend& b) {
        const int32_t ta = a.Cfg ? a.Cfg->Type : 0, tb = b.Cfg ? b.Cfg->Type : 0;
        if (ta != tb) return ta > tb;
        const int32_t qa = a.Cfg ? static_cast<int32_t>(a.Cfg->Quality) : 0;
        const int32_t qb = b.Cfg ? static_cast<int32_t>(b.Cfg->Quality) : 0;
        return qa > qb;
    });
}

// The alert is started without being awaited, so false comes back before the player has answered
// it.
bool StaticHelper::checkNetCan() {
    if (Engine::Device::InternetReachability() != Engine::NetworkReachability::NotReachable) return true;
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->title = Text(cfg::CodeI18NCfg::TipDesc_Index);
    param->content = Text(cfg::CodeI18NCfg::NetworkExceptionDesc_Index);
    param->btnConfirmText = Text(cfg::CodeI18NCfg::SureDesc_Index);
    param->onlyOneButton = true;
    if (auto* ui = Lumo::UI::UIManager::Instance())
        Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, param).Forget();
    return false;
}

// On false the callback has not been called, and the caller still has to show an ad and report its
// result.
bool StaticHelper::WatchAd(const std::function<void(bool)>& compeleteAd) {
    IShopPrivilege& shop = CommonServices::Shop();
    cfg::Tables* tables = ConfigManager::Tables();
    const int32_t perpetual =
        tables && tables->Vertical ? tables->Vertical->Data().SevenDayFreeAdToPerpetualCount : 0;
    // The test for a positive threshold matters: without loaded tables it is 0, and any count
    // would otherwise pass as free.
    const bool free =
        (perpetual > 0 && shop.SevenDayFreeAdCount() >= perpetual) || shop.IsHaveSevenDayFreeAdCard();
    if (!free) return false;
    if (compeleteAd) compeleteAd(true);
    ShowToast(Text(cfg::CodeI18NCfg::AdvertisingFree_Index));
    return true;
}

Engine::Task<> StaticHelper::WatchRewardAd(std::function<void(bool)> compeleteAd) {
    // Shared by the free route and the ad route, so a player who skips the ad gets the same item
    // and event. A failure reaches the caller's callback but grants nothing.
    auto done = [caller = std::move(compeleteAd)](bool success) {
        if (caller) caller(success);
        if (!success) return;
        if (const ItemCfg* jhl = ItemHelper::GetItemCfgByFlag(ItemFlag::JiangHuLing))
            ItemHelper::AddItem(jhl->ID, CommonServices::Shop().JHL(), nullptr, true);
        if (auto* arch = CommonServices::Architecture()) arch->SendEvent(SuccessWatchAdEvent{});
    };
    if (WatchAd(done)) co_return;
    auto* ui = Lumo::UI::UIManager::Instance();
    if (ui) {
        auto wait = Lumo::Game::UI::UIManagerExtension::ShowWait(ui, 5);
        co_await wait;
    }
    // The callback takes its own copy of done because this task may have ended before the ad does.
    // It closes the wait view on success and failure alike.
    CommonServices::Ad().ShowVideoAd([done](bool success) {
        done(success);
        if (auto* manager = Lumo::UI::UIManager::Instance())
            Lumo::Game::UI::UIManagerExtension::CloseWait(manager);
    });
}

// Interpolates along both legs, then between the two results. With t 0.5 and points (0,0),
// (10,20), (20,0), the legs give (5,10) and (15,10), and the result is (10,10). Values of t
// outside 0 to 1 are clamped to the ends.
Engine::Vector2 StaticHelper::Bezier(float t, Engine::Vector2 start, Engine::Vector2 middle,
                                     Engine::Vector2 end) {
    t = std::clamp(t, 0.0f, 1.0f);
    const Engine::Vector2 a{start.x + (middle.x - start.x) * t, start.y + (middle.y - start.y) * t};
    const Engine::Vector2 b{middle.x + (end.x - middle.x) * t, middle.y + (end.y - middle.y) * t};
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Picks a control point a tenth of the way along the line, pushed sideways by a random share of
// its length. From (0,0) to (10,0) with curveRatio 0.5 and k 0.4, the push is 2 and the point is
// (1,2).
Engine::Vector2 StaticHelper::BezierGetMiddle(Engine::Vector2 start, Engine::Vector2 end, float rangeDis,
                                              float curveRatio) {
    const float k = Engine::Random::Range(-rangeDis, rangeDis);
    const Engine::Vector2 v{end.x - start.x, end.y - start.y};
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    Engine::Vector2 n{0, 0};
    // Points that coincide have no direction, so the normal stays zero and nothing is divided by
    // zero.
    if (len > 0.00001f) n = {-v.y / len, v.x / len};
    const float s = len * curveRatio * k;
    return {start.x + 0.1f * v.x + n.x * s, start.y + 0.1f * v.y + n.y * s};
}

void StaticHelper::TrackLoadRes(const std::string& key, const std::string& ownerTypeName) {
    if (key.empty() || ownerTypeName.empty()) return;
    State().resDict[key].push_back(ownerTypeName);
}

// Removes one entry only, so each tracked load needs its own call. The key stays with an empty
// list, which counts as 0 owners.
void StaticHelper::UnTrackLoadRes(const std::string& key, const std::string& ownerTypeName) {
    auto& dict = State().resDict;
    auto it = dict.find(key);
    if (it == dict.end()) return;
    auto found = std::find(it->second.begin(), it->second.end(), ownerTypeName);
    if (found != it->second.end()) it->second.erase(found);
}

int32_t StaticHelper::GetTrackLoadResCount(const std::string& key) {
    auto& dict = State().resDict;
    auto it = dict.find(key);
    return it == dict.end() ? 0 : static_cast<int32_t>(it->second.size());
}

void StaticHelper::ShowTrackLoadResInfo(const std::string& key) {
    auto& dict = State().resDict;
    std::string line = "res " + key + ": ";
    auto it = dict.find(key);
    if (it == dict.end())
        line += "none";
    else
        for (const auto& owner : it->second)
            line += owner + ", ";
    Engine::Log::Info(line);
}

// Call UnTrackLoadRes first, as a remaining owner blocks the unload. A key that was never tracked
// counts 0 and is unloaded.
void StaticHelper::UnloadTrackRes(const std::string& key) {
    if (GetTrackLoadResCount(key) < 1) Lumo::Manager::ResManager::Unload(key);
}

std::string StaticHelper::Text(size_t index) {
    cfg::Tables* tables = ConfigManager::Tables();
    if (!tables || !tables->CodeI18N || index >= cfg::CodeI18NCfg::TextCount) return {};
    return tables->CodeI18N->Data().Texts[index];
}

// Queued toasts and all owner records are dropped, so every key counts 0 owners afterwards.
void StaticHelper::Reset() {
    State() = HelperState{};
    ResetRedeem();
    IsCanPay = false;
    IsIOSCheck = false;
    s_isShowHeroTipsOver = false;
    s_isShowCareerTipsOver = false;
}

namespace {
const Engine::ProcessReset kReset(&StaticHelper::Reset);
} // namespace

} // namespace Game::Runtime
