#pragma once
// The grid kit's tab control without its look: the window, the ordered records of the tabs, the
// active tab and the selected ones, and the operations that a control overrides. At most one tab is
// active, and it is selected; any number of tabs may be selected besides. What the records look
// like on the screen and where they are is the derived control's (SECTabControl).
//
// A tab index out of range, or a call before Create made the array or after the window went,
// raises the framework's invalid-argument exception and changes nothing; only GetTabInfo answers
// FALSE instead. InsertTab and DeleteTab move the active index with the active tab's record only
// as far as the base forms say below: a derived control that inserts through the base form moves it
// itself.

#include "platform/grid/Tab.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Wnd.h"

#include <memory>

class SECTabControlBase : public CWnd {
    DECLARE_DYNAMIC(SECTabControlBase)

public:
    // Destroys the window first, so that the records and drawing objects go as WM_DESTROY frees them.
    ~SECTabControlBase() override;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // Registers the class (double clicks, the arrow cursor), makes the child window, makes the empty
    // array of tabs and calls Initialize with the style. FALSE when the window is not made.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Sets up the drawing objects and whatever else the control needs once its window exists.
    virtual void Initialize(DWORD style) = 0;
    // A new record for a tab being added.
    virtual SECTab* CreateNewTab();
    // The widths of the tabs and where they go.
    virtual void RecalcLayout() = 0;

    // A record from CreateNewTab with the label and the pointers, not selected, appended (or
    // inserted before the tab of the index, which may be the count), then the layout and the tabs
    // from the new one on invalidated. The active index stays as it was.
    virtual SECTab* AddTab(LPCTSTR label, void* client = nullptr, void* extra = nullptr, void* data = nullptr);
    virtual SECTab* InsertTab(int index, LPCTSTR label, void* client = nullptr, void* extra = nullptr,
        void* data = nullptr);
    // Deletes the tab's record. The active index follows the active tab when a tab before it goes;
    // deleting the active tab leaves no tab active.
    virtual void DeleteTab(int index);
    // The tab becomes the active one (SetActiveTab); a control adds what it tells its owner.
    virtual void ActivateTab(int index);
    // -1 leaves no tab active. The tab active before loses its selection; the new one is selected,
    // the activation hook runs, and the tab is invalidated and scrolled into view.
    virtual void SetActiveTab(int index);
    // Toggles the tab's selection.
    virtual void SelectTab(int index);
    virtual void ScrollToTab(int index) = 0;
    virtual void InvalidateTab(int index) = 0;
    // Computes the tab's width into its record and answers it.
    virtual int CalcTabWidth(int index) = 0;
    // A new label: the tabs from the index on are invalidated, laid out again and invalidated again.
    virtual void RenameTab(int index, LPCTSTR label);

    // FALSE, touching nothing, for an index outside the tabs.
    BOOL GetTabInfo(int index, CString& label, BOOL& selected, void*& client, void*& extra, void*& data) const;
    SECTab& GetTab(int index) const;
    int GetTabCount() const;
    // TRUE, with the index, while a tab is active.
    BOOL GetActiveTab(int& index) const;

protected:
    SECTabControlBase() = default;

    // Called by SetActiveTab as a tab becomes active, before it is redrawn.
    virtual void OnActivateTab(int index);

    void OnDestroy();
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

    std::unique_ptr<CArray<SECTab*, SECTab*>> m_pTabs;
    int m_nActiveTab = -1;
    BOOL m_bActiveTab = FALSE;
    // Never positive: how far the row of tabs is scrolled to the left.
    int m_nScrollOffset = 0;
    BOOL m_bCtrlClickSelects = TRUE;
    // For unselected, selected and active tabs.
    CFont m_fonts[3];
    CPen m_pens[3];
    CBrush m_brushes[3];
    COLORREF m_crText[3] = {};
    // The strip's buttons, as a derived control defines them.
    DWORD m_dwButtons = 0;
    DWORD m_nPressedButton = 0;
    DWORD m_dwDisabledButtons = 0;
    int m_nButtonWidth = 0;

    DECLARE_MESSAGE_MAP()

private:
    CArray<SECTab*, SECTab*>& Tabs() const;
    void FreeTabsAndDrawing();
};
