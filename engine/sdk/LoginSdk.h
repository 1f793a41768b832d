#pragma once
// The platform account SDK: login gives an access token and a profile with open id and union id.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct LoginProfile {
    std::string openId;
    std::string unionId;
    std::string name;
    std::string avatar;
    std::string accessToken;
};

enum class LoginStatus { Success, Cancel, Error };

struct LoginResult {
    LoginStatus status = LoginStatus::Error;
    LoginProfile profile;
    int errorCode = 0;
    std::string errorMessage;
};

class LoginSdk {
public:
    virtual ~LoginSdk() = default;
    virtual void Init(const std::string& clientId) = 0;
    // `done` runs on the main thread.
    virtual void Login(std::function<void(const LoginResult&)> done) = 0;
    virtual void Logout() = 0;
    virtual std::optional<LoginProfile> CurrentProfile() = 0;
};

// The desktop has no platform account: login reports an error the game shows.
class DesktopLoginSdk : public LoginSdk {
public:
    void Init(const std::string&) override {}
    void Login(std::function<void(const LoginResult&)> done) override;
    void Logout() override {}
    std::optional<LoginProfile> CurrentProfile() override { return std::nullopt; }
};

// Answers the scripted results in order (the last one repeats).
class FakeLoginSdk : public LoginSdk {
public:
    std::vector<LoginResult> results;
    std::string clientId;
    int logins = 0, logouts = 0;

    void Init(const std::string& id) override { clientId = id; }
    void Login(std::function<void(const LoginResult&)> done) override;
    void Logout() override {
        ++logouts;
        current_.reset();
    }
    std::optional<LoginProfile> CurrentProfile() override { return current_; }

private:
    std::optional<LoginProfile> current_;
};

} // namespace Engine
