/*
 * Turns the login record into JSON text and back, and passes preference calls on to the engine's
 * store. Writer and reader must agree on the member names, since a name the reader does not find
 * just leaves that member at its default. A bad member ends the reading with none and a reason,
 * not with an exception.
 */
#include "startup/loader/LoaderInfo.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"

namespace Lumo::Game {

using nlohmann::json;

std::string ToJsonText(const LoaderInfo& info) {
    // ordered_json keeps the members in declaration order.
    nlohmann::ordered_json j;
    j["userId"] = info.userId;
    j["authId"] = info.authId;
    // Both arms are wrapped in json so that the conditional has one type. Null reads back as no
    // union id, while an empty string stays an empty string.
    j["unionId"] = info.unionId ? json(*info.unionId) : json(nullptr);
    j["authSource"] = static_cast<int32_t>(info.authSource);
    j["createAtChannel"] = static_cast<int32_t>(info.createAtChannel);
    j["createAtUnixTime"] = info.createAtUnixTime;
    j["source"] = info.source;
    return j.dump();
}

std::optional<LoaderInfo> ParseLoaderInfo(std::string_view text, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<LoaderInfo> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return fail("the login record is empty");
    // The last argument turns exceptions off: broken text gives a discarded value, caught below
    // together with valid JSON that is no object, such as [1].
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("the login record is not a JSON object");
    LoaderInfo out;
    try {
        auto text_ = [&](const char* name, std::string& to) {
            if (auto it = j.find(name); it != j.end() && !it->is_null()) to = it->get<std::string>();
        };
        auto int_ = [&](const char* name, auto& to) {
            if (auto it = j.find(name); it != j.end() && !it->is_null()) {
                using T = std::remove_reference_t<decltype(to)>;
                // A number the member cannot hold is refused, never wrapped into another id.
                const bool fits =
                    it->is_number_unsigned()
                        ? it->template get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())
                        : it->is_number_integer() &&
                              it->template get<int64_t>() >= std::numeric_limits<T>::min() &&
                              it->template get<int64_t>() <= std::numeric_limits<T>::max();
                // The parser keeps non-negative numbers as unsigned and negative ones as signed,
                // hence the two range checks. For the 32-bit userId, 2147483647 passes and
                // 2147483648 throws; 1.5 is neither kind and throws too.
                if (!fits)
                    throw std::invalid_argument(std::string(name) + " must be a " +
                                                std::to_string(sizeof(T) * 8) + "-bit whole number");
                to = it->template get<T>();
            }
        };
        int_("userId", out.userId);
        text_("authId", out.authId);
        if (auto it = j.find("unionId"); it != j.end() && !it->is_null())
            out.unionId = it->get<std::string>();
        // The limits above need a plain integer type, so the enums are read as int32_t and cast
        // afterwards.
        int32_t authSource = 0, channel = 0;
        int_("authSource", authSource);
        int_("createAtChannel", channel);
        out.authSource = static_cast<Service::AuthSource>(authSource);
        out.createAtChannel = static_cast<Service::GameChannel>(channel);
        int_("createAtUnixTime", out.createAtUnixTime);
        text_("source", out.source);
    } catch (const std::exception& e) {
        // A text member that holds a number throws from get and lands here as well; the
        // half-filled record is dropped.
        return fail(std::string("the login record has a bad member: ") + e.what());
    }
    return out;
}

// The Engine:: prefix matters in all these forwards: plain PlayerPrefs names this class here, and
// the call would recurse.
bool PlayerPrefs::HasKey(std::string_view key) {
    return Engine::PlayerPrefs::HasKey(key);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Engine::PlayerPrefs::GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Engine::PlayerPrefs::SetString(key, value);
}
bool PlayerPrefs::Save() {
    return Engine::PlayerPrefs::Save();
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Engine::PlayerPrefs::GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Engine::PlayerPrefs::SetFloat(key, value);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Engine::PlayerPrefs::SetInt(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Engine::PlayerPrefs::GetInt(key, defaultValue);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Engine::PlayerPrefs::DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Engine::PlayerPrefs::DeleteAll();
}

} // namespace Lumo::Game
