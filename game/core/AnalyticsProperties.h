#pragma once
// The properties of one analytics event, in the order they are sent. Values travel as text:
// truth values as "True" or "False", integers in decimal, texts unchanged.
//
//   const AnalyticsProperties properties{{"RateUsEnabled", true}, {"Stars", 2}};
#include <string>
#include <utility>
#include <vector>

namespace hl {

struct AnalyticsProperty {
    std::string key;
    std::string value;

    AnalyticsProperty(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
    AnalyticsProperty(std::string k, const char* v) : key(std::move(k)), value(v ? v : "") {}
    AnalyticsProperty(std::string k, bool v) : key(std::move(k)), value(v ? "True" : "False") {}
    AnalyticsProperty(std::string k, int v) : key(std::move(k)), value(std::to_string(v)) {}
};

using AnalyticsProperties = std::vector<AnalyticsProperty>;

}  // namespace hl
