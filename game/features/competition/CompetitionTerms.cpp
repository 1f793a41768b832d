#include "game/features/competition/CompetitionTerms.h"

#include "game/features/competition/CompetitionEvents.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/OrderSystem.h"

namespace Game::Runtime::CompetitionTerms {

// FIXME: KungFuCompetitionSystem.IsActiveOrder once the competition system lands.
bool IsActiveOrder(const KungFuCompetitionModel& model) {
    for (const auto& [id, bought] : *model.OrderContentData.UnLockDicShared())
        if (bought) return true;
    return false;
}

// FIXME: the competition system listens to ZodEzuoOrderChangeEvent once it lands; this listener
// and its call in OrderSystem go then.
Lumo::Event::UnregisterPtr ListenOrderExperience(OrderSystem& orders) {
    OrderSystem* self = &orders;
    return orders.RegisterEvent<ZodEzuoOrderChangeEvent>(
        Lumo::Action<const ZodEzuoOrderChangeEvent&>([self](const ZodEzuoOrderChangeEvent&) {
            IOrderData* order = self->GetIOrderDataValue(OrderType::KungFuZodEzuOrder);
            if (!order) return;
            order->SetCanGetReward();
            self->SendEvent(ZodEzuoOrderCanGetEvent{});
        }));
}

} // namespace Game::Runtime::CompetitionTerms
