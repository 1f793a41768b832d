#pragma once
// The events of the competition and its pass on the architecture bus.
namespace Game::Runtime {

// The order experience was set (also to the value it had).
struct ZodEzuoOrderChangeEvent {};
// The claimable cells of the order may have changed; the red dots listen.
struct ZodEzuoOrderCanGetEvent {};
// The order pass view redraws.
struct RefreshZodEzuoOrderViewEvent {};
// The artifact picker's selection changed.
struct RefreshArtifactSelectViewEvent {};
// The rank reward may have become claimable or been claimed; the red dots ask the competition.
struct KungFuRankRewardCanReceiveEvent {};

} // namespace Game::Runtime
