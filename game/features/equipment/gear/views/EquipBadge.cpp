/*
 * Turns an equipment piece into the visible state of a badge made of named children. Draw reads
 * the piece, the config rows and a few derived values from the equipment system, then sets each
 * child in turn; the small static functions hold the rules for colour, stars, marks and frame
 * loops. No state is kept between calls, so a recycled badge is correct only because Draw sets
 * visibility both ways, on and off.
 */
#include "game/features/equipment/gear/views/EquipBadge.h"

#include "config/ConfigManager.h"
#include "config/records/Enums.h"
#include "config/tables/equips/EquipTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipSystem.h"

namespace Game::Runtime {
namespace {

constexpr int32_t kSSR = static_cast<int32_t>(cfg::TypeQuality::SSR);
constexpr int32_t kUR = static_cast<int32_t>(cfg::TypeQuality::UR);

// A null text or an unreadable colour string leaves things as they are.
void Tint(Engine::Text* text, const char* hex) {
    if (!text) return;
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) text->SetColor(*c);
}

} // namespace

std::string EquipBadge::LevelText(int32_t level) {
    return "+" + std::to_string(level);
}

// With Level 3 and InheritAddLevel 5 the inherited level is the higher one and the text is gold;
// at 5 and 5 it is white.
const char* EquipBadge::LevelColor(const Equip& piece) {
    return piece.Level < piece.InheritAddLevel ? "#FED452" : "#FFFFFF";
}

// Above SSR, grades below 7 play "1", 7 to 9 play "2" and 10 upwards "3".
std::string EquipBadge::FrameLoop(int32_t quality) {
    if (quality <= kSSR) return {};
    if (quality < 7) return "1";
    return quality <= 9 ? "2" : "3";
}

std::string EquipBadge::SameAttrSprite(int32_t count) {
    switch (count) {
    case 2:
        return "Zhuangbei_Icon_2_1";
    case 3:
        return "Zhuangbei_Icon_2_2";
    case 4:
        return "Zhuangbei_Icon_2_3";
    default:
        return {};
    }
}

// With onlyUR the test is equality, so grades above UR show no stars; without it every grade above
// SSR does.
bool EquipBadge::ShowsStars(int32_t quality, bool onlyUR) {
    return onlyUR ? quality == kUR : quality > kSSR;
}

void EquipBadge::Draw(Engine::SceneObject* root, const Equip& piece, const EquipSystem& system) {
    Draw(root, piece, system, Options{});
}

void EquipBadge::Draw(Engine::SceneObject* root, const Equip& piece, const EquipSystem& system,
                      Options options) {
    if (!root) return;
    const auto quality = static_cast<cfg::TypeQuality>(piece.Quality);
    if (const cfg::RankToResCfg* res = ViewKit::RankRes(quality))
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(root, "Views"), "Icon",
                                          res->CubeBgKye);
    const cfg::Equipments::EquipCfg* row = system.GetEquipCfg(piece.Id);
    // A piece without an equipment row is looked up with its own id as the item id.
    if (const ItemCfg* item = ItemHelper::GetItemCfg(row ? row->ItemID : piece.Id))
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(root, "Views/EquipIcon"),
                                          item->AltasName, item->Icon);

    auto* level = ViewKit::Child<Engine::Text>(root, "Views/Level");
    // The two modes can differ for one piece: the final level comes from the system, the own level
    // straight from the piece.
    const int32_t shown = options.ownLevel ? piece.Level : system.GetFinalLevel(piece);
    // Level 0 hides the label instead of showing "+0"; the old text stays in the hidden child.
    if (shown != 0) {
        ViewKit::SetText(level, LevelText(shown));
        Tint(level, options.ownLevel ? "#FFFFFF" : LevelColor(piece));
    }
    ViewKit::SetActive(ViewKit::Child(root, "Views/Level"), shown != 0);

    ViewKit::SetText(ViewKit::Child<Engine::Text>(root, "Views/Star/Num"), std::to_string(piece.Star));
    ViewKit::SetActive(ViewKit::Child(root, "Views/Star"), ShowsStars(piece.Quality, options.starsOnlyForUR));

    ViewKit::SetActive(ViewKit::Child(root, "Views/Lock"), piece.IsLock);
    ViewKit::SetActive(ViewKit::Child(root, "Views/UnLock"), !piece.IsLock);

    const int32_t same = system.GetSameSecAttrMaxNum(piece);
    if (Engine::SceneObject* mark = ViewKit::Child(root, "Views/SameAttrIcon")) {
        const std::string sprite = SameAttrSprite(same);
        if (!sprite.empty())
            StaticHelper::SetImageSpriteByRes(mark->GetComponent<Engine::Image>(), "Icon", sprite);
        // The mark's visibility follows the count alone, so a count above 4 shows it with the
        // sprite it already had.
        ViewKit::SetActive(mark, same > 1);
    }

    if (auto* spine = ViewKit::Child<Engine::SkeletonGraphic>(root, "Views/FrameSpine")) {
        const std::string loop = FrameLoop(piece.Quality);
        // An empty loop name hides the animation, which matters when the badge drew a red piece
        // before.
        ViewKit::SetActive(spine->GetSceneObject(), !loop.empty());
        if (!loop.empty()) StaticHelper::SkeletonGraphicPlayAnimationByName(spine, loop, true);
    }
}

} // namespace Game::Runtime
