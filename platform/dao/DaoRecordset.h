#pragma once
// The records of one table, read forward from the first: a table-type recordset on a table definition.
// A database's recordsets read one at a time: libmdb keeps one current page per database.
// Long binary values (OLE objects, attachments, binary columns) and types unknown to libmdb are not
// read: such a field's value is empty.

#include "platform/mfc/runtime/Object.h"
#include "platform/ole/OleVariant.h"

#include <array>
#include <cstddef>
#include <vector>

class CDaoDatabase;
class CDaoTableDef;
struct S_MdbTableDef;

// The one kind of recordset there is: on a table.
inline constexpr int dbOpenTable = 1;

class CDaoRecordset : public CObject {
public:
    explicit CDaoRecordset(CDaoDatabase* database);
    ~CDaoRecordset() override;

    // Opens on the table's first record.
    void Open(CDaoTableDef* tableDef);
    void Close();
    BOOL IsOpen() const { return m_table != nullptr; }

    BOOL IsEOF() const;
    // The current record's value of the field; raises 3021 past the last record.
    COleVariant GetFieldValue(int index) const;
    void MoveNext();

    CDaoDatabase* m_pDatabase;

private:
    struct BoundField {
        int type = 0;
        bool bound = false;
        std::vector<char> text;
        int length = 0;
        // A fixed-size value's bytes as the record stores them.
        std::array<unsigned char, 8> stored {};
        size_t storedLength = 0;
    };

    S_MdbTableDef& GetTable() const;
    void Fetch();

    S_MdbTableDef* m_table = nullptr;
    std::vector<BoundField> m_fields;
    bool m_eof = true;
};
