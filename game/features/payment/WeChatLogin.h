#pragma once
// The one way the game starts a WeChat login on the WeChat bridge: the loader's WeChat button and
// the settings' WeChat bind both come here.
#include <functional>
#include <optional>
#include <string>

namespace Lumo::Pay {

// False, with nothing started, when WeChat is not installed. Otherwise the callback becomes the
// bridge's wechatLoginCallback (the last login started receives the answer) and the host's login
// begins; the callback gets the open id, or none when the player refused or cancelled.
bool StartWeChatLogin(std::function<void(std::optional<std::string> openId)> wechatLoginCallback);

} // namespace Lumo::Pay
