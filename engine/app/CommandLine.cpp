/*
 * Turns argv into a map from option name to the values given for it, checked against options
 * declared beforehand. Parse stops at the first bad argument, sets the error text and returns
 * false, keeping what it had stored until then. The readers look only at that map, so declaring
 * comes first, then Parse, then reading. The typed readers report through the same error text as
 * Parse.
 */
#include "engine/app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace hl {

void CommandLine::AddFlag(const std::string& name, const std::string& help) {
    _options.push_back({name, "", help, false, false});
}

void CommandLine::AddOption(const std::string& name, const std::string& valueName,
                            const std::string& help, bool repeatable) {
    _options.push_back({name, valueName, help, true, repeatable});
}

const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    for (auto& s : _options)
        if (s.name == name) return &s;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only arguments that begin with -- are split, and at the first equals sign, so --name=a=b
        // gives the value a=b.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        if (arg.rfind("--", 0) != 0) {
            _error = "unexpected argument \"" + arg + "\"";
            return false;
        }
        std::string name = arg.substr(2);
        const Option* option = Find(name);
        if (!option) {
            _error = "unknown option --" + name + " (see --help)";
            return false;
        }
        if (!option->takesValue) {
            if (inlineValue) {
                _error = "--" + name + " takes no value";
                return false;
            }
            // The empty entry marks the flag as present for Has; a flag may be given more than
            // once.
            _values[name].push_back("");
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                _error = "--" + name + " needs a value (" + option->valueName + ")";
                return false;
            }
            // The next argument is taken as it stands, even when it begins with --, and the loop
            // then skips it.
            value = argv[++i];
        }
        auto& list = _values[name];
        if (!option->repeatable && !list.empty()) {
            _error = "--" + name + " given twice";
            return false;
        }
        list.push_back(value);
    }
    return true;
}

std::string CommandLine::Help(const std::string& program) const {
    std::ostringstream out;
    out << "Usage: " << program << " [options]\n\nOptions:\n";
    for (auto& s : _options) {
        std::string left = "  --" + s.name + (s.takesValue ? " " + s.valueName : "");
        out << left;
        // Help texts line up at column 30: a left part of 12 characters gets 18 blanks, and one of
        // 30 or more puts its help on the next line.
        if (left.size() < 30) out << std::string(30 - left.size(), ' ');
        else out << "\n" << std::string(30, ' ');
        out << s.help << "\n";
    }
    return out.str();
}

bool CommandLine::Has(const std::string& name) const { return _values.count(name) > 0; }

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    auto it = _values.find(name);
    if (it == _values.end() || it->second.empty()) return std::nullopt;
    // When a repeatable option was given several times, the last value wins.
    return it->second.back();
}

const std::vector<std::string>& CommandLine::Values(const std::string& name) const {
    // Static, so the returned reference stays valid when the option was not given.
    static const std::vector<std::string> none;
    auto it = _values.find(name);
    return it == _values.end() ? none : it->second;
}

// An option that was not given counts as success and leaves out untouched, so the caller's default
// stays.
bool CommandLine::GetInt(const std::string& name, long& out, long min, long max) {
    auto v = Value(name);
    if (!v) return true;
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(v->c_str(), &end, 10);
    // strtol would skip leading blanks, which this refuses. A misplaced sign as in 5-3 gets
    // through here, but strtol stops at it and the *end test catches it.
    const bool isDecimal = v->find_first_not_of("+-0123456789") == std::string::npos;
    if (v->empty() || !isDecimal || *end != '\0' || errno != 0 || n < min || n > max) {
        _error = "--" + name + " expects a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", got \"" + *v + "\"";
        return false;
    }
    out = n;
    return true;
}

bool CommandLine::GetDouble(const std::string& name, double& out, double min, double max) {
    auto v = Value(name);
    if (!v) return true;
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    // Plain decimal only: strtod would also take "0x10", "inf" and leading blanks.
    const bool isDecimal = v->find_first_not_of("+-.0123456789eE") == std::string::npos;
    // 1e999 passes the character check but overflows, so strtod sets errno and the value is
    // refused.
    if (v->empty() || !isDecimal || *end != '\0' || errno != 0 || !(d >= min && d <= max)) {
        std::ostringstream msg;
        msg << "--" << name << " expects a number from " << min << " to " << max << ", got \"" << *v
            << "\"";
        _error = msg.str();
        return false;
    }
    out = d;
    return true;
}

}  // namespace hl
