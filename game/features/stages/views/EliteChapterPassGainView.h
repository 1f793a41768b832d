/*
 * Joins a list of elite chapter configs to a row type and the view that fills it. The view hands
 * the rows to the adapter, and Draw passes each one on to its row show. The entries are borrowed
 * pointers throughout.
 */
#pragma once
// Every elite chapter with its three pass rewards, the granted ones marked; it opens at the
// highest elite chapter reached.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"
#include "game/features/stages/views/PassGainRow.h"

namespace cfg {
struct EliteChapterCfg;
}

namespace Game::Runtime {

// One elite chapter's row.
class EliteChapterPassGainViewListitemShow final : public PassGainRowShow {
public:
    const char* TypeName() const override { return "EliteChapterPassGainViewListitemShow"; }
    // Accepts null, in which case the row is left as it was; the same happens when the elite
    // chapter system is not available.
    void RefreshShow(const cfg::EliteChapterCfg* cfg);

private:
    // The entry last drawn, borrowed and not owned.
    const cfg::EliteChapterCfg* _cfg = nullptr;
};

class EliteChapterPassGainViewListAdapter final
    : public ShowAdapter<const cfg::EliteChapterCfg*, EliteChapterPassGainViewListitemShow,
                         Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "EliteChapterPassGainViewListAdapter"; }
    // Adds no fields of its own and only forwards the visitor to the base adapter.
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void Draw(EliteChapterPassGainViewListitemShow& show, const cfg::EliteChapterCfg* const& item,
              int) override {
        show.RefreshShow(item);
    }
};

class EliteChapterPassGainViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "EliteChapterPassGainViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<EliteChapterPassGainViewListAdapter> Adapter;
    Engine::Ref<Engine::Button> BackBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Adapter", Adapter);
        v.Ref("BackBtn", BackBtn);
    }
};

class EliteChapterPassGainView final : public Lumo::UI::UIViewOf<EliteChapterPassGainViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"EliteChapterPassGainView"};
    // The row the list opens at.
    int ScrollIndex() const { return _scrollIndex; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Recomputed on each OnShow that can fill the list, and 0 before the first.
    int _scrollIndex = 0;
};

} // namespace Game::Runtime
