#pragma once

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/xml/DataXml.h"
#include "options/export/OptExportVaults.h"
#include "platform/mfc/values/String.h"

// One definition of an import or export definition file: where its files come from and what they are
// called. The texts are kept as the file has them; the date format and suffix have their tokens turned
// into the time-format fields of strftime, and nothing else of them is read. An export definition is
// what a print and export set names. Its files are also a tree of checkable rows, one a file.
class CImpExpVault final : public COptExportVault, public CDataTreeOwner {
public:
    enum Kind : int {
        kPlain = 0,  // the files are read from the disk
        kVault = 1,  // the vault exchange holds them
        kLink = 2,   // they are downloaded from the link
    };

    CImpExpVault() = default;
    // One element of a file's "databases".
    CImpExpVault(const CString& path, CDataXml::xml_node element);
    CImpExpVault(const CImpExpVault&) = delete;
    CImpExpVault& operator=(const CImpExpVault&) = delete;

    // COptExportVault.
    CString GetId() const override { return m_strId; }
    CString GetName() const override { return m_strName; }
    CString GetUserId() const override { return m_strUserName; }
    bool NeedsAccount() const override { return m_nKind == kVault; }
    const CDataObjStrs& GetFiles() const override { return m_files; }

    // The same definition as read: the same file, kind and texts.
    bool IsSameDefinition(const CImpExpVault& other) const;

    Kind m_nKind = kPlain;
    CString m_strPath;
    CString m_strId;
    CString m_strName;
    CString m_strTerm;
    CString m_strLink;
    CDataObjStrs m_files;
    CString m_strOutputFolder;
    CString m_strDateFormat;
    CString m_strSuffix;
    CDataTree m_fileTree{this, 0};
    CString m_strUserName;
    CString m_strPassword;
};
