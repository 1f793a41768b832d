#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>

#include <optional>
#include <string>
#include <thread>

#include "framework/base/Exceptions.h"
#include "framework/debug/NetUtil.h"
#include "tests/support/Await.h"

using Lumo::Utils::NetUtil;

namespace {

// An address-echo service on loopback.
class EchoServer : public testing::Test {
protected:
    void SetUp() override {
        server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("203.0.113.7\n", "text/plain");
        });
        server_.Get("/down", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("busy", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
        previous_ = NetUtil::PublicIPServiceUrl();
    }
    void TearDown() override {
        NetUtil::SetPublicIPServiceUrl(previous_);
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    struct Outcome {
        std::optional<std::string> body;
        std::string error;
    };
    Outcome Fetch() {
        Outcome o;
        Engine::Task<std::string> task = NetUtil::GetPublicIP();
        try {
            o.body = TestSupport::Await(task);
        } catch (const Lumo::InvalidOperationError& e) {
            o.error = e.what();
        }
        return o;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string previous_;
};

} // namespace

TEST_F(EchoServer, PublicIPIsTheBodyAsItCame) {
    NetUtil::SetPublicIPServiceUrl(Url("/"));
    auto o = Fetch();
    ASSERT_TRUE(o.body) << o.error;
    EXPECT_EQ(*o.body, "203.0.113.7\n");
}

TEST_F(EchoServer, AFailedRequestReachesTheErrorCallback) {
    NetUtil::SetPublicIPServiceUrl(Url("/down"));
    auto o = Fetch();
    EXPECT_FALSE(o.body);
    EXPECT_NE(o.error.find("503"), std::string::npos) << o.error;

    NetUtil::SetPublicIPServiceUrl("file:///etc/hostname");
    o = Fetch();
    EXPECT_FALSE(o.body) << "only web addresses are fetched";
}

TEST(NetUtilTest, MacAddressOfTheFirstInterfaceThatIsUp) {
    using I = NetUtil::InterfaceInfo;
    std::vector<I> down{{"lo", false, {0, 0, 0, 0, 0, 0}},
                        {"eth0", false, {0x02, 0x42, 0xac, 0x11, 0x00, 0x02}}};
    std::vector<I> mixed{down[0], down[1], {"wlan0", true, {0xde, 0xad, 0xbe, 0xef, 0x00, 0x0a}}};
    EXPECT_EQ(NetUtil::PickMacAddress(mixed), "DEADBEEF000A");
    EXPECT_EQ(NetUtil::PickMacAddress(down), "000000000000") << "all down: the first interface";
    EXPECT_EQ(NetUtil::PickMacAddress({}), "");

    std::string mac = NetUtil::GetMacAddress();
    EXPECT_EQ(mac.find_first_not_of("0123456789ABCDEF"), std::string::npos) << mac;
}

TEST(NetUtilTest, LocalAddressesAreAddressTextOrAClearError) {
    for (int family : {AF_INET, AF_INET6}) {
        try {
            std::string a = family == AF_INET ? NetUtil::GetLocalIPv4() : NetUtil::GetLocalIPv6();
            unsigned char buf[16];
            EXPECT_EQ(inet_pton(family, a.c_str(), buf), 1) << a;
        } catch (const Lumo::InvalidOperationError& e) {
            EXPECT_NE(std::string(e.what()).find(family == AF_INET ? "IPv4" : "IPv6"), std::string::npos);
        }
    }
}
