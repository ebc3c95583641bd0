// hivelark_synth: renders every sound of the game into WAV files.
//
//   hivelark_synth <output-folder> [--stats] [--only <file.wav>]...
//
// The output is fully deterministic: the same program writes the same bytes on every run.

#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "ClipCatalog.h"
#include "ClipStats.h"
#include "WavWriter.h"

namespace {

// Returns the exit code 2 used for command line mistakes, while failures during rendering or
// writing give 1.
int PrintUsage() {
    std::cerr << "usage: hivelark_synth <output-folder> [--stats] [--only <file.wav>]...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hivelark::synth;
    // The folder must come first: an argument starting with "--" in its place is refused, so
    // "--stats out" prints the usage.
    if (argc < 2 || std::string(argv[1]).rfind("--", 0) == 0) return PrintUsage();
    const std::filesystem::path folder = argv[1];
    bool isPrintingStats = false;
    std::set<std::string> only;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--stats") {
            isPrintingStats = true;
        } else if (argument == "--only" && i + 1 < argc) {
            // Takes the name and steps past it. A trailing "--only" without a name falls through
            // to the usage, and repeated names collapse in the set.
            only.insert(argv[++i]);
        } else {
            return PrintUsage();
        }
    }
    // Every requested name is checked before the folder is created, so a mistyped one ends the run
    // with nothing written.
    for (const std::string& name : only) {
        bool isKnown = false;
        for (const ClipRecipe& recipe : ClipCatalog::Recipes())
            isKnown = isKnown || recipe.fileName == name;
        if (!isKnown) {
            std::cerr << "hivelark_synth: unknown clip " << name << "\n";
            return 2;
        }
    }

    try {
        std::filesystem::create_directories(folder);
        for (const ClipRecipe& recipe : ClipCatalog::Recipes()) {
            // An empty set means no filter, so all recipes are rendered. Output follows the
            // catalog's order, not that of the arguments.
            if (!only.empty() && only.count(recipe.fileName) == 0) continue;
            Clip clip;
            const double gain = ClipCatalog::RenderMastered(recipe, clip);
            WavWriter::Write(folder / recipe.fileName, clip);
            if (isPrintingStats) ClipStats::Print(clip, gain, std::cout);
        }
    } catch (const std::exception& error) {
        // The first exception ends the run; clips written before it stay in the folder.
        std::cerr << "hivelark_synth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
