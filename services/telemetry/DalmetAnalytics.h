#pragma once
// The back-end of the Dalmet service: each event is one form POST under the service's base address
// with the common fields, the event's own and an MD5 signature over them and the shared secret
// (which is never sent). It also reports 30 s of online time every 30 s of real time, and tags
// every request with the user's acquisition source, learnt once at start.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/telemetry/IAnalytics.h"

namespace Lumo::Game::Analytics {

class DalmetAnalytics final : public IAnalytics {
public:
    // Fields in the order they are added; a missing value is sent and signed as empty text.
    using Fields = std::vector<std::pair<std::string, std::optional<std::string>>>;
    static constexpr double kOnlineSeconds = 30;

    std::string Name() const override { return "DalmetAnalytics"; }
    Engine::Task<void> Startup() override;
    void Track(const std::string& eventName, const Properties* properties) override;
    void TrackPay(const PayEventData& data) override;
    void TrackAdShow(const AdShowEventData& data) override;
    void TrackRegister() override {}
    void TrackLogin() override;
    void TrackLogout() override {}
    void TrackTwice() override {}
    void TrackThrice() override {}
    void TrackSevenTimes() override {}

    // Signs and posts one request; fails when the exchange fails.
    Engine::Task<void> Request(std::string eventPath, std::shared_ptr<Fields> fields);
    // "k=v&" over the keys in ordinal order, then the secret; MD5 as 32 lower-case hex digits.
    static std::string CreateSign(const Fields& fields, const std::string& secret);
    // The form body: the fields in order, then "sign", URL-encoded from UTF-8.
    static std::string FormBody(const Fields& fields, const std::string& sign);
    void ReportOnlineTime(int32_t len);
    // A cleared list from the pool holding the common fields.
    std::shared_ptr<Fields> GetCommonData() const;
    int32_t Source() const { return _source; }

private:
    void Send(const char* path, std::shared_ptr<Fields> fields);
    int32_t _source = 1;
};

} // namespace Lumo::Game::Analytics
