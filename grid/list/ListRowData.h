#pragma once
// What a list keeps for one of its rows: each list derives the row of its own with the data it
// needs. The list owns it, and deletes it with its row.

class CListRowData {
public:
    CListRowData() = default;
    CListRowData(const CListRowData&) = delete;
    CListRowData& operator=(const CListRowData&) = delete;
    virtual ~CListRowData() = default;
};
