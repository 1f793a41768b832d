/*
 * Checks the string helpers against tables of literal inputs and expected answers, with separate
 * assertions for thrown errors and seeded random output. The email and IPv4 checks are tested
 * twice: by hand-picked cases, which also cover text outside ASCII, and by 20000 random texts
 * each, where a regular expression gives the expected answer. The random texts and the
 * random-string test draw from the engine's shared random source, so they set its seed first. Two
 * small enums with their member tables feed the enum parser at the end.
 */
#include <gtest/gtest.h>

// GCC 12 warns inside its own <regex> at -O1; the pattern engine only serves as the oracle here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/base/Exceptions.h"
#include "framework/extensions/StringExtension.h"

using namespace Lumo::Extension;
namespace SE = Lumo::Extension::StringExtension;

namespace fruit {
// The members are single bits, so a list of names can be combined: Apple and Plum give 1 | 4 = 5,
// a value with no name of its own.
enum class Fruit { None = 0, Apple = 1, Pear = 2, Plum = 4 };
constexpr EnumMember<Fruit> kFruitMembers[] = {
    {"None", Fruit::None}, {"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"Plum", Fruit::Plum}};
// The parameter serves to pick the overload and its value is ignored. Standing in the enum's own
// namespace lets argument-dependent lookup find it from generic code. The span refers to a
// constexpr array at namespace scope, so it stays valid after the return.
std::span<const EnumMember<Fruit>> EnumMembers(Fruit) {
    return kFruitMembers;
}

// The one-byte underlying type gives the parser a narrow range, 0 to 255, whose two edges are
// tested below.
enum class Small : uint8_t { A = 1 };
constexpr EnumMember<Small> kSmallMembers[] = {{"A", Small::A}};
std::span<const EnumMember<Small>> EnumMembers(Small) {
    return kSmallMembers;
}
} // namespace fruit

namespace {

// The two patterns as the platform's pattern engine reads them; they serve as the oracle.
const std::regex& EmailPattern() {
    // Built on the first call and then kept, because the random comparison asks for it 20000 times
    // and compiling a regex is slow. The two classes before the @ demand at least two characters,
    // the first not a dot; the last part must begin and end with a letter.
    static const std::regex r(
        R"(^[a-zA-Z0-9+=_]+[a-zA-Z0-9+=_.]+@[a-zA-Z0-9][\w\.-]*[a-zA-Z0-9]\.[a-zA-Z][a-zA-Z\.]*[a-zA-Z]$)");
    return r;
}
const std::regex& IPv4Pattern() {
    // Each number is tried as 250-255, 200-249, then up to three digits starting with 0 or 1. For
    // 256 the longest fit is 25, and the 6 left over blocks the dot, so the address fails; 001
    // fits the last choice.
    static const std::regex r(
        R"((?:^|\s)([a-z]{3,6}(?=://))?(://)?((?:25[0-5]|2[0-4]\d|[01]?\d\d?)\.(?:25[0-5]|2[0-4]\d|[01]?\d\d?)\.(?:25[0-5]|2[0-4]\d|[01]?\d\d?)\.(?:25[0-5]|2[0-4]\d|[01]?\d\d?))(?::(\d{2,5}))?(?:\s|$))");
    return r;
}

// Draws count tokens with repetition. The result of Range is used directly as an index, so its
// upper bound has to be exclusive and the token list must not be empty. A count of zero gives an
// empty text.
std::string Join(const std::vector<std::string>& tokens, int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += tokens[static_cast<size_t>(Engine::Random::Range(0, int(tokens.size())))];
    return s;
}

TEST(StringExtension, BlankTexts) {
    EXPECT_TRUE(SE::IsNullOrEmptyOrWhiteSpace(""));
    EXPECT_TRUE(SE::IsNullOrEmptyOrWhiteSpace(" \t\r\n"));
    // These spaces take three, two and three bytes in UTF-8, so a check that looks at single bytes
    // would miss them.
    EXPECT_TRUE(SE::IsNullOrEmptyOrWhiteSpace("\u3000\u00A0\u2003"));
    EXPECT_FALSE(SE::IsNullOrEmptyOrWhiteSpace(" a "));
    EXPECT_FALSE(SE::IsNullOrEmptyOrWhiteSpace("\xFF")) << "a broken byte is not white space";
    // An optional without a value plays the part of a null string and counts as blank.
    EXPECT_TRUE(SE::IsNullOrEmptyOrWhiteSpace(std::optional<std::string>{}));
    EXPECT_TRUE(SE::IsNullOrEmptyOrWhiteSpace(std::optional<std::string>{"  "}));
    EXPECT_FALSE(SE::IsNullOrEmptyOrWhiteSpace(std::optional<std::string>{"x"}));
}

TEST(StringExtension, ColoringInsertsTheColourUnchanged) {
    EXPECT_EQ(SE::Coloring("x", "FF0000FF"), "<color=FF0000FF>x</color>");
    EXPECT_EQ(SE::Coloring("", "#fff"), "<color=#fff></color>");
}

TEST(StringExtension, ClipboardRoundTrip) {
    SE::SystemCopy("复制的文字");
    EXPECT_EQ(SE::SystemPaste(), "复制的文字");
    // Copying an empty text has to replace the earlier content; if it were skipped, the paste
    // below would still return the old text.
    SE::SystemCopy("");
    EXPECT_EQ(SE::SystemPaste(), "");
}

// Rotate moves the given number of leading UTF-16 units to the end. The count may run from 0 to
// the full length, and both ends give the text back unchanged.
TEST(StringExtension, RotateCountsCodeUnits) {
    EXPECT_EQ(SE::Rotate("abcdef", 2), "cdefab");
    EXPECT_EQ(SE::Rotate("abcdef", 0), "abcdef");
    EXPECT_EQ(SE::Rotate("abcdef", 6), "abcdef");
    // The first character is three bytes in UTF-8 but one UTF-16 unit, so a count of 1 moves it
    // whole.
    EXPECT_EQ(SE::Rotate("中文ab", 1), "文ab中");
    EXPECT_EQ(SE::Rotate("😀a", 2), "a😀") << "a character outside the basic plane is two units";
    // A count of 1 would cut between the two halves of a surrogate pair, which cannot be written
    // as valid UTF-8, so it raises an error.
    EXPECT_THROW(SE::Rotate("😀a", 1), Lumo::ArgumentOutOfRangeError);
    EXPECT_THROW(SE::Rotate("abc", 4), Lumo::ArgumentOutOfRangeError);
    EXPECT_THROW(SE::Rotate("abc", -1), Lumo::ArgumentOutOfRangeError);
}

TEST(StringExtension, SubstringUpToTheLastOccurrence) {
    // The cut runs from start to the last occurrence of end. In "a/b/c" that is the slash at index
    // 3, so start 0 gives "a/b" and start 2 gives "b". If the last occurrence is absent or lies
    // before start, the rest of the text is returned. A start equal to the length gives an empty
    // text.
    struct Case {
        const char* self;
        int start;
        const char* end;
        bool includeEnd;
        const char* expected;
    } cases[] = {
        {"a/b/c", 0, "/", false, "a/b"},
        {"a/b/c", 0, "/", true, "a/b/"},
        {"a/b/c", 0, "x", false, "a/b/c"},
        {"a/b/c", 4, "/", false, "c"}, // the occurrence lies before the start
        {"a/b/c", 2, "/", false, "b"},
        {"a/b/c", 5, "/", false, ""},
        {"路径/文件", 0, "/", true, "路径/"},
        {"ab", 0, "", false, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SE::Substring(c.self, c.start, c.end, c.includeEnd), c.expected)
            << c.self << " from " << c.start << " to " << c.end;
    // Without a start the cut begins at 0.
    EXPECT_EQ(SE::Substring("a/b/c", "/", false), "a/b");
    // The length is 5, so 6 is the first start that is too large; 5 itself is accepted in the
    // table above.
    EXPECT_THROW(SE::Substring("a/b/c", 6, "/", false), Lumo::ArgumentOutOfRangeError);
    EXPECT_THROW(SE::Substring("a/b/c", -1, "/", false), Lumo::ArgumentOutOfRangeError);
}

TEST(StringExtension, RemoveXMLTagsCutsByPosition) {
    EXPECT_EQ(SE::RemoveXMLTags("<b>x</b>y"), "xy");
    EXPECT_EQ(SE::RemoveXMLTags("<color=#FF0000>红</color>字"), "红字");
    // A start character with no end character after it stays in the text.
    EXPECT_EQ(SE::RemoveXMLTags("a<b"), "a<b");
    // The end character stands before the start character here, so the two do not form a tag.
    EXPECT_EQ(SE::RemoveXMLTags("a>b<c"), "a>b<c");
    EXPECT_EQ(SE::RemoveXMLTags("a<b<c>d"), "ad") << "the first start character wins";
    EXPECT_EQ(SE::RemoveXMLTags("[speed=2]hi[x]", U'[', U']'), "hi");
    // The delimiters are passed as char32_t, so characters that take several bytes in UTF-8 work
    // as well.
    EXPECT_EQ(SE::RemoveXMLTags("「注」释", U'「', U'」'), "释");
    EXPECT_EQ(SE::RemoveXMLTags(""), "");
}

TEST(StringExtension, BytesAreUtf16LowByteFirst) {
    EXPECT_EQ(SE::ToBytes("A"), (std::vector<uint8_t>{0x41, 0x00}));
    EXPECT_EQ(SE::ToBytes("中"), (std::vector<uint8_t>{0x2D, 0x4E}));
    // U+1F600 lies beyond 16 bits and becomes the pair D83D DE00; with the low byte of each unit
    // first, that is 3D D8 00 DE.
    EXPECT_EQ(SE::ToBytes("😀"), (std::vector<uint8_t>{0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_TRUE(SE::ToBytes("").empty());
}

TEST(StringExtension, ReverseKeepsCharactersWhole) {
    EXPECT_EQ(SE::Reverse("abc"), "cba");
    EXPECT_EQ(SE::Reverse("中文"), "文中");
    // Reversing unit by unit would swap the halves of the surrogate pair and break the character.
    EXPECT_EQ(SE::Reverse("a😀"), "😀a");
    EXPECT_EQ(SE::Reverse(""), "");
}

TEST(StringExtension, RandomStringsUseTheAlphabetAndTheEngineSource) {
    EXPECT_EQ(SE::GenerateRandomString(0), "");
    // A negative length is treated like zero and raises no error.
    EXPECT_EQ(SE::GenerateRandomString(-3), "");
    Engine::Random::InitState(5);
    std::string s = SE::GenerateRandomString(2000);
    ASSERT_EQ(s.size(), 2000u);
    EXPECT_EQ(s.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    // 'z' ends the letters and '9' ends the digits, so a range that stops one short would lose one
    // of them. With 36 characters and 2000 even draws, missing one by chance is practically
    // impossible.
    EXPECT_NE(s.find('z'), std::string::npos);
    EXPECT_NE(s.find('9'), std::string::npos);
    // The same seed has to give the same text again, which fails if characters come from a source
    // other than the engine's.
    Engine::Random::InitState(5);
    EXPECT_EQ(SE::GenerateRandomString(2000), s);
}

TEST(StringExtension, HtmlModelAndUpperFirstLetter) {
    EXPECT_TRUE(SE::IsHTMLModel("<!DOCTYPE html><html></html>"));
    EXPECT_TRUE(SE::IsHTMLModel("<html><body>"));
    // The text is not trimmed first: the marker has to stand at the very start. The next case
    // shows that its letter case counts too.
    EXPECT_FALSE(SE::IsHTMLModel(" <html>"));
    EXPECT_FALSE(SE::IsHTMLModel("<HTML>"));
    EXPECT_FALSE(SE::IsHTMLModel("  "));

    EXPECT_EQ(SE::ToUpperFirstLetter("hello world"), "Hello world");
    EXPECT_EQ(SE::ToUpperFirstLetter(""), "");
    // The first letter is two bytes long, so the change must work on a decoded character and not
    // on the first byte.
    EXPECT_EQ(SE::ToUpperFirstLetter("éclair"), "Éclair");
    EXPECT_EQ(SE::ToUpperFirstLetter("ĳ"), "Ĳ");
    EXPECT_EQ(SE::ToUpperFirstLetter("ź"), "Ź");
    // Subtracting 32, as works for many Latin letters, would turn U+00FF into U+00DF, a different
    // letter. The right capital is U+0178.
    EXPECT_EQ(SE::ToUpperFirstLetter("ÿ"), "Ÿ");
    EXPECT_EQ(SE::ToUpperFirstLetter("ωx"), "Ωx");
    EXPECT_EQ(SE::ToUpperFirstLetter("яa"), "Яa");
    // A first character without a capital form leaves the text as it is.
    EXPECT_EQ(SE::ToUpperFirstLetter("中文"), "中文");
    EXPECT_EQ(SE::ToUpperFirstLetter("1abc"), "1abc");
}

TEST(StringExtension, EmailAddresses) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"ab@cd.com", true},
        {"a.b+c=d_e@mail.example.co.uk", true},
        {"ab@c_d.com", true},
        {"ab@cd.co.m", true},
        {"a@cd.com", false},   // a local part of one character
        {"ab@cd.c", false},    // a last label of one letter
        {"ab@c.com", false},   // the part before the dot needs two characters
        {".ab@cd.com", false}, // the local part starts with a dot
        {"ab@-cd.com", false},
        {"ab@cd-.com", false},
        {"ab@cd.com.", false},
        {"ab@cd.c0m", false},
        {"ab@@cd.com", false},
        {"ab cd@ef.com", false},
        {"ab@cd.com\n", false},
        {"用户@cd.com", false},  // the local part is ASCII
        {"ab@c例子d.com", true}, // letters of any script inside the domain's first part
        {"ab@xмирz.com", true},
        {"ab@xe\u0301z.com", true}, // a combining accent (a non-spacing mark)
        {"ab@x\u0663z.com", true},  // an Arabic-Indic digit
        {"ab@x\u203Fz.com", true},  // connector punctuation
        {"ab@例子d.com", false},    // but not at its ends
        {"ab@c例子.com", false},
        {"ab@cd.例子", false},          // nor in the last part
        {"ab@x\U0001D400z.com", false}, // a letter beyond the 16-bit units is two units, neither a letter
        {"ab@x\u2460z.com", false},     // a circled digit is no decimal digit
        {"ab@x\u00A0z.com", false},
        {"ab@x\xFFz.com", false}, // a broken byte
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SE::IsEmailAddress(c.text), c.valid) << c.text;
    // A long text is answered, not a crash.
    std::string longText(200000, 'a');
    // A matcher that recurses once per character could run out of stack on a text this long. The
    // second text has no dot after the @, so it has to be refused after a long scan.
    EXPECT_TRUE(SE::IsEmailAddress(longText + "@" + longText + ".com"));
    EXPECT_FALSE(SE::IsEmailAddress(longText + "@" + longText));
}

TEST(StringExtension, IPv4Addresses) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"192.168.1.1", true},
        {"http://192.168.1.1:8080", true},
        {"https://10.0.0.1", true},
        {"ftp://1.2.3.4:21", true},
        {"://1.2.3.4", true},
        {"001.099.199.255", true},
        {"server at 10.0.0.255 now", true},
        {"1.2.3.4\t", true},
        {"地址\u30001.2.3.4", true}, // after an ideographic space
        {"1.2.3.4:65535 x", true},
        {"abcdefg://1.2.3.4", false}, // a scheme of seven letters
        {"ab://1.2.3.4", false},
        {"HTTP://1.2.3.4", false},
        {"256.1.1.1", false},
        {"1.2.3.4a", false},
        {"1.2.3.4:1", false},
        {"1.2.3.4:123456", false},
        {"1.2.3", false},
        {"1.2.3.1000", false},
        {"x10.0.0.1", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SE::IsValidIPv4(c.text), c.valid) << c.text;
    std::string longText(200000, '1');
    // The long run of digits is no address and the tail has three numbers instead of four, so the
    // answer is false.
    EXPECT_FALSE(SE::IsValidIPv4(longText + " 1.2.3"));
}

// The one-pass checks answer exactly as the patterns do on texts built from the fragments that matter.
TEST(StringExtension, AddressChecksAgreeWithThePatterns) {
    // A fixed seed lets a failing text come up again on the next run.
    Engine::Random::InitState(77);
    // Characters that are not allowed before the @ are mixed in on purpose, to produce near
    // misses. The fragments are ASCII because std::regex on char sees single bytes and could not
    // judge letters of other scripts.
    std::vector<std::string> localTokens{"a", "Z", "1", "_", "+", "=", ".", "ab", "-", "@", "!"};
    std::vector<std::string> domainTokens{"a", "b1", "_", "-", ".", "com", ".cn", "x.y", "co", "9", "z", "@"};
    int emails = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string s = Join(localTokens, Engine::Random::Range(1, 5)) + "@" +
                        Join(domainTokens, Engine::Random::Range(1, 6));
        bool expected = std::regex_search(s, EmailPattern());
        // ASSERT ends the test at the first disagreement and prints the text, so thousands of
        // repeats do not follow.
        ASSERT_EQ(SE::IsEmailAddress(s), expected) << s;
        emails += expected;
    }
    // Guards the comparison itself: if nearly all random texts were invalid, a check that answers
    // false each time would also pass.
    EXPECT_GT(emails, 100);

    std::vector<std::string> ipTokens{"1",  "25", "255", "256",   "2",      "0", ".", "://",      "http",
                                      "ab", ":",  "80",  "12345", "123456", " ", "x", "10.0.0.1", "1.2."};
    int addresses = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string s = Join(ipTokens, Engine::Random::Range(1, 10));
        bool expected = std::regex_search(s, IPv4Pattern());
        // The quotes make spaces at either end visible, and those can decide the result.
        ASSERT_EQ(SE::IsValidIPv4(s), expected) << "'" << s << "'";
        addresses += expected;
    }
    EXPECT_GT(addresses, 100);
}

TEST(StringExtension, UriReferences) {
    // Relative references count as valid, so a plain "page.html" passes. A percent sign needs two
    // hexadecimal digits after it: "%20" is accepted, "%2" and "%zz" are not. Blank and empty
    // texts are refused.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"https://example.com/path?x=1&y=2#top", true},
        {"/relative/path?x=1", true},
        {"page.html", true},
        {"?q=1", true},
        {"#frag", true},
        {"mailto:someone@example.com", true},
        {"http://host:80/a%20b", true},
        {"http://user:pw@host/", true},
        {"http://[::1]:8080/", true},
        {"//cdn.example.com/a.png", true},
        {"http://exa mple.com", false},
        {"http://例子.com", false},
        {"a%2", false},
        {"%zz", false},
        {"1http://x", false}, // a colon in the first segment without a valid scheme
        {"http://a@b@c/", false},
        {"http://host:8a/", false},
        {"http://host/{x}", false},
        {"a\\b", false},
        {"   ", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SE::IsValidUrlWithOptionalParams(c.text), c.valid) << c.text;
}

TEST(StringExtension, TryParseEnum) {
    using fruit::Fruit;
    // The value is checked for failed parses too, and is then None. Names ignore letter case and
    // outer spaces, and a comma-separated list fails as a whole if one entry is empty or unknown.
    struct Case {
        const char* text;
        bool ok;
        Fruit value;
    } cases[] = {
        {"Pear", true, Fruit::Pear},
        {"pear", true, Fruit::Pear},
        {" PLUM ", true, Fruit::Plum},
        {"Apple, plum", true, static_cast<Fruit>(5)},
        {"2", true, Fruit::Pear},
        {"+4", true, Fruit::Plum},
        {"-1", true, static_cast<Fruit>(-1)},
        {"42", true, static_cast<Fruit>(42)}, // a number need not name a member
        {"kiwi", false, Fruit::None},
        {"Apple,", false, Fruit::None},
        {"Apple,kiwi", false, Fruit::None},
        {"99999999999", false, Fruit::None},
        {"1x", false, Fruit::None},
        {"", false, Fruit::None},
        {"  ", false, Fruit::None},
    };
    for (const auto& c : cases) {
        // Starts at a value that no failing case expects, so a parser that returns false without
        // resetting the result to zero is caught.
        Fruit result = Fruit::Plum;
        EXPECT_EQ(SE::TryParseEnum(c.text, result), c.ok) << c.text;
        EXPECT_EQ(result, c.value) << c.text;
    }
    fruit::Small small{};
    // 256 is one above what the one-byte type can hold and -1 is below it. Both must fail and not
    // wrap to 0 or 255.
    EXPECT_FALSE(SE::TryParseEnum("256", small));
    EXPECT_FALSE(SE::TryParseEnum("-1", small));
    // 255 names no member of Small but fits its type, and that is enough for a number.
    EXPECT_TRUE(SE::TryParseEnum("255", small));
    EXPECT_EQ(static_cast<int>(small), 255);
}

} // namespace
