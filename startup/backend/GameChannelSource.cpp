/*
 * Takes the channel name from exactly one source and parses it; where a host exists, the device
 * setting is not consulted, even if the host's answer proves unusable.
 */
#include "startup/backend/GameChannelSource.h"

#include <string>
#include <variant>

#include "engine/device/Device.h"
#include "engine/host/HostBridge.h"
#include "framework/base/Exceptions.h"

namespace Lumo::Service {

GameChannel CurrentGameChannel() {
    std::string text;
    if (Engine::Host::Available()) {
        auto answer = Engine::Host::Backend().CallStatic(kHostUtilClass, "getChannel", {});
        if (!answer)
            throw InvalidOperationError(std::string(kHostUtilClass) +
                                        ".getChannel is not available on the host");
        // A non-string answer leaves text empty; only a missing answer throws.
        if (auto* s = std::get_if<std::string>(&*answer)) text = *s;
    } else {
        text = Engine::Device::ChannelName();
    }
    return ParseGameChannel(text).value_or(GameChannel::None);
}

} // namespace Lumo::Service
