#pragma once
// The program's themed tab strip over the kit's tab control: a row of tabs (each with a label, an
// optional icon, a tip and the owner's data) between two groups of strip buttons. One tab at most is
// active and it is always selected; any number of tabs may be selected besides, and marked tabs
// toggle their selection when clicked instead of becoming active. The owner window (the parent
// unless set otherwise) hears which tab became active or selected; the parent hears which strip
// button was pressed. Options are set before Create unless noted.
//
// Geometry is in client coordinates. The tab row lies between the button groups, scrolled left by
// m_nScrollOffset; every tab is a curved outline, full width at its base edge (the top for hanging
// tabs, the bottom for upright ones) and 20 pixels narrower at the far edge. Mirrored strips lay the
// row and the groups out from the right.

#include "controls/CtrlTip.h"
#include "controls/tabs/CtrlTabsTab.h"
#include "platform/grid/TabControl.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/mfc/values/Map.h"

#include <vector>

class CGrfxDC;
class CGrfxImageList;

class CCtrlTabs : public SECTabControl {
    DECLARE_DYNCREATE(CCtrlTabs)

public:
    // The strip buttons, one bit each; up to kScrollRight... kNextMonth the right group, the rest the left.
    enum Button : DWORD {
        kScrollLeft = 0x1,
        kScrollRight = 0x2,
        kLock = 0x4,
        kSettings = 0x8,
        kRotate = 0x10,
        kSplitCells = 0x20,
        kZoomIn = 0x40,
        kZoomOut = 0x80,
        kMerge = 0x100,
        kSplitHorizontally = 0x200,
        kSplitVertically = 0x400,
        kFullScreen = 0x800,
        kClose = 0x2000,
        kTomorrow = 0x4000,
        kNextWeek = 0x8000,
        kNextMonth = 0x10000,
        kBack = 0x20000,
        kForward = 0x40000,
        kThisMonth = 0x80000,
        kThisWeek = 0x100000,
        kToday = 0x200000,
        kAvailability = 0x400000,
    };
    static constexpr DWORD kRightGroup = 0x1FFFF;
    static constexpr DWORD kLeftGroup = 0x7E0000;
    static constexpr int kButtonWidth = 21;
    // The tip of the new-tab pseudo-tab; a strip button's is its bit << 8, a tab's its index + 1.
    static constexpr int kNewTabTool = static_cast<int>(0x80000000u);

    explicit CCtrlTabs(BOOL baseLine = FALSE);
    ~CCtrlTabs() override;

    BOOL PreTranslateMessage(MSG* message) override;
    void Initialize(DWORD style) override;
    SECTab* CreateNewTab() override;
    void RecalcLayout() override;
    // The kit's form: no icon.
    SECTab* InsertTab(int index, LPCTSTR label, void* client, void* extra, void* data) override;
    void DeleteTab(int index) override;
    // Each tells the owner which tab is active, ActivateTab with lParam 0, ActivateTabByUser with 1.
    void ActivateTab(int index) override;
    // Toggles the selection, telling the owner.
    void SelectTab(int index) override;
    void ScrollToTab(int index) override;
    void InvalidateTab(int index) override;
    int CalcTabWidth(int index) override;

    // region: the tab's, from GetTabRegion. Draws with the objects of the pass selected.
    virtual void DrawTab(CGrfxDC& dc, int index, CRgn& region);

    // The kit's form, whose label is shortened as InsertTab's.
    using SECTabControlBase::AddTab;
    virtual CCtrlTabsTab* AddTab(const CDataStringID& label, const CGrfxImage& image, void* client, void* extra,
        void* data, const CDataStringID& tip);
    // The label shortened; the icon is image of m_pImageStrip, -1 for none.
    virtual CCtrlTabsTab* InsertTab(int index, LPCTSTR label, int image, void* client, void* extra, void* data);
    // Without telling the owner; -1 leaves no tab active.
    void SetActiveTab(int index) override;
    virtual void SetTabSelected(int index, bool selected, bool notify);
    // -1 when no tab has the data.
    virtual int SetTabSelectedByData(void* data, bool selected, bool notify);
    // -1 does nothing. Hiding the active tab makes the nearest visible tab active.
    virtual void HideTab(int index, bool hide);
    virtual int HideTabByData(void* data, bool hide);
    // -1 does nothing. Disabling the active tab makes the nearest visible tab active.
    virtual void DisableTab(int index, bool disable);
    virtual void ActivateTabByUser(int index);
    // A literal label is shortened; a non-empty tip replaces the tab's.
    virtual void SetTabLabel(int index, const CDataStringID& label, const CDataStringID& tip);

