#pragma once
// The base of every report kind: its columns, rows and sum rows, what it is built for, and the upkeep
// of the sums: a counted data row's values and its count reach the grand total and its subtotals when
// it joins, when a cell changes and when it is included or left out. A kind defines its columns and
// makes its rows; the base applies the stored column formats, brings in the user's own rows, splits,
// sorts and numbers the rows.

#include "foundation/data/DataObjs.h"
#include "model/SchedFilter.h"
#include "reports/RepColumn.h"
#include "reports/RepRow.h"
#include "reports/RepSumRow.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CGrfxFontDesc;
class CObj;
class CObjs;
class COptFormatReportColumn;
class COptReportsOptions;
class CRepUserData;
class CRepTableSink;
class CRepUserRow;
class CSchedCell;
class CVantorDoc;

// The rows own every row but the sum rows among them, which the report's list of sum rows owns.
struct CRepRowDeleter {
    void operator()(CRepRow* row) const;
};
using CRepRowPtr = std::unique_ptr<CRepRow, CRepRowDeleter>;

class CRepReport {
public:
    // The export target of CSV text, which keeps new-line columns as columns and images out of cells.
    static constexpr int kExportCsv = 9;
    // The table's rows and columns of the report's own, after the title and caption rows and after the
    // row header and mark columns.
    static constexpr int kFirstGridRow = 2;
    static constexpr int kMarkGridColumn = 1;
    static constexpr int kFirstGridColumn = 2;

    CRepReport(int reportType, int category, CRepUserData* userData);
    CRepReport(const CRepReport&) = delete;
    CRepReport& operator=(const CRepReport&) = delete;
    virtual ~CRepReport();

    // For the objects of the kind in the selection (empty: all of them) on what the filter admits, only
    // of the activities when a list is given: the kind's rows with the user's, split, sorted and
    // numbered. False when the kind's Build fails.
    bool BuildFor(bool changesMode, int objKind, const CDataObjs& selection, const CSchedFilter& filter,
                  const CDataObjs* activities);
    // The mode, the kind and the title column.
    void Init(bool changesMode, int objKind);
    // The objects and the filter of the next build, which the report waits for.
    void SetSelection(const CDataObjs& selection, const CSchedFilter& filter);
    // Clears, defines the columns, applies their formats and the options; a kind collects its rows
    // after the base. False without the document's report options.
    virtual bool Build();
    virtual void DefineColumns() {}
    // A kind that lists the changes days whatever mode it is built in.
    virtual bool WorksOnChangesDays() const { return false; }
    // The object kinds the report is made for: 1 offered, 2 preferred. The base's list is the first.
    virtual void GetObjectKinds(std::map<int, int>& kinds) const;

    // Rows, sum rows and columns go, and the table they were written into; the title column stays.
    void Clear();

    // Id 29 gives the title column with the values set; an id that has a column gives that column as it
    // stands; else a new column with the values.
    CRepColumn* AddColumn(int columnId, int cellKind, int alignment, int sortLevel, int fixedWidth, int relativeWidth,
                          bool hidden, bool newLine);
    // Owned from now on, appended as it is.
    CRepColumn* AddColumn(std::unique_ptr<CRepColumn> column);
    CRepColumn* FindColumn(int columnId) const;
    // The report has the column and shows it.
    bool IsColumnShown(int columnId) const;
    int GetVisibleColumnCount() const;
    // Whether the institution and the activities' schema use the format's objects, and for periods
    // whether there are any.
    bool IsColumnAvailable(const COptFormatReportColumn& format) const;
    // The stored formats made into the shown columns, in their order; the first build for the object
    // kind writes the kind's declared layout into them.
    void ApplyColumnFormats();
    // The grid columns of the shown columns, from 2 on.
    void NumberColumns();
    // A grand total when the options ask for one.
    void ApplyOptions();

    // Inserting and removing keep the sums.
    CRepRow* AddRow(const CString& key);
    // After the row at the index; -1 at the top, -2 at the end.
    CRepRow* InsertRow(std::unique_ptr<CRepRow> row, int index);
    void RemoveRow(int index);
    CRepSumRow* AddSumRow(const CString& title);
    // A new row of the user (a text row when asked) goes into the document's user data, and a copy of it
    // to the index of the report.
    CRepUserRow* AddUserRow(int index, bool textRow);
    // A copy linked to the stored row, at the index (clamped to the rows).
    CRepUserRow* InsertUserRow(CRepUserRow& stored, int index);
    // The stored rows of the report's category and object kind, before the last row; none for a report
    // without rows.
    void InsertUserRows();
    bool IsRowIncluded(const CRepUserRow& stored) const;

