#pragma once
// Which implementation the 256-bit-block cipher runs: the CPU's AES instructions where it has them,
// or the portable table rounds. Both give the same bytes; tests switch between them to check that.
namespace Lumo::Utils::detail {

// Whether this CPU has the AES and SSE4.1 instructions the fast path needs.
bool CpuHasAesInstructions();
// Lets the fast path run where the CPU has it (the default), or keeps every block on the portable
// rounds.
void AllowAesInstructions(bool allowed);
// Whether 256-bit blocks take the AES-instruction path now.
bool UsesAesInstructions();

} // namespace Lumo::Utils::detail
