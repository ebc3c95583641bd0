/*
 * Checks that one data folder admits one running game at a time, using a forked child as the
 * second game. The child sends its error text back through a pipe and its result as the exit code,
 * so the parent can check both.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempFolder.h"
#include "engine/platform/InstanceLock.h"

namespace hl {
namespace {

// What another process gets when it asks for the lock of folder (0 got it, 1 refused).
int LockInAnotherProcess(const std::filesystem::path& folder, std::string* message = nullptr) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        InstanceLock::Release();  // the parent's copy, as a fresh process would not have it
        std::string error;
        const bool isTaken = InstanceLock::Acquire(folder, &error);
        (void)!write(pipeFds[1], error.data(), error.size());
        // _exit skips the exit handlers and static destructors copied from the parent, so the
        // child does not run the test program's own shutdown.
        _exit(isTaken ? 0 : 1);
    }
    // The parent must close its write end, or read would never report end of file and the loop
    // below would hang.
    close(pipeFds[1]);
    char buffer[512];
    ssize_t n = 0;
    std::string text;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after reading, so a child blocked on a full pipe cannot deadlock with the
    // parent.
    waitpid(child, &status, 0);
    if (message) *message = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLockTest, ASecondGameOnTheSameDataFolderIsRefusedOthersAreNot) {
    test::TempFolder shared, other;
    ASSERT_TRUE(InstanceLock::Acquire(shared.Path(), nullptr));
    std::string message;
    EXPECT_EQ(LockInAnotherProcess(shared.Path(), &message), 1);
    EXPECT_NE(message.find("already running"), std::string::npos) << message;
    EXPECT_NE(message.find(shared.Path().string()), std::string::npos) << message;
    EXPECT_EQ(LockInAnotherProcess(other.Path()), 0) << "another data folder is another game";
    InstanceLock::Release();
    EXPECT_EQ(LockInAnotherProcess(shared.Path()), 0) << "free again once the first one ends";
}

}  // namespace
}  // namespace hl
