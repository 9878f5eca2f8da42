#pragma once
// The caption strip: the row of controls along the top of a view, pane, bar or dialog. It holds
// typed elements (push buttons, drop fields with a calendar or another page, colour pickers, edits
// with an optional spin button), each a real child control under a numeric id, lays the row out to
// its width (shrinking fields and then buttons when the row does not fit), mirrors positions for
// right-to-left layouts, gives every element a hover tip, and passes the commands and notifications
// of its elements on to its owner as if the owner had made the controls itself. The strip paints
// only its background.
//
// Rectangles are in left-to-right strip coordinates; a mirrored element stands at its rectangle
// mirrored within the client area. Elements live as long as the strip.

#include "controls/CtrlChildBackground.h"
#include "controls/CtrlTip.h"
#include "controls/caption/CtrlCaptionElement.h"
#include "foundation/data/DataStringID.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/Wnd.h"
#include "vocabulary/GrfxImage.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CCtrlDropCtrl;

class CCtrlCaption : public CWnd, public CCtrlChildBackground {
    DECLARE_DYNCREATE(CCtrlCaption)

public:
    CCtrlCaption();
    ~CCtrlCaption() override;

    // The parent is the owner of what the strip passes on.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // One hover tip below the strip for all elements.
    void InitTip();

    // Each adds nothing while the strip has no window.
    // A button with a text takes the width its painter asks for, and the caller's rectangle moves
    // right by as much as the button grew, so that the next element can be placed from it.
    void AddButton(RECT* rect, BOOL mirror, const CGrfxImage& image, UINT id, const CString& text, bool bold);
    // A drop field drawn as a caption button, with the page as its content (the drop owns it). A
    // popup width or size of -1 keeps the drop's own; an image without a list is no image.
    void AddDrop(const RECT& rect, BOOL mirror, UINT id, int popupWidth, const CGrfxImage& image, CSize popupSize,
        bool bold, CCtrlDropCtrl* page);
    // The same with a month calendar as the page; the field then shows the calendar's text.
    void AddCalendarDrop(const RECT& rect, BOOL mirror, UINT id, int popupWidth, const CGrfxImage& image,
        CSize popupSize);
    // The same with a tree as the page, made with the element's id.
    void AddTreeDrop(const RECT& rect, BOOL mirror, UINT id, int popupWidth, const CGrfxImage& image, CSize popupSize,
        bool bold);
    void AddColorCombo(const RECT& rect, BOOL mirror, UINT id);
    // With spin, a spin button from 0 to 99999 beside it, and only digits typed.
    void AddEdit(const RECT& rect, BOOL mirror, UINT id, bool spin);
    void AddSeparator(int position, BOOL mirror, int firstStyle, int secondStyle);
    void AddRadioText(const RECT& rect, int value, const std::vector<UINT>& ids);

    // Each null when the strip has no such element.
    CCtrlButton* GetButton(UINT id);
    CCtrlDrop* GetDrop(UINT id);
    CWnd* GetDropPageWnd(UINT id);
    CWnd* GetCombo(UINT id);
    CCtrlEdit* GetEdit(UINT id);
    // As the owner asked for it; empty for no element.
    CRect GetElementRect(UINT id);
    // By their left edges.
    void GetSortedElementRects(const std::array<UINT, 6>& ids, std::array<CRect, 6>& rects);
    // The elements move among their own places, left to right by rank; equal ranks keep the given
    // order, so that every element still has a place of its own.
    void ArrangeElements(const std::array<UINT, 6>& ids, const std::array<int, 6>& ranks);
    const std::vector<std::unique_ptr<CCtrlCaptionSeparator>>& GetSeparators() const { return m_separators; }
    const std::vector<std::unique_ptr<CCtrlCaptionRadioText>>& GetRadioTexts() const { return m_radioTexts; }
    bool IsRadioTextElement(UINT id) const { return m_radioTextIds.contains(id); }

    // Nothing for phrase 0 and an empty tip; else the phrase's text, and the tip, or the text.
    void SetElementText(UINT id, UINT phrase, const CDataStringID& tip);
    // An empty tip is the text. Edits have no text here.
    void UpdateElementText(UINT id, const CString& text, UINT phrase, const CDataStringID& tip);
    void SetButtonImage(UINT id, const CGrfxImage& image);
    // The layout is not redone: the owner lays out once it has hidden and shown what it wants.
    void HideElement(UINT id, bool hide, bool collapse);
    // At once, without mirroring or layout.
    void SetElementRect(UINT id, int left, int top, int right, int bottom);
    void SetElementExtraWidth(UINT id, int pixels);
    void RecalcLayout();

    // Transparent elements show the strip's own fill.
    void PaintChildBackground(CGrfxDC& dc, const CRect& rect) override;
    // Every message goes to the tip, which follows the mouse over the elements.
    BOOL PreTranslateMessage(MSG* message) override;

    bool layoutSuspended = false;
    int buttonFontSize;  // percent, for every button's painter
    COLORREF buttonFaceColor;
    CGrfxFontDesc font;  // of the drop and colour elements
    HWND ownerWindow = nullptr;

protected:
    // For a strip on a dialog; one made by Create sets up its tip as its window is made.
    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int OnCreate(CREATESTRUCT* creation);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
    LRESULT OnDropOpening(WPARAM wParam, LPARAM lParam);
    // Sent on to the owner; answers 0.
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonStateChanged(WPARAM record, LPARAM);
    LRESULT OnButtonNotify(WPARAM, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // Made through its own Create; the window's is kept out of reach, not hidden.
    using CWnd::Create;

    void TakeStripStyle();
    CRect Mirrored(const CRect& rect) const;
    // The element's window rectangle from its layout rectangle, and its window moved there.
    void Place(CCtrlCaptionElement& element);
    // In the order colour combos, drops, buttons, then edits when asked.
    CCtrlCaptionElement* FindElement(UINT id, bool withEdits);
    // The elements that the layout moves, by their requested left edges.
    std::vector<CCtrlCaptionElement*> GatherRow();
    void ShrinkToFit(std::vector<CCtrlCaptionElement*>& row, const CCtrlCaptionElement& last);
    HBRUSH EditBrush();

    bool m_bSubclassed = true;
    std::map<UINT, std::unique_ptr<CCtrlCaptionButton>> m_buttons;
    std::map<UINT, std::unique_ptr<CCtrlCaptionColor>> m_colors;
    std::map<UINT, std::unique_ptr<CCtrlCaptionDrop>> m_drops;
    std::map<UINT, std::unique_ptr<CCtrlCaptionEdit>> m_edits;
    std::vector<std::unique_ptr<CCtrlCaptionSeparator>> m_separators;
    std::vector<std::unique_ptr<CCtrlCaptionRadioText>> m_radioTexts;
    std::set<UINT> m_radioTextIds;
    CCtrlTip m_tip{false};
    CBrush m_editBrush;  // made at its first use
};
