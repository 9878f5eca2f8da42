/*
 * Each call works on two layers: the registry, which finds the live object that this process
 * already has for a name, and the lock file, whose flock tells whether another process holds it.
 * Create and Open ask the registry first and touch the file only when it knows nothing. The
 * registry's lock is held over the whole of Create, Open, Release and the destructor, so lookup,
 * flock and insertion form one step and m_owner changes under it. Outcomes travel through the last
 * error, so it is set after the calls that could disturb it.
 */
#include "platform/win/sync/NamedMutex.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"
#include "platform/win/processes/Thread.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace {

// The map holds weak references, so it never keeps a mutex alive; the handles do that. std::less<>
// lets find take a string view without building a wstring.
struct Registry {
    std::mutex lock;
    std::map<std::wstring, std::weak_ptr<NamedMutex>, std::less<>> mutexes;
};

// Never destroyed: a handle may be closed after the end of main.
Registry& TheRegistry()
{
    static Registry* const registry = new Registry;
    return *registry;
}

// The folder of the lock files; the shared /tmp is used only through a folder that the user alone
// owns and can enter.
std::optional<std::string> RuntimeFolder(bool create)
{
    // A relative value is ignored as if the variable were unset.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime);
    const std::string folder = "/tmp/vantor-" + std::to_string(getuid());
    // EEXIST is no failure, since the folder may stay from an earlier run; the checks below decide
    // whether it can be used.
    if (create && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        SetLastErrorFromErrno();
        return std::nullopt;
    }
    struct stat status {};
    // lstat looks at the entry itself, so a symbolic link under this name fails the folder test
    // instead of being followed.
    if (lstat(folder.c_str(), &status) != 0) {
        SetLastErrorFromErrno();
        return std::nullopt;
    }
    // The mask 077 covers the rights of group and others: mode 0700 gives 0 and passes, mode 0750
    // gives 050 and is refused.
    if (!S_ISDIR(status.st_mode) || status.st_uid != getuid() || (status.st_mode & 077) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    return folder;
}

// Letters, digits, "_" and "-" stand for themselves and every other byte of the name's UTF-8 is
// written as "%XX", so no name can reach outside the folder or clash with another name.
std::optional<std::string> LockFileName(std::wstring_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string file = "vantor-";
    // The name "a/b c" becomes "vantor-a%2Fb%20c.lock". A "%" in the name is itself written as
    // "%25", which keeps the mapping one to one.
    for (const char byte : WideToUtf8(name)) {
        // Bytes above 0x7F may be negative as char and would then index in front of kHex; the cast
        // keeps both digits in 0 to 15.
        const auto code = static_cast<unsigned char>(byte);
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || code == '_'
            || code == '-') {
            file += byte;
        } else {
            file += '%';
            file += kHex[code >> 4];
            file += kHex[code & 0xF];
        }
    }
    file += ".lock";
    // The limit counts the encoded bytes, where an escaped byte takes three, together with the 12
    // of prefix and suffix.
    if (file.size() > NAME_MAX) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    return file;
}

// The lock file's descriptor, or -1 with the last error set.
int OpenLockFile(std::wstring_view name, bool create)
{
    const std::optional<std::string> file = LockFileName(name);
    if (!file)
        return -1;
    const std::optional<std::string> folder = RuntimeFolder(create);
    if (!folder)
        return -1;
    const std::string path = *folder + '/' + *file;
    // O_CLOEXEC matters for ownership: a program started from here would otherwise inherit the
    // descriptor and keep the flock after this process ended.
    const int lockFile = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (lockFile < 0)
        SetLastErrorFromErrno();
    return lockFile;
}

enum class LockResult { Taken, HeldElsewhere, Failed };

LockResult TryLock(int lockFile)
{
    // LOCK_NB is needed because the callers hold the registry's lock; a blocking flock would stop
    // every named mutex of the process.
    if (flock(lockFile, LOCK_EX | LOCK_NB) == 0)
        return LockResult::Taken;
    if (errno == EWOULDBLOCK)
        return LockResult::HeldElsewhere;
    SetLastErrorFromErrno();
    return LockResult::Failed;
}

// Call with the registry's lock held. An entry whose object is already being destroyed gives null,
// so the caller treats the name as unknown and later replaces the entry.
std::shared_ptr<NamedMutex> Known(Registry& registry, std::wstring_view name)
{
    const auto found = registry.mutexes.find(name);
    return found == registry.mutexes.end() ? nullptr : found->second.lock();
}

}  // namespace

