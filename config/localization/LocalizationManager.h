#pragma once
// The framework's file-based localisation, apart from the configuration texts: one key-to-text file
// per language in the shipped data folder, and a component that shows the text (or a sprite named by it)
// of a key on its UI element, refreshed on every language change. No game feature uses it; a
// template carrying a LocalizationObject brings it in.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/device/Device.h"
#include "framework/singleton/MonoSingleton.h"

namespace Engine {
class Font;
}

namespace Lumo::Localization::Runtime {

enum class LocalizationComponentType { Text = 0, Image = 1 };
// Describes language files; nothing reads these.
enum class LocalizationFileType { Json = 0, Strings = 1, CSV = 2 };
struct LanguageFile {
    std::string name;
    std::string fileName;
};
// The JSON file: {"items": [{"key": ..., "value": ...}]}.
struct LocalizationItem {
    std::string key;
    std::string value;
};
struct LocalizationData {
    std::vector<LocalizationItem> items;
};

std::string_view SystemLanguageName(Engine::SystemLanguage language);

class LocalizationManager final : public Lumo::Singleton::MonoSingleton<LocalizationManager> {
public:
    static constexpr std::string_view ClassName = "LocalizationManager";
    static constexpr std::string_view FullClassName = "Lumo.Localization.Runtime.LocalizationManager";
    static constexpr std::string_view MISSING_TEXT = "<Missing>";

    // Set in the editor: the fallback, and the languages that have a file.
    Engine::SystemLanguage defaultLanguage = Engine::SystemLanguage::ChineseSimplified;
    std::vector<Engine::SystemLanguage> languages;

    void OnSingletonInit() override;

    // Loads the language's file (the default language's when it has none) and tells the listeners;
    // the language already in force changes nothing.
    void ChangeLanguage(Engine::SystemLanguage language);
    // The next language of the list, cyclically; nothing with an empty list.
    void SwitchLanguage();
    // The text of the key, or "<Missing>".
    std::string GetLocalizationValue(std::string_view key) const;
    void AddLanguageChangedListener(Engine::Action<> listener) { OnLanguageChanged.Add(std::move(listener)); }
    void RemoveLanguageChangedListener(const Engine::Action<>& listener) {
        OnLanguageChanged.Remove(listener);
    }
    int Indexof(Engine::SystemLanguage language) const;
    bool AreLanguagesContain(Engine::SystemLanguage language) const { return Indexof(language) >= 0; }
    Engine::SystemLanguage CurrentLanguage() const { return currentLanguage_; }

    using Texts = std::unordered_map<std::string, std::string>;
    // The file of the current language: shipped data folder/Lumo/Localization/Resources/<language>.csv.
    Texts LoadLanguageFile() const;
    // Readers; a missing file logs "File not found: " and the path, and gives an empty map.
    static Texts LoadCSVFile(const std::string& path);     // key,text per line
    static Texts LoadStringsFile(const std::string& path); // "key" = "text";
    static Texts LoadJsonFile(const std::string& path);    // LocalizationData

    Engine::ActionList<> OnLanguageChanged;

private:
    // The enumeration's first member, as a fresh field: the first change always loads a file.
    Engine::SystemLanguage currentLanguage_ = Engine::SystemLanguage{};
    int languageIndex_ = -1;
    Texts localizationDatas_;
};

// Holds the font a localised text takes.
class LocalizationFont final : public Engine::Component {
public:
    const char* TypeName() const override { return "LocalizationFont"; }
    Engine::Ref<Engine::Font> font;
};

class LocalizationObject final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "LocalizationObject"; }

    LocalizationComponentType componentType = LocalizationComponentType::Text;
    std::string key;
    Engine::Ref<LocalizationFont> _localizationFont;

    void UpdateContent();

protected:
    void Awake() override;
    void Start() override { UpdateContent(); }
    void OnDestroy() override;
};

} // namespace Lumo::Localization::Runtime
