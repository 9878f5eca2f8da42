#pragma once
// The database-export definitions (vaults) that print and export sets name. The import layer keeps them
// and installs their lookup as the program starts; without it there are no definitions.

#include "foundation/data/DataObjStrs.h"
#include "platform/mfc/values/String.h"

#include <vector>

class COptExportVault {
public:
    virtual CString GetId() const = 0;
    virtual CString GetName() const = 0;
    virtual CString GetUserId() const = 0;
    // The vault exchange takes the files, under the user's account.
    virtual bool NeedsAccount() const = 0;
    // The files the definition offers.
    virtual const CDataObjStrs& GetFiles() const = 0;

protected:
    ~COptExportVault() = default;
};

class COptExportVaults {
public:
    // Reads the definitions again before an export; the vaults found before are gone after.
    virtual void ReloadForExport() = 0;
    // Null when none has the name or identifier.
    virtual const COptExportVault* FindByName(const CString& name) const = 0;
    virtual const COptExportVault* FindById(const CString& id) const = 0;
    // The definitions of the last reading, in its order.
    virtual std::vector<const COptExportVault*> GetAll() const = 0;
    // The account typed for a vault definition, kept while the definitions live and never stored.
    virtual void GetAccount(const COptExportVault& vault, CString& userName, CString& password) const = 0;
    virtual void SetAccount(const COptExportVault& vault, const CString& userName, const CString& password) = 0;

protected:
    ~COptExportVaults() = default;
};

using COptExportVaultsLookup = COptExportVaults* (*)();
// Null removes the lookup.
void SetExportVaultsLookup(COptExportVaultsLookup lookup);
// Null without a lookup.
COptExportVaults* GetExportVaults();
