#include "platform/dao/DaoRecordset.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoTableDef.h"
#include "platform/dao/MdbDatabaseFile.h"
#include "platform/win/NativeText.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Days from 1 January 1970 back to the variant dates' day 0, 30 December 1899.
constexpr long kVariantEpochDays = 25569;

bool IsBound(int type)
{
    return type != MDB_OLE && type != MDB_BINARY && type != MDB_COMPLEX;
}

template <typename Number>
Number ParseNumber(std::string_view text)
{
    Number number {};
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// Days since 1 January 1970 of a day of the proleptic Gregorian calendar.
long DaysFromCivil(long year, long month, long day)
{
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// "YYYY-MM-DD HH:MM:SS", as the file is told to write its dates. Days before day 0 count backwards
// with the time still forwards, as variant dates do.
DATE ParseDate(const char* text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) < 3)
        return 0;
    const double days = static_cast<double>(DaysFromCivil(year, month, day) + kVariantEpochDays);
    const double time = (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
    return days < 0 ? days - time : days + time;
}

// A decimal text in ten-thousandths, exactly: "-12.3456" is -123456.
LONGLONG ParseCurrency(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const size_t point = text.find('.');
    LONGLONG value = ParseNumber<LONGLONG>(text.substr(0, point));
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    for (int digit = 0; digit < 4; ++digit) {
        const bool present = static_cast<size_t>(digit) < fraction.size();
        value = value * 10 + (present ? fraction[static_cast<size_t>(digit)] - '0' : 0);
    }
    return negative ? -value : value;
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
    Close();
    MdbCatalogEntry* entry = tableDef->GetTable().entry;
    m_table = mdb_read_table(entry);
    if (m_table == nullptr || mdb_read_columns(m_table) == nullptr) {
        Close();
        AfxThrowDaoException(kDaoErrorUnrecognizedFormat, L"The table's definition is damaged.");
    }
    m_fields.resize(m_table->columns->len);
    for (guint index = 0; index < m_table->columns->len; ++index) {
        BoundField& field = m_fields[index];
        field.type = static_cast<const MdbColumn*>(g_ptr_array_index(m_table->columns, index))->col_type;
        field.bound = IsBound(field.type);
        if (!field.bound)
            continue;
        field.text.assign(MdbDatabaseFile::kBindSize, '\0');
        mdb_bind_column(m_table, static_cast<int>(index) + 1, field.text.data(), &field.length);
    }
    mdb_rewind_table(m_table);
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
    GetTable();
    return m_eof;
}

void CDaoRecordset::Fetch()
{
    m_eof = mdb_fetch_row(m_table) == 0;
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
    if (!field.bound)
        return value;
    const char* text = field.text.data();
    const std::string_view view(text, strnlen(text, field.text.size()));
    value.vt = VT_NULL;
    if (field.length == 0)
        return value;
    switch (field.type) {
    case MDB_BOOL:
        value.vt = VT_BOOL;
        value.boolVal = view == "1" ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case MDB_BYTE:
        value.vt = VT_UI1;
        value.bVal = ParseNumber<BYTE>(view);
        break;
    case MDB_INT:
        value.vt = VT_I2;
        value.iVal = ParseNumber<SHORT>(view);
        break;
    case MDB_LONGINT:
        value.vt = VT_I4;
        value.lVal = ParseNumber<LONG>(view);
        break;
    case MDB_FLOAT:
        value.vt = VT_R4;
        value.fltVal = ParseNumber<float>(view);
        break;
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        value.vt = VT_R8;
        value.dblVal = ParseNumber<double>(view);
        break;
    case MDB_MONEY:
        value.vt = VT_CY;
        value.cyVal.int64 = ParseCurrency(view);
        break;
    case MDB_DATETIME:
        value.vt = VT_DATE;
        value.date = ParseDate(text);
        break;
    default:
        value.vt = VT_BSTR;
        value.bstrVal = Utf8ToWide(view);
        break;
    }
    return value;
}
