/*
 * Small helpers that views use to wire buttons, show or hide objects and fill labels. A missing
 * button, object or text is skipped, and a failed lookup falls back to null or to the text that
 * was passed in. FormatIndexed is built on ReplaceAll, and nothing is cached here.
 */
#include "game/common/ViewKit.h"

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/ColorUtility.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime::ViewKit {

Lumo::Architecture::IArchitecture* Architecture() {
    return CommonServices::Architecture();
}
void Bind(Engine::Button* button, std::function<void()> f) {
    if (!button) return;
    // Cleared first, so binding a reused button again does not run the action twice per click; an
    // empty `f` leaves the button with no listener.
    button->onClick.RemoveAllListeners();
    if (f) button->onClick.AddListener(std::move(f));
}

void SetActive(Engine::SceneObject* o, bool active) {
    if (o && o->ActiveSelf() != active) o->SetActive(active);
}

void SetText(Engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

std::string Text(size_t index) {
    return StaticHelper::Text(index);
}

std::string ReplaceAll(std::string text, std::string_view token, std::string_view value) {
    if (token.empty()) return text;
    // The search goes on after the inserted value, so a value holding the token ends too: "x" to
    // "xx" turns "axb" into "axxb".
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

std::string FormatIndexed(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i)
        text = ReplaceAll(std::move(text), "{" + std::to_string(i) + "}", args[i]);
    return text;
}

std::string Colored(const std::string& text, const Engine::Color& color) {
    return "<color=#" + Engine::ColorUtility::ToHtmlStringRGB(color) + ">" + text + "</color>";
}

const cfg::RankToResCfg* RankRes(cfg::TypeQuality quality) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->RankToRes ? t->RankToRes->GetOrDefault(quality) : nullptr;
}

std::string ItemNameOfFlag(std::string_view flag) {
    const ItemCfg* row = ItemHelper::GetItemCfgByFlag(flag);
    return row ? row->Name : std::string(flag);
}

} // namespace Game::Runtime::ViewKit
