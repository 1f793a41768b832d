#pragma once
// What the scripted player remembers between sessions that the saved game keeps no mark of: the
// offers it bought and how many sessions it played. A line a fact, in the data folder.
#include <string>

namespace App::Play {

bool Noted(const std::string& fact);
void Note(const std::string& fact);
// The sessions noted before this one; this one is counted once per process.
int SessionsBefore();

} // namespace App::Play
