#pragma once
// An Access database opened for reading: its table definitions by index, in the catalog's order.
// Every failure raises a CDaoException with the engine's error number and description.

#include "platform/mfc/runtime/Object.h"
#include "platform/mfc/values/String.h"

#include <memory>

class MdbDatabaseFile;

// A table definition's attributes: the system and hidden objects' marks.
inline constexpr long dbSystemObject = static_cast<long>(0x80000002);
inline constexpr long dbHiddenObject = 0x00000001;

struct CDaoTableDefInfo {
    CString m_strName;
    long m_lAttributes = 0;
};

class CDaoDatabase : public CObject {
public:
    CDaoDatabase();
    ~CDaoDatabase() override;

    // Always read-only and shared: reading a database never changes the user's file.
    void Open(LPCTSTR path);
    void Close();
    BOOL IsOpen() const { return m_file != nullptr; }

    short GetTableDefCount() const;
    void GetTableDefInfo(int index, CDaoTableDefInfo& info) const;

    // The open file, for the table definitions and recordsets of this database; raises 3420 when
    // the database is closed.
    MdbDatabaseFile& GetFile() const;

private:
    std::unique_ptr<MdbDatabaseFile> m_file;
};
