#pragma once
// One table's definition: its fields by index, in the table's column order.

#include "platform/mfc/runtime/Object.h"
#include "platform/mfc/values/String.h"

class CDaoDatabase;
struct S_MdbTableDef;

// The field types as the engine numbers them.
enum : short {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
    dbGUID = 15,
    dbDecimal = 20,
};

struct CDaoFieldInfo {
    CString m_strName;
    short m_nType = 0;
};

class CDaoTableDef : public CObject {
public:
    explicit CDaoTableDef(CDaoDatabase* database);
    ~CDaoTableDef() override;

    // Raises 3011 when the database has no table of that name.
    void Open(LPCTSTR name);
    void Close();
    BOOL IsOpen() const { return m_table != nullptr; }

    short GetFieldCount() const;
    void GetFieldInfo(int index, CDaoFieldInfo& info) const;

    CDaoDatabase* m_pDatabase;

private:
    friend class CDaoRecordset;
    S_MdbTableDef& GetTable() const;

    S_MdbTableDef* m_table = nullptr;
};
