/*
 * Checks module handles, thread handles, the user name and COM initialisation through the Windows
 * calls, running on a POSIX system. Most tests pair a successful call with a refused one and read
 * the last error straight after the refusal, since a later call may overwrite it. The thread test
 * keeps a helper thread alive through a shared atomic flag while its id is being looked up. The
 * COM test runs on threads of its own, because the initialisation count belongs to the calling
 * thread.
 */
#include "platform/mfc/OleInit.h"
#include "platform/win/com/ComApartment.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"
#include "platform/win/processes/ModuleLoading.h"
#include "platform/win/NativeText.h"
#include "platform/win/processes/Process.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/UserName.h"
#include "platform/win/sync/Wait.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using ThreadIdQuery = DWORD (*)(HANDLE);

// Runs until it is told to stop, so that its id stays a running thread's.
DWORD RunUntilStopped(LPVOID stop)
{
    // Sleeping between the reads keeps the loop from taking a whole processor while the test
    // works.
    while (!static_cast<std::atomic<bool>*>(stop)->load())
        Sleep(1);
    return 0;
}

}  // namespace

TEST(SystemModules, AreLoadedAndOfferNoWineFunction)
{
    // The names differ in case, in having an extension and in carrying a folder, and still have to
    // lead to a module.
    for (const wchar_t* name : {L"ntdll.dll", L"NTDLL", L"Kernel32.dll", L"user32.dll", L"C:\\Windows\\System32\\dbghelp.DLL"}) {
        const HMODULE module = GetModuleHandleW(name);
        EXPECT_NE(module, nullptr) << name;
        // Loading a module that is already there gives the same handle and adds a reference, which
        // FreeLibrary on the next line gives back.
        EXPECT_EQ(LoadLibraryW(name), module) << name;
        EXPECT_TRUE(FreeLibrary(module)) << name;
    }
    // Cleared first, so that the error read below must come from the lookup and not from an
    // earlier call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    // A name pointer with such a small value is an ordinal by Windows convention, here 12, so it
    // must not be read as a string.
    EXPECT_EQ(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), reinterpret_cast<LPCSTR>(12)), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"shell32.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    int somewhere = 0;
    // The address of a local variable is a readable pointer but no module handle, so the lookup
    // has to tell the two apart.
    EXPECT_EQ(GetProcAddress(&somewhere, "GetProcessIdOfThread"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(SystemModules, TheProgramIsFoundByItsNameAndKnowsItsFile)
{
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileName(nullptr, path, MAX_PATH * 4);
    ASSERT_GT(length, 0u);
    const HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    // Keeps what follows the last backslash. Without a backslash, npos + 1 wraps to 0 and the
    // whole path is kept.
    const std::wstring file = std::wstring(path).substr(std::wstring(path).find_last_of(L'\\') + 1);
    EXPECT_EQ(GetModuleHandleW(file.c_str()), program);
    EXPECT_EQ(GetModuleHandleW(path), program);
    // The right file name in a wrong folder must not match: a name with a path is compared as a
    // path.
    EXPECT_EQ(GetModuleHandleW((L"\\elsewhere\\" + file).c_str()), nullptr);
    wchar_t again[MAX_PATH * 4] = {};
    EXPECT_EQ(GetModuleFileName(program, again, MAX_PATH * 4), length);
    EXPECT_EQ(std::wstring(again), path);
}

TEST(SystemModules, ThreadsOfTheLayerAreOpenedAndTellTheirProcess)
{
    const auto processIdOfThread = reinterpret_cast<ThreadIdQuery>(
        GetProcAddress(GetModuleHandleW(L"Kernel32.dll"), "GetProcessIdOfThread"));
    ASSERT_NE(processIdOfThread, nullptr);
    std::atomic<bool> stop = false;
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, RunUntilStopped, &stop, 0, &id);
    ASSERT_NE(thread, nullptr);
    // The id can be opened here because the thread is still looping; the same call is expected to
    // fail once it has ended.
    const HANDLE opened = OpenThread(THREAD_QUERY_INFORMATION, FALSE, id);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(processIdOfThread(opened), GetCurrentProcessId());
    EXPECT_TRUE(CloseHandle(opened));
    // The flag lives on this stack frame and the thread reads it through a pointer, so the thread
    // is stopped and waited for before the test returns.
    stop = true;
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    CloseHandle(thread);

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(OpenThread(THREAD_QUERY_INFORMATION, FALSE, id), nullptr) << "ended";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The test's own thread was not started through CreateThread, so its id is unknown to
    // OpenThread although the thread is running.
    EXPECT_EQ(OpenThread(THREAD_QUERY_INFORMATION, FALSE, GetCurrentThreadId()), nullptr) << "not the layer's";
    EXPECT_EQ(processIdOfThread(nullptr), 0u);
}

TEST(UserName, IsTheLoginNameOfTheProcessUser)
{
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const std::wstring expected = Utf8ToWide(user->pw_name);
    wchar_t name[UNLEN + 1] = {};
    DWORD size = UNLEN + 1;
    ASSERT_TRUE(GetUserNameW(name, &size));
    EXPECT_EQ(std::wstring(name), expected);
    // The size comes back with the terminator counted: a name of three letters gives 4.
    EXPECT_EQ(size, expected.size() + 1);

    wchar_t small[1] = {L'x'};
    // One character has room for the terminator alone, so the call fails, reports the size it
    // needs and leaves the buffer untouched.
    size = 1;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetUserNameW(small, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, expected.size() + 1);
    EXPECT_EQ(small[0], L'x');
}

TEST(ComApartment, CountsTheInitialisationsOfEachThreadInOneModel)
{
    std::thread([] {
        // The first call gives S_OK and the second S_FALSE, which still counts. The refused change
        // of model does not count, so two closing calls, not three, bring the thread back to zero.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        OleUninitialize();
        CoUninitialize();
        // Ended: the thread may start again in the other model.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        // OLE needs the apartment-threaded model, so this fails until the multithreaded
        // initialisation has been undone.
        EXPECT_FALSE(AfxOleInit());
        CoUninitialize();
        EXPECT_TRUE(AfxOleInit());
        AfxEnableControlContainer();
    }).join();
    // Another thread starts afresh.
    std::thread([] { EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); }).join();
}
