// The UI text row: 523 key/text pairs in one fixed order, read, translated and dumped in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/TableWriter.h"
#include "config/text/CodeI18N.h"
#include "framework/base/Exceptions.h"

namespace {

// Writes one row as bytes: an int, then a key and a text for each name in list order. The default
// of 1046 strings is 2 x 523. Index i belongs to name i / 2, so strings 0 and 1 are the key and
// the text of the first name; with swapped set, the text comes first.
std::vector<uint8_t> Row(bool swapped = false, size_t strings = 1046) {
    cfg::TableWriter w;
    w.WriteInt(1);
    for (size_t i = 0; i < strings; ++i) {
        const std::string name(cfg::CodeI18NCfg::Names[i / 2]);
        bool key = (i % 2 == 0) != swapped;
        w.WriteString(key ? "k." + name : "text " + name);
    }
    return w.Take();
}

TEST(CodeI18N, ReadsKeyFirstInListOrder) {
    EXPECT_EQ(cfg::CodeI18NCfg::Names.size(), 523u);
    EXPECT_EQ(cfg::CodeI18NCfg::Names.front(), "BattleLevelTitle");
    EXPECT_EQ(cfg::CodeI18NCfg::Names.back(), "ChapterPassGainTitle2");
    auto bytes = Row();
    cfg::TableBuffer buf(bytes, "codei18n");
    cfg::CodeI18N t(buf);
    // Nothing is left over, so the reader took exactly the 1046 strings.
    EXPECT_EQ(buf.Size(), 0);
    EXPECT_EQ(t.SureDesc, "text SureDesc");
    EXPECT_EQ(t.SureDesc_l10n_key, "k.SureDesc");
    EXPECT_EQ(t.ChapterPassGainTitle2, "text ChapterPassGainTitle2");
    EXPECT_EQ(t.GetTypeId(), 918741689);

    auto swapped = Row(true);
    cfg::TableBuffer sbuf(swapped);
    cfg::CodeI18N s(sbuf);
    EXPECT_EQ(s.SureDesc, "k.SureDesc"); // a row written text-first shows the keys
}

// With 1045 strings the last name has its key but no text, so the reader runs out of bytes in the
// final field.
TEST(CodeI18N, ARowShortOfItsLastStringFails) {
    auto bytes = Row(false, 1045);
    cfg::TableBuffer buf(bytes, "codei18n");
    EXPECT_THROW(cfg::CodeI18N{buf}, Lumo::ConfigFormatError);
}

TEST(CodeI18N, TranslatesEveryTextOnceInOrder) {
    auto bytes = Row();
    cfg::TableBuffer buf(bytes);
    cfg::CodeI18N t(buf);
    std::vector<std::string> keys;
    // The callback's return value replaces the text; returning it unchanged makes this pass a pure
    // record of the order of calls.
    t.TranslateText([&](const std::string& key, const std::string& text) {
        keys.push_back(key);
        return text;
    });
    ASSERT_EQ(keys.size(), 523u);
    EXPECT_EQ(keys.front(), "k.BattleLevelTitle");
    EXPECT_EQ(keys[6], "k.SureDesc");
    EXPECT_EQ(t.SureDesc, "text SureDesc");

    // Two passes in a row: the first appends the key, the second an exclamation mark. The key
    // itself stays as read, so a later pass can still look it up.
    t.TranslateText([](const std::string& key, const std::string& text) { return text + "|" + key; });
    t.TranslateText([](const std::string&, const std::string& text) { return text + "!"; });
    EXPECT_EQ(t.SureDesc, "text SureDesc|k.SureDesc!"); // the second pass sees the first one's texts
    EXPECT_EQ(t.SureDesc_l10n_key, "k.SureDesc");
}

TEST(CodeI18N, DumpsTextsOnly) {
    cfg::CodeI18NCfg empty;
    std::string dump = empty.ToString();
    // A search from position 0 that returns 0 means that the dump starts with this text.
    EXPECT_EQ(dump.rfind("{ BattleLevelTitle:,BattleRefreshLab1:,", 0), 0u);
    EXPECT_TRUE(dump.ends_with(",ChapterPassGainTitle2:,}"));
    empty.SureDesc = "确定";
    empty.SureDesc_l10n_key = "never shown";
    // The neighbours are part of the fragment, so this also pins the field's place in the order.
    EXPECT_NE(empty.ToString().find(",SureDesc:确定,CancelDesc:,"), std::string::npos);
    EXPECT_EQ(empty.ToString().find("never shown"), std::string::npos);
}

} // namespace
