#include "platform/ui/AtomTable.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NoCaseLess.h"

#include <map>
#include <mutex>
#include <string>

namespace {

constexpr ATOM kFirstAtom = 0xC000;
constexpr ATOM kLastAtom = 0xFFFF;

struct Atoms {
    std::mutex lock;
    std::map<std::wstring, ATOM, NoCaseLess> byName;
};

// Never destroyed: threads that outlive main may still register names.
Atoms& TheAtoms()
{
    static Atoms* const atoms = new Atoms;
    return *atoms;
}

}  // namespace

ATOM AtomTable::Add(std::wstring_view name)
{
    if (name.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Atoms& atoms = TheAtoms();
    const std::lock_guard guard(atoms.lock);
    if (const auto found = atoms.byName.find(name); found != atoms.byName.end())
        return found->second;
    if (atoms.byName.size() > static_cast<std::size_t>(kLastAtom - kFirstAtom)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    const auto atom = static_cast<ATOM>(kFirstAtom + atoms.byName.size());
    atoms.byName.emplace(name, atom);
    return atom;
}

UINT RegisterWindowMessage(LPCTSTR name)
{
    return AtomTable::Add(name ? std::wstring_view(name) : std::wstring_view());
}
