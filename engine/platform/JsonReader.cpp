#include "engine/platform/JsonReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hl {
namespace {

using Json = nlohmann::json;
using Byte = unsigned char;

// Bytes a string literal holds as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlainStringBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

constexpr std::array<bool, 256> kWhitespace = [] {
    std::array<bool, 256> space{};
    for (const char c : {' ', '\n', '\r', '\t'}) space[static_cast<Byte>(c)] = true;
    return space;
}();

// The first byte from at on that is not whitespace (content is indented: long runs of spaces).
const Byte* SkipWhitespaceRun(const Byte* at, const Byte* end) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' '), newline = _mm_set1_epi8('\n'),
                  ret = _mm_set1_epi8('\r'), tab = _mm_set1_epi8('\t');
    for (; end - at >= 16; at += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i white = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, space), _mm_cmpeq_epi8(x, newline)),
                                           _mm_or_si128(_mm_cmpeq_epi8(x, ret), _mm_cmpeq_epi8(x, tab)));
        const auto other = static_cast<unsigned>(~_mm_movemask_epi8(white)) & 0xFFFFu;
        if (other) return at + std::countr_zero(other);
    }
#endif
    while (at != end && kWhitespace[*at]) ++at;
    return at;
}

// The first byte from at on that a string literal does not hold as it is.
const Byte* SkipPlainStringBytes(const Byte* at, const Byte* end) {
#if defined(__SSE2__)
    const __m128i control = _mm_set1_epi8(0x20), quote = _mm_set1_epi8('"'),
                  backslash = _mm_set1_epi8('\\');
    for (; end - at >= 16; at += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Signed, bytes from 0x80 on are below 0x20 too.
        const __m128i special = _mm_or_si128(_mm_cmplt_epi8(x, control),
                                             _mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, backslash)));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (found) return at + std::countr_zero(found);
    }
#endif
    while (at != end && kPlainStringBytes[*at]) ++at;
    return at;
}

std::string ControlCharacterFault(Byte c) {
    static const char* const kNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                           "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                           "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                           "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    static const char kHex[] = "0123456789ABCDEF";
    const std::string code = std::string("00") + kHex[c >> 4] + kHex[c & 15];
    std::string what = "invalid string: control character U+" + code + " (" + kNames[c] +
                       ") must be escaped to \\u" + code;
    const char* shortForm = c == '\b' ? "\\b" : c == '\t' ? "\\t" : c == '\n' ? "\\n"
                          : c == '\f' ? "\\f" : c == '\r' ? "\\r" : nullptr;
    if (shortForm) what += std::string(" or ") + shortForm;
    return what;
}

constexpr const char* kValueStart = "'[', '{', or a literal";

// strtod of a number's text, its decimal point written as the C library's locale has it (as
// nlohmann's parser does), so it reads the same under any locale.
double StrtodOf(const char* first, const char* last) {
    const lconv* const locale = std::localeconv();
    const char point = locale && locale->decimal_point && *locale->decimal_point ? *locale->decimal_point : '.';
    std::string text(first, last);
    std::replace(text.begin(), text.end(), '.', point);
    return std::strtod(text.c_str(), nullptr);
}

// The kinds of token, named as faults name them.
enum class Token { Literal, String, Number, BeginArray, BeginObject, EndArray, EndObject, Colon,
                   Comma, End, Fault };

class Reader {
public:
    Reader(std::string_view text, int maxDepth, JsonFault& fault)
        : _begin(reinterpret_cast<const Byte*>(text.data())), _at(_begin),
          _end(_begin + text.size()), _maxDepth(maxDepth), _fault(fault) {}

    bool ReadDocument(Json& out, const Json* pick) {
        if (!SkipByteOrderMark()) return FailToken("value");
        if (!(pick && pick->is_object() ? ReadPicked(out, *pick, 0) : ReadValue(out, 0))) return false;
        SkipWhitespace();
        return AtEnd() || FailUnexpected("value", "end of input");
    }

private:
    const Byte* const _begin;
    const Byte* _at;
    const Byte* const _end;
    const int _maxDepth;
    JsonFault& _fault;
    // The fault of the last token that could not be read: where and what.
    const Byte* _tokenFaultAt = nullptr;
    std::string _tokenFault;
    // The text of the last string literal read that held escapes.
    std::string _decoded;
    // Items of the arrays being read, innermost last: each array is made at its full size.
    std::vector<Json> _items;

