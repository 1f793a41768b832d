#include "framework/components/Register.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "framework/components/DontDestroy.h"
#include "framework/components/FPSDisplay.h"
#include "framework/components/FreeCamera.h"
#include "framework/components/MouseFinger.h"
#include "framework/components/SmoothThirdPersonCamera.h"

namespace Lumo::Components {

namespace {

using Engine::TemplateContext;
using Engine::TemplateFields::Read;
using nlohmann::json;

// A reference to another object of the template, by slash path.
std::string PathField(const json& j, const char* member) {
    std::string path;
    Read(j, member, path);
    return path;
}

void ReadFPSDisplay(Common::FPSDisplay& c, const json& j, TemplateContext& ctx) {
    Read(j, "setTargetFPSTo60", c.setTargetFPSTo60);
    if (std::string path = PathField(j, "_text"); !path.empty())
        c._text = &ctx.FindComponent<Engine::Text>(path);
}

void ReadFollowCamera(Varnel::Components::Camera::SmoothThirdPersonCamera& c, const json& j,
                      TemplateContext& ctx) {
    if (std::string path = PathField(j, "Target"); !path.empty())
        c.Target = ctx.FindObject(path).GetTransform();
    Read(j, "CameraSpeed", c.CameraSpeed);
    if (auto it = j.find("CameraOffset"); it != j.end())
        c.CameraOffset = Engine::TemplateFields::ToVector3(*it);
}

void ReadFreeCamera(Camera::FreeCamera& c, const json& j) {
    Read(j, "_lookSpeedH", c._lookSpeedH);
    Read(j, "_lookSpeedV", c._lookSpeedV);
    Read(j, "_zoomSpeed", c._zoomSpeed);
    Read(j, "_dragSpeed", c._dragSpeed);
    Read(j, "_normalMoveSpeed", c._normalMoveSpeed);
    Read(j, "_fastMoveFactor", c._fastMoveFactor);
    Read(j, "_lookAroundMouseButtonIndex", c._lookAroundMouseButtonIndex);
    Read(j, "_dragCameraMouseButtonIndex", c._dragCameraMouseButtonIndex);
}

} // namespace

void RegisterComponents() {
    Engine::ComponentRegistry::Register<Common::DontDestroy>("DontDestroy");
    Engine::ComponentRegistry::Register<Common::FPSDisplay>("FPSDisplay", &ReadFPSDisplay);
    Engine::ComponentRegistry::Register<Varnel::Components::Camera::SmoothThirdPersonCamera>(
        "SmoothThirdPersonCamera", &ReadFollowCamera);
    Engine::ComponentRegistry::Register<Camera::FreeCamera>("FreeCamera", &ReadFreeCamera);
    Engine::ComponentRegistry::Register<Input::MouseFinger>("MouseFinger");
}

} // namespace Lumo::Components
