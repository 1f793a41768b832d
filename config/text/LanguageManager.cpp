/*
 * Keeps the current language, stores it in PlayerPrefs and loads the assets that differ by
 * language. Init must run first: it fills data_, applies Chs and then loads the font. A change of
 * language goes through DoSetLanguage, which notifies, sets the key suffix, saves the record and,
 * for Eng, translates the table texts. Sprites, skeletons and the font are found by a resource key
 * ending in that suffix. The setters look their component up by owner and path only when the asset
 * is there.
 */
#include "config/text/LanguageManager.h"

#include <nlohmann/json.hpp>

#include "config/ConfigManager.h"
#include "config/text/TextMapper.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/base/Exceptions.h"
#include "framework/resources/ResManager.h"

namespace Game::Runtime {

namespace {

using Owner = Engine::Ref<const Engine::Component>;
using Lumo::Manager::ResManager;

// Takes the owner as a weak handle and the path by value: the view may be gone when the asset
// arrives, and the setter then does nothing.
template <class T>
Engine::Task<> SetWhenLoaded(Owner owner, std::string path, std::string key,
                             void (*set)(const Owner&, std::string_view, T*)) {
    auto load = ResManager::LoadAssetAsync<T>(std::move(key));
    T* asset = co_await load;
    // The path is a string in the coroutine's own frame, so the view passed to set is still valid
    // after the wait.
    if (!Engine::IsNull(asset)) set(owner, path, asset);
}

template <class T>
void SetOnCallback(const Owner& owner, std::string_view path, const std::string& key,
                   void (*set)(const Owner&, std::string_view, T*)) {
    // The callback may run after this function has returned, so it holds its own copies of the
    // owner and the path. Capturing the string_view would leave it dangling.
    ResManager::LoadAssetAsync<T>(key, std::function<void(T*)>([owner, p = std::string(path), set](T* asset) {
                                      if (!Engine::IsNull(asset)) set(owner, p, asset);
                                  }));
}

} // namespace

// The names double as the suffix of resource keys, so changing one changes which assets are looked
// up.
std::string_view LanguageName(LanguageType type) {
    switch (type) {
    case LanguageType::Chs:
        return "Chs";
    case LanguageType::Eng:
        return "Eng";
    case LanguageType::Vie:
        return "Vie";
    }
    // Reached only by a value outside the enum, which gives an empty name.
    return {};
}

Engine::Task<> LanguageManager::Init() {
    // The font load may outlive the manager: the wait then ends instead of resuming into it.
    Engine::CancellationScope owned(GetCancellationTokenOnDestroy());
    return InitAsync();
}

Engine::Task<> LanguageManager::InitAsync() {
    data_ = LoadData();
    // No saved record, or an unreadable one, leaves a default record, since DoSetLanguage needs
    // one to write into.
    if (!data_) data_ = LanguageData{};
    // Must stand between the two: it throws while data_ is empty, and the font key below needs the
    // suffix it sets.
    InitLanguage(LanguageType::Chs);
    co_await LoadAndSetFontAsync();
}

void LanguageManager::SetLanguage(LanguageType type) {
    // Choosing the current language again does nothing: no callback, no save. Init calls
    // InitLanguage directly, so this test cannot skip the first setup.
    if (type == curLanguageType_) return;
    InitLanguage(type);
}

void LanguageManager::InitLanguage(LanguageType type) {
    curLanguageType_ = type;
    DoSetLanguage();
}

void LanguageManager::DoSetLanguage() {
    // Listeners run first: curLanguageType_ is already new, while the suffix, the saved record and
    // the table texts are updated after them.
    if (OnLanguageChange) OnLanguageChange();
    languageStr_ = std::string(LanguageName(curLanguageType_));
    if (!data_) throw Lumo::NullReferenceError("LanguageManager: Init has not run");
    data_->Type = static_cast<int32_t>(curLanguageType_);
    SaveData(&*data_);
    SwitchLanguages(ConfigManager::Tables(), curLanguageType_);
}

Engine::Task<> LanguageManager::LoadAndSetFontAsync() {
    std::string key = GetResKey(fontResKey_);
    // Labels lay out without a font, so content without one must not fail the start.
    if (!Engine::Assets::Locate(key)) {
        Engine::Log::Warning("[LanguageManager] the content has no font '" + key +
                             "'; labels keep their own fonts");
        // Drops a font held from an earlier load, so font_ does not keep one of another language.
        font_.Reset();
        co_return;
    }
    auto load = ResManager::LoadAssetAsync<Engine::Font>(key);
    font_ = co_await load;
}

std::optional<LanguageData> LanguageManager::LoadData() {
    if (!Engine::PlayerPrefs::HasKey(SaveKey)) return std::nullopt;
    std::string text = Engine::PlayerPrefs::GetString(SaveKey, "");
    // A record that cannot be read must not stop the start-up: it counts as none and is rewritten.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Parsing runs without exceptions and marks bad text as discarded. Valid JSON that is not an
    // object, such as a bare 3, is refused too.
    if (j.is_discarded() || !j.is_object()) {
        Engine::Log::Warning("[LanguageManager] the saved language cannot be read and is reset: " + text);
        return std::nullopt;
    }
    LanguageData data;
    auto it = j.find("Type");
    // A record without Type is accepted and keeps the default of LanguageData.
    if (it != j.end()) {
        // Checked as 64-bit before narrowing: 1.5 and 3000000000 are both refused instead of being
        // cut to some other int32_t.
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
    // Counted by hand, so a new language changes this along with LanguageName.
    constexpr int32_t count = 3; // Chs, Eng, Vie
    return count >= 2 ? count : 0;
}

void LanguageManager::SwitchLanguages(cfg::Tables* tables, LanguageType type) {
    // Only Eng touches the tables, so applying Chs in Init also works while tables is null.
    if (type != LanguageType::Eng) return;
    if (!tables) throw Lumo::NullReferenceError("LanguageManager: the configuration is not loaded");
    tables->TranslateText(&LanguageManager::TextMapper_en);
}

std::string LanguageManager::TextMapper_en(const std::string& key, const std::string& originText) {
    cfg::Tables* tables = ConfigManager::Tables();
    if (!tables || !tables->TextMapper) throw Lumo::NullReferenceError("LanguageManager: no text mapper");
    // A found row wins even if its Eng text is empty; only a missing key falls back to the
    // original text.
    const cfg::TextMapperCfg* row = tables->TextMapper->GetOrDefault(key);
    return row ? row->Eng : originText;
}

void LanguageManager::SafeSetText(const Engine::Ref<const Engine::Component>& owner, std::string_view path,
                                  std::string text) {
    // A path without such a component is skipped silently, as in the two setters below.
    if (auto* label = GetComponent<Engine::Text>(owner, path)) label->SetText(std::move(text));
}

void LanguageManager::SafeSetSprite(const Engine::Ref<const Engine::Component>& owner, std::string_view path,
                                    Engine::Sprite* sprite) {
    if (auto* image = GetComponent<Engine::Image>(owner, path)) image->SetSprite(sprite);
}

void LanguageManager::SafeSetSkeleton(const Engine::Ref<const Engine::Component>& owner,
                                      std::string_view path, Engine::SkeletonDataAsset* skeletonData) {
    if (auto* graphic = GetComponent<Engine::SkeletonGraphic>(owner, path))
        graphic->SetSkeletonDataAsset(skeletonData);
}

void LanguageManager::LoadAndSetSprite(const Engine::Ref<const Engine::Component>& owner,
                                       std::string_view path, std::string_view resKey) const {
    SetOnCallback<Engine::Sprite>(owner, path, GetResKey(resKey), &SafeSetSprite);
}

// Not a coroutine itself: the path and key become strings before the call returns, so the caller's
// views need not outlive it.
Engine::Task<> LanguageManager::LoadAndSetSpriteAsync(const Engine::Ref<const Engine::Component>& owner,
                                                      std::string_view path, std::string_view resKey) const {
    return SetWhenLoaded<Engine::Sprite>(owner, std::string(path), GetResKey(resKey), &SafeSetSprite);
}

void LanguageManager::LoadAndSetSkeleton(const Engine::Ref<const Engine::Component>& owner,
                                         std::string_view path, std::string_view resKey) const {
    SetOnCallback<Engine::SkeletonDataAsset>(owner, path, GetResKey(resKey), &SafeSetSkeleton);
}

Engine::Task<> LanguageManager::LoadAndSetSkeletonAsync(const Engine::Ref<const Engine::Component>& owner,
                                                        std::string_view path,
                                                        std::string_view resKey) const {
    return SetWhenLoaded<Engine::SkeletonDataAsset>(owner, std::string(path), GetResKey(resKey),
                                                    &SafeSetSkeleton);
}

std::string LanguageManager::GetResKey(std::string_view resKey) const {
    // With the language Eng, "icon" becomes "icon_Eng". The key is built when the load starts, so
    // a later change of language does not affect a load under way.
    return std::string(resKey) + "_" + languageStr_;
}

} // namespace Game::Runtime
