#pragma once
// The Columns page: for one report type and object kind, which values each report column shows and
// how, and the report's titles, subtotals, total and column lines, edited on a working copy of a report
// options block that the hosting dialog takes over when it is confirmed.

#include "controls/sheet/CtrlBarSheetView.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "options/dialog/OptSampleReport.h"
#include "options/reports/OptReportsOptions.h"

#include <map>
#include <memory>
#include <vector>

class COpts;
class CObjPropertyInfo;

class COptPageReportColumns : public CCtrlBarSheetView, public CDataTreeOwner {
    DECLARE_DYNCREATE(COptPageReportColumns)

public:
    static constexpr UINT kTemplate = 21557;
    static constexpr UINT kTitlePhrase = 3588;
    static constexpr UINT kTreeId = 21597;
    static constexpr int kValueColumn = 1;
    static constexpr int kTitleColumnId = 29;
    // The options dialog's (1) or the print and export dialog's (2).
    enum Mode : int { kOptionsDialog = 1, kPrintExport = 2 };
    // What a tree row edits: its data word.
    enum Role : DWORD {
        kRoleName = 1,
        kRoleColumn = 2,
        kRoleProperty = 3,
        kRoleLinked = 4,
        kRoleTitle = 5,
        kRolePosition = 6,
        kRoleWidth = 7,
        kRoleSorting = 8,
        kRoleAlignment = 9,
        kRoleFont = 10,
        kRolePrefix = 12,
        kRoleSuffix = 13,
        kRoleSpan = 14,
        kRoleSplitRows = 15,
        kRoleSplitColumns = 16,
        kRoleNewLine = 17,
        kRoleOptions = 18,
        kRoleTitles = 19,
        kRoleSubtotals = 20,
        kRoleTotal = 21,
        kRoleLines = 22,
    };

    COptPageReportColumns();
    COptPageReportColumns(int mode, COpts* options);
    ~COptPageReportColumns() override;

    COptReportsOptions& GetBlock() { return m_block; }
    CCtrlTree& GetTree() { return m_tree; }
    int GetShownType() const { return m_shownType; }
    // The value whose rows open down to its Title row when its report is shown; 0 for none.
    void SetPreselection(int columnId, int propertyId);
    HTREEITEM GetPreselectedRow() const { return m_preselectedRow; }
    int GetShownKind() const { return m_shownKind; }
    // The block again from its source, and the shown report rebuilt on it.
    void Reload();
    // The tree of the type's columns for the kind; a type without a report leaves the tree as it was.
    void ShowReport(int reportType, int objKind);

    void OnCheckChanged(HTREEITEM item, bool checked);
    // chosen holds the data of the picked entries of the row's drop-down; typed values come as text.
    void OnValueEdited(HTREEITEM item, const CString& text, const std::vector<int>& chosen);
    void CopyToAll(HTREEITEM item);

    // The first row of the role under the parent (the whole tree for null), in tree order.
    HTREEITEM FindRow(DWORD role, HTREEITEM parent) const;
    HTREEITEM FindColumnRow(int columnId) const;
    HTREEITEM FindPropertyRow(int columnId, int propId) const;

    // Set by the hosting dialog when its set in force changed while the page was not shown.
    bool m_reloadPending = true;

    int OnSetActive() override;
    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;

protected:
    void OnInitialUpdate() override;
    void OnTreeCheck(NMHDR* header, LRESULT* result);
    void OnTreeEdited(NMHDR* header, LRESULT* result);
    void OnTreeLink(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void CopyFromSource();
    // The shown type's report again, on the block as it is now.
    void Rebuild();
    void FillShown();
    std::unique_ptr<COptSampleReport> MakeSample(int reportType, int objKind, COptReportsOptions& block) const;
    void BuildChoiceTrees();
    void FillRows();
    void AddColumnRows(const COptSampleReport::Column& shown);
    void AddPropertyRows(COptFormatReportColumn& column, const CObjPropertyInfo* info, HTREEITEM columnRow);
    void AddSettingRows(COptFormatReportColumn& column, COptFormatReportProperty& format, const CObjPropertyInfo* info,
        HTREEITEM parent);
    HTREEITEM AddRow(HTREEITEM parent, const CDataStringID& caption, DWORD role, COptFormatReportProperty* format);
    void AddOptionRows();
    void UpdatePositionTexts(const COptFormatReportProperty* keep);
    void RefreshSettingTexts(DWORD role);
    void ShowLevels(HTREEITEM item, bool on, const CDataEnums& levels);
    COptFormatReportProperty* FormatOf(HTREEITEM item) const;
    COptReportColumnSet& ShownSet() { return m_block.m_reports[static_cast<std::size_t>(m_shownType)]; }
    static int CompareRows(CDataTree& model, CDataTreeNode* a, CDataTreeNode* b, int column, bool ascending);

    int m_mode;
    COpts* m_options;
    COptReportsOptions m_block;
    // The report the page is to show: the view's reports page's, or what the export set prints.
    bool GetTarget(int& reportType, int& objKind) const;
    int m_selectColumnId = 0;
    int m_selectPropertyId = 0;
    HTREEITEM m_preselectedRow = nullptr;
    int m_shownType = -1;
    int m_shownKind = -1;
    std::unique_ptr<COptSampleReport> m_report;
    CCtrlTree m_tree;
    CDataTree m_rows;
    CDataTree m_alignments;
    CDataTree m_sortings;
    CDataTree m_linkedChoices;  // the linked kind's properties, filled as the drop-down opens
    std::map<const TREEITEM*, COptFormatReportProperty*> m_rowFormats;
    std::map<const TREEITEM*, COptFormatReportColumn*> m_columnRows;
    std::vector<HTREEITEM> m_positionRows;
    std::map<DWORD, std::vector<HTREEITEM>> m_settingRows;
};
