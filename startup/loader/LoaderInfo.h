#pragma once
// The login record: the one backend account this device plays, kept as JSON text in the
// preference store under "Lumo.Login". There is no sign-in state anywhere else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "startup/backend/ServiceEnums.h"

namespace Lumo::Game {

struct LoaderInfo {
    int32_t userId = 0; // a login only when above 0
    std::string authId; // empty for a visitor
    std::optional<std::string> unionId;
    Service::AuthSource authSource = Service::AuthSource::Visitor;
    Service::GameChannel createAtChannel = Service::GameChannel::None;
    int64_t createAtUnixTime = 0;
    std::string source;

    bool operator==(const LoaderInfo&) const = default;
    bool IsLogin() const { return userId > 0; }
};

// The stored form: one object, the seven members in this order, enums as numbers, a missing
// union id as null.
std::string ToJsonText(const LoaderInfo& info);
// None for text that is not such an object (the reason in `why`); a missing member keeps its
// default, a null text reads as empty.
std::optional<LoaderInfo> ParseLoaderInfo(std::string_view text, std::string* why = nullptr);

// The engine's preference store, forwarded unchanged: the loader and the language manager use it.
class PlayerPrefs {
public:
    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool Save();
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

} // namespace Lumo::Game
