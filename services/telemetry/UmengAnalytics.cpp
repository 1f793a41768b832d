/*
 * Passes custom events and payments on to one analytics sink, held in sdk_. The default
 * constructor always leaves a sink there, so the methods below use it without a null check.
 */
#include "services/telemetry/UmengAnalytics.h"

#include "engine/sdk/Sdks.h"
#include "services/telemetry/AnalyticsSetting.h"
#include "startup/backend/ServiceEnums.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Game::Analytics {

UmengAnalytics::UmengAnalytics() {
    // No early exit: if several sinks carry the name, the last one wins.
    for (const auto& sink : Engine::Sdks::Analytics())
        if (sink && sink->Name() == kSdkName) sdk_ = sink;
    if (!sdk_) sdk_ = std::make_shared<Engine::LogAnalyticsSink>(kSdkName);
}

Engine::Task<void> UmengAnalytics::Startup() {
    sdk_->SetLogEnabled(false);
    sdk_->Init(AnalyticsSetting::Instance().umengAppKeyForAndroid,
               Service::GameChannelName(Lumo::PluginBridgeService::GetChannel()));
    co_return;
}

void UmengAnalytics::Track(const std::string& eventName, const Properties* properties) {
    // A null pointer is sent as an empty property set.
    sdk_->Track(eventName, properties ? Engine::AnalyticsProperties(properties->begin(), properties->end())
                                      : Engine::AnalyticsProperties{});
}

int UmengAnalytics::PaySource(Service::PayChannel channel) {
    switch (channel) {
    case Service::PayChannel::WeChatPay:
        return 4;
    case Service::PayChannel::Alipay:
        return 2;
    case Service::PayChannel::AppleIAP:
        return 1;
    default:
        return 9;
    }
}

void UmengAnalytics::TrackPay(const PayEventData& data) {
    // Whole yuan: the cents' remainder is dropped.
    const double yuan = static_cast<double>(data.payAmount / 100);
    // The amount goes in twice and is not multiplied by the quantity: 1999 cents with quantity 3
    // sends 19 as both first and last argument.
    sdk_->TrackPay(yuan, PaySource(data.payChannel), data.payReason, data.quantity, yuan);
}

} // namespace Lumo::Game::Analytics
