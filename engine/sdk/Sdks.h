#pragma once
// Where the game finds its platform SDKs. The desktop stand-ins are used until a test or the
// platform layer puts others in.
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/AdSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/LoginSdk.h"
#include "engine/sdk/MinorProtectionSdk.h"
#include "engine/sdk/PayProvider.h"
#include "engine/sdk/StoreSdk.h"

namespace Engine {

class Sdks {
public:
    static LoginSdk& Login();
    static MinorProtectionSdk& MinorProtection();
    static AdSdk& Ads();
    static CrashReporter& Crash();
    static std::vector<std::shared_ptr<AnalyticsSink>>& Analytics();
    // Null when no provider of that name exists.
    static PayProvider* Pay(const std::string& name);
    static StoreSdk& Store();

    static void SetLogin(std::shared_ptr<LoginSdk> s);
    static void SetMinorProtection(std::shared_ptr<MinorProtectionSdk> s);
    static void SetAds(std::shared_ptr<AdSdk> s);
    static void SetCrash(std::shared_ptr<CrashReporter> s);
    static void SetPay(const std::string& name, std::shared_ptr<PayProvider> p);
    static void SetStore(std::shared_ptr<StoreSdk> s);
    // Back to the desktop stand-ins.
    static void Reset();
};

} // namespace Engine
