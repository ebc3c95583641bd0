#pragma once
// Runs the hivelark program as a user would, through the shell, and keeps its exit code, its
// standard output and its standard error.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace hl::test {

struct ProgramRun {
    int code = -1;  // exit code; -1 when killed by a signal
    std::string out, err;
};

// Runs the program at binary with args (shell words) and env (NAME=value words before it).
inline ProgramRun RunProgram(const std::string& binary, const std::string& args, const std::string& env = "") {
    std::string errFile = (std::filesystem::temp_directory_path() / "hivelark-stderr-XXXXXX").string();
    char* errName = errFile.data();
    const int errFd = mkstemp(errName);
    if (errFd >= 0) close(errFd);
    const std::string cmd = env + " '" + binary + "' " + args + " 2>" + errFile;
    ProgramRun r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
        const int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (FILE* e = fopen(errName, "r")) {
        std::array<char, 4096> buf{};
        while (fgets(buf.data(), buf.size(), e)) r.err += buf.data();
        fclose(e);
    }
    std::remove(errName);
    return r;
}

inline ProgramRun RunHivelark(const std::string& args, const std::string& env = "") {
    return RunProgram(HIVELARK_BINARY, args, env);
}

}  // namespace hl::test
