#pragma once
// Shortcuts on the view manager that open and close the common dialogs, the guide overlay and the
// settings dialog. The guide overlay and the settings dialog belong to another module: it registers
// them as the views "UIGuideView" and "UISettingView" (UIViewRegistry); until it has, their
// shortcuts log an error and open nothing.
#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/ui/views/UIMessageView.h"
#include "framework/ui/views/UIWaitView.h"

namespace Lumo::Game::UI {

// The param of the guide overlay: the guide group to run.
struct UIGuideViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "UIGuideViewParam";
    int32_t groupId = 0;
};

class UIManagerExtension {
public:
    using UIManager = Lumo::UI::UIManager;

    static Engine::Task<> ShowAlert(UIManager* self, std::shared_ptr<UIAlertViewParam> param);
    static void CloseAlert(UIManager* self);
    static Engine::Task<> ShowMessage(UIManager* self, std::shared_ptr<UIMessageViewParam> param);
    static void CloseMessage(UIManager* self);
    // Opens the spinner with that duration (speed and interval at their defaults).
    static Engine::Task<> ShowWait(UIManager* self, float duration);
    static void CloseWait(UIManager* self);
    static Engine::Task<> ShowGuide(UIManager* self, std::shared_ptr<UIGuideViewParam> param);
    static void CloseGuide(UIManager* self);
    static Engine::Task<> ShowSetting(UIManager* self);
    static void CloseSetting(UIManager* self);
};

} // namespace Lumo::Game::UI
