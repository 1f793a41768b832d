#include "game/common/CommerceStandIns.h"

#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

namespace Game::Runtime {

namespace {

struct Services {
    std::shared_ptr<IShopPrivilege> shop = std::make_shared<StandInShopPrivilege>();
    std::shared_ptr<IAd> ad = std::make_shared<StandInAd>();
    Lumo::Architecture::IArchitecture* architecture = nullptr;
};

Services& State() {
    static Services s;
    return s;
}

Engine::Task<> AnswerNextFrame(std::function<void(bool)> callback, bool result) {
    co_await Engine::NextFrame();
    if (callback) callback(result);
}

} // namespace

void StandInAd::ShowVideoAd(std::function<void(bool)> callback, const std::string&) {
    ++shown;
    AnswerNextFrame(std::move(callback), succeed).Forget();
}

IShopPrivilege& CommonServices::Shop() {
    return *State().shop;
}
void CommonServices::SetShop(std::shared_ptr<IShopPrivilege> shop) {
    State().shop = shop ? std::move(shop) : std::make_shared<StandInShopPrivilege>();
}
IAd& CommonServices::Ad() {
    return *State().ad;
}
void CommonServices::SetAd(std::shared_ptr<IAd> ad) {
    State().ad = ad ? std::move(ad) : std::make_shared<StandInAd>();
}
Lumo::Architecture::IArchitecture*& CommonServices::Architecture() {
    return State().architecture;
}
void CommonServices::Reset() {
    State() = Services{};
}

} // namespace Game::Runtime
