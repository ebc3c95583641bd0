#pragma once
// Reads a callgrind output file (written with --compress-strings=no --compress-pos=no): the
// instructions counted in all, and the part spent in the Box2D library itself.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

namespace hl::bench {

struct CallgrindCounts {
    double total = 0;  // every instruction counted
    double box2d = 0;  // of which inside libbox2d (its own code, not what it calls back)
    bool ok = false;
};

// Sums the self cost per object: cost lines count where they stand, except the line after a
// `calls=` line, which is the call's inclusive cost (already counted in the callee).
inline CallgrindCounts ReadCallgrindCounts(const std::string& path) {
    CallgrindCounts out;
    std::ifstream in(path);
    std::string line, object;
    bool callCostNext = false;
    while (std::getline(in, line)) {
        if (line.rfind("ob=", 0) == 0) {
            object = line.substr(3);
        } else if (line.rfind("calls=", 0) == 0) {
            callCostNext = true;
        } else if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) ||
                                     line[0] == '+' || line[0] == '-' || line[0] == '*')) {
            if (callCostNext) {
                callCostNext = false;
                continue;
            }
            auto space = line.find(' ');
            if (space == std::string::npos) continue;
            double ir = std::atof(line.c_str() + space + 1);
            out.total += ir;
            if (object.find("box2d") != std::string::npos) out.box2d += ir;
            out.ok = true;
        }
    }
    return out;
}

}  // namespace hl::bench
