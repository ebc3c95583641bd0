#pragma once
// A small command-line parser: options are declared with a help text, `--help` lists them, and
// a bad argument gives a clear message (the caller exits with code 2).
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class CommandLine {
public:
    // A flag (--name) or an option with a value (--name VALUE). Repeatable options collect values.
    void AddFlag(const std::string& name, const std::string& help);
    void AddOption(const std::string& name, const std::string& valueName, const std::string& help,
                   bool repeatable = false);

    // False with error() set on an unknown option or a missing value.
    bool Parse(int argc, const char* const* argv);
    const std::string& error() const { return _error; }
    std::string Help(const std::string& program) const;

    bool Has(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    const std::vector<std::string>& Values(const std::string& name) const;

    // Typed readers; false with error() set when the value does not parse or is out of range.
    bool GetInt(const std::string& name, long& out, long min, long max);
    bool GetDouble(const std::string& name, double& out, double min, double max);

private:
    struct Option {
        std::string name, valueName, help;
        bool takesValue = false, repeatable = false;
    };
    std::vector<Option> _options;
    std::map<std::string, std::vector<std::string>> _values;
    std::string _error;
    const Option* Find(const std::string& name) const;
};

}  // namespace hl
