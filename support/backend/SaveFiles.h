#pragma once
// The bodies of stored saves, as files in a folder beside the store: the store keeps each save's
// record, which names the numbered file (a slot) that holds its bytes. A slot is written in place
// before the record that names it is committed, and is written again only once no record names
// it and that is on disk; so a crash that loses the last commits finds the slots their records
// named as they were.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Backend {

class SaveFiles {
public:
    // Makes the folder when it is not there, and takes every slot file in it that `named` does
    // not name as free. The free slots are known to this process only, so the folder is held by
    // one at a time: raises StoreError when another holds it, or when the folder cannot be made
    // or read.
    SaveFiles(std::filesystem::path dir, const std::function<bool(int64_t slot)>& named);
    ~SaveFiles();
    SaveFiles(const SaveFiles&) = delete;
    SaveFiles& operator=(const SaveFiles&) = delete;

    // Writes the bytes into a free slot (or a new one) and gives its number; raises StoreError,
    // and keeps the slot free, when they cannot all be written.
    int64_t Write(std::span<const uint8_t> bytes);
    // The bytes of a slot, or none when it cannot be read.
    std::optional<std::string> Read(int64_t slot) const;
    // The slot may be written again: no record names it.
    void Free(int64_t slot);
    // Cuts the slot's bytes now (its record is gone), keeping the file as a slot; it is freed
    // apart, once no record on disk names it.
    void Erase(int64_t slot);

private:
    std::filesystem::path PathOf(int64_t slot) const;
    std::filesystem::path dir_;
    int lock_ = -1; // the folder's lock file, held while this lives
    std::mutex mutex_;
    std::vector<int64_t> free_;
    int64_t next_ = 1; // the lowest number no slot file has
};

} // namespace Backend
