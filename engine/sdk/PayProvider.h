#pragma once
// A payment provider: an order goes in, a result code comes out.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct PayOrder {
    std::string orderId;
    std::string productId;
    std::string payload; // what the provider's SDK takes, as the backend prepared it
    double price = 0;
};

enum class PayCode { Success = 0, Failed = -1, Canceled = -2, NotInstalled = -3, NotSupported = -4 };

struct PayResult {
    PayCode code = PayCode::Failed;
    std::string message;
};

class PayProvider {
public:
    virtual ~PayProvider() = default;
    virtual std::string Name() const = 0;
    // `done` runs on the main thread.
    virtual void Pay(const PayOrder& order, std::function<void(const PayResult&)> done) = 0;
};

// The desktop has no wallet app.
class DesktopPayProvider : public PayProvider {
public:
    explicit DesktopPayProvider(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    void Pay(const PayOrder& order, std::function<void(const PayResult&)> done) override;

private:
    std::string name_;
};

// Answers each order with the next scripted result (the last one repeats).
class FakePayProvider : public PayProvider {
public:
    explicit FakePayProvider(std::string name = "fake") : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    void Pay(const PayOrder& order, std::function<void(const PayResult&)> done) override;
    std::vector<PayResult> results{{PayCode::Success, ""}};
    std::vector<PayOrder> orders;

private:
    std::string name_;
};

} // namespace Engine
