/*
 * Holds the promotion provider and its settings in two process-wide slots, each filled on first
 * use and emptied by the process reset. The default provider hands out blank entries without any
 * request.
 */
#include "services/telemetry/gamepush/GamePush.h"

#include <optional>

#include "engine/core/ProcessReset.h"
#include "engine/tasks/Waits.h"
#include "startup/backend/SettingsAssetReader.h"

namespace Lumo::Game::GamePush {
namespace {

std::shared_ptr<IGamePush>& Provider() {
    static std::shared_ptr<IGamePush> p;
    return p;
}

std::optional<GamePushSetting>& SettingSlot() {
    static std::optional<GamePushSetting> s;
    return s;
}

} // namespace

IGamePush& IGamePush::Current() {
    auto& p = Provider();
    if (!p) p = std::make_shared<DefaultGamePush>();
    return *p;
}

// Drops this slot's hold on the old provider; a reference from an earlier Current() does not keep
// it alive.
void IGamePush::SetCurrent(std::shared_ptr<IGamePush> provider) {
    Provider() = std::move(provider);
}

Engine::Task<> DefaultGamePush::PullData() {
    auto frame = Engine::NextFrame();
    co_await frame;
}

std::shared_ptr<std::vector<std::shared_ptr<GamePushData>>> DefaultGamePush::GetData() {
    auto list = std::make_shared<std::vector<std::shared_ptr<GamePushData>>>();
    // New records on each call, so an icon stored in one list is absent from the next.
    for (int i = 0; i < kEntries; ++i)
        list->push_back(std::make_shared<GamePushData>());
    return list;
}

const GamePushSetting& GamePushSetting::Instance() {
    auto& s = SettingSlot();
    if (!s) s = ReadSettingsAsset<GamePushSetting>("GamePushSetting");
    return *s;
}
void GamePushSetting::Replace(const GamePushSetting& s) {
    SettingSlot() = s;
}
// The next Instance() reads the asset again; references taken earlier end here.
void GamePushSetting::Unload() {
    SettingSlot().reset();
}

namespace {
const Engine::ProcessReset kReset([] {
    Provider().reset();
    SettingSlot().reset();
});
} // namespace

} // namespace Lumo::Game::GamePush
