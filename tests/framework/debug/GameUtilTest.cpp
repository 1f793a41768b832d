#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/base/Exceptions.h"
#include "framework/debug/GameUtil.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Lumo::Utils::GameUtil;
using TestSupport::TempDir;

namespace {

class CopyDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        src.Write("a.txt", "A");
        src.Write("a.meta", "M");
        src.Write("a.META", "U");
        src.Write("sub/b.txt", "B");
        src.Write("sub/deeper/c.txt", "C");
    }
    TempDir src, dst;
};

// Records the one argument the opener was started with.
class FakeOpener {
public:
    FakeOpener() {
        script_ = dir_.Write(
            "opener.sh",
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
        ::chmod(script_.c_str(), 0755);
        previous_ = GameUtil::Opener();
        GameUtil::SetOpener(script_.string());
    }
    ~FakeOpener() { GameUtil::SetOpener(previous_); }
    std::string WaitForArgs() const {
        fs::path out = script_.string() + ".args";
        for (int i = 0; i < 500 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TempDir::Read(out);
    }

private:
    TempDir dir_;
    fs::path script_;
    std::string previous_;
};

} // namespace

TEST_F(CopyDirectoryTest, RecursiveCopySkipsOnlyLowerCaseMeta) {
    auto dest = dst.Path() / "out";
    GameUtil::CopyDirectory(src.Path().string(), dest.string(), true, false, true);
    EXPECT_EQ(TempDir::Read(dest / "a.txt"), "A");
    EXPECT_FALSE(fs::exists(dest / "a.meta"));
    EXPECT_EQ(TempDir::Read(dest / "a.META"), "U");
    EXPECT_EQ(TempDir::Read(dest / "sub/deeper/c.txt"), "C");
}

TEST_F(CopyDirectoryTest, FlatCopyTakesOnlyTopLevelFiles) {
    GameUtil::CopyDirectory(src.Path().string(), dst.Path().string(), false, false, false);
    EXPECT_TRUE(fs::exists(dst.Path() / "a.meta"));
    EXPECT_FALSE(fs::exists(dst.Path() / "sub"));
}

TEST_F(CopyDirectoryTest, ExistingFilesAreReplacedOnlyWhenAsked) {
    dst.Write("a.txt", "old");
    EXPECT_THROW(GameUtil::CopyDirectory(src.Path().string(), dst.Path().string(), false, false, false),
                 fs::filesystem_error);
    EXPECT_EQ(TempDir::Read(dst.Path() / "a.txt"), "old");
    GameUtil::CopyDirectory(src.Path().string(), dst.Path().string(), false, true, false);
    EXPECT_EQ(TempDir::Read(dst.Path() / "a.txt"), "A");
}

TEST_F(CopyDirectoryTest, ADestinationInsideTheSourceIsNotCopiedIntoItself) {
    GameUtil::CopyDirectory(src.Path().string(), (src.Path() / "copy").string(), true, false, false);
    EXPECT_EQ(TempDir::Read(src.Path() / "copy/sub/b.txt"), "B");
    EXPECT_FALSE(fs::exists(src.Path() / "copy/copy"));
}

TEST_F(CopyDirectoryTest, MissingSourceNamesItsFullPath) {
    auto missing = src.Path() / "nope";
    try {
        GameUtil::CopyDirectory(missing.string(), dst.Path().string(), true, false, false);
        FAIL();
    } catch (const Lumo::Utils::DirectoryNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "Source directory not found: " + missing.string());
    }
}

TEST(GameUtilTest, OpenURLHandsOneWebAddressToTheOpener) {
    FakeOpener opener;
    GameUtil::OpenURL("https://example.com/a?b=c&d=$(x)");
    EXPECT_EQ(opener.WaitForArgs(), "1\nhttps://example.com/a?b=c&d=$(x)\n");
}

TEST(GameUtilTest, OpenURLRefusesOtherSchemesAndOddText) {
    FakeOpener opener;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "http:/x", "https://a b",
                            "ftp://host/file", ""})
        EXPECT_THROW(GameUtil::OpenURL(url), Lumo::ArgumentError) << url;
}

TEST(GameUtilTest, OpenFolderTakesOnlyAnExistingDirectory) {
    FakeOpener opener;
    TempDir dir;
    auto file = dir.Write("run.sh", "#!/bin/sh\n");
    EXPECT_THROW(GameUtil::OpenFolder(file.string()), Lumo::Utils::DirectoryNotFoundError);
    EXPECT_THROW(GameUtil::OpenFolder((dir.Path() / "none").string()), Lumo::Utils::DirectoryNotFoundError);
    GameUtil::OpenFolder(dir.Path().string());
    EXPECT_EQ(opener.WaitForArgs(), "1\n" + dir.Path().string() + "\n");
}

TEST(GameUtilTest, AMissingOpenerIsAWarning) {
    auto previous = GameUtil::Opener();
    GameUtil::SetOpener("no-such-opener-kernel-test");
    GameUtil::OpenURL("https://example.com/");
    GameUtil::SetOpener(previous);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "no-such-opener-kernel-test"));
}
