// Our JSON reader builds what nlohmann's parser builds and refuses what it refuses, in the same
// words and at the same byte: on tricky texts, on every content file and on damaged texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "JsonReference.h"
#include "engine/platform/JsonReader.h"

namespace hl {
namespace {

using reference::DisagreementOfPick;
using reference::DisagreementWithReference;
using Json = nlohmann::json;

// DisagreementWithReference answers with an empty string when both readers agree, and with the
// difference otherwise. Several numbers sit on the edges of the 64-bit types: 18446744073709551615
// is the largest unsigned value and the next one no longer fits, and -9223372036854775808 is the
// smallest signed one.
TEST(JsonReaderTest, TrickyTextsReadAsTheReferenceReadsThem) {
    const std::string texts[] = {
        "0", "-0", "-0.0", "1", "-1", "18446744073709551615", "18446744073709551616",
        "-9223372036854775808", "-9223372036854775809", "1e308", "1e-400", "4.9e-324",
        "2.2250738585072011e-308", "0.1", "1E+2", "1e-2", "123456789012345678901234567890",
        "3.141592653589793238462643383279", "[1.7976931348623157e308, 5e-324]",
        R"("\"\\\/\b\f\n\r\t")", R"("\u0000\u001f\u00e9\u20AC\uFFFF")", R"("\ud83d\ude00")",
        "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\x7f\"",
        R"({"b": 1, "a": 2, "b": [3]})", R"({"a": {"x": 1}, "a": {"y": 2}})", R"({"": ""})",
        " \t\r\n[ ] ", "{}", "[[], {}, [[]]]", "\xef\xbb\xbf{\"bom\": true}", "true", "null",
        std::string("[1]\0 trailing after a NUL", 25), std::string(2000, ' ') + "\"long" +
        std::string(100, 'x') + "\"",
    };
    for (const std::string& text : texts) EXPECT_EQ(DisagreementWithReference(text), "") << text;
}

// The kind depends on how a number is written as well as on its size. A minus sign gives
// number_integer even for -0, and a fraction or exponent gives number_float even for a whole value
// such as 7.0. 18446744073709551616 is 2^64, one past the unsigned range, so it becomes
// number_float.
TEST(JsonReaderTest, NumbersKeepTheKindTheReferenceGivesThem) {
    const std::pair<const char*, Json::value_t> cases[] = {
        {"7", Json::value_t::number_unsigned},
        {"-7", Json::value_t::number_integer},
        {"-0", Json::value_t::number_integer},
        {"7.0", Json::value_t::number_float},
        {"7e0", Json::value_t::number_float},
        {"18446744073709551616", Json::value_t::number_float},
    };
    for (const auto& [text, kind] : cases) {
        Json out;
        JsonFault fault;
        // The last argument is the deepest nesting accepted.
        ASSERT_TRUE(ParseJson(text, out, fault, 64)) << text;
        EXPECT_EQ(out.type(), kind) << text;
    }
}

// Pins the exact position and wording of each refusal as literals, so a change of either shows up
// here even if the comparison helper changes too.
TEST(JsonReaderTest, RefusesAtTheReferencesByteInItsWords) {
    struct Case {
        std::string text;
        // Zero-based offset where reading stopped. For an unexpected token it is the token's last
        // byte: in {"a": 1 "b"} the string "b" covers bytes 8 to 10 and the fault is at 10. When
        // the text ends too early it is the length, so "[1, 2" gives 5. An overflowing number is
        // reported at its first byte, 1 in [1e999].
        std::size_t byte;
        std::string what;
    };
    const std::string value = "syntax error while parsing value - ";
    // The ill-formed UTF-8 cases fail at the second byte of the sequence, offset 2, because the
    // first byte narrows what may follow: e0 80 would be an overlong form, ed a0 a surrogate and
    // f4 90 a code point above U+10FFFF. ff can start no sequence, so it fails at offset 1.
    const Case cases[] = {
        {"", 0, value + "unexpected end of input; expected '[', '{', or a literal"},
        {"[1, 2", 5, "syntax error while parsing array - unexpected end of input; expected ']'"},
        {"[1,]", 3, value + "unexpected ']'; expected '[', '{', or a literal"},
        {"{\"a\" 1}", 5, "syntax error while parsing object separator - unexpected number literal; expected ':'"},
        {"{\"a\": 1,}", 8, "syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"{\"a\": 1 \"b\"}", 10, "syntax error while parsing object - unexpected string literal; expected '}'"},
        {"{1: 2}", 1, "syntax error while parsing object key - unexpected number literal; expected string literal"},
        {"{\"a\": tru}", 9, value + "invalid literal"},
        {"[nul", 4, value + "invalid literal"},
        {"{\"a\": 1} true", 12, value + "unexpected true literal; expected end of input"},
        {"1 x", 2, value + "invalid literal"},
        {"[1 x]", 3, "syntax error while parsing array - invalid literal"},
        {"01", 1, value + "unexpected number literal; expected end of input"},
        {"-", 1, value + "invalid number; expected digit after '-'"},
        {"1.", 2, value + "invalid number; expected digit after '.'"},
        {"1e", 2, value + "invalid number; expected '+', '-', or digit after exponent"},
        {"1e+x", 3, value + "invalid number; expected digit after exponent sign"},
        {"[1e999]", 1, "number overflow"},
        {"\"abc", 4, value + "invalid string: missing closing quote"},
        {"\"a\nb\"", 2, value + "invalid string: control character U+000A (LF) must be escaped to \\u000A or \\n"},
        {"\"\x01\"", 1, value + "invalid string: control character U+0001 (SOH) must be escaped to \\u0001"},
        {"{\"\x1f\": 1}", 2, "syntax error while parsing object key - invalid string: control character U+001F (US) must be escaped to \\u001F"},
        {"\"\\x\"", 2, value + "invalid string: forbidden character after backslash"},
        {"\"\\u12G4\"", 5, value + "invalid string: '\\u' must be followed by 4 hex digits"},
        {"\"\\uD800\"", 7, value + "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        {"\"\\uD800\\n\"", 8, value + "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        {"\"\\uD800\\uD800\"", 12, value + "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        {"\"\\uDC00\"", 6, value + "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF"},
        {"\"\xc3(\"", 2, value + "invalid string: ill-formed UTF-8 byte"},
        {"\"\xe0\x80\x80\"", 2, value + "invalid string: ill-formed UTF-8 byte"},
        {"\"\xed\xa0\x80\"", 2, value + "invalid string: ill-formed UTF-8 byte"},
        {"\"\xf4\x90\x80\x80\"", 2, value + "invalid string: ill-formed UTF-8 byte"},
        {"\"\xff\"", 1, value + "invalid string: ill-formed UTF-8 byte"},
        {"\xef\xbb{}", 2, value + "invalid BOM; must be 0xEF 0xBB 0xBF if given"},
        {"/* no comments */ 1", 0, value + "invalid literal"},
        {std::string(65, '['), 64, "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // The output starts with a recognisable value, since a refused text must leave the
        // caller's document as it was.
        Json out = "kept";
        JsonFault fault;
        EXPECT_FALSE(ParseJson(c.text, out, fault, 64)) << c.text;
        EXPECT_EQ(fault.byte, c.byte) << c.text;
        EXPECT_EQ(fault.what, c.what) << c.text;
        EXPECT_EQ(out, "kept") << c.text;
        // Holding the same text against the reference keeps the table above honest: an expectation
        // that differs from the reference's own answer cannot pass both checks.
        EXPECT_EQ(DisagreementWithReference(c.text), "") << c.text;
    }
}

TEST(JsonReaderTest, EveryContentFileReadsAsTheReferenceReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(HIVELARK_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as they are on disk, so no line-end translation can alter
        // the text under comparison.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(DisagreementWithReference(text), "") << entry.path();
        ++files;
    }
    // A floor on the count, so that the test cannot pass by finding hardly any files to compare.
    EXPECT_GT(files, 90);
}

// Small on purpose of the damage test, which parses it thousands of times, yet it holds integers,
// fractions, exponents, literals, escapes, a surrogate pair, raw UTF-8, a negative zero, an empty
// object and an object inside an array.
const std::string _constDamageFixture =
    "{\"a\": [1, -2, 3.5e-1, 0, true, false, null], \"s\": \"x\\u00e9\\ud83d\\ude00\\n\\\"\xc3\xa9\","
    " \"o\": {\"k\": -0.0, \"e\": {}, \"l\": [{\"k\": 1e5, \"x\": 2}]}}";
// In a pick, true keeps the whole value under a key, a nested object descends into it, and "*"
// stands for each element. This one keeps s, o.k and the x of every object in o.l. The doubled
// braces matter: nlohmann turns a list into an object only if each element is a pair starting with
// a string.
const Json _constDamagePick = {{"s", true}, {"o", {{"k", true}, {"l", {{"*", {{"x", true}}}}}}}};

TEST(JsonReaderTest, APickKeepsWhatItNamesAndDropsTheRest) {
    Json out;
    JsonFault fault;
    ASSERT_TRUE(ParseJson(_constDamageFixture, out, fault, 64, &_constDamagePick)) << fault.what;
    // The array a, the member e of o, and the k inside the element of l are not named by the pick,
    // so they must be gone rather than null.
    EXPECT_EQ(out, Json::parse(R"({"s": "x\u00e9\ud83d\ude00\n\"\u00e9", "o": {"k": -0.0, "l": [{"x": 2}]}})"));

    // These texts do not fit the pick's shape, repeat a picked key, or carry their fault under x,
    // which the pick drops. Dropping a value must not change the verdict on the text, so bad
    // numbers, stray commas, lone surrogates and too deep nesting have to be judged there as well.
    const std::string texts[] = {
        "[1, 2]", "\"s\"", R"({"o": [1, {"k": 2}], "s": {"deep": [[]]}})",
        R"({"o": {"k": 1, "k": {"z": 1}}, "o": {"l": 7}})", R"({"x": [1e999]})", R"({"x": [1, ]})",
        R"({"x": "\uDC00"})", R"({"x": 123456789012345678901234567890})", std::string(65, '['),
        "{\"x\": " + std::string(64, '[') + "}",
    };
    for (const std::string& text : texts) EXPECT_EQ(DisagreementOfPick(text, _constDamagePick), "") << text;
}

// How the art manifest is read for its pivots.
TEST(JsonReaderTest, TheArtManifestPickedIsTheManifestPruned) {
    std::ifstream in(std::filesystem::path(HIVELARK_SOURCE_DIR) / "content" / "art" / "manifest.json",
                     std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The first "*" matches the group names, which are object keys such as pets, and the second
    // the elements of each group's array.
    const Json pick = {{"groups", {{"*", {{"*", {{"path", true}, {"pivot", true}}}}}}}};
    EXPECT_EQ(DisagreementOfPick(text, pick), "");
    Json out;
    JsonFault fault;
    ASSERT_TRUE(ParseJson(text, out, fault, 64, &pick));
    // Tied to the manifest's content: the first entry of pets must be this one, and equality also
    // proves that its other members were left out.
    EXPECT_EQ(out["groups"]["pets"][0], Json::parse(R"({"path": "pets/doge_male_idle.svg", "pivot": [0.5, 0.5]})"));
}

// Every byte of a small text deleted, replaced and preceded by each of a set of bytes that
// matter to a JSON reader; read whole and with a pick.
TEST(JsonReaderTest, DamagedTextsAgreeWithTheReference) {
    const std::string& text = _constDamageFixture;
    std::string bytes = "{}[]:,\"\\ \n0-.eE+tu/\x01\x7f\x80\xc3\xe0\xed\xf0\xff";
    // Appended separately because the literal above is read as a C string and would end at a NUL.
    bytes += '\0';
    // The undamaged text has to agree first; otherwise nearly every damaged variant would fail for
    // the same reason.
    ASSERT_EQ(DisagreementWithReference(text), "");
    int disagreements = 0;
    auto check = [&](const std::string& damaged) {
        std::string why = DisagreementWithReference(damaged);
        if (why.empty()) why = DisagreementOfPick(damaged, _constDamagePick);
        // The counter goes up only for a real disagreement, as the right side of || is skipped
        // when why is empty. After ten reports the rest are counted but not printed, and the final
        // check still sees the full number.
        if (why.empty() || ++disagreements > 10) return;
        // Damaged text is often not valid UTF-8, on which dump would throw by default; the replace
        // handler lets it be printed.
        ADD_FAILURE() << Json(damaged).dump(-1, ' ', true, Json::error_handler_t::replace) << "\n" << why;
    };
    // The index runs one past the last byte so that a byte is also appended at the end, where
    // there is nothing to delete or replace. With 28 bytes in the set, each position inside the
    // text yields 57 variants: one deletion, 28 insertions and 28 replacements.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size()) check(text.substr(0, i) + text.substr(i + 1));
        for (const char b : bytes) {
            check(text.substr(0, i) + b + text.substr(i));
            if (i < text.size()) check(text.substr(0, i) + b + text.substr(i + 1));
        }
    }
    EXPECT_EQ(disagreements, 0);
}

}  // namespace
}  // namespace hl