    std::size_t Offset(const Byte* at) const { return static_cast<std::size_t>(at - _begin); }

    // A NUL byte outside strings ends the text, as it does for nlohmann's parser.
    bool AtEnd() const { return _at == _end || *_at == 0; }

    void SkipWhitespace() {
        // Most gaps are empty or one space (after a colon); the rest are line breaks and indents.
        if (_at == _end || !kWhitespace[*_at]) return;
        if (++_at == _end || !kWhitespace[*_at]) return;
        _at = SkipWhitespaceRun(_at + 1, _end);
    }

    bool TokenFault(const Byte* at, std::string what) {
        _tokenFaultAt = at;
        _tokenFault = std::move(what);
        return false;
    }

    bool Fail(const Byte* at, std::string what) {
        _fault.byte = Offset(at);
        _fault.what = std::move(what);
        return false;
    }

    // The token that could not be read, met where `context` was being read.
    bool FailToken(const char* context) {
        return Fail(_tokenFaultAt, std::string("syntax error while parsing ") + context + " - " +
                                       _tokenFault);
    }

    // The token at _at is not one `context` may have here: the fault names it, or the fault of
    // reading it.
    bool FailUnexpected(const char* context, const char* expected) {
        const Byte* last = _at;
        const char* name = nullptr;
        switch (ScanToken(last)) {
            case Token::Fault: return FailToken(context);
            case Token::Literal: name = *_at == 't' ? "true literal" : *_at == 'f' ? "false literal"
                                                                                   : "null literal";
                break;
            case Token::String: name = "string literal"; break;
            case Token::Number: name = "number literal"; break;
            case Token::BeginArray: name = "'['"; break;
            case Token::BeginObject: name = "'{'"; break;
            case Token::EndArray: name = "']'"; break;
            case Token::EndObject: name = "'}'"; break;
            case Token::Colon: name = "':'"; break;
            case Token::Comma: name = "','"; break;
            case Token::End: name = "end of input"; break;
        }
        return Fail(last, std::string("syntax error while parsing ") + context + " - unexpected " +
                              name + "; expected " + expected);
    }

    // The kind of the token at _at and, in *last, its last byte; _at stays.
    Token ScanToken(const Byte*& last) {
        const Byte* const start = _at;
        last = start;
        if (AtEnd()) return Token::End;
        Token kind = Token::Fault;
        switch (*start) {
            case '[': return Token::BeginArray;
            case '{': return Token::BeginObject;
            case ']': return Token::EndArray;
            case '}': return Token::EndObject;
            case ':': return Token::Colon;
            case ',': return Token::Comma;
            case 't': kind = MatchWord("true") ? Token::Literal : Token::Fault; break;
            case 'f': kind = MatchWord("false") ? Token::Literal : Token::Fault; break;
            case 'n': kind = MatchWord("null") ? Token::Literal : Token::Fault; break;
            case '"': {
                std::string_view ignored;
                kind = ReadString(ignored) ? Token::String : Token::Fault;
                break;
            }
            default:
                if (*start == '-' || (*start >= '0' && *start <= '9')) {
                    bool isFloat = false;
                    kind = ScanNumber(isFloat) ? Token::Number : Token::Fault;
                } else {
                    TokenFault(start, "invalid literal");
                }
        }
        if (kind != Token::Fault) last = _at - 1;
        _at = start;
        return kind;
    }

    bool SkipByteOrderMark() {
        static constexpr Byte kMark[] = {0xEF, 0xBB, 0xBF};
        if (_at == _end || *_at != kMark[0]) return true;
        for (int i = 1; i < 3; ++i)
            if (_at + i == _end || _at[i] != kMark[i])
                return TokenFault(_at + i, "invalid BOM; must be 0xEF 0xBB 0xBF if given");
        _at += 3;
        return true;
    }

    bool ReadValue(Json& out, int depth) {
        SkipWhitespace();
        if (AtEnd()) return FailUnexpected("value", kValueStart);
        switch (*_at) {
            case '{': return ReadObject(out, depth + 1);
            case '[': return ReadArray(out, depth + 1);
            case '"': {
                std::string_view text;
                if (!ReadString(text)) return FailToken("value");
                Set(out, Json::string_t(text));
                return true;
            }
            case 't': return ReadWord("true", true, out);
            case 'f': return ReadWord("false", false, out);
            case 'n': return ReadWord("null", nullptr, out);
            default:
                if (*_at == '-' || (*_at >= '0' && *_at <= '9')) return ReadNumber(out);
                return FailUnexpected("value", kValueStart);
        }
    }

