#pragma once
// An architecture without a static instance, for tests and benchmarks: each owner gets its own,
// and its bus and container go with it. Models and systems are initialised as they are added.
#include <memory>
#include <utility>
#include <vector>

#include "framework/architecture/Architecture.h"

namespace Lumo::Architecture {

class LocalArchitecture : public IArchitecture {
protected:
    void ExecuteCommand(ICommand& command) override {
        command.SetArchitecture(this);
        command.Execute();
    }
    IOC::IOCContainer& Container() override { return container_; }
    Event::TypeEventSystem& EventSystem() override { return bus_; }
    void AddModel(std::shared_ptr<IModel> model) override { model->Init(); }
    void AddSystem(std::shared_ptr<ISystem> system) override { system->Init(); }
    void Retain(std::shared_ptr<void> object) override { retained_.push_back(std::move(object)); }

private:
    IOC::IOCContainer container_;
    Event::TypeEventSystem bus_;
    std::vector<std::shared_ptr<void>> retained_;
};

} // namespace Lumo::Architecture
