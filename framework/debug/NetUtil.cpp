#include "framework/debug/NetUtil.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/MainThread.h"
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
    const void* addr = family == AF_INET ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr)
                                         : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(list->ai_addr)->sin6_addr);
    if (!::inet_ntop(family, addr, text, sizeof text))
        throw InvalidOperationError(std::string("No ") + familyName + " address for host " + host);
    return text;
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// FIXME: move to the engine's web requests once they exist.
std::string HttpGet(const std::string& url) {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw InvalidOperationError("GET " + url + " failed: no request handle");
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    CURLcode rc = curl_easy_perform(curl.get());
    if (rc != CURLE_OK)
        throw InvalidOperationError("GET " + url + " failed: " + (error[0] ? error : curl_easy_strerror(rc)));
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300)
        throw InvalidOperationError("GET " + url + " failed: HTTP/1.1 " + std::to_string(status));
    return body;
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

std::string NetUtil::GetLocalIPv4() { return LocalAddress(AF_INET); }
std::string NetUtil::GetLocalIPv6() { return LocalAddress(AF_INET6); }

void NetUtil::SetPublicIPServiceUrl(std::string url) {
    std::lock_guard lock(g_urlMutex);
    g_publicIPUrl = std::move(url);
}
std::string NetUtil::PublicIPServiceUrl() {
    std::lock_guard lock(g_urlMutex);
    return g_publicIPUrl;
}

void NetUtil::GetPublicIP(std::function<void(const std::string&)> onResult,
                          std::function<void(std::exception_ptr)> onError) {
    std::thread([url = PublicIPServiceUrl(), onResult = std::move(onResult), onError = std::move(onError)] {
        std::string body;
        std::exception_ptr failure;
        try {
            body = HttpGet(url);
        } catch (...) {
            failure = std::current_exception();
        }
        Engine::MainThread::Post([body = std::move(body), failure, onResult, onError] {
            if (failure) {
                if (onError) onError(failure);
            } else if (onResult) {
                onResult(body);
            }
        });
    }).detach();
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

} // namespace Lumo::Utils
