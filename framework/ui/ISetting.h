#pragma once
// The interface of settings assets.
namespace Lumo::Interface {

class ISetting {
public:
    virtual ~ISetting() = default;
    virtual void Apply() {}
};

} // namespace Lumo::Interface
