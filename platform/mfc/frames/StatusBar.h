#pragma once
// The framework's status bar: a bar of panes along the bottom of a frame, one per indicator id. The
// pane of id 0 is the message pane, which stretches over what the others leave and shows the
// window's text (WM_SETTEXT, the frame's SetMessageText); the others show the phrases of their ids
// until the idle update or the program sets their texts. The bar draws no size grip.

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/windows/WindowStyles.h"

#include <vector>

// The styles of a pane.
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)

public:
    CStatusBar();

    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM,
        UINT id = AFX_IDW_STATUS_BAR);

    // One pane per id, in order; FALSE for a null list with a count.
    BOOL SetIndicators(const UINT* ids, int count);
    // The index of the pane of the id, -1 when none has it.
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    // The pane's rectangle in the bar's client area; empty for an index out of range.
    void GetItemRect(int index, LPRECT rect) const;
    // With update only the pane's rectangle is repainted, and only when the text changes.
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;

    // As long as its side, as high as its font's text with the panes' insets and the borders.
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    // The indicator panes' texts and states from their update handlers.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void DoPaint(CDC* dc) override;

protected:
    int OnSetText(LPCTSTR text);
    int OnGetText(int capacity, LPTSTR buffer);
    UINT OnGetTextLength();
    LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFontMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // A bar is made through its own Create; the window's is kept out of reach, not hidden.
    using CWnd::Create;
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        CString text;
    };

    bool IsPane(int index) const { return index >= 0 && static_cast<size_t>(index) < m_panes.size(); }
    // The bar's font, else the default GUI font.
    HFONT FontHandle() const;
    int TextWidth(const CString& text) const;

    std::vector<Pane> m_panes;
    HFONT m_hFont = nullptr;
};
