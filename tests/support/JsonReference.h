#pragma once
// Our JSON reader held against nlohmann's parser on one text: both accept it and build the same
// value, number kinds included, or both refuse it at the same byte for the same reason. Used by
// the reader's tests and by its fuzz target.
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"

namespace hl::reference {

// The same kind of value holding the same value (-0.0 and 0.0 told apart).
inline bool IdenticalJson(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !IdenticalJson(*x, *y)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!IdenticalJson(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

inline constexpr int _constReferenceDepth = 64;

// "" when our reader agrees with nlohmann's parser on text; otherwise how they differ. Texts our
// reader refuses as nested too deep are not compared (the other parser has no such limit).
inline std::string DisagreementWithReference(std::string_view text) {
    nlohmann::json ours;
    JsonFault fault;
    const bool accepted = ParseJson(text, ours, fault, _constReferenceDepth);
    if (!accepted && fault.what.rfind("nested deeper", 0) == 0) return "";
    const std::string refusal = "refused at byte " + std::to_string(fault.byte) + ": " + fault.what;
    try {
        const nlohmann::json theirs = nlohmann::json::parse(text.begin(), text.end());
        if (!accepted) return refusal + "; the reference accepts it";
        if (!IdenticalJson(ours, theirs))
            return "read " + ours.dump() + "; the reference reads " + theirs.dump();
    } catch (const nlohmann::json::parse_error& e) {
        const std::string what = e.what();
        if (accepted) return "accepted; the reference refuses it: " + what;
        // Ours is the reference's message without its prefix and its echo of what it read.
        const std::size_t at = what.find(": " + fault.what);
        const std::size_t rest = at + 2 + fault.what.size();
        const bool sameWords = at != std::string::npos &&
                               (rest == what.size() || what.compare(rest, 12, "; last read:") == 0);
        if (fault.byte + 1 != e.byte || !sameWords)
            return refusal + "; the reference at byte " + std::to_string(e.byte - 1) + ": " + what;
    } catch (const nlohmann::json::out_of_range& e) {
        if (accepted || fault.what != "number overflow")
            return (accepted ? std::string("accepted") : refusal) + "; the reference: " + e.what();
    }
    return "";
}

// value without what pick does not name, as ParseJson with that pick is to read it.
inline nlohmann::json Pruned(const nlohmann::json& value, const nlohmann::json& pick) {
    if (!pick.is_object()) return value;
    const auto every = pick.find("*");
    const nlohmann::json* const everyPick = every == pick.end() ? nullptr : &*every;
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, member] : value.items()) {
            const auto named = pick.find(key);
            const nlohmann::json* with = named != pick.end() ? &*named : everyPick;
            if (with) out[key] = Pruned(member, *with);
        }
        return out;
    }
    if (value.is_array() && everyPick) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(Pruned(item, *everyPick));
        return out;
    }
    return value;
}

// "" when our reader with pick reads text as it reads it whole and then pruned, or refuses it at
// the same byte for the same reason; otherwise how they differ.
inline std::string DisagreementOfPick(std::string_view text, const nlohmann::json& pick) {
    nlohmann::json whole, picked;
    JsonFault wholeFault, pickedFault;
    const bool read = ParseJson(text, whole, wholeFault, _constReferenceDepth);
    if (ParseJson(text, picked, pickedFault, _constReferenceDepth, &pick) != read)
        return read ? "refused with the pick only: " + pickedFault.what : "accepted with the pick only";
    if (!read) {
        if (wholeFault.byte != pickedFault.byte || wholeFault.what != pickedFault.what)
            return "refused with the pick at byte " + std::to_string(pickedFault.byte) + ": " +
                   pickedFault.what + "; whole at byte " + std::to_string(wholeFault.byte) + ": " +
                   wholeFault.what;
        return "";
    }
    const nlohmann::json expected = Pruned(whole, pick);
    return IdenticalJson(picked, expected) ? ""
                                           : "picked " + picked.dump() + "; pruned " + expected.dump();
}

}  // namespace hl::reference
