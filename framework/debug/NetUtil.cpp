#include "framework/debug/NetUtil.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <mutex>

#include "engine/core/ProcessReset.h"
#include "engine/web/WebRequest.h"
#include "framework/base/Exceptions.h"

namespace Lumo::Utils {

namespace {

std::mutex g_urlMutex;
std::string g_publicIPUrl = "https://api.ipify.org";

std::string LocalAddress(int family) {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) throw InvalidOperationError("The device has no host name");
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = ::getaddrinfo(host, nullptr, &hints, &list);
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> guard(list, &::freeaddrinfo);
    const char* familyName = family == AF_INET ? "IPv4" : "IPv6";
    if (rc != 0 || !list)
        throw InvalidOperationError(std::string("No ") + familyName + " address for host " + host +
                                    (rc != 0 ? std::string(": ") + ::gai_strerror(rc) : ""));
    char text[INET6_ADDRSTRLEN] = {};
    const void* addr =
        family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(list->ai_addr)->sin6_addr);
    if (!::inet_ntop(family, addr, text, sizeof text))
        throw InvalidOperationError(std::string("No ") + familyName + " address for host " + host);
    return text;
}

std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// "aa:bb:cc:dd:ee:ff" as the kernel writes it.
std::vector<unsigned char> ParseHardwareAddress(const std::string& text) {
    std::vector<unsigned char> bytes;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        bytes.push_back(static_cast<unsigned char>(std::stoul(text.substr(start, end - start), nullptr, 16)));
        start = end + 1;
    }
    return bytes;
}

} // namespace

std::string NetUtil::GetLocalIPv4() {
    return LocalAddress(AF_INET);
}
std::string NetUtil::GetLocalIPv6() {
    return LocalAddress(AF_INET6);
}

void NetUtil::SetPublicIPServiceUrl(std::string url) {
    std::lock_guard lock(g_urlMutex);
    g_publicIPUrl = std::move(url);
}
std::string NetUtil::PublicIPServiceUrl() {
    std::lock_guard lock(g_urlMutex);
    return g_publicIPUrl;
}

Engine::Task<std::string> NetUtil::GetPublicIP() {
    std::string url = PublicIPServiceUrl();
    Engine::WebRequest::Handle request = Engine::WebRequest::Get(url);
    const Engine::WebResponse& response = co_await *request;
    if (!response.Succeeded()) throw InvalidOperationError("GET " + url + " failed: " + response.error);
    co_return response.Text();
}

std::string NetUtil::PickMacAddress(const std::vector<InterfaceInfo>& interfaces) {
    const InterfaceInfo* chosen = nullptr;
    for (auto& i : interfaces)
        if (i.up) {
            chosen = &i;
            break;
        }
    if (!chosen && !interfaces.empty()) chosen = &interfaces.front();
    if (!chosen) return "";
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : chosen->hardwareAddress) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

std::string NetUtil::GetMacAddress() {
    std::vector<InterfaceInfo> list;
    if (struct if_nameindex* names = ::if_nameindex()) {
        for (struct if_nameindex* n = names; n->if_index != 0; ++n) {
            InterfaceInfo info;
            info.name = n->if_name;
            std::string base = "/sys/class/net/" + info.name + "/";
            // The kernel's operational state; a loopback reports "unknown", not "up".
            info.up = ReadFirstLine(base + "operstate") == "up";
            try {
                info.hardwareAddress = ParseHardwareAddress(ReadFirstLine(base + "address"));
            } catch (const std::exception&) {
                info.hardwareAddress.clear();
            }
            list.push_back(std::move(info));
        }
        ::if_freenameindex(names);
    }
    return PickMacAddress(list);
}

namespace {
const Engine::ProcessReset kReset([] {
    std::lock_guard lock(g_urlMutex);
    g_publicIPUrl = "https://api.ipify.org";
});
} // namespace

} // namespace Lumo::Utils
