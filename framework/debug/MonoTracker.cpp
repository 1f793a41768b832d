#include "framework/debug/MonoTracker.h"

namespace Lumo::Utils::Tracker {

void MonoTracker::OnDestroy() {
    OnDestroyed.Invoke(this);
}

} // namespace Lumo::Utils::Tracker
