#pragma once
// The developer panel: changes the player's state by hand while testing (items, chapter progress,
// gems, recharge totals, a test skill, the tutorial, the run's team and level) and dumps the
// attributes that equipment, manuals and heroes give. Compiled and registered in developer builds
// only (tools/DeveloperTools.h).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Routines.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Engine {
class Dropdown;
class InputField;
class VerticalLayoutGroup;
class PointerEventData;
} // namespace Engine

namespace Tools::GM {

class GMViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GMViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> buttonOpen;
    Engine::Ref<Engine::Button> buttonClose;
    Engine::Ref<Engine::Transform> transPanel;
    Engine::Ref<Engine::Text> txtError;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("buttonOpen", buttonOpen);
        v.Ref("buttonClose", buttonClose);
        v.Ref("transPanel", transPanel);
        v.Ref("txtError", txtError);
    }
};

// What a number field holds: 0 for an empty text or one that is not decimal digits only; none
// for digits beyond the range of the field's width.
std::optional<int32_t> GetValue(const std::string& text);
std::optional<int64_t> GetLongValue(const std::string& text);

class GMView final : public Lumo::UI::UIView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GMView"};
    static constexpr int64_t kAllResourcesAmount = 1000000000;
    // How long an error line stays, in seconds of frame time (the panel freezes game time).
    static constexpr double kErrorSeconds = 3;

    // The button handlers, public for editor-style bindings.
    void OnButtonOpenClick();
    void OnCloseClick();
    void OnclickBlankButton();
    void AddItem();
    void SetChapter();
    void AddBaoShi();
    void AddRecharge();
    Engine::Task<> OnSetTestSkillID();
    void OnSetTestSkillDamage();
    void AddHeroInHeroRecruit();
    void ChangeCurLevel();
    void OnClickallResouccesAddBtn();
    void OnBtnSkipGuide();
    void OnButtonSystemInfoClick();
    void OnDropDownChange(int index);
    void OnPointerDown(const Engine::PointerEventData& eventData);
    void ResetScrollText();
    void OnInputFieldClicked() {}
    void ShowCurError(const std::string& text);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    Engine::InputField* Input(const char* path) const;
    // The field's number; a too-long number is refused with a message (none).
    std::optional<int32_t> ReadValue(Engine::InputField* field);
    std::optional<int64_t> ReadLongValue(Engine::InputField* field);
    void SetResult(const std::string& text);
    void RebuildContent();
    void ClearInputs();
    std::string EquipmentDump() const;
    std::string ManualsDump() const;
    std::string HeroesDump() const;

    GMViewController* _controller = nullptr;
    Engine::VerticalLayoutGroup* verticalLayoutGroup = nullptr;
    Engine::Text* txtAttrInfo = nullptr;
    Engine::InputField *input1 = nullptr, *input11 = nullptr, *input2 = nullptr, *input3 = nullptr,
                       *input4 = nullptr, *input5 = nullptr, *input6 = nullptr, *input7 = nullptr,
                       *input8 = nullptr, *input9 = nullptr;
    Engine::Dropdown* systemInfoDropdown = nullptr;
    Engine::RoutineHandle _errorClear; // the pending clear of the error line
};

} // namespace Tools::GM
