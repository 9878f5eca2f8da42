/*
 * Keeps one database file open and describes its tables by translating the catalog's flags into
 * DAO attributes; a closed database is a null m_file, which GetFile turns into an exception.
 */
#include "platform/dao/DaoDatabase.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/MdbDatabaseFile.h"
#include "platform/win/NativeText.h"

#include <glib.h>

namespace {

// The catalog's marks of a system object (either bit) and of one the user hid.
constexpr int kCatalogSystemFlags = static_cast<int>(0x80000002);
constexpr int kCatalogHiddenFlag = 0x00000008;

bool IsSystemName(const char* name)
{
    return g_ascii_strncasecmp(name, "MSys", 4) == 0;
}

}  // namespace

// Defined here, where MdbDatabaseFile is a complete type, as the unique_ptr needs to delete it.
CDaoDatabase::CDaoDatabase() = default;

CDaoDatabase::~CDaoDatabase() = default;

void CDaoDatabase::Open(LPCTSTR path)
{
    // The old file goes first; if opening the new one throws, the database is left closed.
    m_file.reset();
    m_file = std::make_unique<MdbDatabaseFile>(CString(path));
}

void CDaoDatabase::Close()
{
    m_file.reset();
}

MdbDatabaseFile& CDaoDatabase::GetFile() const
{
    if (m_file == nullptr)
        AfxThrowDaoException(kDaoErrorObjectClosed, L"Object invalid or no longer set.");
    return *m_file;
}

short CDaoDatabase::GetTableDefCount() const
{
    return static_cast<short>(GetFile().GetTableCount());
}

void CDaoDatabase::GetTableDefInfo(int index, CDaoTableDefInfo& info) const
{
    const MdbCatalogEntry& table = GetFile().GetTable(index);
    info.m_strName = Utf8ToWide(table.object_name).c_str();
    info.m_lAttributes = 0;
    // Either a flag bit or a name starting with MSys, in upper or lower case, is enough.
    if ((table.flags & kCatalogSystemFlags) != 0 || IsSystemName(table.object_name))
        info.m_lAttributes |= dbSystemObject;
    if ((table.flags & kCatalogHiddenFlag) != 0)
        info.m_lAttributes |= dbHiddenObject;
}
