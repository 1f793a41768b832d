/*
 * Pins the JSON and the compact text forms of the service's records, in both directions. Most
 * tests write a record with ToJson or read one with FromJson and compare the exact text or single
 * members; bad input has to end in WireFormatError. Others cover the list texts of rewards and
 * blocked channels, the Base64 text and the comparison of team snapshots. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "startup/backend/AccountRecords.h"
#include "startup/backend/Base64.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/ContentRecords.h"
#include "startup/backend/GameRecords.h"
#include "startup/backend/PaymentRecords.h"
#include "startup/backend/WireFormat.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;

namespace {

// Whole texts are compared, so a reordered, renamed or dropped member fails here. Visitor is
// written as 0, Channel_TapTap as 7 and Android as 1.
TEST(WireRecord, RequestsWriteEveryMemberInOrderWithEnumsAsNumbers) {
    CreateUserReq2 visitor;
    visitor.authSource = AuthSource::Visitor;
    visitor.channel = GameChannel::Channel_TapTap;
    visitor.platform = GamePlatform::Android;
    visitor.source = "nature";
    EXPECT_EQ(ToJson(visitor),
              R"({"authSource":0,"authId":"","unionId":"","channel":7,"platform":1,"source":"nature"})");
    EXPECT_EQ(ToJson(GetAllFunctionReq{}), "{}");

    // An unset optional is written as null, not left out: versionList and debugBlacklist both
    // appear in the text. Reading that null back gives an unset optional again.
    GetAllFunctionResp resp;
    resp.infos.emplace();
    resp.infos->push_back({GameFunction::Ads, "ads",
                           std::vector<BlacklistInfo>{{GameChannel::None, std::nullopt}}, std::nullopt,
                           "o1"});
    EXPECT_EQ(ToJson(resp),
              R"({"errorCode":0,"errorMessage":"","infos":[{"gameFunc":7,"desc":"ads","blacklist":)"
              R"([{"channel":0,"versionList":null}],"debugBlacklist":null,"objectId":"o1"}]})");
    auto back = FromJson<GetAllFunctionResp>(ToJson(resp));
    ASSERT_TRUE(back.infos);
    EXPECT_EQ(back.infos->at(0).objectId, "o1");
    EXPECT_FALSE(back.infos->at(0).debugBlacklist);
}

// A text is written with the short escapes where JSON has them and \u00XX for the other control
// characters; everything else, UTF-8 included, goes as it is, and reads back the same.
TEST(WireRecord, TextsAreWrittenEscapedAndReadBackTheSame) {
    struct Case {
        std::string text, json;
    };
    // The zero byte is appended on its own because a plain literal would end at it. The space
    // before "end" stops the hex escape, which would otherwise take the e as a further digit.
    const Case cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"\"quoted\"", R"("\"quoted\"")"},
        {"a\\b/c", R"("a\\b/c")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01x\x1f", 3) + std::string(1, '\0'), R"("\u0001x\u001f\u0000")"},
        {"\x7f\xc3\xa9 end", "\"\x7f\xc3\xa9 end\""},
    };
    for (const Case& c : cases) {
        const std::string json = ToJson(FunctionCallBody{c.text});
        EXPECT_EQ(json, R"({"jsonString":)" + c.json + "}") << c.json;
        EXPECT_EQ(FromJson<FunctionCallBody>(json).jsonString, c.text) << c.json;
    }
}

TEST(WireRecord, ReadingMapsByExactNameAndRefusesMistypedValues) {
    auto user = FromJson<QueryUserResp2>(R"({"Freezing":true,"authSource":6,"authId":null,"source":"ad"})");
    EXPECT_FALSE(user.freezing) << "names are case-sensitive";
    EXPECT_EQ(user.authSource, AuthSource::TapTap);
    EXPECT_EQ(user.authId, "") << "a null text reads as empty";
    EXPECT_EQ(user.source, "ad");
    EXPECT_EQ(FromJson<CreateUserResp>(R"({"userId":12.0})").userId, 12)
        << "a whole number written as a float";

    // Null is refused for a number although a text accepts it. 4294967296 is 2^32, which would
    // become 0 if it were cut to 32 bits, so it has to be refused and not shortened. The last
    // three are a wrong top-level type, a cut-off object and a bare text.
    const char* bad[] = {
        R"({"userId":"12"})", R"({"userId":1.5})",  R"({"userId":4294967296})",
        R"({"isVisitor":1})", R"({"userId":null})", R"([1])",
        R"({"userId":)",      "\"text\"",
    };
    for (const char* text : bad)
        EXPECT_THROW(FromJson<CreateUserResp>(text), WireFormatError) << text;
}

// The second argument of FromJson turns on strict reading, under which an enum number must be a
// known value.
TEST(WireRecord, StrictReadingKeepsDefaultsAndRefusesUnknownEnumValues) {
    EXPECT_NO_THROW(FromJson<GetNoticeReq>(R"({"channel":1030})", true));
    EXPECT_NO_THROW(FromJson<GetNoticeReq>(R"({"channel":5})", false));
    // A request reads as an answer does: absent members keep their defaults, a null text is empty.
    auto query = FromJson<QueryUserReq>(R"({"userId":7,"unionId":null})", true);
    EXPECT_EQ(query.userId, 7);
    EXPECT_EQ(query.unionId, "");
    EXPECT_EQ(query.platform, GamePlatform{});
    // Null for an optional record leaves it unset and is no error, even in strict reading.
    EXPECT_FALSE(FromJson<CreateOrUpdateNoticeReq>(R"({"info":null})", true).info);
    struct Case {
        const char* text;
        const char* part;
    };
    const Case cases[] = {
        {R"({"channel":999})", "not a known value"},
        {R"({"channel":null})", "whole number"},
    };
    // The message is checked as well as the type, so that an unknown number and a null are told
    // apart. ADD_FAILURE reports a text that was read without an exception.
    for (auto& c : cases) {
        try {
            FromJson<GetNoticeReq>(c.text, true);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const WireFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(FromJson<GetFunctionReq>(R"({"gameFunc":5})", true), WireFormatError) << "there is no 5";
}

TEST(WireRecord, RecordsThatStartWithValuesOfTheirOwn) {
    EXPECT_EQ(WechatMsgSecCheckReq{}.scene, 1);
    EXPECT_NE(ToJson(WeChatLoginData{}).find(R"("Session":{"errorCode":0)"), std::string::npos)
        << "a new login data has an empty session, not null";
    EXPECT_EQ(WeChatClientExtraInfo{}.apiType, "app");
    Game::Service::Protocol::QueryPlayerRechargeResult r;
    EXPECT_FALSE(r.isSuc);
    EXPECT_EQ(r.money, 0);
}

// The month comes first and the hours run to 24, so 31 January 2024 at 13:05:09 becomes 01/31/2024
// 13:05:09. The last text has the right shape but names 30 February, and is refused.
TEST(WireRecord, RedeemCodeDatesTravelInTheInvariantForm) {
    CreateRedeemCodeReq req;
    req.startTime = {2024, 1, 31, 13, 5, 9};
    req.endTime = {2024, 12, 1, 0, 0, 0};
    std::string json = ToJson(req);
    EXPECT_NE(json.find(R"("startTime":"01/31/2024 13:05:09","endTime":"12/01/2024 00:00:00")"),
              std::string::npos);
    EXPECT_EQ(FromJson<CreateRedeemCodeReq>(json).startTime, req.startTime);
    EXPECT_THROW(FromJson<CreateRedeemCodeReq>(R"({"startTime":"02/30/2024 00:00:00"})"), WireFormatError);
}

TEST(WireRecord, RewardListTextForms) {
    // Split at the bars this gives "1001,5", "", "abc" and "7". Only the first has a comma, and
    // the other three are skipped without failing the list.
    auto one = RewardsInfo::StringToList("1001,5||abc|7");
    ASSERT_TRUE(one);
    EXPECT_EQ(*one, (std::vector<RewardsInfo>{{1001, 5}}));
    // A pair whose parts are no numbers still counts as an entry, with zeros. In the next text
    // spaces and signs are accepted and the third part is ignored.
    EXPECT_EQ(*RewardsInfo::StringToList("x,y"), (std::vector<RewardsInfo>{{0, 0}}));
    EXPECT_EQ(*RewardsInfo::StringToList(" +3 , -4 ,9"), (std::vector<RewardsInfo>{{3, -4}}));
    // Blank text gives no list at all, which differs from an empty list.
    EXPECT_FALSE(RewardsInfo::StringToList("  "));
    EXPECT_EQ(RewardsInfo::ListToString(nullptr), "");
    EXPECT_EQ(RewardsInfo::ListToString(std::vector<RewardsInfo>{{1001, 5}, {1002, 100}}), "1001,5|1002,100");

    // Lists are sorted by their first value before they are compared. c becomes {1,1},{2,1} and
    // matches d, while a and b hold equal first values, keep their order and so differ.
    std::vector<RewardsInfo> a{{1, 5}, {1, 3}}, b{{1, 3}, {1, 5}}, c{{2, 1}, {1, 1}}, d{{1, 1}, {2, 1}}, e;
    EXPECT_FALSE(RewardsInfo::IsEqual(&a, &b)) << "the sort is stable";
    EXPECT_TRUE(RewardsInfo::IsEqual(&c, &d));
    EXPECT_TRUE(RewardsInfo::IsEqual(&e, &e));
    // An empty list is not equal to a missing one.
    EXPECT_FALSE(RewardsInfo::IsEqual(&e, nullptr));
}

TEST(WireRecord, SaveTextIsStrictBase64) {
    // The length comes from strlen, so this helper suits only texts without a zero byte.
    auto bytes = [](const char* s) { return std::vector<uint8_t>(s, s + std::strlen(s)); };
    EXPECT_EQ(Base64::Encode(bytes("")), "");
    EXPECT_EQ(Base64::Encode(bytes("f")), "Zg==");
    EXPECT_EQ(Base64::Encode(bytes("fo")), "Zm8=");
    EXPECT_EQ(Base64::Encode(bytes("foob")), "Zm9vYg==");
    EXPECT_EQ(*Base64::Decode("Zm9vYg=="), bytes("foob"));
    EXPECT_EQ(*Base64::Decode("Zm8="), bytes("fo"));
    EXPECT_EQ(*Base64::Decode(""), bytes(""));
    // The last three hold set bits the padding leaves unused: another text for the same bytes.
    for (const char* bad :
         {"Zg=", "Z=g=", "Zm 9v", "Zm9v\n", "Zm9v====", "Zm9-", "=Zm9", "aR==", "Zm9=", "Zh=="})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    EXPECT_EQ(*Base64::Decode("aQ=="), bytes("i"));
    // A character outside the alphabet anywhere in a long text, in each place of its quad.
    std::vector<uint8_t> long_(3000);
    // 3000 bytes make 4000 characters with no padding, so a '=' written before the last place is
    // wrong wherever it lands.
    for (size_t i = 0; i < long_.size(); ++i)
        long_[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::string text = Base64::Encode(long_);
    // 0 to 3 are the places of the first quad, 2001 and 2002 lie in the middle of one far inside
    // the text, and size - 5 is the last place of the quad before the final one.
    for (size_t at : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{2001}, size_t{2002}, text.size() - 5,
                      text.size() - 1})
        for (char ch : {'=', '-', '\0', '\x80', '\xff'}) {
            if (at == text.size() - 1 && ch == '=') continue; // padding there may be right
            std::string broken = text;
            broken[at] = ch;
            EXPECT_FALSE(Base64::Decode(broken)) << "at " << at << ", " << static_cast<int>(ch);
        }
    // Every length and every byte value comes back, with each of the three tails.
    std::vector<uint8_t> all;
    // The bytes are encoded before one is added, so the lengths run from 0 to 299. As 37 is odd,
    // the first 256 bytes added are all different and cover each value.
    for (int n = 0; n < 300; ++n) {
        auto text = Base64::Encode(all);
        auto back = Base64::Decode(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, all);
        all.push_back(static_cast<uint8_t>(n * 37 + 11));
    }
}

TEST(WireRecord, BlockListTextForms) {
    // Four entries: an empty version between commas is kept, the unknown name Foo becomes None,
    // and a channel may also be given by number, either after "Channel_" or bare, as 7 for
    // Channel_TapTap.
    auto qq = BlacklistInfo::StringToList("Channel_QQ,,1.0|Foo,1.0|Channel_1007|7");
    ASSERT_TRUE(qq);
    ASSERT_EQ(qq->size(), 4u);
    EXPECT_EQ((*qq)[0].channel, GameChannel::Channel_QQ);
    EXPECT_EQ(*(*qq)[0].versionList, (std::vector<std::string>{"", "1.0"}));
    EXPECT_EQ((*qq)[1].channel, GameChannel::None);
    EXPECT_EQ(static_cast<int>((*qq)[2].channel), 1007);
    EXPECT_EQ((*qq)[3].channel, GameChannel::Channel_TapTap);
    std::vector<BlacklistInfo> list{{GameChannel::Channel_TapTap, std::vector<std::string>{"1.0.1", "1.0.2"}},
                                    {GameChannel::None, std::nullopt}};
    // An entry without a version list is written as its channel name alone.
    EXPECT_EQ(BlacklistInfo::ListToString(&list), "Channel_TapTap,1.0.1,1.0.2|None");
    // A number that has no name is written as its digits. Parsing a name is case-sensitive, and an
    // unknown one gives no result here, unlike in StringToList, which falls back to None.
    EXPECT_EQ(GameChannelName(static_cast<GameChannel>(77)), "77");
    EXPECT_FALSE(ParseGameChannel("channel_taptap"));
}

TEST(WireRecord, TeamSnapshotsCompareInOrder) {
    using namespace Game::Service::Protocol;
    PlayerBattleDataV2 a, b;
    EXPECT_TRUE(PlayerBattleDataV2::Equals(&a, &b));
    a.MakeHeroDataList = std::vector<MakeHeroDataV2>{};
    b.MakeHeroDataList = std::vector<MakeHeroDataV2>{};
    EXPECT_TRUE(PlayerBattleDataV2::Equals(&a, &b)) << "null skills and empty members on both sides";
    MakeHeroDataV2 x{1, 2, 3, 4, 5, 6, "s"}, y{2, 2, 3, 4, 5, 6, "s"};
    a.MakeHeroDataList = std::vector{x, y};
    // The same two heroes in another order make a different team.
    b.MakeHeroDataList = std::vector{y, x};
    EXPECT_FALSE(PlayerBattleDataV2::Equals(&a, &b));
    b.MakeHeroDataList = a.MakeHeroDataList;
    // From here the hero lists agree again, and only an empty skill list against an unset one
    // makes the teams differ.
    b.CarrySkillDataList = std::vector<int32_t>{};
    EXPECT_FALSE(PlayerBattleDataV2::Equals(&a, &b));
    EXPECT_FALSE(PlayerBattleDataV2::Equals(&a, nullptr));
    EXPECT_TRUE(PlayerBattleDataV2::Equals(nullptr, nullptr));
    auto team = FromJson<PlayerBattleDataV2>(
        R"({"MakeHeroDataList":[{"ID":1,"Star":2,"HP":3,"Attack":4,"Def":5,"AddSkillHurtP":6,"AttrStr":"s"}]})");
    EXPECT_EQ(team.MakeHeroDataList->at(0), x);
}

} // namespace

namespace {

// Answers damaged byte by byte either read or fail with the format error; nothing else escapes.
TEST(WireRecord, WholeNumbersAtTheEdgesOfTheirRange) {
    // The largest int64 is 9223372036854775807, and a double cannot hold it: it rounds up to 2^63.
    // A range check against that rounded limit must therefore exclude the limit itself, or
    // 9223372036854775808.0 would pass and overflow. The lower limit, -2^63, is exact in a double
    // and is accepted.
    struct Case {
        const char* text;
        bool fits;
    };
    const Case int64Cases[] = {
        {R"({"createAtUnixTime":9223372036854775807})", true},
        {R"({"createAtUnixTime":9223372036854775808})", false},
        {R"({"createAtUnixTime":9223372036854775808.0})", false},
        {R"({"createAtUnixTime":-9223372036854775808.0})", true},
        {R"({"createAtUnixTime":1e300})", false},
    };
    for (auto& c : int64Cases) {
        if (c.fits)
            EXPECT_NO_THROW(FromJson<QueryUserResp2>(c.text)) << c.text;
        else
            EXPECT_THROW(FromJson<QueryUserResp2>(c.text), WireFormatError) << c.text;
    }
    EXPECT_EQ(FromJson<CreateUserResp>(R"({"userId":2147483647.0})").userId, 2147483647);
    EXPECT_THROW(FromJson<CreateUserResp>(R"({"userId":2147483648.0})"), WireFormatError);
}

TEST(WireRecord, DeepNestingAndBrokenSecretsAreRefusedWithoutTheirText) {
    // The outer object is one level itself, so kMaxJsonDepth - 1 brackets reach the limit exactly
    // and one more passes it. The member "x" is unknown to the record, yet its nesting counts.
    auto nested = [](size_t depth) {
        return R"({"userId":1,"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    EXPECT_NO_THROW(FromJson<CreateUserResp>(nested(kMaxJsonDepth - 1)));
    EXPECT_THROW(FromJson<CreateUserResp>(nested(kMaxJsonDepth)), WireFormatError);
    // Brackets inside texts are no nesting.
    EXPECT_NO_THROW(FromJson<CreateUserResp>(R"({"x":")" + std::string(100, '[') + R"(\"["})"));

    // The whole message is compared, so no part of the unquoted value can slip into it. Two
    // spaces, the quoted name of 18 characters, a colon and a space fill 22 columns, which puts
    // the error at column 23.
    try {
        FromSecretJson<CloudServiceSetting>("{\n  \"redeemCodeSecret\": Secret0123456789\n}", "Cloud.json");
        ADD_FAILURE() << "accepted";
    } catch (const WireFormatError& e) {
        EXPECT_STREQ(e.what(), "Cloud.json: not JSON at line 2, column 23");
    }
}

TEST(WireRecord, DamagedAnswersFailCleanly) {
    GetAllFunctionResp resp;
    resp.infos.emplace();
    resp.infos->push_back(
        {GameFunction::Ads, "ads",
         std::vector<BlacklistInfo>{{GameChannel::Channel_TapTap, std::vector<std::string>{"1"}}},
         std::nullopt, "o1"});
    const std::string good = ToJson(resp);
    const char alphabet[] = "{}[]\":,0-9.eEtrufalsn\\ \x01\xff";
    // A fixed seed gives the same damaged texts in every run, so a failure can be repeated. The
    // unsigned arithmetic in next wraps at 32 bits by definition.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    int read = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        // One to four edits a round, each made on the result of the one before.
        for (int edits = 1 + next() % 4; edits > 0; --edits) {
            size_t at = next() % text.size();
            switch (next() % 3) {
            case 0:
                // The - 1 leaves out the terminating zero of the literal.
                text[at] = alphabet[next() % (sizeof alphabet - 1)];
                break;
            case 1:
                text.erase(at, 1 + next() % 3);
                break;
            default:
                text.insert(at, 1, alphabet[next() % (sizeof alphabet - 1)]);
            }
            // The next edit takes a remainder by text.size(), which must not be zero.
            if (text.empty()) text = "{";
        }
        // Each text is read in both modes. Only WireFormatError is caught, so any other exception
        // leaves the loop and fails the test.
        for (bool strict : {false, true}) {
            try {
                (void)FromJson<GetAllFunctionResp>(text, strict);
                ++read;
            } catch (const WireFormatError&) {
                ++refused;
            }
        }
    }
    // Both counts must rise, or the edits were too harsh or too mild to exercise both outcomes.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

} // namespace
