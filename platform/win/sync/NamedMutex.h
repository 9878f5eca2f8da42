#pragma once
// Named mutexes, shared by the processes of the user: a named mutex is an exclusive flock on a lock
// file in the runtime folder ($XDG_RUNTIME_DIR, else /tmp/vantor-<uid>), so the system drops it
// when the owning process ends, however it ends. Other processes see a named mutex while a thread
// of some process owns it; within a process, every handle of one name reaches one object.

#include "platform/win/BaseTypes.h"
#include "platform/win/KernelObject.h"

#include <memory>
#include <string>
#include <string_view>

inline constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

class NamedMutex final : public KernelObject {
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    NamedMutex(OpenKey, std::wstring name, int lockFile, DWORD owner);
    ~NamedMutex() override;

    // The mutex of that name, created when neither this nor another process knows it. Sets the
    // last error to ERROR_ALREADY_EXISTS when it existed (then the calling thread does not own
    // it), to ERROR_SUCCESS when it was created.
    static std::shared_ptr<NamedMutex> Create(std::wstring_view name, bool initialOwner);
    // The existing mutex of that name; null with ERROR_FILE_NOT_FOUND when there is none.
    static std::shared_ptr<NamedMutex> Open(std::wstring_view name);

    // False when the calling thread does not own the mutex.
    bool Release();

private:
    const std::wstring m_name;
    const int m_lockFile;
    DWORD m_owner;  // the owning thread of this process, 0 for none; guarded by the registry's lock
};

// A name is required (ERROR_INVALID_PARAMETER without one): the program's locks within the process
// are critical sections. Names are compared exactly and may hold any character.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCTSTR name);
HANDLE OpenMutex(DWORD access, BOOL inherit, LPCTSTR name);
BOOL ReleaseMutex(HANDLE mutex);
