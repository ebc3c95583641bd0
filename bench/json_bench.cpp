// Reading content JSON: every .json file under content/ read from memory by our reader and by
// nlohmann's parser, side by side (wall: best of 15 passes). With --instructions each also runs
// once under callgrind, and the instructions of one pass are printed (the values' destruction
// included, the files' reading not). --case ours|reference|none runs one pass of one of them (none:
// only the files are read), what callgrind counts.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonText.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> ContentTexts() {
    std::vector<std::string> texts;
    const auto root = std::filesystem::path(HIVELARK_DEFAULT_CONTENT_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

// Reads every text once; false if one is refused.
bool ReadAll(const std::vector<std::string>& texts, bool ours) {
    for (const std::string& text : texts) {
        nlohmann::json value;
        if (ours) {
            hl::JsonFault fault;
            if (!hl::ParseJson(text, value, fault, hl::_constMaxJsonDepth)) return false;
        } else {
            value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
            if (value.is_discarded()) return false;
        }
    }
    return true;
}

double BestPass(const std::vector<std::string>& texts, bool ours) {
    double best = 1e30;
    for (int i = 0; i < 15; ++i) {
        const auto a = Clock::now();
        if (!ReadAll(texts, ours)) return -1;
        best = std::min(best, std::chrono::duration<double>(Clock::now() - a).count());
    }
    return best;
}

// Instructions of this program run with --case name, under callgrind; -1 when it cannot run.
double Instructions(const char* name) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string file = "/tmp/hivelark_json_bench." + std::to_string(getpid());
    const std::string run = "valgrind --tool=callgrind --quiet --callgrind-out-file=" + file + " '" +
                            self + "' --case " + name + " > /dev/null 2>&1";
    double total = -1;
    if (std::system(run.c_str()) == 0) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
                total = std::atof(line.c_str() + line.find(':') + 1);
    }
    std::remove(file.c_str());
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> texts = ContentTexts();
    if (argc == 3 && std::string_view(argv[1]) == "--case") {
        const std::string_view name = argv[2];
        return name == "none" || ReadAll(texts, name == "ours") ? 0 : 1;
    }
    std::size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size();
    std::printf("content JSON: %zu files, %.0f KB (wall: best of 15 passes)\n", texts.size(),
                bytes / 1024.0);
    const double ours = BestPass(texts, true), reference = BestPass(texts, false);
    if (ours < 0 || reference < 0) {
        std::printf("  a content file is refused\n");
        return 1;
    }
    std::printf("  %-28s %8.2f ms %7.1f MB/s\n", "our reader", ours * 1e3, bytes / ours / 1e6);
    std::printf("  %-28s %8.2f ms %7.1f MB/s\n", "nlohmann's parser", reference * 1e3,
                bytes / reference / 1e6);
    std::printf("  %-28s %8.2fx\n", "ours faster by", reference / ours);
    if (argc < 2 || std::string_view(argv[1]) != "--instructions") return 0;
    const double none = Instructions("none"), oursI = Instructions("ours"),
                 referenceI = Instructions("reference");
    if (none < 0 || oursI < 0 || referenceI < 0) {
        std::printf("  cannot run callgrind\n");
        return 1;
    }
    std::printf("\nby instructions (callgrind, one pass; M = millions)\n");
    std::printf("  %-28s %8.1f M %6.1f a byte\n", "our reader", (oursI - none) / 1e6,
                (oursI - none) / static_cast<double>(bytes));
    std::printf("  %-28s %8.1f M %6.1f a byte\n", "nlohmann's parser", (referenceI - none) / 1e6,
                (referenceI - none) / static_cast<double>(bytes));
    std::printf("  %-28s %8.2fx\n", "ours fewer by", (referenceI - none) / (oursI - none));
    return 0;
}
