#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace Game::Runtime {

// A list of flags saved as a JSON array of true and false.
struct FlagList {
    std::vector<bool> Values;

    friend void to_json(nlohmann::json& j, const FlagList& l) {
        j = nlohmann::json::array();
        for (bool b : l.Values)
            j.push_back(b);
    }
    friend void from_json(const nlohmann::json& j, FlagList& l) {
        if (!j.is_array()) throw std::invalid_argument("expected an array of flags");
        l.Values.clear();
        for (const auto& e : j)
            l.Values.push_back(e.get<bool>());
    }
};

} // namespace Game::Runtime
