/*
 * Counts what a player keeps outside the bag, digests it together with the bag, and compares the
 * saved archive with the ledger. The counting works through a lookup function, so the same code
 * serves the live storage models and the archive decoded from disk. Check ties it together: it
 * prints the ledger's opening digest, reads the archive back, prints its digest and gathers the
 * mismatches. It therefore has to run after the last save.
 */
#include "app/SessionBooks.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "framework/utils/SHA.h"
#include "game/common/ItemHelper.h"
#include "game/features/equipment/gear/EquipModelData.h"
#include "game/features/growth/artifacts/ArtifactModelData.h"
#include "game/features/growth/heroes/HeroModelData.h"
#include "game/features/growth/martial/ExcellentLearnModelData.h"
#include "game/features/payment/MallModel.h"
#include "startup/storage/StorageManager.h"

namespace App::SessionBooks {

using namespace Game::Runtime;
using Lumo::Game::Storage::ArchiveObject;
using Lumo::Game::Storage::StorageManager;

namespace {

// The cast is unchecked: it relies on the lookup returning data of the type that T::StorageType
// names.
template <class T> const T* Find(const FindModel& find) {
    return static_cast<const T*>(find(T::StorageType));
}

// The returned function holds a reference to the container and hands out pointers into its
// objects' data, so the container must outlive both.
template <class Objects> FindModel FindIn(const Objects& objects) {
    return [&objects](std::string_view type) -> const void* {
        for (const ArchiveObject& o : objects)
            if (o.type == type) return o.data.get();
        return nullptr;
    };
}

} // namespace

// All sources add into one map by item id, so the same id worn and in the package sums up. A model
// that is absent adds nothing.
Counts KeptCounts(const FindModel& find) {
    Counts kept;
    if (const auto* equipment = Find<EquipModelData>(find)) {
        for (const EquipSlotMap& scheme : equipment->EquipSlots)
            for (const auto& [slot, piece] : scheme)
                if (piece) kept[piece->Id] += 1;
        for (const EquipPtr& piece : equipment->_package)
            if (piece) kept[piece->Id] += 1;
    }
    if (const auto* books = Find<ExcellentLearnModelData>(find)) {
        auto count = [&kept](const std::vector<JueXueItem>& list) {
            for (const JueXueItem& book : list)
                kept[book.Id] += 1;
        };
        count(books->GainBookList);
        count(books->Package);
        for (const auto& [career, worn] : books->EquipSlots)
            count(worn);
    }
    // An owned hero or artifact is one copy plus its spare ones.
    if (const auto* heroes = Find<HeroModelData>(find))
        for (const auto& [id, hero] : heroes->Heroes)
            if (hero.IsHave) kept[id] += 1 + int64_t{hero.Num};
    if (const auto* artifacts = Find<ArtifactModelData>(find)) {
        for (const auto& [id, artifact] : artifacts->AlreadyHaveArtifacts)
            kept[id] += 1 + int64_t{artifact.Num};
        // Entries of both maps add up: an id with Num 2 in the first and Num 0 in the second
        // counts 3 + 1 = 4.
        for (const auto& [slot, artifact] : artifacts->DressedArtifacts)
            kept[artifact.Id] += 1 + int64_t{artifact.Num};
    }
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    for (auto it = kept.begin(); it != kept.end();)
        it = it->second == 0 ? kept.erase(it) : std::next(it);
    return kept;
}

Counts LiveKeptCounts() {
    if (!StorageManager::IsStarted()) return {};
    std::vector<ArchiveObject> objects;
    // The lookup walks a plain list of objects, while the storage keeps them under keys. The list
    // stays alive until the counting below is done.
    for (const auto& [key, object] : StorageManager::StorageModels())
        objects.push_back(object);
    return KeptCounts(FindIn(objects));
}

// `why` must not be null; it is written only on failure. A storage model absent from a readable
// archive is no failure: its part of the result stays empty.
std::optional<Close> ReadBack(std::string* why) {
    const std::string path = StorageManager::ArchivePath();
    if (path.empty()) {
        *why = "the storage never started";
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes = StorageManager::ReadAllBytes(path);
    if (bytes.empty()) {
        *why = path + " is missing or empty";
        return std::nullopt;
    }
    std::string decodeWhy;
    const auto archive = StorageManager::DecodeData(bytes, nullptr, &decodeWhy);
    if (!archive) {
        *why = path + ": " + decodeWhy;
        return std::nullopt;
    }
    const FindModel find = FindIn(archive->archiveObjects);
    Close close;
    close.progress = archive->progress;
    if (const auto* items = Find<ItemSaveData>(find)) close.bag = items->Data;
    close.kept = KeptCounts(find);
    if (const auto* mall = Find<MallModelData>(find)) close.delivered = mall->DeliveredTransactionIds;
    return close;
}

// The hashed text looks like "bag 3=7 12=1;kept 40=2;", so an item moving between bag and kept
// changes the digest even when its total doesn't.
std::string Digest(const Counts& bag, const Counts& kept) {
    std::string text;
    for (const auto& [name, counts] : {std::pair{"bag", &bag}, std::pair{"kept", &kept}}) {
        std::vector<std::pair<int32_t, int64_t>> held;
        for (const auto& [id, count] : *counts)
            if (count != 0) held.emplace_back(id, count);
        // Sorting by id makes the text independent of the order in which the map is walked.
        std::sort(held.begin(), held.end());
        text += name;
        for (const auto& [id, count] : held)
            text += " " + std::to_string(id) + "=" + std::to_string(count);
        text += ";";
    }
    return Lumo::Utils::Security::SHA::GetSHA256Hash(text, true).substr(0, 16);
}

// Mismatches are collected rather than returned at the first one, so a single run reports them
// all.
bool Check() {
    if (!Ledger::IsOpen()) return true;
    std::vector<std::string> faults;
    std::printf("ledger: opening %s\n", Digest(Ledger::Opening(), Ledger::KeptOpening()).c_str());
    std::string why;
    if (const std::optional<Close> close = ReadBack(&why)) {
        std::printf("ledger: close %s\n", Digest(close->bag, close->kept).c_str());
        // A differing save number means the file on disk isn't the last save made. The counts are
        // still compared, so their mismatches show up as well.
        if (close->progress != StorageManager::Progress())
            faults.push_back("the archive on disk is save " + std::to_string(close->progress) +
                             ", the last one made is save " + std::to_string(StorageManager::Progress()));
        for (std::string& fault : Ledger::Check(close->bag, close->kept, close->delivered))
            faults.push_back(std::move(fault));
    } else {
        faults.push_back("the archive cannot be read back: " + why);
    }
    for (const std::string& fault : faults)
        Engine::Log::Error("ledger: " + fault);
    if (faults.empty()) {
        const auto& entries = Ledger::Entries();
        const auto scripted = std::count_if(entries.begin(), entries.end(), [](const LedgerEntry& e) {
            return e.Cause == LedgerCause::Scripted;
        });
        std::printf("ledger: balanced (%zu changes, %td scripted)\n", entries.size(), scripted);
    }
    // Pushes the buffered ledger lines out now, so they aren't held back until the process exits.
    std::fflush(stdout);
    return faults.empty();
}

} // namespace App::SessionBooks
