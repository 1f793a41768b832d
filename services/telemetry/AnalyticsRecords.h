#pragma once
// The records handed to every analytics back-end, and the event names the back-ends send.
#include <cstdint>
#include <string>
#include <string_view>

#include "startup/backend/ServiceEnums.h"

namespace Lumo::Game::Analytics {

// One completed payment; built by the purchase flow per order.
struct PayEventData {
    int32_t payAmount = 0; // cents
    std::string payType = "CNY";
    std::string orderId;
    std::string payReason; // the package id
    bool isFirstPay = false;
    Service::PayChannel payChannel = Service::PayChannel::None;
    int32_t quantity = 0;
    double coins = 0;
};

// One step of a rewarded-video show.
struct AdShowEventData {
    // The steps raised: the show was asked for, the video started, the ad was closed.
    static constexpr int32_t kRequested = 2, kPlaying = 3, kClosed = 4;
    std::string adType = "reward";
    std::string adUnitId;
    std::string name; // empty when the caller gave none
    int32_t state = 0;
    std::string adSourceId; // playing step only
    std::string adnType;    // "gdt", "csj", "ks" or empty; playing step only
    float ecpm = 0;         // playing step only
};

struct TrackEvent {
    static constexpr std::string_view Register = "Register";
    static constexpr std::string_view Login = "Login";
    static constexpr std::string_view Logout = "Logout";
    static constexpr std::string_view Pay = "Pay";
    static constexpr std::string_view AdShow = "AdShow";
    static constexpr std::string_view Twice = "Twice";
    static constexpr std::string_view Thrice = "Thrice";
    static constexpr std::string_view SevenTimes = "SevenTimes";
};

} // namespace Lumo::Game::Analytics
