#include "config/text/LanguageManager.h"

#include <nlohmann/json.hpp>

#include "config/ConfigManager.h"
#include "config/text/TextMapper.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/base/Exceptions.h"

namespace Game::Runtime {

std::string_view LanguageName(LanguageType type) {
    switch (type) {
        case LanguageType::Chs: return "Chs";
        case LanguageType::Eng: return "Eng";
        case LanguageType::Vie: return "Vie";
    }
    return {};
}

Engine::Task<> LanguageManager::Init() {
    data_ = LoadData();
    if (!data_) data_ = LanguageData{};
    InitLanguage(LanguageType::Chs);
    co_await LoadAndSetFontAsync();
}

void LanguageManager::SetLanguage(LanguageType type) {
    if (type == curLanguageType_) return;
    InitLanguage(type);
}

void LanguageManager::InitLanguage(LanguageType type) {
    curLanguageType_ = type;
    DoSetLanguage();
}

void LanguageManager::DoSetLanguage() {
    if (OnLanguageChange) OnLanguageChange();
    languageStr_ = std::string(LanguageName(curLanguageType_));
    if (!data_) throw Lumo::NullReferenceError("LanguageManager: Init has not run");
    data_->Type = static_cast<int32_t>(curLanguageType_);
    SaveData(&*data_);
    SwitchLanguages(ConfigManager::Tables(), curLanguageType_);
}

Engine::Task<> LanguageManager::LoadAndSetFontAsync() {
    // FIXME: load the font asset GetResKey(fontResKey_) through the asset front end and keep it.
    co_return;
}

std::optional<LanguageData> LanguageManager::LoadData() {
    if (!Engine::PlayerPrefs::HasKey(SaveKey)) return std::nullopt;
    std::string text = Engine::PlayerPrefs::GetString(SaveKey, "");
    // A record that cannot be read must not stop the start-up: it counts as none and is rewritten.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Engine::Log::Warning("[LanguageManager] the saved language cannot be read and is reset: " + text);
        return std::nullopt;
    }
    LanguageData data;
    auto it = j.find("Type");
    if (it != j.end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX) {
            Engine::Log::Warning("[LanguageManager] the saved language cannot be read and is reset: " + text);
            return std::nullopt;
        }
        data.Type = it->get<int32_t>();
    }
    return data;
}

void LanguageManager::SaveData(const LanguageData* data) {
    if (!data) return;
    nlohmann::json j = {{"Type", data->Type}};
    Engine::PlayerPrefs::SetString(SaveKey, j.dump());
    Engine::PlayerPrefs::Save();
}

int32_t LanguageManager::GetLanguageTypeCount() {
    constexpr int32_t count = 3; // Chs, Eng, Vie
    return count >= 2 ? count : 0;
}

void LanguageManager::SwitchLanguages(cfg::Tables* tables, LanguageType type) {
    if (type != LanguageType::Eng) return;
    if (!tables) throw Lumo::NullReferenceError("LanguageManager: the configuration is not loaded");
    tables->TranslateText(&LanguageManager::TextMapper_en);
}

std::string LanguageManager::TextMapper_en(const std::string& key, const std::string& originText) {
    cfg::Tables* tables = ConfigManager::Tables();
    if (!tables || !tables->TextMapper) throw Lumo::NullReferenceError("LanguageManager: no text mapper");
    const cfg::TextMapperCfg* row = tables->TextMapper->GetOrDefault(key);
    return row ? row->Eng : originText;
}

void LanguageManager::SafeSetText(const Engine::Ref<const Engine::Component>& owner, std::string_view path, std::string text) {
    if (auto* label = GetComponent<Engine::Text>(owner, path)) label->SetText(std::move(text));
}

void LanguageManager::SafeSetSprite(const Engine::Ref<const Engine::Component>& owner, std::string_view path, Engine::Sprite* sprite) {
    if (auto* image = GetComponent<Engine::Image>(owner, path)) image->SetSprite(sprite);
}

std::string LanguageManager::GetResKey(std::string_view resKey) const {
    return std::string(resKey) + "_" + languageStr_;
}

} // namespace Game::Runtime
