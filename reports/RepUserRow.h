#pragma once
// A row that the user adds to a report: one free text across the report (a text row, whose text is
// the cell of the text column) or an editable cell per column. The stored rows live in the document's
// report data; a report shows copies of them, and an edit of a shown copy goes into its stored twin.

#include "foundation/xml/DataXml.h"
#include "reports/RepRow.h"

class CRepUserRow : public CRepRow {
public:
    // Numbered attribute pairs "col%d" and "coltype%d" run from 1 to this.
    static constexpr int kStoredColumns = 20;

    // A new row has no key, so it is included.
    CRepUserRow(int mode, int objKind);

    // With a user row, its text-row flag and object kind too; never the link to a stored row.
    void CopyFrom(const CRepRow& other) override;
    // A text row answers every column with the cell of the text column.
    CRepCell* GetCell(int columnId, bool create) override;
    bool IsTextRow() const override { return m_textRow; }
    bool IsUserRow() const override { return true; }
    void OnCellChanged(CRepCell* cell) override;
    // The user row's own mark.
    void WriteMarkCell(CRepTableSink& table, int gridRow) override;
    // A text row's text across the row, without the column's prefix, postfix or images; either kind
    // of row editable.
    void WriteToTable(CRepTableSink& table, int gridRow, const std::vector<std::unique_ptr<CRepColumn>>& columns,
                      bool csv) override;
    // The mark, then an edit control per shown column, or one across a text row.
    void SetupCellControls(CRepTableSink& table, int gridRow,
                           const std::vector<std::unique_ptr<CRepColumn>>& columns) override;
    void SetupColumnControl(CRepTableSink& table, int gridRow, const CRepColumn& column) override;

    // The attributes of a stored row's element; a row without "print" is left out.
    void ReadXml(CDataXml::xml_node element);
    // Every attribute ReadXml reads, the cells numbered from 1 in the order of their columns.
    void WriteXml(CDataXml::xml_node element) const;
    // False, and nothing changes, for an empty text or a keyword of no column; the text column makes
    // the row a text row.
    bool SetColumnText(const CString& text, const CString& columnKeyword);

    void SetTextRow(bool textRow) { m_textRow = textRow; }
    int GetObjKind() const { return m_objKind; }
    // The stored row this row shows; null for a stored row and for a new one.
    CRepUserRow* GetStoredRow() const { return m_storedRow; }
    void LinkToStoredRow(CRepUserRow* stored) { m_storedRow = stored; }

private:
    bool m_textRow = false;
    CRepUserRow* m_storedRow = nullptr;
    int m_objKind;
};