    // No activation on the way, and nothing told.
    void DeleteAllTabs();
    CCtrlTabsTab& GetTabRecord(int index) const;
    // False, or empty, past the end.
    bool IsTabVisible(int index) const;
    // Selected and visible.
    bool IsTabShown(int index) const;
    bool IsTabShownByData(void* data) const;
    int GetVisibleTabCount() const;
    int GetLastVisibleTab() const;
    void* GetTabData(int index) const;
    void SetTabData(int index, void* data);
    int FindTabByData(void* data) const;
    CString GetTabLabel(int index) const;
    CString GetTabLabelByData(void* data) const;
    void SetTabTip(int index, const CDataStringID& tip);
    // A marked tab toggles when clicked; marking the active tab leaves no active index.
    void MarkTab(int index);
    bool IsTabMarked(int index) const;
    void StartTabAnimation(int index, const CGrfxImage& frames);
    void StopTabAnimation(int index);
    bool IsAnyTabAnimating() const;
    // Longer than 33 characters: the first 30 without dots at either end, then "...".
    static CString ShortenLabel(const CString& label);

    // Geometry.
    void CalcTabArea(RECT* rect) const;
    void GetButtonAreas(RECT* left, RECT* right) const;
    void GetLeftButtonArea(RECT* rect) const;
    void GetRightButtonArea(RECT* rect) const;
    void GetButtonRect(DWORD bit, RECT* rect) const;
    // The present button under the point, right group first, 0 for none.
    DWORD ButtonFromPoint(CPoint point) const;
    bool IsButtonEnabled(DWORD bit) const;
    // The button's action; nothing for a disabled one.
    void PressButton(DWORD bit);
    // Enables or disables present and future buttons.
    void ModifyTabStyle(DWORD bits, bool enable);
    // All zero for a hidden tab.
    void GetTabCorners(int index, POINT corners[4]) const;
    void CreateTabShape(int index, CRgn& region) const;
    // The outline within the tab area.
    void GetTabRegion(int index, CRgn& region) const;
    bool IsPointInTab(int index, CPoint point) const;
    int TabFromPoint(CPoint point) const;
    // The box of GetTabRegion.
    CRect GetTabRect(int index) const;
    // As the framework converts rectangles: mirrored windows give left and right swapped.
    CRect GetTabScreenRect(int index) const;
    int GetTabWidth(int index) const;
    // The visible tabs' widths and 2.
    int GetTotalTabWidth() const;
    int GetTabButtonHeight(int index) const;
    int GetMaxTabButtonHeight() const;
    // Clamps the scroll offset and sets the buttons' states.
    void UpdateLayout();
    // The mouse move at the cursor's place.
    void RefreshHover();

    // Options.
    using SECTabControlBase::m_bCtrlClickSelects;
    BOOL m_bRightToLeft = FALSE;
    BOOL m_bUpright = FALSE;
    BOOL m_bFitToWidth = FALSE;
    BOOL m_bAccentActiveText = FALSE;
    COLORREF m_crBackground;
    BOOL m_bBaseLine;
    BOOL m_bBaseLineUnderSelected = FALSE;
    bool m_bFlatLook = false;
    bool m_bAccentSelection = false;
    bool m_bCollapseLabels = false;
    BOOL m_bScrollButtons = FALSE;
    BOOL m_bCloseButton = FALSE;
    BOOL m_bSplitButtons = FALSE;
    BOOL m_bSettingsButton = FALSE;
    BOOL m_bZoomButtons = FALSE;
    BOOL m_bRotateButton = FALSE;
    BOOL m_bMergeButton = FALSE;
    BOOL m_bSplitCellsButton = FALSE;
    BOOL m_bFullScreenButton = FALSE;
    BOOL m_bMaximizeButton = FALSE;
    BOOL m_bBackForwardButtons = FALSE;
    BOOL m_bLockButton = FALSE;
    BOOL m_bThisPeriodButtons = FALSE;
    BOOL m_bNextPeriodButtons = FALSE;
    BOOL m_bAvailabilityButton = FALSE;  // at any time: UpdateLayout follows it
    int m_nTabImageLayout = 0;  // non-zero: each tab's icon above its caption
    bool m_bButtonTabs = false;  // tabs measured and drawn by their painters, not as shapes
    bool m_bLocked = false;
    bool m_bMergeState = false;
    bool m_bSplitCellsState = false;
    bool m_bFullScreen = false;
    bool m_bClickDeactivates = false;  // a click on the active tab leaves no tab active
    bool m_bTabButtonsShowSelection = false;

