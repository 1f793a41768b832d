#pragma once
// What the competition's pass asks of the competition system, which is not built yet. Each
// answer stands in with the meaning the system gives it; the system takes them over when it lands.
#include "framework/events/EasyEvent.h"

namespace Game::Runtime {

class KungFuCompetitionModel;
class OrderSystem;

namespace CompetitionTerms {

// A paid track of the order is bought.
bool IsActiveOrder(const KungFuCompetitionModel& model);
// The answer to each change of the order experience: the claimable cells are recomputed and
// ZodEzuoOrderCanGetEvent is sent.
Lumo::Event::UnregisterPtr ListenOrderExperience(OrderSystem& orders);

} // namespace CompetitionTerms
} // namespace Game::Runtime
