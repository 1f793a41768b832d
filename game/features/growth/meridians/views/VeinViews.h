#pragma once
// The meridian screens: the main screen (level, experience bar, the meridian waiting to be claimed,
// one marker per kind, the punch button and three side screens) and the three side screens, which
// hold only their back button for now.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class VeinModel;
class VeinSystem;

inline constexpr size_t kVeinTypeCount = 8;

class VeinMainViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "VeinMainViewController";
    const char* TypeName() const override { return ClassName; }

    // One marker per kind (entry = kind value - 1), each with children "NotEquip" and "Equip".
    std::array<Engine::Ref<Engine::SceneObject>, kVeinTypeCount> VeinItems;
    Engine::Ref<Engine::SceneObject> CurGetVeinItem;
    Engine::Ref<Engine::Button> CurGetVeinItemBtn;
    Engine::Ref<Engine::Text> VeinLevel, ProcessNum;
    Engine::Ref<Engine::Image> ProcessIcon;
    Engine::Ref<Engine::Button> PunchHoleBtn, EveryDayGiftBtn, AutoPunchHoleBtn, PubicRegionBtn, BackBtn;

    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("VeinItems[0]", VeinItems[0]);
        v.Ref("VeinItems[1]", VeinItems[1]);
        v.Ref("VeinItems[2]", VeinItems[2]);
        v.Ref("VeinItems[3]", VeinItems[3]);
        v.Ref("VeinItems[4]", VeinItems[4]);
        v.Ref("VeinItems[5]", VeinItems[5]);
        v.Ref("VeinItems[6]", VeinItems[6]);
        v.Ref("VeinItems[7]", VeinItems[7]);
        v.Ref("CurGetVeinItem", CurGetVeinItem);
        v.Ref("CurGetVeinItemBtn", CurGetVeinItemBtn);
        v.Ref("VeinLevel", VeinLevel);
        v.Ref("ProcessNum", ProcessNum);
        v.Ref("ProcessIcon", ProcessIcon);
        v.Ref("PunchHoleBtn", PunchHoleBtn);
        v.Ref("EveryDayGiftBtn", EveryDayGiftBtn);
        v.Ref("AutoPunchHoleBtn", AutoPunchHoleBtn);
        v.Ref("PubicRegionBtn", PubicRegionBtn);
        v.Ref("BackBtn", BackBtn);
    }
};

class VeinMainView final : public Lumo::UI::UIViewOf<VeinMainViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"VeinMainView"};

    // Redraws from the model; a level without its row leaves the screen as it was.
    void Refresh();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    VeinSystem* _veinSystem = nullptr;
    VeinModel* _veinModel = nullptr;
};

// The side screens share one controller shape: a back button.
class VeinBackOnlyController : public Lumo::UI::UIController {
public:
    Engine::Ref<Engine::Button> BackBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("BackBtn", BackBtn);
    }
};

class VeinEverydayGiftViewController final : public VeinBackOnlyController {
public:
    static constexpr const char* ClassName = "VeinEverydayGiftViewController";
    const char* TypeName() const override { return ClassName; }
};
class VeinAutoPunchHoleViewController final : public VeinBackOnlyController {
public:
    static constexpr const char* ClassName = "VeinAutoPunchHoleViewController";
    const char* TypeName() const override { return ClassName; }
};
class VeinPubicRegionViewController final : public VeinBackOnlyController {
public:
    static constexpr const char* ClassName = "VeinPubicRegionViewController";
    const char* TypeName() const override { return ClassName; }
};

// Caches the meridian system and model at creation, as the main screen does; the back button closes it.
template <class Ctrl> class VeinBackOnlyView : public Lumo::UI::UIViewOf<Ctrl> {
protected:
    void OnCreate() override;

    VeinSystem* _veinSystem = nullptr;
    VeinModel* _veinModel = nullptr;
};

class VeinEverydayGiftView final : public VeinBackOnlyView<VeinEverydayGiftViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"VeinEverydayGiftView"};
};
class VeinAutoPunchHoleView final : public VeinBackOnlyView<VeinAutoPunchHoleViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"VeinAutoPunchHoleView"};
};
class VeinPubicRegionView final : public VeinBackOnlyView<VeinPubicRegionViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"VeinPubicRegionView"};
};

} // namespace Game::Runtime
