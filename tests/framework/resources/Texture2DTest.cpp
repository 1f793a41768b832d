// A downloaded image is an engine texture: a raw image shows it at its size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/web/WebRequest.h"
#include "framework/resources/AbstractDownloader.h"
#include "framework/resources/DownloadManager.h"
#include "framework/resources/Texture2D.h"

using namespace Engine;
using Lumo::Manager::DownloadManager;
using Lumo::Manager::Texture2D;

namespace {

// The start of a PNG file of the given size: signature and the header chunk.
std::string Png(uint32_t w, uint32_t h) {
    // The start of the file is needed for the size alone: the texture takes width and height from
    // the header and leaves the image data undecoded, so none is appended here.
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // PNG stores integers with the highest byte first. For 96 the shifts 24, 16, 8 and 0 give the
    // bytes 00 00 00 60.
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<char>((v >> s) & 0xFF));
    };
    // The length counts the chunk's data only: 4 for the width, 4 for the height and the 5 bytes
    // below. The type name and the checksum are outside it.
    be32(13);
    b += "IHDR";
    be32(w);
    be32(h);
    // The explicit length keeps the zero bytes; built from the literal alone, the string would end
    // after its first two bytes.
    b += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);
    return b;
}

// Answers in place of the network. Any address gets a 200, but the image body goes only to one
// ending in /icon.png.
struct ImageServer : WebTransport {
    WebResponse Perform(const WebRequestDef& def, Progress&) override {
        WebResponse r;
        r.result = WebRequestResult::Success;
        r.responseCode = 200;
        if (def.url.ends_with("/icon.png")) r.body = Png(96, 48);
        return r;
    }
};

TEST(Texture2DTest, ADownloadedPngIsShownInARawImage) {
    WebRequest::SetTransport(std::make_shared<ImageServer>());
    // Declared outside the callback because the texture must outlive the download result; the raw
    // image below is handed a plain pointer to it.
    std::unique_ptr<Texture2D> texture;
    DownloadManager::Instance()->FIFODownloader()->Enqueue(
        {"https://cdn.invalid/icon.png",
         [&](const DownloadManager::Result& r) { texture = r.CreateTextureFromReceivedData(); }, nullptr});
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return texture != nullptr; }, 200));
    WebRequest::SetTransport(nullptr);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* icon = SceneObject::Create("Icon", canvas->GetTransform());
    icon->EnsureRectTransform();
    auto* raw = icon->AddComponent<RawImage>();
    raw->SetTexture(texture.get());
    raw->SetNativeSize();
    EXPECT_EQ(raw->GetTexture(), texture.get());
    // 96 and 48 can only have come from the header written by Png, since no pixels exist to
    // measure.
    EXPECT_EQ(raw->GetRectTransform()->SizeDelta(), Vector2(96, 48));
    EXPECT_FALSE(texture->HasPixels()) << "the encoded bytes are kept, not decoded";
}

} // namespace
