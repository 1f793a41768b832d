// Records read, write and describe themselves from their one field list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigRecord.h"
#include "config/records/Rewards.h"
#include "config/records/Role.h"
#include "framework/base/Exceptions.h"

namespace {

using Bytes = std::vector<uint8_t>;
using cfg::item::RandomRewardItem;

// The smallest record with both a polymorphic list and a dictionary. The order of the calls in
// Fields is the order of the bytes, so swapping them would break every byte sequence below.
struct RewardHolder final : cfg::Record<RewardHolder> {
    static constexpr std::string_view TypeName = "Test.RewardHolder";
    static constexpr int32_t TypeId = cfg::HashTypeName(TypeName);
    std::vector<std::unique_ptr<RandomRewardItem>> Rewards;
    cfg::ConfigMap<int32_t, int32_t> Weights;
    template <class V> void Fields(V& v) {
        v("Rewards", Rewards);
        v("Weights", Weights);
    }
};

std::unique_ptr<RandomRewardItem> ReadReward(const Bytes& b) {
    cfg::TableBuffer buf(b);
    std::unique_ptr<RandomRewardItem> r;
    cfg::ReadVisitor(buf).Read(r);
    // Size is the number of bytes still unread, so 0 shows that the kind consumed exactly its own
    // fields.
    EXPECT_EQ(buf.Size(), 0);
    return r;
}

TEST(PolymorphicRecord, TheTypeIdChoosesTheKind) {
    // The first five bytes are the type id: 0xF0, then four bytes with the highest first. 0x81
    // 0x2C is 300, since dropping the 0x80 mark leaves 0x012C, and 0x07 is 7.
    auto table = ReadReward({0xF0, 0xA9, 0x6A, 0xDB, 0xBF, 0x81, 0x2C, 0x07});
    auto* inTable = dynamic_cast<cfg::item::RewardInTable*>(table.get());
    ASSERT_NE(inTable, nullptr);
    EXPECT_EQ(inTable->Item.Id, 300);
    EXPECT_EQ(inTable->Item.Num, 7);

    // RewardPool: ID 2, Num 1, Weight 0.5
    auto pools = ReadReward({0xF0, 0xA9, 0x39, 0x0B, 0xC8, 0x02, 0x01, 0x00, 0x00, 0x00, 0x3F});
    auto* inPools = dynamic_cast<cfg::item::RewardInPools*>(pools.get());
    ASSERT_NE(inPools, nullptr);
    EXPECT_EQ(inPools->Pools.ID, 2);
    EXPECT_EQ(inPools->Pools.Weight, 0.5f);
    EXPECT_EQ(inPools->ToString(), "{ Pools:{ ID:2,Num:1,Weight:0.5,},}");
}

TEST(PolymorphicRecord, AnUnknownTypeIdFails) {
    // The leading 5 is read as the type id, and no kind of this family has it.
    Bytes b = {0x05, 0x01, 0x01};
    cfg::TableBuffer buf(b, "chapter_chapterreward");
    std::unique_ptr<RandomRewardItem> r;
    EXPECT_THROW(cfg::ReadVisitor(buf).Read(r), Lumo::ConfigFormatError);
}

TEST(PolymorphicRecord, ListsRoundTripEachKindWithItsId) {
    RewardHolder h;
    auto a = std::make_unique<cfg::item::RewardInTable>();
    // Five thousand million does not fit in 32 bits, so this also checks that Num keeps its full
    // width.
    a->Item = cfg::item::Simple(1001, 5000000000LL);
    auto b = std::make_unique<cfg::Chapter::GuaJiGain>();
    b->Item = cfg::item::Simple(1002, 3);
    b->Probability = 0.25f;
    auto c = std::make_unique<cfg::Chapter::GuaJiGainRelayActivity>();
    c->Num = 9;
    h.Rewards.push_back(std::move(a));
    h.Rewards.push_back(std::move(b));
    h.Rewards.push_back(std::move(c));
    // Key 3 goes in before key 1, and the text below lists it first: the map keeps insertion order
    // and does not sort.
    h.Weights.emplace(3, 30);
    h.Weights.emplace(1, 10);

    cfg::TableWriter w;
    cfg::WriteFields(h, w);
    Bytes bytes = w.Bytes();
    EXPECT_EQ(bytes[0], 3); // three elements, each with its own id
    // The same five id bytes as in the hand-written RewardInTable above, so writer and reader
    // agree on the form.
    EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.begin() + 6), (Bytes{0xF0, 0xA9, 0x6A, 0xDB, 0xBF}));

    cfg::TableBuffer buf(bytes);
    auto back = cfg::Deserialize<RewardHolder>(buf);
    EXPECT_EQ(buf.Size(), 0);
    ASSERT_EQ(back.Rewards.size(), 3u);
    EXPECT_EQ(back.Rewards[0]->GetTypeId(), cfg::item::RewardInTable::TypeId);
    EXPECT_EQ(back.Rewards[1]->GetTypeId(), cfg::Chapter::GuaJiGain::TypeId);
    EXPECT_EQ(back.Rewards[2]->GetTypeId(), cfg::Chapter::GuaJiGainRelayActivity::TypeId);
    EXPECT_EQ(back.ToString(),
              "{ Rewards:[{ Item:{ Id:1001,Num:5000000000,},},{ Item:{ Id:1002,Num:3,},Probability:0.25,},"
              "{ Num:9,Probability:0,}],Weights:{3:30,1:10},}");
}

