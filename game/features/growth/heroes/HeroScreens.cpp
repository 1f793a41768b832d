#include "game/features/growth/heroes/HeroScreens.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "game/features/growth/heroes/HeroModel.h"

namespace Game::Runtime {
namespace {

std::shared_ptr<IHeroScreens>& Current() {
    static std::shared_ptr<IHeroScreens> screens = std::make_shared<StandInHeroScreens>();
    return screens;
}

} // namespace

Engine::Task<> StandInHeroScreens::OpenRoleTipsView(RoleTipsViewParam param) {
    const Hero* hero = param.Hero;
    Engine::Log::Info("RoleTipsView (screen not built yet): hero " +
                      (hero ? std::to_string(hero->Id) + " Lv." + std::to_string(hero->Level) + " copies " +
                                  std::to_string(hero->Num) + (hero->IsHave ? " owned" : " not owned")
                            : std::string("none")) +
                      ", opened as type " + std::to_string(static_cast<int32_t>(param.Type)));
    auto next = Engine::NextFrame();
    co_await next;
}

IHeroScreens& HeroScreens::Get() {
    return *Current();
}

void HeroScreens::Set(std::shared_ptr<IHeroScreens> screens) {
    Current() = screens ? std::move(screens) : std::make_shared<StandInHeroScreens>();
}

} // namespace Game::Runtime