    // A value outside the pick: checked as thoroughly, kept nowhere.
    bool SkipValue(int depth) {
        SkipWhitespace();
        if (AtEnd()) return FailUnexpected("value", kValueStart);
        switch (*_at) {
            case '{':
                return ReadMembers(depth + 1, [&](std::string_view) { return SkipValue(depth + 1); });
            case '[': return ReadItems(depth + 1, [&] { return SkipValue(depth + 1); });
            case '"': {
                std::string_view ignored;
                return ReadString(ignored) || FailToken("value");
            }
            case 't': return MatchWord("true") || FailToken("value");
            case 'f': return MatchWord("false") || FailToken("value");
            case 'n': return MatchWord("null") || FailToken("value");
            default:
                if (*_at == '-' || (*_at >= '0' && *_at <= '9')) return SkipNumber();
                return FailUnexpected("value", kValueStart);
        }
    }

    // A number outside the pick is only refused when it is too big for a double, and without an
    // exponent fewer than 309 digits never are (they stay below 10^308): only the rest is
    // converted.
    bool SkipNumber() {
        const Byte* const start = _at;
        bool isFloat = false;
        if (!ScanNumber(isFloat)) return FailToken("value");
        if (_at - start < 309 && std::find_if(start, _at, [](Byte c) { return c == 'e' || c == 'E'; }) == _at)
            return true;
        _at = start;
        Json number;
        return ReadNumber(number);
    }

    // A value with only what pick names kept (see ParseJson).
    bool ReadPicked(Json& out, const Json& pick, int depth) {
        SkipWhitespace();
        const auto every = pick.find("*");
        const Json* const everyPick = every == pick.end() ? nullptr : &*every;
        auto readAs = [&](Json& value, const Json* with) {
            return with->is_object() ? ReadPicked(value, *with, depth + 1) : ReadValue(value, depth + 1);
        };
        if (!AtEnd() && *_at == '{') {
            Set(out, Json(Json::value_t::object));
            auto& members = *out.get_ptr<Json::object_t*>();
            return ReadMembers(depth + 1, [&](std::string_view key) {
                const auto named = pick.find(key);
                const Json* with = named != pick.end() ? &*named : everyPick;
                return with ? readAs(Member(members, key), with) : SkipValue(depth + 1);
            });
        }
        if (!AtEnd() && *_at == '[' && everyPick) {
            Set(out, Json(Json::value_t::array));
            auto& items = *out.get_ptr<Json::array_t*>();
            return ReadItems(depth + 1, [&] { return readAs(items.emplace_back(), everyPick); });
        }
        return ReadValue(out, depth);
    }

    // out takes value (a swap: the old value goes with the temporary, no copy, no second one).
    static void Set(Json& out, Json&& value) { out.swap(value); }

    bool TooDeep(int depth) {
        return depth > _maxDepth &&
               !Fail(_at, "nested deeper than " + std::to_string(_maxDepth) + " levels");
    }

    // The value of key in members, a null one made for it if it has none yet (a key met again
    // takes the later value, whole).
    static Json& Member(Json::object_t& members, std::string_view key) {
        auto member = members.lower_bound(key);
        if (member == members.end() || member->first != key)
            member = members.emplace_hint(member, std::piecewise_construct, std::forward_as_tuple(key),
                                          std::forward_as_tuple());
        return member->second;
    }

    // The object at _at, at nesting depth: member(key) reads each value.
    template <typename ReadMember>
    bool ReadMembers(int depth, ReadMember member) {
        if (TooDeep(depth)) return false;
        ++_at;
        SkipWhitespace();
        if (!AtEnd() && *_at == '}') return ++_at, true;
        for (;;) {
            if (AtEnd() || *_at != '"') return FailUnexpected("object key", "string literal");
            std::string_view key;
            if (!ReadString(key)) return FailToken("object key");
            SkipWhitespace();
            if (AtEnd() || *_at != ':') return FailUnexpected("object separator", "':'");
            ++_at;
            if (!member(key)) return false;
            SkipWhitespace();
            if (!AtEnd() && *_at == ',') {
                ++_at;
                SkipWhitespace();
                continue;
            }
            if (!AtEnd() && *_at == '}') return ++_at, true;
            return FailUnexpected("object", "'}'");
        }
    }

