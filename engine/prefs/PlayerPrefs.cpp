#include "engine/prefs/PlayerPrefs.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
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
    fs::path tmp = file;
    tmp += ".tmp";
    auto fail = [&](const std::string& what) {
        *error = what + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create " + tmp.string());
    const char* p = text.data();
    size_t left = text.size();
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
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush " + tmp.string());
    }
    if (::close(fd) != 0) return fail("cannot close " + tmp.string());
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot replace " + file.string());
    // The rename itself reaches the disk with the folder.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Moves an unreadable file out of the way under a name that is not taken yet.
std::string SetAside(const fs::path& file) {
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

enum class ReadResult { Missing, Good, Bad };

ReadResult ReadStore(const fs::path& file, json& out) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return ReadResult::Missing;
    std::string why;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        try {
            json j = json::parse(ss.str());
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

class PrefsStore final : public WorldService {
public:
    json& Data() {
        if (!loaded_) Load();
        return data_;
    }
    void Touch() { dirty_ = true; }
    bool Save();
    void OnShutdown() override {
        // Like a device, a quitting application keeps what was set.
        if (dirty_ && Application::IsQuitting()) Save();
    }

private:
    void Load() {
        loaded_ = true;
        data_ = json::object();
        ReadResult main = ReadStore(MainFile(), data_);
        if (main == ReadResult::Good) return;
        json backup;
        if (ReadStore(BackupFile(), backup) == ReadResult::Good) {
            data_ = std::move(backup);
            Log::Warning("The preferences were restored from " + BackupFile().string());
            dirty_ = true;
        }
    }

    json data_ = json::object();
    bool loaded_ = false;
    bool dirty_ = false;
};

bool PrefsStore::Save() {
    json& d = Data();
    std::error_code ec;
    fs::create_directories(Application::PersistentDataPath(), ec);
    std::string text = d.dump(2) + "\n";
    std::string error;
    if (!WriteAtomically(MainFile(), text, &error)) {
        Log::Error("Cannot save the preferences: " + error);
        return false;
    }
    dirty_ = false;
    if (!WriteAtomically(BackupFile(), text, &error))
        Log::Warning("Cannot write the preferences backup: " + error);
    return true;
}

PrefsStore& Store() {
    return World::Get().Service<PrefsStore>();
}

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
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(INT_MAX) ? static_cast<int>(u) : defaultValue;
    }
    auto i = v->get<int64_t>();
    return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const json* v = Find(key);
    return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().Data()[std::string(key)] = std::string(value);
    Store().Touch();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().Data()[std::string(key)] = value;
    Store().Touch();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Data()[std::string(key)] = static_cast<double>(value);
    Store().Touch();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    json& d = Store().Data();
    if (auto it = d.find(key); it != d.end()) {
        d.erase(it);
        Store().Touch();
    }
}

void PlayerPrefs::DeleteAll() {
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
