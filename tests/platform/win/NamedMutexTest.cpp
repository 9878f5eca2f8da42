/*
 * Tests mutexes that are shared by name between processes, with lock files in the runtime folder
 * behind them. A forked helper process creates the same mutex on command and reports its last
 * error through a pipe, so the tests can see what another process would see. The remaining tests
 * stay within one process and cover shared handles, ownership by thread and the treatment of
 * names.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/NamedMutex.h"
#include "platform/win/NativeText.h"
#include "platform/win/sync/Wait.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/platform/win/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Every test gets a runtime folder of its own, inside a scratch folder, so that a lock file written
// anywhere but in the runtime folder shows.
class NamedMutexTest : public testing::Test {
protected:
    // The members are initialised before this body runs, so the path is known by now. The folder
    // has to exist before a test creates its first mutex.
    NamedMutexTest() { fs::create_directory(m_runtime); }

    static std::vector<fs::path> FilesIn(const fs::path& folder)
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
        return files;
    }

    // The order of these three members matters: the runtime path is built from the scratch folder,
    // and the environment entry from the runtime path.
    const ScratchFolder m_scratch;
    const fs::path m_runtime = m_scratch.Path() / "run";
    const ScopedEnvironment m_environment{{"XDG_RUNTIME_DIR", m_runtime.c_str()}};
};

// Another process that creates the mutex when asked. It is forked before this process touches the
// name, so all it knows of the mutex comes through the lock file.
class OtherProcess {
public:
    explicit OtherProcess(const wchar_t* name)
    {
        // Index 0 of a pipe is the end to read from and index 1 the end to write to. Commands go
        // to the child, replies come back.
        int commands[2];
        int replies[2];
        if (pipe(commands) != 0 || pipe(replies) != 0)
            return;
        m_process = fork();
        // Serve never returns, so the child cannot run on into the body of the test.
        if (m_process == 0) {
            close(commands[1]);
            close(replies[0]);
            Serve(name, commands[0], replies[1]);
        }
        // The parent drops the child's ends. If it kept the write end of the replies, a read after
        // the child's death would block for good and not report the end of the pipe.
        close(commands[0]);
        close(replies[1]);
        m_commands = commands[1];
        m_replies = replies[0];
    }

    ~OtherProcess()
    {
        Kill();
        close(m_commands);
        close(m_replies);
    }

    // The other process creates the mutex as its owner and keeps it or closes it again; the result
    // is its last error after the creation (ERROR_SUCCESS: created), or ERROR_GEN_FAILURE.
    DWORD Create(bool keep)
    {
        // The protocol is one byte out, 'k' to keep the handle or 'c' to close it, and one raw
        // DWORD back. The read blocks until the child has answered, so the creation is complete
        // when this method returns.
        const char command = keep ? 'k' : 'c';
        DWORD error = ERROR_GEN_FAILURE;
        if (m_process <= 0 || write(m_commands, &command, 1) != 1 || read(m_replies, &error, sizeof error) != sizeof error)
            return ERROR_GEN_FAILURE;
        return error;
    }

    // Ends the process the hard way: nothing of it gets a chance to release the mutex.
    void Kill()
    {
        // Guards more than a repeated call: to kill(), an id of 0 means the whole process group
        // and -1, left by a failed fork, means every process it may signal.
        if (m_process <= 0)
            return;
        kill(m_process, SIGKILL);
        // Returns once the child is really gone, so its file locks are released before the test
        // goes on. It also leaves no zombie behind.
        waitpid(m_process, nullptr, 0);
        // Makes the destructor's call do nothing after a test has already killed the process.
        m_process = 0;
    }

private:
    [[noreturn]] static void Serve(const wchar_t* name, int commands, int replies)
    {
        char command = 0;
        // The loop also ends when the parent closes its end of the pipe, as read then returns 0.
        while (read(commands, &command, 1) == 1) {
            const HANDLE mutex = CreateMutex(nullptr, TRUE, name);
            // Read before CloseHandle, which might change the last error. A mutex that already
            // existed still yields a handle, so its error code is passed on as it is.
            const DWORD error = mutex ? GetLastError() : ERROR_GEN_FAILURE;
            // With 'k' the handle is deliberately left open, and the mutex is held until the
            // process dies.
            if (command != 'k')
                CloseHandle(mutex);
            if (write(replies, &error, sizeof error) != sizeof error)
                break;
        }
        // Skips the destructors and exit handlers inherited through the fork, so the child does
        // not clean up the parent's test state, such as the scratch folder.
        _exit(0);
    }

    pid_t m_process = 0;
    int m_commands = -1;
    int m_replies = -1;
};

TEST_F(NamedMutexTest, SecondProcessSeesTheMutexUntilTheOwnerDies)
{
    const wchar_t* name = L"Merova_QuintaraRUNONCE";
    OtherProcess owner(name);
    ASSERT_EQ(owner.Create(true), ERROR_SUCCESS);

    {
        // The inner scopes close their handles before the owner is killed, so the lookups after
        // that do not find a mutex kept open by this process.
        const ScopedHandle opened(OpenMutex(MUTEX_ALL_ACCESS, TRUE, name));
        EXPECT_NE(opened, nullptr) << "the mutex of the other process exists";
    }
    {
        SetLastError(ERROR_SUCCESS);
        // Asking for ownership of an existing mutex returns a handle but does not grant it, which
        // the refused release confirms.
        const ScopedHandle created(CreateMutex(nullptr, TRUE, name));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(ReleaseMutex(created.get())) << "the other process owns it";
        EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
    }

    owner.Kill();
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, TRUE, name), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The error is set to the wrong answer first, so ERROR_SUCCESS shows that the creation itself
    // cleared it.
    SetLastError(ERROR_ALREADY_EXISTS);
    const ScopedHandle created(CreateMutex(nullptr, TRUE, name));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "the lock died with its owner";
    EXPECT_TRUE(ReleaseMutex(created.get()));
}

TEST_F(NamedMutexTest, ClosingTheLastHandleOrReleasingFreesTheMutexForOtherProcesses)
{
    const wchar_t* name = L"Handed over";
    OtherProcess other(name);
    const HANDLE mutex = CreateMutex(nullptr, TRUE, name);
    ASSERT_NE(mutex, nullptr);
    HANDLE duplicate = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), mutex, GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS));

    CloseHandle(mutex);
    // The helper closes its own handle again after each of these attempts, so one probe does not
    // influence the next.
    EXPECT_EQ(other.Create(false), ERROR_ALREADY_EXISTS) << "the duplicate still holds it";
    CloseHandle(duplicate);
    EXPECT_EQ(other.Create(false), ERROR_SUCCESS) << "the last handle is closed";

    const ScopedHandle again(CreateMutex(nullptr, TRUE, name));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(other.Create(false), ERROR_ALREADY_EXISTS);
    // Giving up ownership is enough for another process to create the mutex as new, although the
    // handle stays open here.
    ASSERT_TRUE(ReleaseMutex(again.get()));
    EXPECT_EQ(other.Create(false), ERROR_SUCCESS) << "released while its handle is open";
}

TEST_F(NamedMutexTest, HandlesOfOneNameShareOneMutexInTheProcess)
{
    const wchar_t* name = L"Shared";
    SetLastError(ERROR_ALREADY_EXISTS);
    const ScopedHandle first(CreateMutex(nullptr, TRUE, name));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    SetLastError(ERROR_SUCCESS);
    const ScopedHandle second(CreateMutex(nullptr, TRUE, name));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    const ScopedHandle opened(OpenMutex(MUTEX_ALL_ACCESS, FALSE, name));
    EXPECT_NE(opened, nullptr);

    // Carries one of two things: TRUE if the release worked, or else the error code. It is read
    // only after the thread has ended.
    DWORD releasedElsewhere = TRUE;
    const ScopedHandle other = StartThread([&] {
        releasedElsewhere = ReleaseMutex(second.get()) ? TRUE : GetLastError();
        return DWORD{0};
    });
    ASSERT_EQ(WaitForSingleObject(other.get(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(releasedElsewhere, ERROR_NOT_OWNER) << "only the owning thread releases";

    EXPECT_TRUE(ReleaseMutex(second.get())) << "the second handle reaches the mutex the first one owns";
    // One release was enough although both creations asked for ownership, so the second creation
    // did not add a level of ownership.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(ReleaseMutex(first.get()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
}

TEST_F(NamedMutexTest, MutexCreatedWithoutOwnerIsNotOwned)
{
    // The planted error makes sure that the creation reports success by itself; the refused
    // release then shows that nobody owns the mutex.
    SetLastError(ERROR_ALREADY_EXISTS);
    const ScopedHandle mutex(CreateMutex(nullptr, FALSE, L"Unowned"));
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_FALSE(ReleaseMutex(mutex.get()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
}

TEST_F(NamedMutexTest, NamesNeverLeaveTheRuntimeFolderNorClash)
{
    // Names with path parts must not escape the folder, and similar ones must stay apart: A and a
    // differ only in case, and %41 is the percent-encoded form of A, so an encoding that left the
    // percent sign alone would let them clash.
    const std::wstring names[] = {
        L"../escape", L"..", L".", L"a/b", L"/absolute", L"a\\b", L"Global\\Run", L"A", L"%41", L"a", L"\u05D0\u00E9",
        L"with space",
    };
    // Keeps all the mutexes open together; if two names met in one lock file, the later creation
    // would report ERROR_ALREADY_EXISTS.
    std::vector<ScopedHandle> mutexes;
    for (const std::wstring& name : names) {
        SetLastError(ERROR_ALREADY_EXISTS);
        mutexes.emplace_back(CreateMutex(nullptr, TRUE, name.c_str()));
        EXPECT_NE(mutexes.back(), nullptr) << WideToUtf8(name);
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "a name of its own: " << WideToUtf8(name);
    }
    // The scratch folder holds nothing but the runtime folder, so no name climbed out with "..".
    EXPECT_EQ(FilesIn(m_scratch.Path()), std::vector<fs::path>{m_runtime});
    const std::vector<fs::path> lockFiles = FilesIn(m_runtime);
    // One file for each name: fewer would mean a clash, more would mean stray files.
    EXPECT_EQ(lockFiles.size(), std::size(names));
    for (const fs::path& file : lockFiles)
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
}

TEST_F(NamedMutexTest, BadNamesAreRefused)
{
    // Longer than the 255 bytes that common Linux file systems allow for one file name.
    const std::wstring tooLong(300, L'x');
    const struct {
        const char* name;
        const wchar_t* text;
        DWORD error;
    } cases[] = {
        {"no name", nullptr, ERROR_INVALID_PARAMETER},
        {"empty name", L"", ERROR_INVALID_PARAMETER},
        {"300 characters", tooLong.c_str(), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateMutex(nullptr, TRUE, c.text), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, c.text), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // A refused name leaves no lock file behind, neither from creating nor from opening.
    EXPECT_TRUE(FilesIn(m_runtime).empty());
}

TEST_F(NamedMutexTest, OpeningAnUnknownMutexFails)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, L"Nobody has it"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(FilesIn(m_runtime).empty()) << "opening creates nothing";
}
