// The stand-in's save files: slots written in place and read back whole, and at opening, the slots
// no record names taken as free while anything else in the folder is left alone.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/backend/SaveFiles.h"
#include "support/backend/Store.h"
#include "tests/support/TempDir.h"

namespace BackendTest {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

const auto kNoneNamed = [](int64_t) { return false; };

TEST(SaveFiles, ASlotIsWrittenInPlaceAndReadBackWhole) {
    TestSupport::TempDir dir("save-files");
    Backend::SaveFiles files(dir / "saves", kNoneNamed);
    const int64_t a = files.Write(Bytes("a long first save"));
    const int64_t b = files.Write(Bytes("second"));
    EXPECT_NE(a, b);
    EXPECT_EQ(files.Read(a), "a long first save");
    EXPECT_EQ(files.Read(b), "second");
    // A freed slot is written again, and holds only its new, shorter bytes.
    files.Free(a);
    EXPECT_EQ(files.Write(Bytes("short")), a);
    EXPECT_EQ(files.Read(a), "short");
    EXPECT_EQ(files.Write(Bytes("")), b + 1) << "no slot is free: a new one";
    EXPECT_EQ(files.Read(b + 1), "");
    EXPECT_EQ(files.Read(b + 2), std::nullopt);
}

TEST(SaveFiles, OpeningFreesTheSlotsNoRecordNamesAndLeavesOtherFilesAlone) {
    TestSupport::TempDir dir("save-files");
    std::vector<int64_t> slots;
    {
        Backend::SaveFiles files(dir / "saves", kNoneNamed);
        for (const char* text : {"one", "two", "three"})
            slots.push_back(files.Write(Bytes(text)));
    }
    std::ofstream(dir / "saves" / "00" / "notes.txt") << "not a slot";
    Backend::SaveFiles files(dir / "saves", [&](int64_t slot) { return slot == slots[1]; });
    const std::set<int64_t> reused{files.Write(Bytes("x")), files.Write(Bytes("y"))};
    EXPECT_EQ(reused, (std::set<int64_t>{slots[0], slots[2]}));
    EXPECT_EQ(files.Write(Bytes("z")), slots[2] + 1);
    EXPECT_EQ(files.Read(slots[1]), "two") << "a named slot is kept as it was";
    EXPECT_TRUE(std::filesystem::exists(dir / "saves" / "00" / "notes.txt"));
}

TEST(SaveFiles, TheFolderIsHeldByOneOpenerAtATime) {
    TestSupport::TempDir dir("save-files");
    {
        Backend::SaveFiles first(dir / "saves", kNoneNamed);
        EXPECT_THROW(Backend::SaveFiles(dir / "saves", kNoneNamed), Backend::StoreError);
    }
    EXPECT_NO_THROW(Backend::SaveFiles(dir / "saves", kNoneNamed)) << "free again once the first is gone";
}

} // namespace
} // namespace BackendTest
