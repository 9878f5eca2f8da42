/*
 * Holds one libmdb table definition from Open to Close and answers field questions from its column
 * array. Open looks the name up in the database's catalog and has the columns read, and the
 * accessors go through GetTable, which raises an error while nothing is open.
 */
#include "platform/dao/DaoTableDef.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/MdbDatabaseFile.h"
#include "platform/win/NativeText.h"

namespace {

// libmdb's numbers match the engine's for the types passed through, such as MDB_TEXT, which is 10
// like dbText. The two cases differ and need mapping.
short FieldType(int columnType)
{
    switch (columnType) {
    case MDB_NUMERIC:
        return dbDecimal;
    case MDB_COMPLEX:
        return dbLongBinary;
    default:
        return static_cast<short>(columnType);
    }
}

}  // namespace

CDaoTableDef::CDaoTableDef(CDaoDatabase* database) : m_pDatabase(database)
{
}

CDaoTableDef::~CDaoTableDef()
{
    Close();
}

void CDaoTableDef::Open(LPCTSTR name)
{
    // Frees any earlier definition first, so a failed Open leaves the object closed.
    Close();
    MdbCatalogEntry* entry = m_pDatabase->GetFile().FindTable(name);
    if (entry == nullptr) {
        CString text;
        text.Format(L"Could not find the object '%s'.", name);
        AfxThrowDaoException(kDaoErrorObjectNotFound, text);
    }
    m_table = MdbDatabaseFile::ReadTable(*entry);
    if (m_table == nullptr) {
        CString text;
        text.Format(L"The table '%s' is damaged.", name);
        AfxThrowDaoException(kDaoErrorUnrecognizedFormat, text);
    }
}

void CDaoTableDef::Close()
{
    if (m_table != nullptr)
        mdb_free_tabledef(m_table);
    // Nulling the pointer lets Close run again, as the destructor does after an explicit Close.
    m_table = nullptr;
}

S_MdbTableDef& CDaoTableDef::GetTable() const
{
    if (m_table == nullptr)
        AfxThrowDaoException(kDaoErrorObjectClosed, L"Object invalid or no longer set.");
    return *m_table;
}

short CDaoTableDef::GetFieldCount() const
{
    return static_cast<short>(GetTable().columns->len);
}

void CDaoTableDef::GetFieldInfo(int index, CDaoFieldInfo& info) const
{
    const MdbTableDef& table = GetTable();
    // The glib array access checks no bounds, so the index is tested first.
    if (index < 0 || index >= static_cast<int>(table.columns->len))
        AfxThrowDaoException(kDaoErrorItemNotFound, L"Item not found in this collection.");
    const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, static_cast<guint>(index)));
    info.m_strName = Utf8ToWide(column->name).c_str();
    info.m_nType = FieldType(column->col_type);
}
