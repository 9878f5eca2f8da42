#pragma once
// Kernel objects behind HANDLE values. A handle holds one reference to its object; whoever works on an
// object (a wait, a running thread) holds another, so closing the last handle never pulls an object
// from under its users.

#include "platform/win/BaseTypes.h"

#include <memory>

class KernelObject {
public:
    KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;
    virtual ~KernelObject() = default;
};

// The process's handles. Values are never reused, so a stale handle is refused instead of reaching
// whatever object was opened after it.
class HandleTable {
public:
    static HANDLE Open(std::shared_ptr<KernelObject> object);

    // The object of the handle when it is of the kind asked for; otherwise null with the last error
    // ERROR_INVALID_HANDLE.
    template <class Kind>
    static std::shared_ptr<Kind> Find(HANDLE handle)
    {
        auto object = std::dynamic_pointer_cast<Kind>(FindObject(handle));
        if (!object)
            RefuseHandle();
        return object;
    }

    static bool Close(HANDLE handle);

private:
    static std::shared_ptr<KernelObject> FindObject(HANDLE handle);
    static void RefuseHandle();
};

inline constexpr DWORD DUPLICATE_SAME_ACCESS = 0x00000002;

// The pseudo-handle of the calling process; only DuplicateHandle takes it.
HANDLE GetCurrentProcess();

BOOL CloseHandle(HANDLE handle);

// Handles carry no access rights here, so a duplicate always has the access of its source. Both
// processes must be the calling one.
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD access,
    BOOL inherit, DWORD options);
