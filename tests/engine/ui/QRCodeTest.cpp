/*
 * Checks generated QR textures against libqrencode, called directly with matching settings and
 * compared pixel by pixel. The other tests cover input that must give a null texture, and a
 * RawImage taking the size of the texture it shows.
 */
#include <gtest/gtest.h>

#include <qrencode.h>
#include <string>

#include "engine/ui/QRCode.h"
#include "engine/ui/RawImage.h"
#include "tests/fixtures/ui/UIScene.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

TEST(QRCode, ItsPixelsFollowTheModuleGridOfTheEncoder) {
    struct Case {
        const char* content;
        int pixelsPerModule;
        QRErrorLevel level;
        QRecLevel oracleLevel;
    };
    // Sixteen, three and one pixels per module exercise the scaling, and the last content has
    // bytes outside ASCII.
    const Case cases[] = {
        {"weixin://wxpay/bizpayurl?pr=AbCdEf1", 16, QRErrorLevel::Q, QR_ECLEVEL_Q},
        {"12345678901234567890", 3, QRErrorLevel::L, QR_ECLEVEL_L},
        {"\xe6\x94\xaf\xe4\xbb\x98 pay", 1, QRErrorLevel::H, QR_ECLEVEL_H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        auto tex = QRCode::Generate(c.content, c.pixelsPerModule, c.level);
        ASSERT_NE(tex, nullptr);
        // Version 0 lets the library pick the smallest symbol that fits; the result is owned here
        // and freed at the end of the loop body.
        QRcode* oracle = QRcode_encodeString(c.content, 0, c.oracleLevel, QR_MODE_8, 1);
        ASSERT_NE(oracle, nullptr);
        int modules = oracle->width;
        ASSERT_EQ(tex->width, modules * c.pixelsPerModule);
        ASSERT_EQ(tex->height, tex->width);
        int wrong = 0;
        for (int y = 0; y < tex->height; ++y)
            for (int x = 0; x < tex->width; ++x) {
                // Integer division maps a pixel to its module: at 16 pixels per module, x = 35
                // falls in column 2. The lowest bit of the library's byte is the module's colour.
                bool dark = oracle->data[(y / c.pixelsPerModule) * modules + x / c.pixelsPerModule] & 1;
                if (tex->GetPixel(x, y) != (dark ? QRCode::kDark : QRCode::kLight)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        // The finder pattern's corner is dark, the module inside its white ring light.
        EXPECT_EQ(tex->GetPixel(0, 0), QRCode::kDark);
        EXPECT_EQ(tex->GetPixel(c.pixelsPerModule, c.pixelsPerModule), QRCode::kLight);
        QRcode_free(oracle);
    }
}

TEST(QRCode, WhatCannotBeEncodedIsRefused) {
    TestSupport::ExpectLog("QRCode.Generate");
    EXPECT_EQ(QRCode::Generate("x", 0, QRErrorLevel::M), nullptr);
    EXPECT_EQ(QRCode::Generate(std::string(8000, 'x'), 4, QRErrorLevel::H), nullptr)
        << "too long for version 40";
    // The explicit length keeps the zero byte and the "b" after it; a C string would end at "a".
    EXPECT_EQ(QRCode::Generate(std::string("a\0b", 3), 4, QRErrorLevel::M), nullptr);
}

TEST(QRCode, ARawImageShowsItAtItsNativeSize) {
    auto tex = QRCode::Generate("pay", 16, QRErrorLevel::Q);
    ASSERT_NE(tex, nullptr);
    TestSupport::UIScene ui(false);
    auto* img = ui.Box("qr", {0, 0, 10, 10})->AddComponent<RawImage>();
    // The image gets a bare pointer. `tex` is declared before `ui`, so it is destroyed after the
    // scene that shows it.
    img->SetTexture(tex.get());
    img->SetNativeSize();
    EXPECT_EQ(img->GetTexture(), tex.get());
    float side = static_cast<float>(tex->width);
    EXPECT_EQ(img->GetRectTransform()->SizeDelta(), Vector2(side, side));
}

} // namespace
