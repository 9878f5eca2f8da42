#pragma once
// One database file opened read-only through libmdb, with the tables of its catalog in catalog order.
// Only the layer's database classes include this header: it brings libmdb's and glib's.

#include "platform/mfc/values/String.h"

#include <mdbtools.h>

#include <string>
#include <vector>

class MdbDatabaseFile {
public:
    // Raises CDaoException: 3024 for a missing file, 3051 for one that cannot be read, 3343 for one
    // that is no database of a known version or whose catalog cannot be read.
    explicit MdbDatabaseFile(const CString& path);
    ~MdbDatabaseFile();
    MdbDatabaseFile(const MdbDatabaseFile&) = delete;
    MdbDatabaseFile& operator=(const MdbDatabaseFile&) = delete;

    MdbHandle* Handle() const { return m_mdb; }
    int GetTableCount() const { return static_cast<int>(m_tables.size()); }
    // Raises CDaoException 3265 for an index out of range.
    MdbCatalogEntry& GetTable(int index) const;
    // Null when no table has the name, compared as the engine compares names: ASCII letters in any case.
    MdbCatalogEntry* FindTable(const CString& name) const;
    // The table's definition with its columns, or null when it is damaged: its usage map, which
    // libmdb follows without a check, must hold at least its type and first page. Freed with
    // mdb_free_tabledef.
    static MdbTableDef* ReadTable(MdbCatalogEntry& entry);
    // The size of the buffer each bound column receives its text in.
    static constexpr size_t kBindSize = 16384;

private:
    MdbHandle* m_mdb = nullptr;
    std::vector<MdbCatalogEntry*> m_tables;
};
