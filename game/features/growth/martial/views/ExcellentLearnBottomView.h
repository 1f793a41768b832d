#pragma once
// The martial-studies frame: a back button and a tab bar of three pages (study, slots, store),
// each a view of its own that the bar opens and closes. Only the selected page is open; while a
// page opens, further tab presses are ignored.
#include <cstdint>
#include <typeindex>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

// The frame's tabs (apart from the home tab bar's ViewType).
enum class ELViewType : int32_t { Study = 0, JueXue = 1, Shop = 2 };

class ELBottomController final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ELBottomController"; }
    Engine::Ref<Engine::Button> Study, JueXue, Shop;
    Engine::Ref<Engine::RectTransform> StudyTrans;
    Engine::Ref<Engine::SceneObject> StudyUpIcon, StudyDownIcon;
    Engine::Ref<Engine::Text> StydyTitle;
    Engine::Ref<Engine::RectTransform> JueXueTrans;
    Engine::Ref<Engine::SceneObject> JueXueUpIcon, JueXueDownIcon;
    Engine::Ref<Engine::Text> JueXueTitle;
    Engine::Ref<Engine::RectTransform> ShopTrans;
    Engine::Ref<Engine::SceneObject> ShopUpIcon, ShopDownIcon;
    Engine::Ref<Engine::Text> ShopTitle;
    Engine::Color SelectColor{1, 1, 1, 1};
    Engine::Color NotSelectColor{1, 1, 1, 1};
    ELViewType CurrViewType = ELViewType::Study;
    template <class V> void Fields(V& v) {
        v.Ref("Study", Study);
        v.Ref("JueXue", JueXue);
        v.Ref("Shop", Shop);
        v.Ref("StudyTrans", StudyTrans);
        v.Ref("StudyUpIcon", StudyUpIcon);
        v.Ref("StudyDownIcon", StudyDownIcon);
        v.Ref("StydyTitle", StydyTitle);
        v.Ref("JueXueTrans", JueXueTrans);
        v.Ref("JueXueUpIcon", JueXueUpIcon);
        v.Ref("JueXueDownIcon", JueXueDownIcon);
        v.Ref("JueXueTitle", JueXueTitle);
        v.Ref("ShopTrans", ShopTrans);
        v.Ref("ShopUpIcon", ShopUpIcon);
        v.Ref("ShopDownIcon", ShopDownIcon);
        v.Ref("ShopTitle", ShopTitle);
    }

    // Binds the tabs and opens the study page; the frame calls it once, when it is created. The
    // study tab's selected look is the template's own.
    void Setup();
    // A frame opened again before its destruction keeps its bar: it opens on the study page as a
    // new frame does, whichever page was selected when it closed.
    void ShowAgain();
    void ChangeView(ELViewType selectView);
    // Moves the tab up or down, swaps its icons and colours its title; deselecting closes its page.
    void SetViewSelectStatus(ELViewType type, bool isSelect);
    // The selection moves without opening a page.
    void ChangeButtomIconStatus(ELViewType selectView);
    void BackClose();
    bool IsOpeningView() const { return _isOpeningView; }
    static std::type_index PageOf(ELViewType type);

private:
    Engine::Task<> OpeningView(ELViewType view);

    Engine::Vector2 _pos;
    bool _isOpeningView = false;
    bool _setUp = false;
};

class ExcellentLearnBottomViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ExcellentLearnBottomViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> BackCloseBtn;
    Engine::Ref<::Game::Runtime::ELBottomController> ELBottomController;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("BackCloseBtn", BackCloseBtn);
        v.Ref("ELBottomController", ELBottomController);
    }
};

class ExcellentLearnBottomView final : public Lumo::UI::UIViewOf<ExcellentLearnBottomViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ExcellentLearnBottomView"};
    static constexpr const char* _selfResKeyName = "IconExcellentLearn";

    void OnClickBackBtn();

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    bool _atlasLoaded = false;
    bool _shown = false;
};

} // namespace Game::Runtime
