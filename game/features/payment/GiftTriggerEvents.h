#pragma once
// The gift packs' own announcements (architecture bus). The moments other features report
// (RecordGiftProgressEvent, GiftTouchEnum) are in game/common/CommonEvents.h; the lost chapter
// battle (ChapterBattleFailEvent) is the chapters'.
namespace cfg {
struct GiftRewardCfg;
}

namespace Game::Runtime {

// A gift popup closed unbought: the silver shortage's row opens the resource dialog.
struct OpenCommonResouceViewEvent {
    const cfg::GiftRewardCfg* cfg = nullptr;
};
// A gift was bought: the popup and the list close.
struct CloseGiftTriggerViewEvent {};
struct CloseGiftShowViewEvent {};

} // namespace Game::Runtime