    // The array at _at, at nesting depth: item() reads each item.
    template <typename ReadItem>
    bool ReadItems(int depth, ReadItem item) {
        if (TooDeep(depth)) return false;
        ++_at;
        SkipWhitespace();
        if (!AtEnd() && *_at == ']') return ++_at, true;
        for (;;) {
            if (!item()) return false;
            SkipWhitespace();
            if (!AtEnd() && *_at == ',') {
                ++_at;
                continue;
            }
            if (!AtEnd() && *_at == ']') return ++_at, true;
            return FailUnexpected("array", "']'");
        }
    }

    bool ReadObject(Json& out, int depth) {
        Set(out, Json(Json::value_t::object));
        auto& members = *out.get_ptr<Json::object_t*>();
        return ReadMembers(depth, [&](std::string_view key) {
            return ReadValue(Member(members, key), depth);
        });
    }

    // The items are gathered on _items first, so each array is made at its full size at once.
    bool ReadArray(Json& out, int depth) {
        const std::size_t first = _items.size();
        const bool read = ReadItems(depth, [&] {
            Json item;
            if (!ReadValue(item, depth)) return false;
            _items.push_back(std::move(item));
            return true;
        });
        if (!read) return false;
        const auto begin = _items.begin() + static_cast<std::ptrdiff_t>(first);
        Set(out, Json::array_t(std::make_move_iterator(begin), std::make_move_iterator(_items.end())));
        _items.erase(begin, _items.end());
        return true;
    }

    // true, false or null: word at _at, its first letter already seen.
    bool MatchWord(std::string_view word) {
        for (std::size_t i = 1; i < word.size(); ++i)
            if (_at + i == _end || _at[i] != static_cast<Byte>(word[i]))
                return TokenFault(_at + i, "invalid literal");
        _at += word.size();
        return true;
    }

    template <typename Value>
    bool ReadWord(std::string_view word, Value value, Json& out) {
        if (!MatchWord(word)) return FailToken("value");
        Set(out, value);
        return true;
    }

    // A number's text from _at on, checked against the grammar; _at ends past it.
    bool ScanNumber(bool& isFloat) {
        auto digit = [this] { return _at != _end && *_at >= '0' && *_at <= '9'; };
        auto skipDigits = [&] {
            while (digit()) ++_at;
        };
        if (*_at == '-') {
            ++_at;
            if (!digit()) return TokenFault(_at, "invalid number; expected digit after '-'");
        }
        if (*_at == '0') ++_at;
        else skipDigits();
        if (_at != _end && *_at == '.') {
            isFloat = true;
            ++_at;
            if (!digit()) return TokenFault(_at, "invalid number; expected digit after '.'");
            skipDigits();
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            isFloat = true;
            ++_at;
            if (_at != _end && (*_at == '+' || *_at == '-')) {
                ++_at;
                if (!digit())
                    return TokenFault(_at, "invalid number; expected digit after exponent sign");
            } else if (!digit()) {
                return TokenFault(_at, "invalid number; expected '+', '-', or digit after exponent");
            }
            skipDigits();
        }
        return true;
    }

    // Integers that fit 64 bits are integers, unsigned unless negative; every other number is
    // the nearest double (from_chars rounds exactly as strtod does, and strtod reads it where
    // from_chars is missing or out of range), refused when infinite.
    bool ReadNumber(Json& out) {
        const Byte* const start = _at;
        bool isFloat = false;
        if (!ScanNumber(isFloat)) return FailToken("value");
        const char* first = reinterpret_cast<const char*>(start);
        const char* last = reinterpret_cast<const char*>(_at);
        if (!isFloat) {
            if (*start != '-') {
                std::uint64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc()) return Set(out, value), true;
            } else {
                std::int64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc()) return Set(out, value), true;
            }
        }
        double value = 0;
#if defined(__cpp_lib_to_chars)
        if (std::from_chars(first, last, value).ec != std::errc())  // under- or overflow