TEST(Records, DictionariesKeepFileOrderAndRefuseADuplicateKey) {
    // Rewards: none. Weights: 5 -> 1, 2 -> 7.
    Bytes ok = {0x00, 0x02, 0x05, 0x01, 0x02, 0x07};
    cfg::TableBuffer buf(ok);
    auto h = cfg::Deserialize<RewardHolder>(buf);
    ASSERT_EQ(h.Weights.size(), 2u);
    EXPECT_EQ(h.Weights.begin()->first, 5);

    // A repeated key raises an error; the second value does not replace the first.
    Bytes dup = {0x00, 0x02, 0x05, 0x01, 0x05, 0x07};
    cfg::TableBuffer dupBuf(dup);
    EXPECT_THROW(cfg::Deserialize<RewardHolder>(dupBuf), Lumo::ArgumentError);

    // The first five bytes encode -2 as the length of Rewards. In a record a negative count is an
    // error, while a pack header with one reads as empty.
    Bytes negative = {0xF0, 0xFF, 0xFF, 0xFF, 0xFE, 0x00};
    cfg::TableBuffer negBuf(negative);
    EXPECT_THROW(cfg::Deserialize<RewardHolder>(negBuf), Lumo::ArgumentError);
}

TEST(Records, ACountBeyondTheDataShortensTheListAndTheRowFails) {
    // Weights declares 10 pairs with 3 bytes left: at most 3 are attempted; the second runs out.
    Bytes b = {0x00, 0x0A, 0x01, 0x02, 0x03};
    cfg::TableBuffer buf(b);
    EXPECT_THROW(cfg::Deserialize<RewardHolder>(buf), Lumo::ConfigFormatError);
}

TEST(Records, OptionalIntsAndTextForms) {
    // An optional is stored as a flag and then its value. Here Min is 2 and the flag 0 means that
    // no Max follows.
    Bytes open = {0x02, 0x00};
    cfg::TableBuffer a(open);
    auto r1 = cfg::Deserialize<cfg::RangeValue>(a);
    EXPECT_EQ(r1.Min, 2);
    EXPECT_FALSE(r1.Max.has_value());
    EXPECT_EQ(a.Size(), 0);

    // The flag is 1, so the two bytes after it are read as Max: 0x81 0x2C is 300.
    Bytes closed = {0x02, 0x01, 0x81, 0x2C};
    cfg::TableBuffer b(closed);
    auto r2 = cfg::Deserialize<cfg::RangeValue>(b);
    EXPECT_EQ(r2.Max, 300);
    EXPECT_EQ(r2.ToString(), "{ Min:2,Max:300,}");
    // A missing value prints as nothing after the colon, which keeps it distinct from 0.
    EXPECT_EQ(r1.ToString(), "{ Min:2,Max:,}");

    cfg::item::Simple s;
    EXPECT_EQ(s.Id, 0);
    EXPECT_EQ(s.Num, 0);
    EXPECT_FALSE(s.Id_Ref);
    EXPECT_EQ(cfg::item::Simple(5, 10).ToString(), "{ Id:5,Num:10,}");
    // Binding the temporary to a const reference keeps it alive to the end of the test, so both
    // calls below are valid.
    const cfg::IAddItemInfo& info = cfg::item::Simple(7, 8);
    EXPECT_EQ(info.GetId(), 7);
    EXPECT_EQ(info.GetNum(), 8);

    cfg::Role::AddAttr attr;
    attr.Type = cfg::Role::AttrType::HPP;
    attr.Value = 100;
    // Enum fields print their name, not their number.
    EXPECT_EQ(attr.ToString(), "{ Type:HPP,Value:100,}");
    EXPECT_EQ(cfg::ConnectId(3, 4).ToString(), "{ ParentId:3,ChildId:4,}");
}

// Covers field shapes the reward records lack: flags, nested lists and a vector.
struct FlagsRow final : cfg::Record<FlagsRow> {
    static constexpr std::string_view TypeName = "Test.FlagsRow";
    static constexpr int32_t TypeId = cfg::HashTypeName(TypeName);
    std::vector<bool> Flags;
    std::vector<std::vector<int16_t>> Grid;
    Engine::Vector2 At;
    template <class V> void Fields(V& v) {
        v("Flags", Flags);
        v("Grid", Grid);
        v("At", At);
    }
};

TEST(Records, ListsOfFlagsListsOfListsAndVectors) {
    // Three flags come first, then two lists: one holding -2, written as 0xFF 0xFF 0xFE, and one
    // empty. Two little-endian floats, 1 and 2, end the row. The flag byte 0x07 is odd on purpose:
    // any non-zero byte here reads as true.
    Bytes b = {0x03, 0x01, 0x00, 0x07, 0x02, 0x01, 0xFF, 0xFF, 0xFE,
               0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40};
    cfg::TableBuffer buf(b);
    auto row = cfg::Deserialize<FlagsRow>(buf);
    EXPECT_EQ(buf.Size(), 0);
    EXPECT_EQ(row.Flags, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(row.Grid.size(), 2u);
    EXPECT_EQ(row.Grid[0], (std::vector<int16_t>{-2}));
    EXPECT_TRUE(row.Grid[1].empty());
    EXPECT_EQ(row.At.y, 2.0f);
    EXPECT_EQ(row.ToString(), "{ Flags:[True,False,True],Grid:[[-2],[]],At:(1, 2),}");
    cfg::TableWriter w;
    cfg::WriteFields(row, w);
    // The bytes match the input except for the third flag, which was 0x07 and is written back as
    // 0x01.
    EXPECT_EQ(w.Bytes(), (Bytes{0x03, 0x01, 0x00, 0x01, 0x02, 0x01, 0xFF, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x80,
                                0x3F, 0x00, 0x00, 0x00, 0x40}));
}

} // namespace
