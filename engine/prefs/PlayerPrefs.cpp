/*
 * Keeps one JSON object in memory for each world and reads it from disk on the first access.
 * Getters look a key up and check the kind of its value; setters change the object and mark it
 * dirty. Saving turns the whole object into text and replaces the main file, then the backup, each
 * through a temporary file and a rename. Loading tries the main file first and the backup second,
 * and moves a file it cannot use out of the way. What enters through the setters is checked as
 * UTF-8 beforehand, because the JSON library throws when asked to write anything else.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path MainFile() {
    return Application::PersistentDataPath() / "prefs.json";
}
fs::path BackupFile() {
    return Application::PersistentDataPath() / "prefs.json.bak";
}

// Writes `text` to a temporary file beside `file`, flushes it to the disk and renames it over
// `file`, so `file` is always either the old or the new whole text.
bool WriteAtomically(const fs::path& file, const std::string& text, std::string* error) {
    // A name of its own per write: two writers never share a half-written file.
    static unsigned counter = 0;
    fs::path tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    // Builds the message from errno before unlinking, as unlink may set errno itself. Returning
    // false lets each failing step report and clean up in one statement.
    auto fail = [&](const std::string& what) {
        *error = what + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    // O_EXCL refuses a name that already exists, so this never writes into someone else's
    // temporary file. Mode 0600 keeps the preferences readable by their owner alone.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create " + tmp.string());
    const char* p = text.data();
    size_t left = text.size();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. A call
    // interrupted by a signal is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("cannot write " + tmp.string());
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on the disk before the rename. Otherwise a power loss could leave the new
    // name pointing at an empty or partial file.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush " + tmp.string());
    }
    if (::close(fd) != 0) return fail("cannot close " + tmp.string());
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot replace " + file.string());
    // The rename itself reaches the disk with the folder.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Flushing the folder is a best effort: the new file is already in place, so a failure here
    // does not fail the write.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Moves an unreadable file out of the way under a name that is not taken yet.
std::string SetAside(const fs::path& file) {
    // With .corrupt-1 and .corrupt-2 present the file becomes .corrupt-3, so earlier damaged files
    // are kept. The text returned is the end of the caller's log sentence.
    for (int i = 1; i < 10000; ++i) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(i);
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) return "it could not be moved aside (" + ec.message() + ") and is left as it is";
        return "it is kept as " + aside.string();
    }
    return "it is left as it is";
}

// Missing is silent and normal on a first run; Bad has been logged and the file set aside if
// possible. Load turns to the backup after either.
enum class ReadResult { Missing, Good, Bad };

// Derives from std::runtime_error so that the handler in ReadStore catches it with the parser's
// own errors and logs its text as the reason.
class TooDeep : public std::runtime_error {
public:
    TooDeep()
        : std::runtime_error("it nests deeper than " + std::to_string(PlayerPrefs::kMaxDepth) + " levels") {}
};

// Fills `out` on Good alone; after Missing or Bad the caller's value is untouched.
ReadResult ReadStore(const fs::path& file, json& out) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return ReadResult::Missing;
    std::string why;
    std::ifstream in(file, std::ios::binary);
    uintmax_t size = fs::file_size(file, ec);
    // The size is checked before reading, so an oversized file is never pulled into memory. If the
    // size cannot be told, the attempt to open the file decides.
    if (!ec && size > PlayerPrefs::kMaxFileBytes) {
        why = "it is larger than " + std::to_string(PlayerPrefs::kMaxFileBytes) + " bytes";
    } else if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        try {
            // The store is flat; a deep file is damage or an attack, and writing it back would
            // recurse as deep as it nests.
            json j = json::parse(ss.str(), [](int depth, json::parse_event_t, json&) {
                if (depth > PlayerPrefs::kMaxDepth) throw TooDeep();
                return true;
            });
            // Valid JSON such as [1, 2] is refused too, since lookups by key need an object at the
            // root.
            if (j.is_object()) {
                out = std::move(j);
                return ReadResult::Good;
            }
            why = "it does not hold a JSON object";
        } catch (const std::exception& e) {
            why = e.what();
        }
    } else {
        why = "it cannot be opened";
    }
    Log::Warning("The preferences file " + file.string() + " is unreadable (" + why + "); " + SetAside(file));
    return ReadResult::Bad;
}

// Data() is the way in for every reader and writer, since it loads on first use. Whoever changes
// what it returns must call Touch(), or the change is not written on quitting.
class PrefsStore final : public WorldService {
public:
    json& Data() {
        if (!loaded_) Load();
        return data_;
    }
    void Touch() { dirty_ = true; }
    bool Save();
    // A world that shuts down while the application goes on drops its unsaved changes.
    void OnShutdown() override {
        // Like a device, a quitting application keeps what was set.
        if (dirty_ && Application::IsQuitting()) Save();
    }

private:
    void Load() {
        loaded_ = true;
        // Temporary files of saves a crash cut short; only the folder's owner may clear them.
        if (Application::HoldsPersistentDataLock()) {
            std::error_code ec;
            // The error_code forms do not throw: if the folder does not exist yet, the loop just
            // runs zero times.
            for (auto it = fs::directory_iterator(Application::PersistentDataPath(), ec);
                 !ec && it != fs::directory_iterator(); it.increment(ec))
                if (it->path().filename().string().starts_with("prefs.json.tmp")) fs::remove(it->path(), ec);
        }
        data_ = json::object();
        ReadResult main = ReadStore(MainFile(), data_);
        // The backup is not even opened when the main file is good.
        if (main == ReadResult::Good) return;
        json backup;
        if (ReadStore(BackupFile(), backup) == ReadResult::Good) {
            data_ = std::move(backup);
            Log::Warning("The preferences were restored from " + BackupFile().string());
            // Marked dirty so that quitting writes the restored values back to the main file, even
            // if nothing else changes.
            dirty_ = true;
        }
    }

    json data_ = json::object();
    bool loaded_ = false;
    bool dirty_ = false;
};

bool PrefsStore::Save() {
    // Going through Data() loads the store first, so a save before any read does not replace the
    // file with an empty object.
    json& d = Data();
    std::error_code ec;
    fs::create_directories(Application::PersistentDataPath(), ec);
    std::string text;
    try {
        text = d.dump(2) + "\n";
    } catch (const std::exception& e) {
        Log::Error(std::string("Cannot save the preferences: ") + e.what());
        return false;
    }
    if (text.size() > PlayerPrefs::kMaxFileBytes) {
        // It could not be read back: keep the last good file instead.
        Log::Error("Cannot save the preferences: they take " + std::to_string(text.size()) +
                   " bytes, more than the " + std::to_string(PlayerPrefs::kMaxFileBytes) +
                   " a store may hold");
        return false;
    }
    std::string error;
    // The main file goes first. If it fails, the backup still holds the previous save.
    if (!WriteAtomically(MainFile(), text, &error)) {
        Log::Error("Cannot save the preferences: " + error);
        return false;
    }
    // The values are on disk from here on, so a failed backup is a warning and the save still
    // counts as done.
    dirty_ = false;
    if (!WriteAtomically(BackupFile(), text, &error))
        Log::Warning("Cannot write the preferences backup: " + error);
    return true;
}

PrefsStore& Store() {
    return World::Get().Service<PrefsStore>();
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values past U+10FFFF.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the first bits of the code point. For C3 A9 the
        // length is 2 and cp starts at 3; the next byte adds 0x29, giving (3 << 6) | 0x29 = 0xE9.
        int len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0)
            len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            len = 4, cp = c & 0x07;
        else
            return false;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + static_cast<size_t>(len) > n) return false;
        for (int k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // The smallest code point that needs each length, indexed by the length. C0 80 decodes to
        // 0, below the 0x80 that two bytes require, so it is refused as overlong.
        static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(len);
    }
    return true;
}

// A key that cannot be written is refused before it reaches the store, so saving keeps working.
bool AcceptKey(const char* setter, std::string_view key) {
    if (IsValidUtf8(key)) return true;
    Log::Error(std::string("PlayerPrefs.") + setter + ": a key that is not valid UTF-8 text is refused");
    return false;
}

// Returns a pointer into the live store, or null when the key is absent. Use it before the store
// changes again: deleting the key or everything leaves it dangling.
const json* Find(std::string_view key) {
    json& d = Store().Data();
    auto it = d.find(key);
    return it == d.end() ? nullptr : &*it;
}

} // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const json* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    // The parser stores non-negative numbers as unsigned, while SetInt stores signed ones, so both
    // occur. Testing unsigned first keeps 18446744073709551615 from turning into -1; 3000000000
    // exceeds INT_MAX and gives the default instead of wrapping.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(INT_MAX) ? static_cast<int>(u) : defaultValue;
    }
    auto i = v->get<int64_t>();
    return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const json* v = Find(key);
    // A value set by SetInt is not a float and gives the default. Whole floats survive a save
    // because 2.0 is written with its decimal point.
    return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (!AcceptKey("SetString", key)) return;
    if (!IsValidUtf8(value)) {
        Log::Error("PlayerPrefs.SetString: the value for '" + std::string(key) +
                   "' is not valid UTF-8 text; it is not stored and the key keeps its value");
        return;
    }
    // One value beyond 8388608 bytes would make every later save fail. Save checks the total
    // again, as many smaller values can add up to more.
    if (value.size() > kMaxFileBytes) {
        Log::Error("PlayerPrefs.SetString: the value for '" + std::string(key) + "' is " +
                   std::to_string(value.size()) + " bytes, more than a store may hold; it is not stored");
        return;
    }
    Store().Data()[std::string(key)] = std::string(value);
    Store().Touch();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (!AcceptKey("SetInt", key)) return;
    Store().Data()[std::string(key)] = value;
    Store().Touch();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!AcceptKey("SetFloat", key)) return;
    // Every finite float fits a double exactly, so GetFloat casts back to the same value.
    Store().Data()[std::string(key)] = static_cast<double>(value);
    Store().Touch();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    json& d = Store().Data();
    // Deleting an absent key leaves the store unmarked, so it causes no write on quitting.
    if (auto it = d.find(key); it != d.end()) {
        d.erase(it);
        Store().Touch();
    }
}

void PlayerPrefs::DeleteAll() {
    // The replacement must stay an object, not null, because lookups and setters work by key.
    // Data() has loaded by then, so no later load brings the old values back.
    Store().Data() = json::object();
    Store().Touch();
}

bool PlayerPrefs::Save() {
    return Store().Save();
}

std::string PlayerPrefs::FilePath() {
    return MainFile().string();
}
std::string PlayerPrefs::BackupPath() {
    return BackupFile().string();
}

} // namespace Engine
