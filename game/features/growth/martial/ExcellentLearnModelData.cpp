#include "game/features/growth/martial/ExcellentLearnModelData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {
namespace {

// Each id read as the archive reads any integer: a number no int32 holds is warned about and
// skipped, anything but a number fails the record.
template <class J> void ReadQueue(const J& j, OnlyIdQueue& queue) {
    if (!j.is_array()) throw std::invalid_argument("expected an array, found " + std::string(j.type_name()));
    queue.clear();
    for (const auto& e : j) {
        constexpr int64_t kUnread = std::numeric_limits<int64_t>::min();
        int64_t v = kUnread;
        Lumo::Game::Storage::detail::ReadInteger(e, v); // warns, or raises for a non-number
        if (!std::in_range<int32_t>(v)) {
            if (v != kUnread) Lumo::Game::Storage::detail::WarnNotAnInteger();
            continue;
        }
        queue.push_back(static_cast<int32_t>(v));
    }
}

} // namespace

void to_json(nlohmann::json& j, const OnlyIdQueue& queue) {
    j = nlohmann::json::array();
    for (int32_t id : queue)
        j.push_back(id);
}

void from_json(const nlohmann::json& j, OnlyIdQueue& queue) {
    ReadQueue(j, queue);
}

void from_json(const nlohmann::ordered_json& j, OnlyIdQueue& queue) {
    ReadQueue(j, queue);
}

} // namespace Game::Runtime
