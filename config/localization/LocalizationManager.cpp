/*
 * Turns keys into text of the current language and keeps UI elements showing it. ChangeLanguage
 * settles on a listed language or the default, fills one map through LoadLanguageFile and a format
 * reader, then invokes the listeners. A LocalizationObject subscribes in Awake, fills its element
 * in Start and runs UpdateContent again on a change. Loading replaces the whole map, so a file
 * that cannot be opened leaves it empty and lookups give the missing mark.
 */
#include "config/localization/LocalizationManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lumo::Localization::Runtime {

// The name is also the stem of the language's file, so LoadLanguageFile depends on its exact
// spelling.
std::string_view SystemLanguageName(Engine::SystemLanguage language) {
    return Engine::ToString(language);
}

void LocalizationManager::OnSingletonInit() {
    ChangeLanguage(Engine::Device::Language());
}

void LocalizationManager::ChangeLanguage(Engine::SystemLanguage language) {
    if (language == currentLanguage_) return;
    currentLanguage_ = AreLanguagesContain(language) ? language : defaultLanguage;
    languageIndex_ = Indexof(currentLanguage_);
    // Loaded after currentLanguage_ is set, since the path is built from it, and before the
    // listeners run, since they read the new texts.
    localizationDatas_ = LoadLanguageFile();
    if (!OnLanguageChanged.Empty()) OnLanguageChanged.Invoke();
}

void LocalizationManager::SwitchLanguage() {
    if (languages.empty()) return;
    // An index of -1, as when the default is in force but not listed, gives 0; with three
    // languages, index 2 gives 3 % 3 = 0.
    languageIndex_ = (languageIndex_ + 1) % static_cast<int>(languages.size());
    ChangeLanguage(languages[static_cast<size_t>(languageIndex_)]);
}

std::string LocalizationManager::GetLocalizationValue(std::string_view key) const {
    if (localizationDatas_.empty()) Engine::Log::Error("Localization data is empty");
    // The map has no string_view lookup, hence the temporary string. An entry with an empty text
    // counts as missing too.
    auto it = localizationDatas_.find(std::string(key));
    if (it == localizationDatas_.end() || it->second.empty()) return std::string(MISSING_TEXT);
    return it->second;
}

int LocalizationManager::Indexof(Engine::SystemLanguage language) const {
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == language) return static_cast<int>(i);
    return -1;
}

LocalizationManager::Texts LocalizationManager::LoadLanguageFile() const {
    std::filesystem::path path = Engine::Application::ContentPath() / "Lumo/Localization/Resources" /
                                 (std::string(SystemLanguageName(currentLanguage_)) + ".csv");
    std::string p = path.string();
    auto ext = path.extension().string();
    if (ext == ".json") return LoadJsonFile(p);
    if (ext == ".strings") return LoadStringsFile(p);
    if (ext == ".csv") return LoadCSVFile(p);
    return {};
}

namespace {

bool OpenOrLog(std::ifstream& in, const std::string& path) {
    // Binary mode leaves the bytes as stored, so on every platform a CRLF line still ends in '\r',
    // which TrimCarriageReturn takes off.
    in.open(path, std::ios::binary);
    if (in) return true;
    Engine::Log::Error("File not found: " + path);
    return false;
}

void TrimCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

} // namespace

namespace {

// Each line of the file without its line end; a missing file is logged and gives no line.
template <class Fn> LocalizationManager::Texts ReadLines(const std::string& path, Fn&& onLine) {
    LocalizationManager::Texts texts;
    std::ifstream in;
    if (!OpenOrLog(in, path)) return texts;
    for (std::string line; std::getline(in, line);) {
        TrimCarriageReturn(line);
        onLine(line, texts);
    }
    return texts;
}

} // namespace

LocalizationManager::Texts LocalizationManager::LoadCSVFile(const std::string& path) {
    return ReadLines(path, [](const std::string& line, Texts& texts) {
        auto comma = line.find(',');
        if (comma == std::string::npos) return; // no text on this line
        auto end = line.find(',', comma + 1);
        // For the line ok,Yes,note the commas are at 2 and 6, so the text is 6 - 2 - 1 = 3
        // characters, Yes. Without a second comma, npos takes the rest of the line. A repeated key
        // keeps its last text.
        texts[line.substr(0, comma)] =
            line.substr(comma + 1, end == std::string::npos ? end : end - comma - 1);
    });
}

LocalizationManager::Texts LocalizationManager::LoadStringsFile(const std::string& path) {
    return ReadLines(path, [](const std::string& line, Texts& texts) {
        if (line.empty() || line[0] != '"') return;
        std::vector<std::string> pieces;
        std::stringstream ss(line);
        for (std::string piece; std::getline(ss, piece, '"');)
            pieces.push_back(piece);
        // Splitting "ok" = "Yes"; at the quotes gives an empty piece, then ok, the equals sign
        // with its spaces, Yes and the semicolon, so key and text are pieces 1 and 3.
        if (pieces.size() >= 4) texts[pieces[1]] = pieces[3];
    });
}

LocalizationManager::Texts LocalizationManager::LoadJsonFile(const std::string& path) {
    Texts texts;
    std::ifstream in;
    if (!OpenOrLog(in, path)) return texts;
    // With exceptions off, a syntax error gives a discarded value, which the next check turns into
    // a log line and an empty map.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("items") || !j["items"].is_array()) {
        Engine::Log::Error("Localization file is not valid JSON: " + path);
        return texts;
    }
    for (auto& item : j["items"]) {
        if (!item.is_object()) continue;
        std::string k = item.value("key", std::string()), v = item.value("value", std::string());
        texts[k] = v;
    }
    return texts;
}

void LocalizationObject::Awake() {
    if (auto* m = LocalizationManager::Instance())
        m->AddLanguageChangedListener(Engine::Action<>(this, &LocalizationObject::UpdateContent));
}

void LocalizationObject::OnDestroy() {
    if (LocalizationManager::IsApplicationQuit()) return;
    // The Action is bound to this object, so it has to leave the list before the object is gone.
    if (auto* m = LocalizationManager::Instance())
        m->RemoveLanguageChangedListener(Engine::Action<>(this, &LocalizationObject::UpdateContent));
}

void LocalizationObject::UpdateContent() {
    LocalizationManager* m = LocalizationManager::Instance();
    if (!m) return;
    switch (componentType) {
    case LocalizationComponentType::Text:
        if (auto* text = GetComponent<Engine::Text>()) {
            // The font is optional: without a holder, or with an empty one, the element keeps the
            // font it has.
            if (LocalizationFont* f = _localizationFont.Get(); f && !f->font.IsNull())
                text->SetFont(f->font.Get());
            text->SetText(m->GetLocalizationValue(key));
        }
        break;
    case LocalizationComponentType::Image:
        if (auto* image = GetComponent<Engine::Image>())
            image->SetSprite(Engine::Resources::Load<Engine::Sprite>(m->GetLocalizationValue(key)));
        break;
    }
}

} // namespace Lumo::Localization::Runtime
