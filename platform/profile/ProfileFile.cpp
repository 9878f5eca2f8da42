/*
 * Reads and replaces one file through POSIX calls, with an advisory lock in a file beside it. A
 * writer calls TakeLock, then Read, then Replace or KeepAside, which demand the Lock as proof that
 * it is held. Failures are turned from errno into the thread's last error before any other call
 * can change errno.
 */
#include "platform/profile/ProfileFile.h"

#include "platform/win/ErrorCodes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// The profile names the servers and files the user worked with: only its owner reads it.
constexpr mode_t privateMode = 0600;

}  // namespace

ProfileFile::Descriptor::~Descriptor()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool ProfileFile::Descriptor::Close()
{
    // The member is cleared first, so the destructor does not close the same number again, which
    // might by then belong to another file.
    return ::close(std::exchange(m_descriptor, -1)) == 0;
}

std::optional<ProfileFile::Lock> ProfileFile::TakeLock() const
{
    if (m_path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(m_path.parent_path(), error);
    if (error) {
        SetLastError(Win32ErrorFromErrno(error.value()));
        return std::nullopt;
    }
    // The lock sits on its own file because Replace puts a new file under the profile's name: a
    // lock on the old one would not stop a writer that opens the new one. O_CLOEXEC keeps a
    // started program from inheriting the descriptor and with it the lock.
    Descriptor lockFile(::open(Sibling(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, privateMode));
    if (lockFile.Get() < 0) {
        SetLastErrorFromErrno();
        return std::nullopt;
    }
    int result = 0;
    // flock waits for the holder, and a signal may interrupt the wait.
    do {
        result = ::flock(lockFile.Get(), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        SetLastErrorFromErrno();
        return std::nullopt;
    }
    return Lock(std::move(lockFile));
}

std::optional<std::string> ProfileFile::Read() const
{
    if (m_path.empty())
        return std::string();
    Descriptor file(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        // A missing file is an empty profile, not an error; a profile never written reads this
        // way.
        if (errno == ENOENT)
            return std::string();
        SetLastErrorFromErrno();
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0)
            return text;
        if (count > 0)
            text.append(buffer, static_cast<std::size_t>(count));
        else if (errno != EINTR) {
            SetLastErrorFromErrno();
            return std::nullopt;
        }
    }
}

std::optional<std::filesystem::path> ProfileFile::KeepAside(const Lock&) const
{
    // Only writers holding the lock rename into these names, so a name found free stays free.
    std::filesystem::path aside = Sibling(".bad");
    struct stat status {};
    // lstat also sees a symbolic link whose target is gone, so that name counts as taken. The
    // check matters because rename would silently replace an existing file. The names run ".bad",
    // ".bad2", ".bad3".
    for (int number = 2; ::lstat(aside.c_str(), &status) == 0; ++number)
        aside = Sibling(".bad" + std::to_string(number));
    if (::rename(m_path.c_str(), aside.c_str()) != 0) {
        SetLastErrorFromErrno();
        return std::nullopt;
    }
    return aside;
}

bool ProfileFile::Replace(const Lock&, std::string_view text) const
{
    // One name for the temporary file is enough: only the holder of the lock writes it.
    const std::filesystem::path temporary = Sibling(".new");
    // O_TRUNC clears what an interrupted write may have left behind.
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, privateMode));
    if (file.Get() < 0) {
        SetLastErrorFromErrno();
        return false;
    }
    const auto fail = [&temporary] {
        // The error is saved before unlink, which may change errno.
        SetLastErrorFromErrno();
        ::unlink(temporary.c_str());
        return false;
    };
    while (!text.empty()) {
        const ssize_t count = ::write(file.Get(), text.data(), text.size());
        // write may take only part of the text; the rest goes in the next round.
        if (count >= 0)
            text.remove_prefix(static_cast<std::size_t>(count));
        else if (errno != EINTR)
            return fail();
    }
    // The order matters: the bytes reach the disk and closing reports its errors before the rename
    // makes the new file visible. A failure in any step leaves the old file under its name.
    if (::fsync(file.Get()) != 0 || !file.Close() || ::rename(temporary.c_str(), m_path.c_str()) != 0)
        return fail();
    return true;
}

std::filesystem::path ProfileFile::Sibling(std::string_view suffix) const
{
    // concat adds no separator, so "ClassesRoot.xml" gives "ClassesRoot.xml.lock" in the same
    // folder. The renames thus stay within one folder.
    return std::filesystem::path(m_path).concat(suffix);
}
