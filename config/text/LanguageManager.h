#pragma once
// The game's language: kept in the preference "Language", applied to the loaded configuration
// (English replaces every text field through the text mapper), and the per-language resource keys.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigRecord.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Font.h"
#include "framework/singleton/MonoSingleton.h"

namespace cfg {
class Tables;
}
namespace Engine {
class Sprite;
class SkeletonDataAsset;
} // namespace Engine

namespace Game::Runtime {

// Member names are used as text: they end the per-language resource keys.
enum class LanguageType : int32_t { Chs = 0, Eng = 1, Vie = 2 };
std::string_view LanguageName(LanguageType type);

// The saved choice, stored as the JSON text {"Type": <int>}.
struct LanguageData {
    int32_t Type = 0;
};

class LanguageManager final : public Lumo::Singleton::MonoSingleton<LanguageManager> {
public:
    static constexpr std::string_view ClassName = "LanguageManager";
    static constexpr std::string_view SaveKey = "Language";

    // Raised at the start of every language change, before anything changes.
    Engine::Action<> OnLanguageChange;

    LanguageType CurLanguageType() const { return curLanguageType_; }
    // The member name of the current language; empty before the first change.
    const std::string& LanguageStr() const { return languageStr_; }

    // Start-up, after the configuration is loaded: the saved record is read (a new one when there is
    // none or it cannot be read), the language is always set to Chs, applied and saved; completes
    // once the font "HWKTBOLD_<language>" is loaded. A font the content lacks leaves a warning and
    // no font: labels lay out without one.
    Engine::Task<> Init();
    // Makes `type` current and applies it when it differs from the current language.
    void SetLanguage(LanguageType type);

    // The saved record, or nothing when the preference is absent or unreadable.
    static std::optional<LanguageData> LoadData();
    static void SaveData(const LanguageData* data);
    static int32_t GetLanguageTypeCount();

    // English: every text field of `tables` takes the English text of its key; other languages
    // leave the tables as they are.
    static void SwitchLanguages(cfg::Tables* tables, LanguageType type);
    // The English text of the key from the text mapper when it has a row, else `originText`.
    static std::string TextMapper_en(const std::string& key, const std::string& originText);

    // The component T on the object at the slash-separated `path` under the owner's object, or
    // null when the owner is missing or destroyed, or the object or component is not there.
    template <class T>
    static T* GetComponent(const Engine::Ref<const Engine::Component>& owner, std::string_view path) {
        const Engine::Component* o = owner.Get();
        if (!o || !o->GetTransform()) return nullptr;
        Engine::Transform* t = o->GetTransform()->Find(path);
        if (!t || Engine::IsNull(t->GetSceneObject())) return nullptr;
        return t->GetSceneObject()->GetComponent<T>();
    }
    // How views put a text, a sprite or skeleton data on a child label, image or skeleton graphic:
    // a missing owner, child or component is skipped without a word. The skeleton graphic only
    // takes the data; it is not rebuilt here.
    static void SafeSetText(const Engine::Ref<const Engine::Component>& owner, std::string_view path,
                            std::string text);
    static void SafeSetSprite(const Engine::Ref<const Engine::Component>& owner, std::string_view path,
                              Engine::Sprite* sprite);
    static void SafeSetSkeleton(const Engine::Ref<const Engine::Component>& owner, std::string_view path,
                                Engine::SkeletonDataAsset* skeletonData);

    // The asset under GetResKey(resKey), loaded through the asset front end and put on the child
    // when it arrives (a failed load sets nothing). The plain forms return at once; the awaitable
    // forms complete once it is set and fail with the load's error.
    void LoadAndSetSprite(const Engine::Ref<const Engine::Component>& owner, std::string_view path,
                          std::string_view resKey) const;
    Engine::Task<> LoadAndSetSpriteAsync(const Engine::Ref<const Engine::Component>& owner,
                                         std::string_view path, std::string_view resKey) const;
    void LoadAndSetSkeleton(const Engine::Ref<const Engine::Component>& owner, std::string_view path,
                            std::string_view resKey) const;
    Engine::Task<> LoadAndSetSkeletonAsync(const Engine::Ref<const Engine::Component>& owner,
                                           std::string_view path, std::string_view resKey) const;

    std::string GetResKey(std::string_view resKey) const;

private:
    Engine::Task<> InitAsync();
    void InitLanguage(LanguageType type);
    void DoSetLanguage();
    Engine::Task<> LoadAndSetFontAsync();

    LanguageType curLanguageType_ = LanguageType::Chs;
    std::string languageStr_;
    std::optional<LanguageData> data_;
    // Kept for the manager's lifetime; null when the content has no font for the language.
    Engine::Ref<Engine::Font> font_;
    static constexpr std::string_view fontResKey_ = "HWKTBOLD";
};

} // namespace Game::Runtime
