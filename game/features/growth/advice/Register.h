#pragma once
// The build recommendations: their archive record, the recommendations screen and its item.

namespace Game::Runtime {

void RegisterAdvice();

} // namespace Game::Runtime
