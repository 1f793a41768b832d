// Whole-file writes with the read-back check, in a scratch folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Tasks.h"
#include "framework/utils/FileUtil.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using Lumo::Utils::FileUtil;
using TestSupport::Await;
namespace fs = std::filesystem;

namespace {

class FileUtilTest : public testing::Test {
protected:
    // Only joins the names. A subfolder in the name is not created, which the failure tests rely
    // on.
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path) { return TestSupport::TempDir::Read(path); }

    // Must stay declared before dir_, which is bound to its path: members are initialised in the
    // order of declaration.
    TestSupport::TempDir scratch_{"fileutil"};
    const fs::path& dir_ = scratch_.Path();
};

// Zero bytes would cut the data short if it were handled as a C string, and bytes from 0x80 up
// would change in a text conversion.
const std::vector<uint8_t> kArchive = {0x00, 0xFF, 0x10, 0x80, 0x7F, 0x00, 0x42};
const std::string kText = "\xe4\xbe\xa0\xe5\xae\xa2 hero \xe2\x9c\x93"; // 侠客 hero ✓

} // namespace

TEST_F(FileUtilTest, WritesBytesAndUtf8TextExactly) {
    const std::string bin = PathOf("save.dat"), txt = PathOf("save.json");
    EXPECT_TRUE(FileUtil::WriteFile(bin, kArchive));
    EXPECT_EQ(Read(bin), std::string(kArchive.begin(), kArchive.end()));
    EXPECT_TRUE(FileUtil::WriteFileWithMD5(txt, kText));
    EXPECT_EQ(Read(txt), kText) << "UTF-8 without a byte-order mark";
    EXPECT_TRUE(FileUtil::WriteFileWithMD5(bin, kArchive));
}

TEST_F(FileUtilTest, ShorterContentCutsTheOldTail) {
    const std::string path = PathOf("save.dat");
    // 1000 bytes are replaced by five. Without truncation the other 995 would stay behind the new
    // text.
    ASSERT_TRUE(FileUtil::WriteFile(path, std::string(1000, 'x')));
    EXPECT_TRUE(FileUtil::WriteFileWithMD5(path, std::string_view("short")));
    EXPECT_EQ(Read(path), "short");
    // Empty content is a valid write: the file stays and has length zero, instead of being removed
    // or the call refused.
    EXPECT_TRUE(FileUtil::WriteFileWithMD5(path, std::vector<uint8_t>{}));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(FileUtilTest, FailuresAreLoggedAndAnsweredFalse) {
    TestSupport::ExpectLog("FileUtil");
    const std::string missing = PathOf("no-such-folder/save.dat");
    EXPECT_FALSE(FileUtil::WriteFile(missing, kArchive));
    EXPECT_FALSE(FileUtil::WriteFileWithMD5(missing, kText));
    // A failed write has no side effect on the tree, so callers have to create the folder first.
    EXPECT_FALSE(fs::exists(dir_ / "no-such-folder")) << "no folder is created";
    EXPECT_FALSE(FileUtil::WriteFile(dir_.string(), kText)) << "a folder is not a file";
    EXPECT_FALSE(FileUtil::WriteFile("", kText));
    // The log carries the system's own reason for the failure, as the returned false does not say
    // why.
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Exception, "No such file or directory"));
}

TEST_F(FileUtilTest, AsyncFormsAnswerOnTheMainThread) {
    const std::string bin = PathOf("save.dat.tmp"), txt = PathOf("save.json");
    EXPECT_TRUE(Await(FileUtil::WriteFileWithMD5Async(bin, kArchive)));
    EXPECT_EQ(Read(bin), std::string(kArchive.begin(), kArchive.end()));
    EXPECT_TRUE(Await(FileUtil::WriteFileWithMD5Async(txt, kText)));
    EXPECT_EQ(Read(txt), kText);
    // Also shorter than the text before it, so the asynchronous form has to cut the old tail as
    // well.
    EXPECT_TRUE(Await(FileUtil::WriteFileAsync(txt, std::string("second"))));
    EXPECT_EQ(Read(txt), "second");
    EXPECT_TRUE(Await(FileUtil::WriteFileAsync(bin, std::vector<uint8_t>{})));
    EXPECT_EQ(fs::file_size(bin), 0u);

    // The larger write goes through the worker and still answers in a later frame.
    std::vector<uint8_t> big(3 * 1024 * 1024);
    // The factor is odd, so the pattern passes through all 256 byte values before it repeats. Only
    // the size is checked afterwards; the content is left to the call's own read-back.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 131);
    EXPECT_TRUE(Await(FileUtil::WriteFileWithMD5Async(bin, big)));
    EXPECT_EQ(fs::file_size(bin), big.size());
}

TEST_F(FileUtilTest, AsyncFailureIsLoggedNotRaised) {
    TestSupport::ExpectLog("FileUtil");
    // The task is kept in a variable so that its state can be read after the wait. A failed write
    // completes normally with false, so a caller has to test the result and cannot rely on an
    // exception.
    Engine::Task<bool> task = FileUtil::WriteFileWithMD5Async(PathOf("missing/save.dat"), kArchive);
    EXPECT_FALSE(Await(task));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_FALSE(Await(FileUtil::WriteFileAsync(PathOf("missing/save.json"), kText)));
}
