/*
 * Carries a list of gen config rows and a confirm action into one popup, and a career name into
 * the other. PrepareScreens fills the param and opens the view, while the controller holds the
 * widget references that Fields declares by name. The gen list goes through a recycling adapter,
 * which binds each config row to a reused holder.
 */
#pragma once
// Two small popups of a run: the gens a finished chapter made available (with the action to run
// on confirm), and the guided career the coming offers favour.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg {
struct GenItemCfg;
}

namespace Game::Runtime {

// One holder serves different rows as the list recycles, so UpdateStatus has to replace whatever
// the previous row left in the icon, quality image and texts.
class NewGenShowItem final : public Engine::ItemViewsHolder {
public:
    Engine::Image* Icon = nullptr;
    Engine::Image* Quality = nullptr;
    Engine::Text* Name = nullptr;
    Engine::Text* Des = nullptr;
    void UpdateStatus(const cfg::GenItemCfg& cfg);

protected:
    void CollectViews() override;
};

class NewGenShowListAdapter final
    : public Engine::RecyclingAdapter<const cfg::GenItemCfg*, NewGenShowItem, Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "NewGenShowListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(NewGenShowItem& holder, const cfg::GenItemCfg* const& item) override {
        // UpdateStatus takes a reference, so a null row has to be stopped here; the holder is then
        // left as it is.
        if (item) holder.UpdateStatus(*item);
    }
};

struct NewGenShowViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "NewGenShowViewParam";
    // Borrowed pointers: the list is moved in, but the config rows themselves stay with their
    // owner and must outlive the popup.
    std::vector<const cfg::GenItemCfg*> NewUnlockGenCfgList;
    std::function<void()> OKAction; // may be empty
};

class NewGenShowViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "NewGenShowViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<NewGenShowListAdapter> NewGenShowListAdapterRef;
    Engine::Ref<Engine::Button> BtnSure;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        // The key has no Ref suffix, but the member needs one: a member called
        // NewGenShowListAdapter would hide the type of that name inside this class.
        v.Ref("NewGenShowListAdapter", NewGenShowListAdapterRef);
        v.Ref("BtnSure", BtnSure);
    }
};

class NewGenShowView final : public Lumo::UI::UIViewOf<NewGenShowViewController, NewGenShowViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"NewGenShowView"};
    void OnClickBtnOK();

protected:
    void OnCreate() override;
    void OnShow() override;
};

struct GuideFetterViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "GuideFetterViewParam";
    std::string CareerName;
};

class GuideFetterViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GuideFetterViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> txtCareer;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("txtCareer", txtCareer);
    }
};

// Closed by its mask.
class GuideFetterView final : public Lumo::UI::UIViewOf<GuideFetterViewController, GuideFetterViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GuideFetterView"};

protected:
    void OnShow() override;
};

} // namespace Game::Runtime
