#pragma once
// The base of every backend answer, and the two records that also have a text form.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "startup/backend/ServiceEnums.h"

namespace Lumo::Service::Protocol {

struct ResponseBase {
    ErrorCode errorCode = ErrorCode::Success; // an answer without the member reads as Success
    std::string errorMessage;

    bool IsSuccess() const { return errorCode == ErrorCode::Success; }
    template <class V> void Fields(V& v) {
        v("errorCode", errorCode);
        v("errorMessage", errorMessage);
    }
};

struct RewardsInfo {
    int32_t itemId = 0;
    int64_t itemCount = 0;

    template <class V> void Fields(V& v) {
        v("itemId", itemId);
        v("itemCount", itemCount);
    }
    friend bool operator==(const RewardsInfo&, const RewardsInfo&) = default;

    // "1001,5|1002,100"; empty for an empty list.
    static std::string ListToString(const std::vector<RewardsInfo>* list);
    static std::string ListToString(const std::vector<RewardsInfo>& list) { return ListToString(&list); }
    // Nothing for blank text; pieces that are blank or have fewer than two fields are skipped, and
    // a number that does not parse reads as 0.
    static std::optional<std::vector<RewardsInfo>> StringToList(const std::string& text);
    // Same entries after a stable sort by item id; false when either is missing.
    static bool IsEqual(const std::vector<RewardsInfo>* a, const std::vector<RewardsInfo>* b);
};

struct BlacklistInfo {
    GameChannel channel = GameChannel::None; // None: every channel
    // Versions blocked (missing or empty: every version); for the ad switch, user ids instead.
    std::optional<std::vector<std::string>> versionList;

    template <class V> void Fields(V& v) {
        v("channel", channel);
        v("versionList", versionList);
    }

    // "Channel_TapTap,1.0.1,1.0.2|None"; empty for an empty list.
    static std::string ListToString(const std::vector<BlacklistInfo>* list);
    static std::optional<std::vector<BlacklistInfo>> StringToList(const std::string& text);
};

// The envelopes of a cloud function call: the request record's JSON text travels as a string
// member of the body, and the response record's JSON text as the string "result" of the answer.
struct FunctionCallBody {
    std::string jsonString;
    template <class V> void Fields(V& v) { v("jsonString", jsonString); }
};
struct FunctionAnswerBody {
    std::string result;
    template <class V> void Fields(V& v) { v("result", result); }
};

} // namespace Lumo::Service::Protocol