    CGrfxImageList* m_pImageStrip = nullptr;  // where InsertTab takes icons from

    // Read by the tests and the painting.
    int HotTab() const { return m_nHotTab; }
    int HotButton() const { return m_nHotButton; }
    int ButtonHover(DWORD bit) const;
    int ScrollOffset() const { return m_nScrollOffset; }
    DWORD Buttons() const { return m_dwButtons; }
    CCtrlTip& Tip() { return m_tip; }

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    // Hover with the capture, taken from and given back to whoever held it.
    void OnMouseMove(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    // With Close enabled, the tab's menu with its one command, Close.
    void OnRButtonDown(UINT flags, CPoint point);
    // wParam: a tab's index x 2, or a button's bit x 2 + 1; lParam: its hover level.
    LRESULT OnFadeStep(WPARAM element, LPARAM value);
    void OnCaptureChanged(CWnd* capturing);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT_PTR kAnimationTimer = 1;
    static constexpr int kIconGap = 4;  // between a tab's icon and its label
    static constexpr int kGlyphWidth = 11;
    static constexpr int kGlyphHeight = 10;
    // Where a tool waits for its place: outside the client area, as the tip reads an empty rectangle
    // as the whole of it.
    static constexpr RECT kNoPlace{-1, -1, 0, 0};

    // The click of a tab that is neither hidden nor disabled.
    void ClickTab(int index, bool control);
    // From the tab before, downwards, then after it, upwards; nothing when none is visible.
    void ActivateNearestVisible(int index);
    void Notify(UINT message, WPARAM wParam, LPARAM lParam);
    LPARAM Handle() const { return reinterpret_cast<LPARAM>(m_hWnd); }
    int FirstSelected() const;
    void SetSelectedState(CCtrlTabsTab& tab, bool selected) const;
    // The box from the first corner to the third.
    CRect CornerRect(int index) const;
    // The last visible tab's outline box.
    CRect LastVisibleBox() const;
    void RegisterButtonTools();
    void EnableButton(DWORD bit, bool enable);
    void ScrollBy(int pixels);
    // A step at once, the next after 200 ms, then every 20 ms, until the left button comes up.
    void RunScrollLoop(int pixels);
    void InvalidateButton(DWORD bit, BOOL erase);
    void InvalidateHoverTab(int index);
    void Fade(DWORD element, bool in);
    // Where the first visible tab's base starts, before mirroring.
    int RowStart() const;
    // The four corners of a tab whose base runs from x for the width, mirrored and turned upright.
    void MakeCorners(int x, int width, POINT corners[4]) const;
    // Each tab's box from its first corner to its third with a pixel to spare, hidden tabs' empty.
    std::vector<CRect> TabBoxes() const;
    void BuildGlyphs();
    // Behind button tabs a parent that paints its own background shows through.
    void PaintBackground(CGrfxDC& dc, const CRect& client);
    // The tabs of one pass, in the pass's drawing objects.
    void PaintPass(CGrfxDC& dc, int pass, const std::vector<int>& tabs);
    void DrawStripButton(CGrfxDC& dc, DWORD bit);
    // -1 for none.
    int ButtonGlyph(DWORD bit, bool disabled, bool hover) const;
    void SetToolPlace(int tool, const CRect& rect);
    // The icon, or the new tab's plus, and the label.
    void DrawTabLabel(CGrfxDC& dc, CCtrlTabsTab& tab, CRect rect, COLORREF text, bool hoverDrawn, bool highlighted);
    bool ParentPaintsBackground() const;

    CWnd* m_pPrevCapture = nullptr;
    CImageList m_imageList;  // the strip buttons' glyphs, 11 x 10
    CArray<int, int> m_buttonHover;
    CCtrlTip m_tip{false};
    CMapPtrToPtr m_markedTabs{10};
    int m_nHotButton = -1;
    int m_nHotTab = -1;
};
