#pragma once
// The Settings dialog of a document's options: one page (Contents for the timetable's settings) under a
// strip of tabs, one per named set of the dialog's type and an add tab, on a working copy of the
// document's options that OK copies back and Cancel drops.

#include "controls/sheet/CtrlBarSheetDlg.h"
#include "controls/tabs/CtrlTabs.h"
#include "options/Opts.h"

class COptPageContents;
class COptPageReportColumns;

class COptDlg : public CCtrlBarSheetDlg {
public:
    static constexpr int kTabsId = 105;

    // optionsType: COptView::kTypeTimetable or kTypeReports.
    COptDlg(int optionsType, CWnd* parent);
    ~COptDlg() override;

    // Over the thread's main window; true when it ended with OK. The report value of the column and
    // property ids (0 for none) opens on the Columns page.
    static bool Run(int optionsType, int selectColumnId, int selectPropertyId);
    void SetPreselection(int columnId, int propertyId);

    COpts& GetWorkingOptions() { return m_opts; }
    CCtrlTabs& GetTabs() { return m_tabs; }
    COptPageContents* GetContentsPage() const { return m_contentsPage; }
    COptPageReportColumns* GetColumnsPage() const { return m_columnsPage; }
    // The set in force and its tab take the name.
    void RenameActiveSet(const CString& name);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void AddPages() override;

    void OnSave();
    LRESULT OnTabSelected(WPARAM tab, LPARAM how);
    LRESULT OnTabClose(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // The page's edits into the set in force.
    void CommitPages();
    void CreateTabs();
    void LayOutTabs();
    void AddSet();
    // The set in force's tab.
    int ActiveSetIndex() const;
    // The nearest shown tab of another set, the next one first unless the closed set is the last
    // shown; the base tab when there is none.
    int NeighbourOfClosed(int closed) const;

    CCtrlTabs m_tabs;
    COpts m_opts;
    int m_optionsType;
    int m_selectColumnId = 0;
    int m_selectPropertyId = 0;
    COptPageContents* m_contentsPage = nullptr;
    COptPageReportColumns* m_columnsPage = nullptr;
};
