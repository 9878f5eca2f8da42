/*
 * Checks the loading of a whole file into a memory file. A successful load replaces the old
 * contents and leaves the position at the start; a load that fails must leave the memory file as
 * it was. To test an unreadable file even when run as root, a guard takes from the thread the
 * right to override permissions for as long as it lives.
 */
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/UtilFileLoad.h"
#include "tests/foundation/files/MemoryFileContents.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// While it lives, the calling thread reads files only as their permissions let their owner read them,
// as a user without privileges does: even root no longer overrides them. Capabilities belong to each
// thread, so the rest of the process keeps its own.
class ThreadWithoutReadOverride {
public:
    ThreadWithoutReadOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_taken = syscall(SYS_capget, &m_header, m_saved) == 0;
        // This version of the interface spreads the capabilities over two 32-bit sets. Both are
        // handed back, as the call replaces them together; the two bits cleared below are in the
        // first.
        __user_cap_data_struct narrowed[_LINUX_CAPABILITY_U32S_3] = {m_saved[0], m_saved[1]};
        // Only the effective set is narrowed. The permitted set keeps both rights, which is what
        // lets the destructor raise them again.
        narrowed[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_taken = m_taken && syscall(SYS_capset, &m_header, narrowed) == 0;
    }
    ~ThreadWithoutReadOverride()
    {
        // If the rights could not be read or narrowed, there is nothing to put back.
        if (m_taken)
            syscall(SYS_capset, &m_header, m_saved);
    }
    ThreadWithoutReadOverride(const ThreadWithoutReadOverride&) = delete;
    ThreadWithoutReadOverride& operator=(const ThreadWithoutReadOverride&) = delete;

    bool IsTaken() const { return m_taken; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3]{};
    bool m_taken = false;
};

TEST(UtilFileLoadTest, AWholeFileBecomesTheMemoryFilesContents)
{
    FileTestFolder folder;
    std::string bytes(70000, '\0');
    // As 7 is odd, the pattern runs through all 256 byte values, zeros included, before it
    // repeats. A load that stopped at a zero byte would be noticed at once.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    folder.WriteFile("data.bin", bytes);
    CDataMemoryFile file(L"data", 1024);
    // Earlier contents show whether the load replaces them or adds to them.
    file.Write("old", 3);
    ASSERT_TRUE(LoadFileIntoMemoryFile(folder.Path(L"data.bin").c_str(), file));
    EXPECT_EQ(Contents(file), bytes);
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST(UtilFileLoadTest, MissingAndEmptyFilesLeaveTheMemoryFileAsItWas)
{
    FileTestFolder folder;
    folder.WriteFile("empty.bin", "");
    folder.MakeFolder("folder");
    CDataMemoryFile file(L"data", 1024);
    file.Write("old", 3);
    for (const wchar_t* name : {L"empty.bin", L"missing.bin", L"folder"})
        EXPECT_FALSE(LoadFileIntoMemoryFile(folder.Path(name).c_str(), file)) << name;
    EXPECT_EQ(Contents(file), "old");
}

TEST(UtilFileLoadTest, AFileThatCannotBeReadLeavesTheMemoryFileAsItWas)
{
    FileTestFolder folder;
    folder.WriteFile("secret.bin", "hidden");
    std::filesystem::permissions(folder.Native("secret.bin"), std::filesystem::perms::none);
    const ThreadWithoutReadOverride unprivileged;
    ASSERT_TRUE(unprivileged.IsTaken());
    // Confirms that the file really is closed to this thread; otherwise the test would not be
    // exercising a refused read.
    ASSERT_FALSE(std::ifstream(folder.Native("secret.bin")).is_open());
    CDataMemoryFile file(L"data", 1024);
    file.Write("old", 3);
    EXPECT_FALSE(LoadFileIntoMemoryFile(folder.Path(L"secret.bin").c_str(), file));
    EXPECT_EQ(Contents(file), "old");
}

}  // namespace
