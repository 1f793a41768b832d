/*
 * Ties a recycling list of config rows to the view that shows it. The view hands the rows to the
 * adapter, the adapter's Draw passes one config entry to a row show, and the row keeps its claim
 * state in two flags that others read through getters. The config entries travel as raw pointers,
 * so nothing here owns them and they have to outlive the list.
 */
#pragma once
// The main-chapter pass rewards: one row per level with a first-pass gift, its items marked once
// claimed, a claim per reachable row and a claim-all. It opens scrolled to the first unclaimed row.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"
#include "game/features/stages/views/PassGainRow.h"

namespace cfg::Chapter {
struct ChapterRewardCfg;
}

namespace Game::Runtime {

// One row of the list.
class ChapterPassGainViewListitemShow final : public PassGainRowShow {
public:
    const char* TypeName() const override { return "ChapterPassGainViewListitemShow"; }
    void RefreshShow(const cfg::Chapter::ChapterRewardCfg* rewardCfg, bool isHideScroll);
    bool IsAchived() const { return isAchived; }
    bool IsCanAchived() const { return isCanAchived; }

private:
    // Null until a row has been given its entry; the pointer does not own it.
    const cfg::Chapter::ChapterRewardCfg* _rewardCfg = nullptr;
    bool isAchived = false;
    bool isCanAchived = false;
};

class ChapterPassGainViewListAdapter final
    : public ShowAdapter<const cfg::Chapter::ChapterRewardCfg*, ChapterPassGainViewListitemShow,
                         Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "ChapterPassGainViewListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }
    bool isHideItemScorll = false; // whether the rows show their gift strip
    // The flag is stored before SetItems so that a draw started by that call already reads the new
    // value.
    void SetRows(std::vector<const cfg::Chapter::ChapterRewardCfg*> items, bool showStrip) {
        isHideItemScorll = showStrip;
        SetItems(std::move(items));
    }

protected:
    // The flag belongs to the adapter, not to the item, so it applies to the whole list at once.
    void Draw(ChapterPassGainViewListitemShow& show, const cfg::Chapter::ChapterRewardCfg* const& item,
              int) override {
        show.RefreshShow(item, isHideItemScorll);
    }
};

class ChapterPassGainViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ChapterPassGainViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<ChapterPassGainViewListAdapter> Adapter;
    Engine::Ref<Engine::Button> BackBtn, GainAll;
    Engine::Ref<Engine::Text> DescTxt;
    // The base fields go first, then each member under its name; a member left out here stays
    // unknown to the visitor.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Adapter", Adapter);
        v.Ref("BackBtn", BackBtn);
        v.Ref("GainAll", GainAll);
        v.Ref("DescTxt", DescTxt);
    }
};

class ChapterPassGainView final : public Lumo::UI::UIViewOf<ChapterPassGainViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ChapterPassGainView"};

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void SetRows(bool showStrip);
};

} // namespace Game::Runtime
