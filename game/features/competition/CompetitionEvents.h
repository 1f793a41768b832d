#pragma once
// The events of the competition's pass on the architecture bus.
namespace Game::Runtime {

// The order experience was set (also to the value it had).
struct ZodEzuoOrderChangeEvent {};
// The claimable cells of the order may have changed; the red dots listen.
struct ZodEzuoOrderCanGetEvent {};
// The order pass view redraws.
struct RefreshZodEzuoOrderViewEvent {};
// The artifact picker's selection changed.
struct RefreshArtifactSelectViewEvent {};

} // namespace Game::Runtime