#endif
            value = StrtodOf(first, last);
        if (!std::isfinite(value)) return Fail(start, "number overflow");
        Set(out, value);
        return true;
    }

    // The string literal at _at, its UTF-8 checked; *text is its text, in the source when it holds
    // no escapes, else decoded into _decoded. _at ends past it.
    bool ReadString(std::string_view& text) {
        const Byte* const start = ++_at;
        const Byte* run = _at;
        bool escaped = false;
        for (;;) {
            _at = SkipPlainStringBytes(_at, _end);
            if (_at == _end) return TokenFault(_at, "invalid string: missing closing quote");
            const Byte c = *_at;
            if (c == '"') {
                if (escaped) {
                    _decoded.append(run, _at);
                    text = _decoded;
                } else {
                    text = std::string_view(reinterpret_cast<const char*>(start),
                                            static_cast<std::size_t>(_at - start));
                }
                ++_at;
                return true;
            }
            if (c == '\\') {
                if (!escaped) _decoded.clear();
                escaped = true;
                _decoded.append(run, _at);
                if (!ReadEscape(_decoded)) return false;
                run = _at;
            } else if (c < 0x20) {
                return TokenFault(_at, ControlCharacterFault(c));
            } else if (!SkipUtf8Sequence()) {
                return false;
            }
        }
    }

    // One multi-byte UTF-8 sequence, well formed (no overlong forms, surrogates or values past
    // U+10FFFF).
    bool SkipUtf8Sequence() {
        struct Range {
            Byte low, high;
        };
        const Byte lead = *_at;
        std::array<Range, 3> next{};
        int count = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            next = {{{0x80, 0xBF}}};
            count = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            next = {{{lead == 0xE0 ? Byte{0xA0} : Byte{0x80}, lead == 0xED ? Byte{0x9F} : Byte{0xBF}},
                     {0x80, 0xBF}}};
            count = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            next = {{{lead == 0xF0 ? Byte{0x90} : Byte{0x80}, lead == 0xF4 ? Byte{0x8F} : Byte{0xBF}},
                     {0x80, 0xBF},
                     {0x80, 0xBF}}};
            count = 3;
        } else {
            return TokenFault(_at, "invalid string: ill-formed UTF-8 byte");
        }
        ++_at;
        for (int i = 0; i < count; ++i, ++_at)
            if (_at == _end || *_at < next[i].low || *_at > next[i].high)
                return TokenFault(_at, "invalid string: ill-formed UTF-8 byte");
        return true;
    }

    // The four hex digits after a \u at _at; -1 with the fault at the first that is not one.
    int ReadHex4() {
        int value = 0;
        for (int i = 1; i <= 4; ++i) {
            const Byte* at = _at + i;
            int digit = -1;
            if (at != _end) {
                if (*at >= '0' && *at <= '9') digit = *at - '0';
                else if (*at >= 'A' && *at <= 'F') digit = *at - 'A' + 10;
                else if (*at >= 'a' && *at <= 'f') digit = *at - 'a' + 10;
            }
            if (digit < 0) {
                TokenFault(at, "invalid string: '\\u' must be followed by 4 hex digits");
                return -1;
            }
            value = value * 16 + digit;
        }
        _at += 4;  // on the last digit
        return value;
    }

    bool ReadEscape(std::string& out) {
        ++_at;
        const Byte c = _at == _end ? 0 : *_at;
        const char* const kFrom = "\"\\/bfnrt";
        const char* const kTo = "\"\\/\b\f\n\r\t";
        for (int i = 0; i < 8; ++i)
            if (_at != _end && c == static_cast<Byte>(kFrom[i])) {
                out += kTo[i];
                ++_at;
                return true;
            }
        if (_at == _end || c != 'u')
            return TokenFault(_at, "invalid string: forbidden character after backslash");
        int code = ReadHex4();
        if (code < 0) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            const char* const kUnpaired =
                "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";
            for (const Byte expected : {Byte{'\\'}, Byte{'u'}}) {
                ++_at;
                if (_at == _end || *_at != expected) return TokenFault(_at, kUnpaired);
            }
            const int low = ReadHex4();
            if (low < 0) return false;
            if (low < 0xDC00 || low > 0xDFFF) return TokenFault(_at, kUnpaired);
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return TokenFault(_at, "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF");
        }
        ++_at;
        AppendUtf8(out, static_cast<std::uint32_t>(code));
        return true;
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        auto put = [&](std::uint32_t b) { out += static_cast<char>(b); };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }
};

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, JsonFault& fault, int maxDepth,
               const nlohmann::json* pick) {
    Json value;
    if (!Reader(text, maxDepth, fault).ReadDocument(value, pick)) return false;
    out = std::move(value);
    return true;
}

}  // namespace hl
