#pragma once
// Whether this is a developer build: the same build option that compiles the in-game product grant
// (MallSystem::BuyProductInGame) in. Release builds carry none of the developer tools.

namespace Tools {

#ifndef NDEBUG
inline constexpr bool kDeveloperBuild = true;
#else
inline constexpr bool kDeveloperBuild = false;
#endif

} // namespace Tools
