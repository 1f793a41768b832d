#pragma once
// The loader's login panel: the visitor, WeChat and TapTap logins. A button runs its login and
// leaves the panel up; the loader hides it once a login has made the record.
#include <functional>

#include "engine/ui/Button.h"
#include "framework/ui/UIView.h"

namespace Lumo::Game {

struct LoaderLoginViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "LoaderLoginViewParam";
    std::function<void()> visitor, weChat, tapTap;
};

class LoaderLoginViewController : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "LoaderLoginViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> _btnLoginVisitor, _btnLoginWechat, _btnLoginTapTap;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("_btnLoginVisitor", _btnLoginVisitor);
        v.Ref("_btnLoginWechat", _btnLoginWechat);
        v.Ref("_btnLoginTapTap", _btnLoginTapTap);
    }
};

class LoaderLoginView final : public Lumo::UI::UIViewOf<LoaderLoginViewController, LoaderLoginViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"LoaderLoginView"};

protected:
    void OnShow() override;
};

} // namespace Lumo::Game
