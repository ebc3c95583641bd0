/*
 * Cuts the root element's opening tag out of the text and tries to match an attribute at each of
 * its offsets, first width and height, then viewBox. Each attempt runs on a fresh Scan, so a
 * failed match leaves nothing to undo and the search moves on one character. Numbers are converted
 * only after the whole attribute has matched, up to its closing quote.
 */
#include "engine/render/SvgSize.h"

#include <cstdlib>
#include <string>

namespace hl {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsDigitOrDot(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool IsNumberChar(char c) { return IsDigitOrDot(c) || c == '-'; }
bool IsSeparator(char c) { return IsSpace(c) || c == ','; }

// A cursor over the root element's text.
struct Scan {
    std::string_view s;
    std::size_t at = 0;

    bool Done() const { return at >= s.size(); }
    char Peek() const { return Done() ? '\0' : s[at]; }
    void SkipWhile(bool (*pred)(char)) {
        while (!Done() && pred(s[at])) ++at;
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at;
        return true;
    }
    // substr shortens itself at the end of the text, so a word cut off there compares unequal
    // instead of reading past it.
    bool TakeWord(std::string_view w) {
        if (s.substr(at, w.size()) != w) return false;
        at += w.size();
        return true;
    }
    bool TakeOne(bool (*pred)(char)) {
        if (Done() || !pred(s[at])) return false;
        ++at;
        return true;
    }
    // One or more characters of the class; their text in *run.
    bool TakeRun(bool (*pred)(char), std::string_view* run) {
        std::size_t start = at;
        SkipWhile(pred);
        if (run) *run = s.substr(start, at - start);
        return at > start;
    }
};

// The leading number of `text`, as std::stof reads it ("1.5.2" is 1.5); 0 when there is none.
float Number(std::string_view text) {
    // strtof needs a terminating zero, which a view into the tag does not have, so the digits are
    // copied first.
    std::string copy(text);
    return std::strtof(copy.c_str(), nullptr);
}

// `name = "N"` or `name = "Npx"` (spaces allowed around each part), preceded by a space.
bool SizeAttributeAt(std::string_view tag, std::size_t at, std::string_view name, float& value) {
    Scan c{tag, at};
    std::string_view number;
    // The leading space keeps "width" from matching inside "stroke-width".
    if (!c.TakeOne(IsSpace) || !c.TakeWord(name)) return false;
    c.SkipWhile(IsSpace);
    if (!c.Take('=')) return false;
    c.SkipWhile(IsSpace);
    if (!c.TakeOne(IsQuote)) return false;
    c.SkipWhile(IsSpace);
    if (!c.TakeRun(IsDigitOrDot, &number)) return false;
    c.SkipWhile(IsSpace);
    // The result is ignored because the unit is optional. Another unit, as in "100%" or "10em",
    // then fails at the closing quote and the attribute counts as absent.
    c.TakeWord("px");
    c.SkipWhile(IsSpace);
    if (!c.TakeOne(IsQuote)) return false;
    value = Number(number);
    return true;
}

bool SizeAttribute(std::string_view tag, std::string_view name, float& value) {
    for (std::size_t at = 0; at < tag.size(); ++at)
        if (SizeAttributeAt(tag, at, name, value)) return true;
    return false;
}

// `viewBox = "x y w h"` (commas or spaces between; w and h unsigned): w and h.
bool ViewBoxAt(std::string_view tag, std::size_t at, float& w, float& h) {
    Scan c{tag, at};
    std::string_view rw, rh;
    if (!c.TakeWord("viewBox")) return false;
    c.SkipWhile(IsSpace);
    if (!c.Take('=')) return false;
    c.SkipWhile(IsSpace);
    if (!c.TakeOne(IsQuote)) return false;
    c.SkipWhile(IsSpace);
    // For "0 0 640 480" the first two runs are dropped, rw is "640" and rh is "480". A minus sign
    // before either of the last two ends the match.
    if (!c.TakeRun(IsNumberChar, nullptr) || !c.TakeRun(IsSeparator, nullptr) ||
        !c.TakeRun(IsNumberChar, nullptr) || !c.TakeRun(IsSeparator, nullptr) ||
        !c.TakeRun(IsDigitOrDot, &rw) || !c.TakeRun(IsSeparator, nullptr) ||
        !c.TakeRun(IsDigitOrDot, &rh))
        return false;
    c.SkipWhile(IsSpace);
    if (!c.TakeOne(IsQuote)) return false;
    w = Number(rw);
    h = Number(rh);
    return true;
}

}  // namespace

bool SvgDeclaredSize(std::string_view text, float& w, float& h) {
    std::size_t start = text.find("<svg");
    if (start == std::string_view::npos) return false;
    std::size_t end = text.find('>', start);
    if (end == std::string_view::npos) return false;
    // Limited to the root tag, so the width of a child element is not taken for the document's.
    std::string_view tag = text.substr(start, end + 1 - start);
    float width = 0, height = 0;
    // Both attributes must match; with only one, the viewBox decides both numbers and w and h stay
    // untouched until then. A matched zero gives false without trying the viewBox.
    if (SizeAttribute(tag, "width", width) && SizeAttribute(tag, "height", height)) {
        w = width;
        h = height;
        return w > 0 && h > 0;
    }
    for (std::size_t at = 0; at < tag.size(); ++at) {
        float vw = 0, vh = 0;
        if (ViewBoxAt(tag, at, vw, vh)) {
            w = vw;
            h = vh;
            return w > 0 && h > 0;
        }
    }
    return false;
}

}  // namespace hl