    // The pipeline's steps after the kind's rows, in their order.
    void SplitRowsByObjects();
    void SortRows();
    void NumberRows();
    void AddContinuationRows();

    // Around a cell's change: its old value leaves the row's sums, the new one joins them.
    virtual void OnCellChanging(CRepRow* row, CRepCell* cell);
    virtual void OnCellChanged(CRepRow* row, CRepCell* cell);
    // Every value and the count, whether or not the row is included.
    virtual void AddRowToSums(CRepRow* row, bool add);
    virtual void OnInsertingRow(int index, CRepRow* row);
    virtual void OnRowInserted(int index, CRepRow* row);
    virtual void OnRemovingRow(int index, CRepRow* row);
    // True for a user row, whose stored row leaves the user data.
    virtual bool OnRowRemoved(int index, CRepRow* row);
    virtual void OnSumRowChanging(CRepSumRow* sumRow);
    // A shown row is written again into the report's table, if any.
    virtual void UpdateRowInGrid(CRepRow* row);

    // Every sum row the row feeds: the grand total, then its subtotals.
    void UpdateSums(bool add, CRepRow* row, CRepCell* cell, bool allColumns, bool count);
    void AddRowValuesToSum(CRepSumRow& sumRow, bool add, CRepRow* row, CRepCell* cell, bool allColumns, bool count);
    // An included data row, which the sums count.
    static bool IsCounted(const CRepRow& row);
    // Whether the column's cells are summed.
    static bool IsSummable(const CRepColumn& column);

    // What the kinds ask while they collect their rows. An empty selection selects every object of a
    // list that is not empty.
    bool IsAnySelected(CDataObjs objects) const;
    // Of the activities asked for, with selected objects (a student's or teacher's through the groups),
    // at a time the filter admits.
    bool IsCellIncluded(const CSchedCell& cell) const;
    bool IsActivityIncluded(CObj& activity, const CDataObjs* objects) const;
    bool IsTimeIncluded(const CSchedTime& time) const;
    // The objects of the kind (teachers also by role, 42 to 44) of an activity or of a set's activities,
    // teachers and students with those of the groups; of the report's own kind only the selected ones.
    CDataObjs GetActivityObjects(CObj& activityOrSet, int kind) const;
    // Without days of its own the filter takes the mode's, in changes mode from today on; the changes
    // of its changes days are loaded.
    void PrepareFilter();
    // The column of the kind's names; a student's in the groups' column when asked; -1 for none.
    static int GetColumnIdOfKind(int objKind, bool studentsAsGroups);

    // The title column's caption or the report's name, with one activity, the selected objects or,
    // for conflicts and changes without a selection, the kind's plural; what the filter admits on a
    // line of its own.
    virtual CString GetTitle() const;
    // With the title column's prefix and postfix.
    CString GetFullTitle() const;
    // The title, the captions with their sort levels on the screen, the rows (in print those printed)
    // and the grand total, each in its table row, with the columns' widths; the table fits its rows,
    // and its columns when asked. From now on the report writes its changes into the table, until
    // the table goes or the report is written into another.
    void FillGrid(CRepTableSink& table, bool fitColumns = false);
    // The report stops writing into its table.
    void DetachTable() { AttachTable(nullptr); }
    // The cell of the row under the column at the index, made when missing; a text row's one cell.
    CRepCell* GetGridCell(int rowIndex, int columnIndex) const;
    // The grid rows of the rows from the index on, after the title and header rows; a row not printed
    // has none in print. The grand total follows the last.
    void NumberGridRows(int firstIndex);
    // The widths of the shown columns: fixed widths kept on the screen and shared in print, relative
    // widths sharing the rest, and what is left over a pixel each from the first column on.
    void LayoutColumnWidths(CRepTableSink& table) const;

    // The text colour of a status: 0 red, 1 amber, 2 green, 3 blue; lighter on a dark theme, darker in
    // print.
    COLORREF GetStatusColor(int code) const;

