#pragma once
// The app store's purchase SDK: the player's store session, the store's product list and the
// finishing of a delivered transaction. Its answers come back as host messages to the store
// bridge's own object, as the host application's do.
#include <string>
#include <vector>

namespace Engine {

class StoreSdk {
public:
    virtual ~StoreSdk() = default;
    virtual void Init(const std::string& userId) = 0;
    // Asks for the store's products among these store ids (joined by ",").
    virtual void Enumerate(const std::string& offers) = 0;
    // The game delivered what the transaction bought; the store may forget it.
    virtual void Complete(const std::string& transactionId) = 0;
};

// The desktop has no app store: nothing is asked and nothing answers.
class DesktopStoreSdk : public StoreSdk {
public:
    void Init(const std::string&) override {}
    void Enumerate(const std::string&) override {}
    void Complete(const std::string&) override {}
};

// Records the calls ("init:<user>", "enumerate:<offers>", "complete:<transaction>"); a test
// answers through the host messages, as the store would.
class FakeStoreSdk : public StoreSdk {
public:
    std::vector<std::string> calls;

    void Init(const std::string& userId) override { calls.push_back("init:" + userId); }
    void Enumerate(const std::string& offers) override { calls.push_back("enumerate:" + offers); }
    void Complete(const std::string& transactionId) override { calls.push_back("complete:" + transactionId); }
};

} // namespace Engine
