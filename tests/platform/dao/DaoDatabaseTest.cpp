/*
 * Reads Jet database files through the DAO classes and checks the tables, field types, values and
 * error numbers they give. A test describes its tables as JetTable values or alters the bytes of a
 * finished database, the fixture writes them into a scratch folder, and the path goes to
 * CDaoDatabase::Open. Table definitions and recordsets are then built on that open database, in
 * that order, since each needs the one before it. Failures arrive as thrown CDaoException
 * pointers, which DaoErrorOf turns into plain numbers.
 */
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoTableDef.h"
#include "platform/win/NativeText.h"
#include "tests/support/JetFixtures.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The engine's error number of what the call raised, 0 when it raised nothing.
template <typename Call>
long DaoErrorOf(const Call& call)
{
    try {
        call();
    } catch (CDaoException* error) {
        // The exception is caught as a pointer and owned by the catcher, so the number is copied
        // out before Delete ends the object.
        const long code = error->m_pErrorInfo->m_lErrorCode;
        error->Delete();
        return code;
    }
    return 0;
}

class DaoDatabaseTest : public testing::Test {
protected:
    CString Write(const std::vector<JetTable>& tables, const char* name = "school.mdb") const
    {
        const auto path = m_folder.Path() / name;
        WriteJetDatabase(path, tables);
        // The narrow path is read as UTF-8 on its way to a wide string, which matters for names
        // outside ASCII.
        return CString(Utf8ToWide(path.string()).c_str());
    }
    CString WriteBytes(const std::string& bytes) const
    {
        const auto path = m_folder.Path() / "damaged.mdb";
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the path is returned. Another call overwrites the same file.
        std::ofstream(path, std::ios::binary) << bytes;
        return CString(path.wstring().c_str());
    }

    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // its file. Keep them in this order.
    ScratchFolder m_folder;
    CDaoDatabase m_database;
};

TEST_F(DaoDatabaseTest, TablesComeInCatalogOrderWithTheirSystemAndHiddenMarks)
{
    m_database.Open(Write(SchoolJetTables(), "Schüler €.mdb"));  // the name reaches libmdb as UTF-8
    ASSERT_TRUE(m_database.IsOpen());
    // An assertion rather than an expectation, because the loop below indexes five expected
    // entries.
    ASSERT_EQ(m_database.GetTableDefCount(), 5);
    const struct {
        const wchar_t* name;
        long attributes;
    } expected[] = {{L"MSysObjects", dbSystemObject}, {L"Classes", 0}, {L"Teachers", 0}, {L"Archive", dbHiddenObject},
        {L"MSysRelationships", dbSystemObject}};
    for (int index = 0; index < 5; ++index) {
        CDaoTableDefInfo info;
        m_database.GetTableDefInfo(index, info);
        EXPECT_EQ(info.m_strName, expected[index].name);
        EXPECT_EQ(info.m_lAttributes, expected[index].attributes) << index;
    }
    m_database.Close();
    EXPECT_FALSE(m_database.IsOpen());
}

