/*
 * Checks image decoding and the two download queues against real HTTP traffic on the loopback
 * address. The decoding test feeds hand-built PNG and JPEG headers straight to the decoder. In the
 * queue tests, Note builds a request whose callbacks write to done and errors, the test runs
 * frames so that the queue starts it, and the server holds the image's answer until Release is
 * called. Server threads and the test share the released numbers under a mutex. A test therefore
 * decides when a download ends, and can inspect the executing and queued lists before that.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "framework/resources/AbstractDownloader.h"
#include "framework/resources/DownloadManager.h"
#include "framework/resources/Texture2D.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using Lumo::Manager::AbstractDownloader;
using Lumo::Manager::DownloadManager;
using Lumo::Manager::Texture2D;

namespace {

// The start of a PNG file: signature and the header chunk with the size (what decoding reads).
std::string PngBytes(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // PNG stores integers with the highest byte first: a width of 3 is appended as 00 00 00 03.
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<char>((v >> s) & 0xFF));
    };
    // The length of the header chunk's data: 4 bytes of width, 4 of height and the 5 bytes added
    // after them make 13.
    be32(13);
    b += "IHDR";
    be32(w);
    be32(h);
    // The explicit length matters: built from the literal alone, the string would stop at the
    // first zero byte and hold only two characters.
    b += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0); // checksum, not read
    return b;
}

// SOI, an APP0 segment, then a baseline start-of-frame with height and width.
std::string JpegBytes(uint16_t w, uint16_t h) {
    // The length is given because the literal contains zero bytes, which would otherwise end the
    // string early.
    std::string b("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    // Height comes before width, high byte first: 480 is written as 01 E0.
    b.push_back(static_cast<char>(h >> 8));
    b.push_back(static_cast<char>(h & 0xFF));
    b.push_back(static_cast<char>(w >> 8));
    b.push_back(static_cast<char>(w & 0xFF));
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return b;
}

TEST(Texture2DTest, DecodingReadsTheSizeOfPngAndJpegAndRefusesAnythingElse) {
    auto png = Texture2D::Decode(PngBytes(3, 2));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width, 3);
    EXPECT_EQ(png->height, 2);
    EXPECT_EQ(png->format, Texture2D::Format::Png);
    EXPECT_EQ(png->data, PngBytes(3, 2));

    auto jpeg = Texture2D::Decode(JpegBytes(640, 480));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->width, 640);
    EXPECT_EQ(jpeg->height, 480);
    EXPECT_EQ(jpeg->format, Texture2D::Format::Jpeg);

    // The cut PNG keeps 8 signature, 4 length, 4 type and 4 width bytes, so 20 bytes end just
    // before the height. The JPEG cut at 24 ends four bytes into its frame header, before the
    // size. The uncut PNG is refused for its zero width.
    for (const std::string& bad :
         {std::string(), std::string("<html>not found</html>"), PngBytes(3, 2).substr(0, 20), PngBytes(0, 5),
          JpegBytes(10, 10).substr(0, 24)}) {
        // The five inputs have different lengths, so the size in a failure message tells which one
        // failed.
        SCOPED_TRACE(bad.size());
        EXPECT_EQ(Texture2D::Decode(bad), nullptr);
    }
}

// A loopback image server whose "/img/N" answers only once N is released, so tests see which
// downloads run at once.
class DownloadManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The server holds answers until the test releases them, so frames must run meanwhile.
        Engine::MainThread::SetLockstep(0);
        // A held answer blocks its worker thread in the gate, so the pool has to be larger than
        // the 20 downloads that one test keeps open together.
        server.new_task_queue = [] { return new httplib::ThreadPool(40); };
        server.Get(R"(/img/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            int n = std::stoi(req.matches[1]);
            std::unique_lock lock(mutex);
            // The condition is tested before sleeping, so an image released before its request
            // arrives is answered without waiting.
            gate.wait(lock, [&] { return releaseAll || released.count(n) > 0; });
            // The width carries the image number. The added 1 keeps image 0 from having a zero
            // width, which decoding refuses.
            res.set_content(PngBytes(static_cast<uint32_t>(n + 1), 7), "image/png");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known by the time Url needs it.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Must come first: a handler still waiting at the gate would keep its worker from ending,
        // and the join below would then hang.
        Release(-1);
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    std::string Image(int n) const { return Url("/img/" + std::to_string(n)); }

    // -1 releases every image.
    void Release(int n) {
        {
            std::lock_guard lock(mutex);
            if (n < 0)
                releaseAll = true;
            else
                released.insert(n);
        }
        // Handlers wait for different numbers on one condition, so waking a single one could pick
        // a thread whose image is still held. The lock is already given up here, so those woken
        // can take it.
        gate.notify_all();
    }

    // A request that notes its image's width (index + 1) or a failure.
    DownloadManager::Request Note(const std::string& url) {
        // The callbacks write done and errors without the mutex, so they rely on running on the
        // thread that runs the frames.
        return {url,
                [this](const DownloadManager::Result& r) {
                    auto texture = r.CreateTextureFromReceivedData();
                    // Undoes the server's added 1, so image 3, sent with width 4, is noted as 3.
                    // The -100 for an undecodable body cannot match an image number.
                    done.push_back(texture ? texture->width - 1 : -100);
                },
                [this] { ++errors; }};
    }

    static std::vector<std::string> Urls(const std::vector<std::shared_ptr<DownloadManager::Request>>& list) {
        std::vector<std::string> out;
        for (auto& r : list)
            out.push_back(r->url);
        return out;
    }
    bool Executing(const AbstractDownloader& q, const std::string& url) const {
        auto urls = Urls(q.executingRequests);
        return std::find(urls.begin(), urls.end(), url) != urls.end();
    }
    bool Done(int n) const { return std::find(done.begin(), done.end(), n) != done.end(); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Guards released and releaseAll, which the test thread writes and the server's workers read.
    std::mutex mutex;
    std::condition_variable gate;
    std::set<int> released;
    bool releaseAll = false;

    // Image numbers in the order their downloads finished.
    std::vector<int> done;
    int errors = 0;
};

TEST_F(DownloadManagerTest, TheFirstInQueueStartsOnePerFrameUpToTwentyInTheOrderQueued) {
    AbstractDownloader* queue = DownloadManager::Instance()->FIFODownloader();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue, DownloadManager::Instance()->FIFODownloader());
    for (int i = 0; i < 25; ++i)
        queue->Enqueue(Note(Image(i)));

    for (int frame = 1; frame <= 20; ++frame) {
        TestLoop::Frames(1);
        ASSERT_EQ(queue->executingRequests.size(), static_cast<size_t>(frame));
    }
    EXPECT_EQ(queue->MaxConcurrentRequests, AbstractDownloader::DEFAULT_MAX_CONCURRENT_REQUESTS);
    // Five requests still wait, yet five more frames start none of them, because the limit is
    // reached.
    TestLoop::Frames(5);
    EXPECT_EQ(queue->executingRequests.size(), 20u);
    EXPECT_EQ(queue->queuedRequests.size(), 5u);
    std::vector<std::string> first20;
    for (int i = 0; i < 20; ++i)
        first20.push_back(Image(i));
    EXPECT_EQ(Urls(queue->executingRequests), first20);

    // A free place is seen at the next check, at most a second later.
    Release(3);
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return Done(3); }));
    EXPECT_FALSE(Executing(*queue, Image(3)));
    int frames = 0;
    // The bound of 70 frames ends the loop if request 20 does not start, so the test fails instead
    // of hanging.
    while (!Executing(*queue, Image(20)) && frames < 70) {
        TestLoop::Frames(1);
        ++frames;
    }
    EXPECT_TRUE(Executing(*queue, Image(20)));
    EXPECT_LE(frames, 61);
    // Only one place was freed, so the request after 20 keeps waiting.
    EXPECT_FALSE(Executing(*queue, Image(21)));

    Release(-1);
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return done.size() == 25; }));
    // Released together, the downloads may finish in any order, so only the set of numbers is
    // compared.
    std::vector<int> sorted = done;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(sorted[i], i);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(queue->executingRequests.empty());
}

TEST_F(DownloadManagerTest, TheLastInQueueStartsTheNewestWaitingRequestAndKeepsASetLimit) {
    AbstractDownloader* queue = DownloadManager::Instance()->LIFODownloader();
    queue->MaxConcurrentRequests = 2;
    for (int i = 0; i < 5; ++i)
        queue->Enqueue(Note(Image(i)));
    TestLoop::Frames(4);
    EXPECT_EQ(queue->MaxConcurrentRequests, 2);
    // With a limit of two, the newest request, 4, starts first and then 3.
    EXPECT_EQ(Urls(queue->executingRequests), (std::vector<std::string>{Image(4), Image(3)}));

    // Queued before a place is freed, so 9 is the newest waiting request and goes ahead of 0, 1
    // and 2.
    queue->Enqueue(Note(Image(9)));
    Release(4);
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return Executing(*queue, Image(9)); }));
    EXPECT_EQ(Urls(queue->queuedRequests), (std::vector<std::string>{Image(0), Image(1), Image(2)}));

    Release(-1);
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return done.size() == 6; }));
    // Image 4 was the only one released while the others were held, so it has to be the first one
    // noted.
    EXPECT_EQ(done.front(), 4);
}

TEST_F(DownloadManagerTest, AFailedDownloadCallsOnErrorOnceAndNeverOnDone) {
    AbstractDownloader* queue = DownloadManager::Instance()->FIFODownloader();
    queue->Enqueue(Note(Url("/missing")));
    queue->Enqueue(DownloadManager::Request{Url("/missing"), nullptr, nullptr}); // dropped quietly
    ASSERT_TRUE(TestLoop::FramesUntil(
        [&] { return errors == 1 && queue->executingRequests.empty() && queue->queuedRequests.empty(); }));
    // Further frames give a repeated error callback the chance to show up.
    TestLoop::Frames(3);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(done.empty());
}

TEST_F(DownloadManagerTest, DestroyingTheQueuesDropsWhatRunsWithoutACallback) {
    DownloadManager* manager = DownloadManager::Instance();
    manager->FIFODownloader()->Enqueue(Note(Image(1)));
    TestLoop::Frames(2);
    ASSERT_EQ(manager->FIFODownloader()->executingRequests.size(), 1u);
    Object::Destroy(manager->GetSceneObject());
    // The frame lets the destruction take effect before the server is allowed to answer.
    TestLoop::Frames(1);
    Release(-1);
    // The condition stays false on purpose: 30 frames pass in which a late callback would be
    // noticed.
    TestLoop::FramesUntil([] { return false; }, 30);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(errors, 0);
}

} // namespace