NamedMutex::NamedMutex(OpenKey, std::wstring name, int lockFile, DWORD owner)
    : m_name(std::move(name))
    , m_lockFile(lockFile)
    , m_owner(owner)
{
}

// Takes the registry's lock, so the last reference must not be dropped by a thread that already
// holds it.
NamedMutex::~NamedMutex()
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    close(m_lockFile);
    const auto found = registry.mutexes.find(m_name);
    // Between the drop of the last reference and this lock, another thread may have registered a
    // new object under the name; only an expired entry is removed, so that one stays.
    if (found != registry.mutexes.end() && found->second.expired())
        registry.mutexes.erase(found);
}

std::shared_ptr<NamedMutex> NamedMutex::Create(std::wstring_view name, bool initialOwner)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    // A known object comes back unchanged and initialOwner has no effect on it.
    if (auto known = Known(registry, name)) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return known;
    }
    const int lockFile = OpenLockFile(name, true);
    if (lockFile < 0)
        return nullptr;
    // This try does two jobs: it tells whether another process holds the name, and it takes the
    // mutex for an initial owner.
    const LockResult lock = TryLock(lockFile);
    if (lock == LockResult::Failed) {
        close(lockFile);
        return nullptr;
    }
    const bool owned = lock == LockResult::Taken && initialOwner;
    // The try took the lock though the caller did not ask for ownership; without this unlock other
    // processes would see a held mutex that no thread here can release.
    if (lock == LockResult::Taken && !owned)
        flock(lockFile, LOCK_UN);
    auto mutex = std::make_shared<NamedMutex>(OpenKey(), std::wstring(name), lockFile, owned ? GetCurrentThreadId() : 0);
    // insert_or_assign, since an expired entry of the same name may still wait for its destructor.
    registry.mutexes.insert_or_assign(std::wstring(name), mutex);
    SetLastError(lock == LockResult::HeldElsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return mutex;
}

std::shared_ptr<NamedMutex> NamedMutex::Open(std::wstring_view name)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    if (auto known = Known(registry, name))
        return known;
    const int lockFile = OpenLockFile(name, false);
    if (lockFile < 0)
        return nullptr;
    // The lock is tried only to learn whether someone else holds it; being refused is the success
    // case here.
    const LockResult lock = TryLock(lockFile);
    if (lock != LockResult::HeldElsewhere) {
        close(lockFile);  // closing drops a lock just taken: no process held it
        if (lock == LockResult::Taken)
            SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // Owner 0, because the flock belongs to another process.
    auto mutex = std::make_shared<NamedMutex>(OpenKey(), std::wstring(name), lockFile, 0);
    registry.mutexes.insert_or_assign(std::wstring(name), mutex);
    return mutex;
}

bool NamedMutex::Release()
{
    const std::lock_guard guard(TheRegistry().lock);
    // The flock belongs to the open file and knows nothing of threads, so this test alone ties the
    // release to the owner. Ownership is not counted: one release frees the mutex.
    if (m_owner != GetCurrentThreadId())
        return false;
    flock(m_lockFile, LOCK_UN);
    m_owner = 0;
    return true;
}

namespace {

bool IsNamed(LPCTSTR name)
{
    if (name && name[0] != L'\0')
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

}  // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES /*security*/, BOOL initialOwner, LPCTSTR name)
{
    if (!IsNamed(name))
        return nullptr;
    auto mutex = NamedMutex::Create(name, initialOwner != FALSE);
    if (!mutex)
        return nullptr;
    // Callers tell a new mutex from an existing one by the last error, so it is kept across the
    // opening of the handle.
    const DWORD disposition = GetLastError();
    const HANDLE handle = HandleTable::Open(std::move(mutex));
    SetLastError(disposition);
    return handle;
}

HANDLE OpenMutex(DWORD /*access*/, BOOL /*inherit*/, LPCTSTR name)
{
    if (!IsNamed(name))
        return nullptr;
    auto mutex = NamedMutex::Open(name);
    return mutex ? HandleTable::Open(std::move(mutex)) : nullptr;
}

BOOL ReleaseMutex(HANDLE mutex)
{
    const auto object = HandleTable::Find<NamedMutex>(mutex);
    if (!object)
        return FALSE;
    if (!object->Release()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}