TEST_F(DaoDatabaseTest, FieldsGiveTheirTypesAndValuesTheirVariantTypes)
{
    m_database.Open(Write(AllTypesJetTables()));
    CDaoTableDef table(&m_database);
    table.Open(L"values");  // names compare in any case
    ASSERT_EQ(table.GetFieldCount(), 9);
    // In field order, as are the variant types below. Text and memo differ here but both give
    // VT_BSTR as values.
    const short types[] = {dbBoolean, dbByte, dbInteger, dbLong, dbCurrency, dbDouble, dbDate, dbText, dbMemo};
    for (int index = 0; index < 9; ++index) {
        CDaoFieldInfo info;
        table.GetFieldInfo(index, info);
        EXPECT_EQ(info.m_nType, types[index]) << index;
    }
    CDaoRecordset records(&m_database);
    records.Open(&table);
    ASSERT_FALSE(records.IsEOF());
    const VARTYPE variantTypes[] = {VT_BOOL, VT_UI1, VT_I2, VT_I4, VT_CY, VT_R8, VT_DATE, VT_BSTR, VT_BSTR};
    for (int index = 0; index < 9; ++index)
        EXPECT_EQ(records.GetFieldValue(index).vt, variantTypes[index]) << index;
    EXPECT_EQ(records.GetFieldValue(0).boolVal, VARIANT_TRUE);
    EXPECT_EQ(records.GetFieldValue(1).bVal, 255);
    EXPECT_EQ(records.GetFieldValue(2).iVal, -32768);
    EXPECT_EQ(records.GetFieldValue(3).lVal, 2147483647);
    // Currency is an integer scaled by 10,000: -123456789 stands for -12345.6789.
    EXPECT_EQ(records.GetFieldValue(4).cyVal.int64, -123456789);
    EXPECT_EQ(records.GetFieldValue(5).dblVal, -0.5);
    // Days since 30 December 1899 with the time as a fraction: 45658 is 1 January 2025 and .75 is
    // 18:00.
    EXPECT_EQ(records.GetFieldValue(6).date, 45658.75);
    EXPECT_EQ(records.GetFieldValue(7).bstrVal, L"Zürich €");
    EXPECT_EQ(records.GetFieldValue(8).bstrVal, L"long text");
    records.MoveNext();
    ASSERT_FALSE(records.IsEOF());
    // The second row is null throughout, but a yes/no field has no null and reads as false.
    EXPECT_EQ(records.GetFieldValue(0).vt, VT_BOOL);
    EXPECT_EQ(records.GetFieldValue(0).boolVal, VARIANT_FALSE);
    for (int index = 1; index < 9; ++index)
        EXPECT_EQ(records.GetFieldValue(index).vt, VT_NULL) << index;
    // Moving off the last row is allowed and sets the end. Reading a value or moving again from
    // there raises an error.
    records.MoveNext();
    EXPECT_TRUE(records.IsEOF());
    EXPECT_EQ(DaoErrorOf([&] { records.GetFieldValue(0); }), kDaoErrorNoCurrentRecord);
    EXPECT_EQ(DaoErrorOf([&] { records.MoveNext(); }), kDaoErrorNoCurrentRecord);
}

TEST_F(DaoDatabaseTest, DatesAreReadAsStoredBefore1900AndAtTheLastSecondOf9999)
{
    // In these dates the fraction counts forward even when the day is negative: -1.25 is 29
    // December 1899 at 06:00. -700000 lies before the year 100, where the range of OLE dates
    // begins, and .999988426 is 86399/86400 of a day, or 23:59:59.
    JetTable dates {"Dates", {{"When", JetType::DateTime}}, {{-1.25}, {0.5}, {-700000.0}, {2958465.999988426}}, 0};
    m_database.Open(Write({dates}));
    CDaoTableDef table(&m_database);
    table.Open(L"Dates");
    CDaoRecordset records(&m_database);
    std::vector<double> read;
    for (records.Open(&table); !records.IsEOF(); records.MoveNext())
        read.push_back(records.GetFieldValue(0).date);
    // The doubles are compared exactly, so a value clamped to a range or rounded through a
    // calendar date would fail.
    EXPECT_EQ(read, (std::vector<double> {-1.25, 0.5, -700000.0, 2958465.999988426}));
}

