#pragma once
// The device's own addresses, its public address as an echo service sees it, and its hardware
// address.
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace Lumo::Utils {

class NetUtil {
public:
    // First IPv4 / IPv6 address of the entry of the device's own host name, as text. Raise
    // InvalidOperationError when the entry has no address of that family.
    static std::string GetLocalIPv4();
    static std::string GetLocalIPv6();

    // One GET to the address-echo service, resumed on the main thread: the body unchanged
    // (usually the address and a line break). A failed request raises InvalidOperationError with
    // the request's error to the awaiter.
    static Engine::Task<std::string> GetPublicIP();
    // Where GetPublicIP asks. Default "https://api.ipify.org".
    static void SetPublicIPServiceUrl(std::string url);
    static std::string PublicIPServiceUrl();

    // Hardware address of the first interface that is up, else of the first interface, as 12
    // upper-case hex digits; "" without any interface.
    static std::string GetMacAddress();

    struct InterfaceInfo {
        std::string name;
        bool up = false;
        std::vector<unsigned char> hardwareAddress;
    };
    // The choice GetMacAddress makes over the interfaces in the system's order.
    static std::string PickMacAddress(const std::vector<InterfaceInfo>& interfaces);
};

} // namespace Lumo::Utils
