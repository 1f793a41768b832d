#include "game/common/Widgets.h"

namespace Game::Runtime {

void TemporaryViewDataModel::OnInit() {
    ViewQueue.clear();
    const Lumo::Architecture::Rule::IBelongToArchitecture& self = *this;
    if (auto* arch = self.GetArchitecture())
        registration_ = arch->RegisterEvent<OpenNextViewEvent>(Lumo::Action<const OpenNextViewEvent&>(
            [this](const OpenNextViewEvent&) { OpenNextViewParam(); }));
}

void TemporaryViewDataModel::OpenNextViewParam() {
    if (ViewQueue.empty()) return;
    auto next = std::move(ViewQueue.front());
    ViewQueue.pop_front();
    if (next) next();
}

} // namespace Game::Runtime