TEST_F(DaoDatabaseTest, WhatCannotBeOpenedRaisesTheEnginesError)
{
    const std::string good = JetDatabaseBytes(SchoolJetTables());
    std::string otherVersion = good;
    // Each altered copy differs from the good file in a single byte: here one in the header page,
    // then the very first byte, then the first byte of page 2 at offset 8192.
    otherVersion[0x14] = 9;
    std::string notAHeader = good;
    notAHeader[0] = 1;
    std::string noCatalog = good;
    noCatalog[2 * 4096] = 1;
    const struct {
        const char* what;
        // Pages are 4096 bytes: 5000 ends 904 bytes into page 1, and 8192 keeps pages 0 and 1 but
        // cuts off page 2, where the catalog begins.
        std::string bytes;
    } damaged[] = {{"empty", ""}, {"part of a page", good.substr(0, 5000)}, {"two pages", good.substr(0, 8192)},
        {"an unknown version", otherVersion}, {"no header page", notAHeader}, {"no catalog", noCatalog}};
    for (const auto& file : damaged) {
        const CString path = WriteBytes(file.bytes);
        // The same m_database is used for every file, so a failed Open must leave it closed and
        // fit to be opened again.
        EXPECT_EQ(DaoErrorOf([&] { m_database.Open(path); }), kDaoErrorUnrecognizedFormat) << file.what;
        EXPECT_FALSE(m_database.IsOpen()) << file.what;
    }
    const CString missing = CString((m_folder.Path() / "none.mdb").wstring().c_str());
    // Caught here rather than through DaoErrorOf because the description, which quotes the path,
    // is checked as well as the number.
    try {
        m_database.Open(missing);
        ADD_FAILURE() << "a missing file opened";
    } catch (CDaoException* error) {
        EXPECT_EQ(error->m_pErrorInfo->m_lErrorCode, kDaoErrorFileNotFound);
        EXPECT_EQ(error->m_pErrorInfo->m_strDescription, L"Could not find file '" + missing + L"'.");
        error->Delete();
    }
    const CString folder = CString(m_folder.Path().wstring().c_str());
    // A folder exists but is no file, so its error differs from that of a missing path.
    EXPECT_EQ(DaoErrorOf([&] { m_database.Open(folder); }), kDaoErrorCannotOpenFile);
}

TEST_F(DaoDatabaseTest, ATableWhoseUsageMapIsEmptyIsDamaged)
{
    // The usage maps are the rows of page 1; the Classes table's first is made as long as nothing.
    std::string bytes = JetDatabaseBytes(SchoolJetTables());
    // The page's table of row offsets, two bytes a row. Row 1's entry at 4112 is copied over row
    // 2's at 4114. Rows are packed from the page's end downwards, so a row ends where the one
    // before it starts, and equal offsets leave row 2 empty.
    const size_t offsets = 4096 + 0x0e;
    bytes.replace(offsets + 2 * 2, 2, bytes.substr(offsets + 2 * 1, 2));
    // The database itself still opens; the damage comes to light when the table is opened.
    m_database.Open(WriteBytes(bytes));
    CDaoTableDef table(&m_database);
    EXPECT_EQ(DaoErrorOf([&] { table.Open(L"Classes"); }), kDaoErrorUnrecognizedFormat);
    EXPECT_FALSE(table.IsOpen());
    // The same object opens a sound table afterwards, so the failure leaves nothing behind in it.
    table.Open(L"Teachers");
    EXPECT_TRUE(table.IsOpen());
}

TEST_F(DaoDatabaseTest, WhatTheDatabaseDoesNotHoldRaisesTheEnginesError)
{
    // Built on a database that is not open yet: constructing it is allowed, using it raises the
    // error.
    CDaoTableDef table(&m_database);
    EXPECT_EQ(DaoErrorOf([&] { m_database.GetTableDefCount(); }), kDaoErrorObjectClosed);
    EXPECT_EQ(DaoErrorOf([&] { table.Open(L"Classes"); }), kDaoErrorObjectClosed);
    m_database.Open(Write(SchoolJetTables()));
    CDaoTableDefInfo info;
    // Five tables take the indexes 0 to 4, so 5 is the first one past the end. A bad index and an
    // unknown name give different errors.
    EXPECT_EQ(DaoErrorOf([&] { m_database.GetTableDefInfo(5, info); }), kDaoErrorItemNotFound);
    EXPECT_EQ(DaoErrorOf([&] { m_database.GetTableDefInfo(-1, info); }), kDaoErrorItemNotFound);
    EXPECT_EQ(DaoErrorOf([&] { table.Open(L"Pupils"); }), kDaoErrorObjectNotFound);
    EXPECT_FALSE(table.IsOpen());
    table.Open(L"Classes");
    CDaoFieldInfo field;
    // Classes has four fields, so 4 is one past the last.
    EXPECT_EQ(DaoErrorOf([&] { table.GetFieldInfo(4, field); }), kDaoErrorItemNotFound);
    CDaoRecordset records(&m_database);
    EXPECT_EQ(DaoErrorOf([&] { records.IsEOF(); }), kDaoErrorObjectClosed);
}

}  // namespace
