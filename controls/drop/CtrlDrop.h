#pragma once
// A drop field: the one-line field window and the popup of pages it opens, which tells its owner of
// opening and closing with the notifications of a combo box, so that an owner handles it as one.
// The drop owns its pages. It lives on the thread of its parent window.

#include "controls/drop/CtrlDropDown.h"
#include "controls/drop/CtrlDropUp.h"
#include "controls/tabs/CtrlTabs.h"
#include "foundation/data/DataStringID.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/mfc/values/Rect.h"

#include <vector>

class CCtrlDropCtrl;
class CCtrlTree;
class CCtrlTreeDrop;

class CCtrlDrop {
public:
    static constexpr UINT kFieldId = 100;

    CCtrlDrop();
    virtual ~CCtrlDrop();
    CCtrlDrop(const CCtrlDrop&) = delete;
    CCtrlDrop& operator=(const CCtrlDrop&) = delete;

    // The field, field height high whatever bottom says, and the popup owned by the thread's main
    // window; then the windows of the pages added before.
    BOOL Create(int left, int top, int right, int bottom, CWnd* parent);
    // A field whose only page is a tree, a new one or the one given (owned from now on). These and
    // GetDropTree are the tree control's (controls/tree/CtrlTreeDrop.cpp): only its users call them.
    BOOL CreateWithTree(int left, int top, int right, int bottom, CWnd* parent, int treeId);
    BOOL CreateWithControl(int left, int top, int right, int bottom, CWnd* parent, CCtrlTreeDrop* tree);
    // The first page's tree; a drop without a page has none.
    CCtrlTree* GetDropTree() const;
    // The drop owns the page from now on.
    void AddCtrl(CCtrlDropCtrl* page);
    // A page listed twice is deleted once; with keepFirst the first stays, wherever it is listed.
    void RemoveAllCtrls(bool keepFirst);
    // Null for an index outside the pages.
    CWnd* GetCtrlWnd(int index) const;
    int GetCtrlCount() const { return static_cast<int>(m_pages.size()); }
    // The page the tabs show; 0 while there are fewer than two tabs.
    int GetCurSel() const;
    CWnd* GetCurCtrlWnd() const { return GetCtrlWnd(GetCurSel()); }
    // Null when the drop has no page.
    CCtrlDropCtrl* GetCurCtrl() const;
    // Activates the page's tab, which switches the popup to it; nothing without the tabs.
    void SelectCtrl(CCtrlDropCtrl* page);
    // Made hidden in the popup at the first call, emptied at every later one; the caller then adds a
    // tab per page, tab n standing for page n.
    void SetTabsVisible(bool visible);
    bool AreTabsVisible() const { return m_bTabsVisible; }
    CCtrlTabs& GetTabs() { return m_tabs; }
    // The popup's answer to its tabs: the active tab's page shows, with the capture and the focus.
    void ShowActivePage();
    // What pages may size themselves by.
    void SetDropSize(int width, int height);
    CSize GetDropSize() const { return CSize(m_nDropWidth, m_nDropHeight); }
    void SetText(const CDataStringID& text);
    // The field's own text, else the current page's.
    virtual void UpdateText();
    virtual void SetFont(const CString& faceNames, int size);
    // The UI font until SetFont.
    const CGrfxFontDesc& GetFontDesc() const { return m_fontDesc; }
    void MoveWindow(int left, int top, int right, int bottom, bool keepHeight);
    void ShowWindow(bool hide);
    // rect: screen coordinates of what the popup opens under, empty for the field. Opening an open
    // popup or closing a closed one does nothing.
    void ShowDropDown(bool show, int left, int top, int right, int bottom, bool accept);

    bool IsDropped() const { return m_bDropped; }
    // By a page whose value changed during this opening.
    void SetChanged() { m_bChanged = true; }
    bool IsCloseAccepted() const { return m_bCloseAccepted; }
    int GetPageAtOpening() const { return m_nPageAtOpening; }
    CCtrlDropUp& GetField() { return m_wndUp; }
    CCtrlDropDown& GetPopup() { return m_wndDown; }

private:
    // Its window in the popup, with the drop's font, hidden.
    void CreatePage(CCtrlDropCtrl* page);
    void Open(CRect rect);
    void Close(bool accept);
    // The popup and its page rectangle under rect, fitted into the work area; the tabs' strip under
    // the page, empty without visible tabs.
    void Place(const CRect& rect, CRect& popup, CRect& page, CRect& tabs);
    void Notify(int code);
    // The data of the page's tab, null without one.
    void* TabData(int index) const;
    // The pages and the tabs' shapes hanging below them.
    void SetPopupRegion(const CRect& page);

    CCtrlDropUp m_wndUp{this};
    CCtrlDropDown m_wndDown{this};
    int m_nDropWidth;
    int m_nDropHeight;
    int m_nFieldHeight;
    bool m_bRegionValid = false;
    CGrfxFontDesc m_fontDesc;
    bool m_bDropped = false;
    bool m_bChanged = false;
    bool m_bCloseAccepted = false;
    CDataStringID m_text;
    CCtrlTabs m_tabs{FALSE};
    bool m_bTabsVisible = false;
    int m_nPageAtOpening = -1;
    std::vector<CCtrlDropCtrl*> m_pages;  // owned; a page may stand twice
};
