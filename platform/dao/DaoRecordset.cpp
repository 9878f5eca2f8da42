/*
 * Reads a table's rows forward, one at a time, through libmdb and returns their fields as
 * variants. Open reads a table definition for this recordset, binds a text buffer to each
 * supported column and fetches the first row; MoveNext fetches the next. A field may be held
 * twice, as libmdb's text and as up to 8 raw bytes, and GetFieldValue picks one by the column's
 * type. Reading or moving raises an exception when the recordset is closed or past its last row.
 */
#include "platform/dao/DaoRecordset.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoTableDef.h"
#include "platform/dao/MdbDatabaseFile.h"
#include "platform/win/NativeText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

static_assert(std::endian::native == std::endian::little, "fixed-size values are copied as the file stores them");

// The types whose values are read; long binary values, attachments and types libmdb does not know are not.
bool IsBound(int type)
{
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
    case MDB_NUMERIC:
        return true;
    default:
        return false;
    }
}

// A fixed-size value of the field's type from its bytes as stored: libmdb's texts of dates and numbers
// lose days before 1900 and digits. False when the record does not hold such a value there.
template <typename Value>
bool TakeStored(const std::array<unsigned char, 8>& stored, size_t length, Value& value)
{
    // A double needs 8 stored bytes; if the record has 4 there, value stays untouched and the
    // caller reports null.
    if (length != sizeof(Value))
        return false;
    std::memcpy(&value, stored.data(), sizeof(Value));
    return true;
}

}  // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* database) : m_pDatabase(database)
{
}

CDaoRecordset::~CDaoRecordset()
{
    Close();
}

void CDaoRecordset::Open(CDaoTableDef* tableDef)
{
    // Frees the earlier table first; if reading the new one fails, the recordset stays closed.
    Close();
    MdbCatalogEntry* entry = tableDef->GetTable().entry;
    m_table = MdbDatabaseFile::ReadTable(*entry);
    if (m_table == nullptr)
        AfxThrowDaoException(kDaoErrorUnrecognizedFormat, L"The table's definition is damaged.");
    // Sized once, before binding: libmdb keeps pointers into the elements, which a later resize
    // could leave dangling.
    m_fields.resize(m_table->columns->len);
    for (guint index = 0; index < m_table->columns->len; ++index) {
        BoundField& field = m_fields[index];
        field.type = static_cast<const MdbColumn*>(g_ptr_array_index(m_table->columns, index))->col_type;
        field.bound = IsBound(field.type);
        if (!field.bound)
            continue;
        field.text.assign(MdbDatabaseFile::kBindSize, '\0');
        // libmdb numbers bound columns from 1.
        mdb_bind_column(m_table, static_cast<int>(index) + 1, field.text.data(), &field.length);
    }
    mdb_rewind_table(m_table);
    // Leaves the recordset on the first row, or at the end if the table is empty.
    Fetch();
}

void CDaoRecordset::Close()
{
    if (m_table != nullptr)
        mdb_free_tabledef(m_table);
    m_table = nullptr;
    m_fields.clear();
    m_eof = true;
}

S_MdbTableDef& CDaoRecordset::GetTable() const
{
    if (m_table == nullptr)
        AfxThrowDaoException(kDaoErrorObjectClosed, L"Object invalid or no longer set.");
    return *m_table;
}

BOOL CDaoRecordset::IsEOF() const
{
    // Called for its check alone: a closed recordset raises 3420 instead of reporting the end.
    GetTable();
    return m_eof;
}

void CDaoRecordset::Fetch()
{
    m_eof = mdb_fetch_row(m_table) == 0;
    if (m_eof)
        return;
    // The current page is libmdb's until the next read: what a field holds is copied now.
    const MdbHandle& mdb = *m_table->entry->mdb;
    for (guint index = 0; index < m_table->columns->len; ++index) {
        const auto& column = *static_cast<const MdbColumn*>(g_ptr_array_index(m_table->columns, index));
        BoundField& field = m_fields[index];
        const int start = column.cur_value_start;
        const int length = field.length == 0 ? 0 : column.cur_value_len;
        // Values of 1 to 8 bytes that lie within the page buffer are kept. A longer one, such as a
        // text of 40 bytes, gets a storedLength of 0 and is read from the bound text instead.
        const bool fits = start >= 0 && length > 0 && static_cast<size_t>(length) <= field.stored.size()
            && static_cast<size_t>(start + length) <= sizeof mdb.pg_buf;
        field.storedLength = fits ? static_cast<size_t>(length) : 0;
        if (fits)
            std::memcpy(field.stored.data(), mdb.pg_buf + start, field.storedLength);
    }
}

void CDaoRecordset::MoveNext()
{
    if (IsEOF())
        AfxThrowDaoException(kDaoErrorNoCurrentRecord, L"No current record.");
    Fetch();
}

COleVariant CDaoRecordset::GetFieldValue(int index) const
{
    if (IsEOF())
        AfxThrowDaoException(kDaoErrorNoCurrentRecord, L"No current record.");
    if (index < 0 || index >= static_cast<int>(m_fields.size()))
        AfxThrowDaoException(kDaoErrorItemNotFound, L"Item not found in this collection.");
    const BoundField& field = m_fields[static_cast<size_t>(index)];
    COleVariant value;
    // Returned as constructed; VT_NULL is for a column whose type is read but whose record holds
    // no value.
    if (!field.bound)
        return value;
    // strnlen stops at the buffer's end, so a text that fills it without a terminating zero is
    // still bounded.
    const std::string_view text(field.text.data(), strnlen(field.text.data(), field.text.size()));
    value.vt = VT_NULL;
    if (field.length == 0)
        return value;
    // A fixed-size value of that variant type; null when the column's place does not hold one.
    const auto stored = [&](VARTYPE type, auto& member) {
        value.vt = TakeStored(field.stored, field.storedLength, member) ? type : VT_NULL;
    };
    switch (field.type) {
    case MDB_BOOL:
        value.vt = VT_BOOL;
        value.boolVal = text == "1" ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case MDB_BYTE: stored(VT_UI1, value.bVal); break;
    case MDB_INT: stored(VT_I2, value.iVal); break;
    case MDB_LONGINT: stored(VT_I4, value.lVal); break;
    case MDB_FLOAT: stored(VT_R4, value.fltVal); break;
    case MDB_DOUBLE: stored(VT_R8, value.dblVal); break;
    // Currency is a 64-bit count of ten-thousandths in the file and in CY alike, so the bytes need
    // no scaling: 12.5 is 125000.
    case MDB_MONEY: stored(VT_CY, value.cyVal.int64); break;
    case MDB_DATETIME: stored(VT_DATE, value.date); break;
    case MDB_NUMERIC:
        value.vt = VT_R8;
        std::from_chars(text.data(), text.data() + text.size(), value.dblVal);
        break;
    // MDB_TEXT, MDB_MEMO and MDB_REPID, the bound types not named above, are passed on as text.
    default:
        value.vt = VT_BSTR;
        value.bstrVal = Utf8ToWide(text);
        break;
    }
    return value;
}
