#pragma once

#include "startup/backend/ServiceEnums.h"

namespace Lumo::Service {

// The host class that answers the platform's questions (the channel among them).
inline constexpr const char* kHostUtilClass = "lumo.utils.AndroidUtil";

// The channel this build was published on: the host's answer where there is a host, else the
// device's setting; None when neither names a known channel.
GameChannel CurrentGameChannel();

} // namespace Lumo::Service
