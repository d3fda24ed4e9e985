#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/DataFolderLock.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

// Runs body in a child process and answers its exit status (-1 when it did not exit normally).
template <class Body>
int InChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolderLockTest, ASecondGameOnTheFolderIsTurnedAwayUntilTheFirstEnds) {
    Testing::TempDir data;
    std::string error;
    auto first = std::make_unique<DataFolderLock>();
    ASSERT_EQ(first->Acquire(data.Path(), error), DataFolderLock::Result::Acquired) << error;

    // Another process, as a second start would be.
    EXPECT_EQ(InChild([&] {
                  DataFolderLock second;
                  std::string why;
                  const auto r = second.Acquire(data.Path(), why);
                  return r == DataFolderLock::Result::HeldByAnother && why.find("already running") != std::string::npos &&
                                 why.find(data.Path()) != std::string::npos && !second.Held()
                             ? 0
                             : 1;
              }),
              0);
    // Within one process too (a lock per open file, not per process), which is how a test meets it.
    DataFolderLock same;
    EXPECT_EQ(same.Acquire(data.Path(), error), DataFolderLock::Result::HeldByAnother);

    first.reset();
    EXPECT_EQ(same.Acquire(data.Path(), error), DataFolderLock::Result::Acquired) << "the lock goes with its holder";
    EXPECT_TRUE(std::filesystem::exists(data.File(DataFolderLock::fileName)));
}

TEST(DataFolderLockTest, AGameThatDiedLeavesNoLockBehind) {
    Testing::TempDir data;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The holder is killed outright: no destructor runs, the lock file stays.
    const pid_t pid = fork();
    if (pid == 0) {
        static DataFolderLock held;  // never destroyed
        std::string why;
        const char ok = held.Acquire(data.Path(), why) == DataFolderLock::Result::Acquired ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char ok = 0;
    const bool told = read(ready[0], &ok, 1) == 1;
    close(ready[0]);
    DataFolderLock probe;
    std::string error;
    const auto whileAlive = probe.Acquire(data.Path(), error);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(told && ok == 'y') << "the child did not take the lock";
    EXPECT_EQ(whileAlive, DataFolderLock::Result::HeldByAnother);
    EXPECT_TRUE(std::filesystem::exists(data.File(DataFolderLock::fileName)));
    EXPECT_EQ(probe.Acquire(data.Path(), error), DataFolderLock::Result::Acquired) << error;
}

TEST(DataFolderLockTest, AFolderWithoutRoomForTheLockFileIsAFailureNotAnotherGame) {
    Testing::TempDir data;
    // A path under a plain file: no lock file can be made there, whoever runs the test (root included).
    std::ofstream(data.File("file")) << "not a folder";
    DataFolderLock lock;
    std::string error;
    EXPECT_EQ(lock.Acquire(data.File("file/data"), error), DataFolderLock::Result::Failed);
    EXPECT_NE(error.find("cannot open the lock file"), std::string::npos) << error;
    EXPECT_FALSE(lock.Held());
}

}  // namespace
