#include "framework/debug/Debugger.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Lumo::Utils {

namespace {
std::string ContextName(const Engine::Object* context) {
    if (auto* so = dynamic_cast<const Engine::SceneObject*>(context)) return so->name;
    if (auto* c = dynamic_cast<const Engine::Component*>(context)) return c->Name();
    return "#" + std::to_string(context->GetInstanceID());
}
} // namespace

void Debugger::Write(Engine::LogLevel level, std::string message, const Engine::Object* context) {
    if (context && context->IsAlive()) message += " (context: " + ContextName(context) + ")";
    Engine::Log::Write(level, message);
}

void Debugger::LogException(const std::exception& exception, const Engine::Object* context) {
    if (!context || !context->IsAlive()) {
        Engine::Log::Exception(exception);
        return;
    }
    Engine::Log::Exception(std::string(exception.what()) + " (context: " + ContextName(context) + ")");
}

} // namespace Lumo::Utils
