#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every test program gets a temp folder of its own and points TMPDIR at it, so whatever its tests
// (and the programs they start) put in the temp folder lands there. Whatever is still in it when
// the tests are over was left behind by a test: the run fails and names it. The folder goes
// either way, so nothing piles up in the system temp folder.
class TestProgramTempFolder {
public:
    TestProgramTempFolder() {
        std::string pattern = (fs::temp_directory_path() / "hivelark-tests-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        _path = pattern;
        setenv("TMPDIR", pattern.c_str(), 1);
        setenv("TEST_TMPDIR", pattern.c_str(), 1);  // where gtest's own TempDir() points
    }
    ~TestProgramTempFolder() {
        std::error_code ignored;
        if (!_path.empty()) fs::remove_all(_path, ignored);
    }
    // Prints what the tests left behind; true when that is nothing.
    bool LeftNothingBehind() const {
        if (_path.empty()) return true;
        bool clean = true;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(_path, ignored)) {
            std::fprintf(stderr, "a test left this behind in the temp folder: %s\n",
                         entry.path().filename().c_str());
            clean = false;
        }
        return clean;
    }

private:
    fs::path _path;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Static, so that the folder also goes when a test ends the program through exit().
    static TestProgramTempFolder temp;
    int result = RUN_ALL_TESTS();
    if (!temp.LeftNothingBehind() && result == 0) result = 1;
    return result;
}
