#pragma once
// The build recommendations (their archive record, the recommendations screen and its item) and
// the strengthen assistant screen.

namespace Game::Runtime {

void RegisterAdvice();

} // namespace Game::Runtime
