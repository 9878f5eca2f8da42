#pragma once

#include "import/ImpExpVault.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

#include <memory>
#include <vector>

// The definitions of every import (".impx") or export (".expx") definition file of a folder. The
// program only reads these files; one that is damaged adds nothing and is reported.
class CImpExpVaults {
public:
    // Replaces the definitions with those of the folder's files (not its sub-folders'), in ascending
    // order of path whatever order the folder lists them in. Each refused file adds a sentence to the
    // problems.
    void LoadAll(const CString& folder, bool import, CStringArray& problems);
    // Appends the definitions of one file; false, with the reason, when it adds none for being refused.
    bool LoadFile(const CString& path, bool import, CString& problem);
    void RemoveAll();
    // The first definition with that name and id, an empty one matching any; -1 when none.
    int Find(const CString& name, const CString& id) const;

    int GetCount() const { return static_cast<int>(m_vaults.size()); }
    CImpExpVault& operator[](int index) const { return *m_vaults[index]; }

private:
    std::vector<std::unique_ptr<CImpExpVault>> m_vaults;
};