    // Format characters of FormatActivityValue: the institution's text of the property, the selection's,
    // and the year.
    static constexpr wchar_t kInstitutionText = L'(';
    static constexpr wchar_t kSelectionText = L'\'';
    static constexpr wchar_t kYearText = L')';
    // A computed cell's text for the object (may be null) by the format character, else by the property:
    // the object's quantity text counted over the report's filter and its days, its placement with a
    // green check mark when it is complete; empty for other properties. The teachers are the main ones
    // while the activities have assistants or observers. out's colour, image and glyph start empty;
    // its value takes the quantity's.
    CString FormatActivityValue(CObj* activity, wchar_t format, int propId, int fallbackPropId,
                                CRepCellValue& out) const;
    // The institution of the report's document as an object; null without one.
    CObj* GetSchoolObject() const;

    // Of the print flag; null for a document without options.
    COptReportsOptions* GetReportsOptions() const;

    const std::vector<std::unique_ptr<CRepColumn>>& GetColumns() const { return m_columns; }
    const std::vector<CRepRowPtr>& GetRows() const { return m_rows; }
    const std::vector<std::unique_ptr<CRepSumRow>>& GetSumRows() const { return m_sumRows; }
    CRepSumRow* GetGrandTotal() const { return m_sumRows.empty() ? nullptr : m_sumRows.front().get(); }
    CRepColumn& GetTitleColumn() { return m_titleColumn; }
    CRepUserData* GetUserData() const { return m_userData; }
    CVantorDoc* GetDocument() const { return m_doc; }
    int GetCategory() const { return m_category; }
    int GetReportType() const { return m_reportType; }
    int GetObjKind() const { return m_objKind; }
    bool IsChangesMode() const { return m_changesMode; }
    bool IsBuilt() const { return m_built; }
    const CDataObjs& GetSelection() const { return m_selection; }
    const CSchedFilter& GetFilter() const { return m_filter; }

    bool printFlag = false;
    int exportTarget = -1;  // -1 the screen
    UINT optionFlags = 0;   // the kind's own switches
    CString selectionText;  // the exporters' name of several selected objects
    CString dateFormat;     // empty on the screen
    // Prepared for given objects: a new choice on the reports page replaces it rather than rebuild it.
    bool ownSelection = false;

protected:
    // The current institution's collection of the report's kind; null for none.
    CObjs* GetSchoolObjs() const;
    // Each object of the collection the selection admits, in its order, the build's progress stepping
    // over the whole bar.
    void ForEachSelectedObject(const std::function<void(CObj&)>& visit) const;
    // The day with the filter's start and end, the document's day start or end for an unset one.
    CSchedTime GetDayRange(const CDataObj& day, const CSchedFilter& filter) const;
    // The base's kinds with periods and days, for the kinds that list times.
    void GetObjectKindsWithTimes(std::map<int, int>& kinds) const;
    // The institution works in its current mode, whose reports show periods rather than clock times.
    static bool IsSchoolInCurrentMode();
    // The column of the report's kind, sorted first; none for activities.
    void AddObjectKindColumn();
    // The list holding the reference; empty for the empty reference.
    static CDataObjs ListOf(const CDataObj& obj) { return obj.IsSet() ? CDataObjs(obj) : CDataObjs(); }

    CRepColumn m_titleColumn{CRepColumn::kColumnTitle};

private:
    friend class CRepColumnFormats;
    friend class CRepRowSorter;

    // Whether the objects, or else for students and teachers the groups of the holder, are selected.
    void AttachTable(CRepTableSink* table);
    // The face of the interface, the column's size enlarged by a fifth, bold.
    static CGrfxFontDesc GetHeadingFont(const CRepColumn& column);
    template <class GroupsOf>
    bool IsSelectedOrByGroups(const CDataObjs& objects, GroupsOf groupsOf) const;
    CRepRow* InsertAt(int position, std::unique_ptr<CRepRow> row);

    int m_reportType;
    int m_category;
    // Whether the activities' schema has assistants and observers.
    bool m_assistantsEnabled = false;
    bool m_observersEnabled = false;
    CRepUserData* m_userData;
    CVantorDoc* m_doc;
    bool m_built = false;
    bool m_changesMode = false;
    int m_objKind = -1;
    CDataObjs m_selection;
    CDataObjs m_activities;
    CSchedFilter m_filter;  // what the inclusion tests read
    std::vector<std::unique_ptr<CRepColumn>> m_columns;
    std::vector<CRepRowPtr> m_rows;
    std::vector<std::unique_ptr<CRepSumRow>> m_sumRows;
    CRepTableSink* m_table = nullptr;  // not owned
};
