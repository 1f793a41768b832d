/*
 * Keeps the player's memory as an append-only text file in the persistent data folder, reading it
 * whole for each lookup; only the session count is held in memory.
 */
#include "app/PlayerNotes.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/core/Application.h"

namespace App::Play {

namespace {

constexpr const char* kNotesFile = "PlayerNotes";

std::vector<std::string> ReadNotes() {
    std::vector<std::string> lines;
    std::ifstream in(Engine::Application::PersistentDataPath() / kNotesFile);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

bool Noted(const std::string& fact) {
    const auto lines = ReadNotes();
    return std::find(lines.begin(), lines.end(), fact) != lines.end();
}

// The lookup first keeps a repeated fact to one line. Whole lines are compared, so a fact must not
// contain a line break.
void Note(const std::string& fact) {
    if (Noted(fact)) return;
    std::ofstream out(Engine::Application::PersistentDataPath() / kNotesFile, std::ios::app);
    out << fact << '\n';
}

int SessionsBefore() {
    // Runs on the first call: with two session lines in the file it appends "session 3" and
    // returns 2 from then on.
    static const int before = [] {
        const auto lines = ReadNotes();
        const int n = static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("session ", 0) == 0; }));
        std::ofstream out(Engine::Application::PersistentDataPath() / kNotesFile, std::ios::app);
        out << "session " << n + 1 << '\n';
        return n;
    }();
    return before;
}

} // namespace App::Play
