#pragma once
// The database dialog: the bar sheet of the database pages in two side lists, run modally by the main
// frame's Database command on a working copy of the document's institution (CVantorDbWorkingCopy).
// OK and Save bring the copy's edits into the document as one undoable step, Cancel drops them. While
// the dialog lives, its thread's institution is the working copy.

#include "controls/sheet/CtrlBarSheetDlg.h"
#include "model/institution/ObjSchool.h"
#include "views/database/VantorDbWorkingCopy.h"

#include <array>

class CVantorDbView;
class CVantorDoc;
class CVantorMainFrame;

class CVantorDbDlg : public CCtrlBarSheetDlg {
public:
    // The pages in their order; the changes page is made but never offered in a side list.
    enum Page : int {
        kGeneral, kDays, kPeriods, kSubjects, kGroups, kStudents, kTeachers, kRooms, kEquipment, kActivities,
        kChanges, kPageCount
    };
    static constexpr UINT kTitlePhrase = 2665;
    static constexpr int kHelpRowHeight = 140;
    static constexpr int kHelpColumnWidth = 180;
    // The help row that a page keeps while the explanatory texts are off.
    static constexpr int kGeneralHelpRowOff = 22;

    CVantorDbDlg(CVantorDoc& document, CWnd* parent, int initialPage);
    // The frame that finds the open dialog through its window (CVantorMainFrame::SetDatabaseDialog).
    void SetFrame(CVantorMainFrame* frame) { m_frame = frame; }
    ~CVantorDbDlg() override;

    CObjSchool& GetSchool() const { return m_copy.GetSchool(); }
    int GetHelpRowHeight() const { return kHelpRowHeight; }
    int GetHelpColumnWidth() const { return kHelpColumnWidth; }
    bool ShowsExplanatoryText() const { return m_showText != 0; }
    CVantorDbView* GetPageView(int page) const { return m_pages[static_cast<std::size_t>(page)]; }
    CCtrlBarSheet& GetSheet() { return m_sheet; }

    // The copy's edits into the document; false, with nothing changed, when the document refused the
    // step (a file that may only be viewed says so in a balloon at the button). Closing leaves the pages as they are; otherwise the active page shows its properties again.
    bool ApplyPages(bool closing);
    // A document that may only be viewed takes no edit that is meant to reach it at once: the
    // balloon at the rectangle (screen coordinates) says why.
    bool RefusesEdits(const RECT& at);
    // The side lists' titles and images after the institution's vocabulary changed, every page refreshed.
    void UpdatePageTitles();

protected:
    BOOL OnInitDialog() override;
    void AddPages() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Keys that reach the dialog itself go to the active page as well.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnSave();
    void OnDestroy();
    BOOL OnNcActivate(BOOL active);
    LRESULT OnHelpStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptionMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnLanguageChanged(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // A checkpoint command of the tutorials (60000 and up): the checkpoints reported, or the command
    // posted to the active page.
    void OnCheckPointCommand(UINT id);
    // The window that a checkpoint points at, by the kind of the table's entry.
    HWND CheckPointTarget(int target, CVantorDbView* page);

    CVantorDoc& m_document;
    CVantorMainFrame* m_frame = nullptr;
    CVantorDbWorkingCopy m_copy;
    CObjInstitutionScope m_scope;
    std::array<CVantorDbView*, kPageCount> m_pages{};
    int m_showText;
};
