#pragma once
// The program's toolbar: a control bar that draws its own buttons, each a drawn button element with
// the icon (and in menu mode the caption) of its command's phrase, in one row or, docked at a side,
// one column. A click sends the button's command to the main window of the bar's thread with
// SendMessage; users enable and check buttons themselves, the bar takes no part in the framework's
// command updates. A button without caption shows its command's phrase as a hover tip unless given
// a text of its own. Menu mode is the main frame's menu bar; tool mode every other toolbar.

#include "controls/ControlMessages.h"
#include "controls/CtrlTip.h"
#include "foundation/data/DataStringID.h"
#include "graphics/GrfxButton.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/values/Rect.h"

#include <vector>

class CGrfxDC;

class CCtrlToolBarButton : public CGrfxButton {
public:
    explicit CCtrlToolBarButton(CWnd* owner) : CGrfxButton(owner) {}
    CCtrlToolBarButton(const CCtrlToolBarButton& other) : CGrfxButton(other.m_pOwner) { *this = other; }
    CCtrlToolBarButton& operator=(const CCtrlToolBarButton& other) = default;

    UINT m_command = 0;
    bool m_separator = false;
    bool m_enabled = true;
    int m_group = 0;  // buttons are laid out per group
};

class CCtrlToolBar : public CControlBar {
    DECLARE_DYNCREATE(CCtrlToolBar)

public:
    CCtrlToolBar() = default;

    // A visible child of the parent, which owns it; the rectangle is not used.
    BOOL Create(UINT id, int iconSize, const RECT& rect, CWnd* parent, bool menuMode);
    void AddButton(UINT command, bool showCaption, int group, const CDataStringID& tip);
    void InsertButton(int index, UINT command, bool showCaption, int group, const CDataStringID& tip);
    void AddSeparator();
    // The first button with the command; nothing when there is none.
    void RemoveButton(UINT command);
    // The command's icon, and in menu mode its caption.
    void SetButtonCommand(int index, UINT command, const CDataStringID& tip);
    void SetButtonImage(int index, const CGrfxImage& image);
    UINT GetButtonCommand(int index) const { return m_buttons[index].m_command; }
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CCtrlToolBarButton& GetButton(int index) { return m_buttons[index]; }
    // -1 when no button has the command.
    int CommandToIndex(UINT command) const;
    int EnableButton(UINT command, bool enabled);
    void CheckButton(UINT command, bool selected);
    // In client coordinates; empty for an index without a button.
    CRect GetItemRect(int index) const;
    // A command without a button gives the empty rectangle at the bar's origin.
    CRect GetButtonScreenRect(UINT command) const;
    CSize GetButtonSize(int index) const;
    // Docked at the frame's left or right side.
    bool IsVertical() const;
    bool IsMenuMode() const { return m_menuMode; }
    // Paints the bar's client rectangle into the context and gives the bar's four colours: what the
    // themed controls on a toolbar paint behind themselves, their context moved to the bar's.
    void PaintBackground(CGrfxDC* dc, COLORREF* first, COLORREF* second, COLORREF* third, COLORREF* fourth);
    // The same behind a child of the bar that paints in its own client coordinates.
    void PaintBackgroundBehind(CGrfxDC& dc, CWnd& child);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    void CalcInsideRect(CRect& rect, BOOL horz) const override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnNcPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnFadeStep(WPARAM index, LPARAM level);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // Made through its own Create; the window's is kept out of reach, not hidden.
    using CWnd::Create;
    // The hover tip of a button's command: where the bar's tip takes its tools.
    void AttachTip(UINT command, const CDataStringID& text, const CRect& rect);
    // After buttons moved: each button's tool where the button now stands.
    void UpdateToolRects() const;
    // The buttons' row or column with the margins.
    CSize FixedSize(bool horz) const;
    // The first button that is not a separator under the client point, or -1.
    int ButtonAt(CPoint point) const;
    void DrawButton(CGrfxDC& dc, CCtrlToolBarButton& button, CRect rect, int state);
    void InvalidateButton(int index);
    void FadeButton(int index, bool in);

    std::vector<CCtrlToolBarButton> m_buttons;
    int m_iconWidth = 24;
    int m_iconHeight = 24;
    CPoint m_buttonPadding{3, 3};
    CPoint m_barMargin{2, 3};
    int m_separatorThickness = 2;
    bool m_menuMode = false;
    int m_hotIndex = -1;
    int m_activeIndex = -1;
    bool m_pressed = false;
    HWND m_subclassedParent = nullptr;
    // Mutable: the tools' rectangles follow the buttons wherever a rectangle is worked out.
    mutable CCtrlTip m_tip{false};
};
