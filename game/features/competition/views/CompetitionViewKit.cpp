/*
 * Turns ids and texts, many of them from the backend, into what the competition's screens can
 * draw. An icon text is parsed to a hero id, which is followed through the hero, item and frame
 * tables to two sprites; names lose their power as markup, and colour texts become colours. The
 * functions keep no state of their own and read the configuration tables afresh on each call.
 */
#include "game/features/competition/views/CompetitionViewKit.h"

#include <charconv>
#include <memory>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/ColorUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime::CompetitionViewKit {

const cfg::VerticalDefine* Vertical() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

void OpenRules(std::string content) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
    param->title = ViewKit::Text(cfg::CodeI18NCfg::RuleDesc_Index);
    param->content = std::move(content);
    ui->OpenView<Lumo::Game::UI::UIMessageView>(param).Forget();
}

// The whole text must be one positive number: "12" gives 12, "12a" stops before the letter and
// gives none, "-5" parses but fails the range test, and a number too large for int32 reports an
// error.
std::optional<int32_t> ParseHeroId(std::string_view icon) {
    int32_t id = 0;
    const char* end = icon.data() + icon.size();
    auto [ptr, ec] = std::from_chars(icon.data(), end, id);
    if (icon.empty() || ec != std::errc() || ptr != end || id <= 0) return std::nullopt;
    return id;
}

bool DrawHead(Engine::Image* frame, Engine::Image* icon, std::optional<int32_t> heroId) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::Heros::HeroCfg* hero = heroId && t && t->Hero ? t->Hero->GetOrDefault(*heroId) : nullptr;
    // The item already linked to the hero row is preferred; the lookup by id serves rows whose
    // link is not set.
    const ItemCfg* item =
        hero ? (hero->ItemID_Ref ? hero->ItemID_Ref.Get() : ItemHelper::GetItemCfg(hero->ItemID)) : nullptr;
    const auto* frameRow = item && t->HeadPortrait ? t->HeadPortrait->GetOrDefault(item->Quality) : nullptr;
    // A frame row exists only if the hero and the item were found, so this one test covers every
    // earlier miss and lets item be used unchecked below.
    if (!frameRow) {
        StaticHelper::SetImageSpriteByRes(frame, kDefaultHeadAtlas, kDefaultHeadFrame);
        // The image may still hold the head drawn before, so it is cleared.
        if (icon) icon->SetSprite(nullptr);
        return false;
    }
    StaticHelper::SetImageSpriteByRes(frame, frameRow->AtlasName, frameRow->Icon);
    StaticHelper::SetImageSpriteByRes(icon, item->AltasName, item->Icon);
    return true;
}

std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is correct for UTF-8, where these two characters never occur inside a
    // longer sequence.
    for (char c : text) {
        if (c == '<')
            out += "\xEF\xBC\x9C"; // a full-width bracket reads the same and opens no tag
        else if (c == '>')
            out += "\xEF\xBC\x9E";
        else
            out += c;
    }
    return out;
}

void SetPlainText(Engine::Text* text, std::string value) {
    if (!text) return;
    text->SetSupportRichText(false);
    ViewKit::SetText(text, std::move(value));
}

// A text that is no valid colour gives white.
Engine::Color ParseColor(std::string_view html) {
    return Engine::ColorUtility::TryParseHtmlString(html).value_or(Engine::Color::White());
}

void SetColor(Engine::Text* text, std::string_view html) {
    if (text) text->SetColor(ParseColor(html));
}

} // namespace Game::Runtime::CompetitionViewKit
