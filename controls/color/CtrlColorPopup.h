#pragma once
// The colour picker's palette popup: a non-activating tool window under its button with a grid of
// forty colours and up to five text boxes (Automatic above the grid, the colour dialog and no colour
// below it, random bright and dark colours at the top). It holds the mouse capture while it is
// open, tells its owner of every colour it previews and of how it ended, and deletes itself when
// its window has gone. Its owner forwards its keys to it, as the popup never has the focus.

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/mfc/Wnd.h"

#include <atomic>

class CGrfxDC;

// The owner's default colour; in the colour clipboard, nothing copied yet.
inline constexpr COLORREF kColorAutomatic = 0xFF000000;

// The five texts of the popup's boxes; an empty text leaves its box out.
struct CCtrlColorTexts {
    CString automatic = L"Automatic";
    CString custom = L"More Colours...";
    CString randomBright;
    CString randomDark;
    CString noColor;
};

// The colour that Ctrl+C copied in any popup of any thread, for Ctrl+V in another.
extern constinit std::atomic<COLORREF> g_colorClipboard;

class CCtrlColorPopup final : public CWnd {
public:
    static constexpr int kColorCount = 40;
    static constexpr int kColumns = 8;
    static constexpr int kRows = (kColorCount + kColumns - 1) / kColumns;
    static constexpr int kBoxSize = 32;
    static constexpr int kMargin = 2;

    // The cells that are not palette entries.
    enum Cell {
        kNoCell = -1,
        kCustomCell = -2,
        kRandomBrightCell = -3,
        kRandomDarkCell = -4,
        kAutomaticCell = -5,
        kNoColorCell = -6,
    };

    // Makes and shows the popup with its top-left corner at the screen point (its top-right in a
    // right-to-left layout), fitted into the work area; without a window afterwards, the caller
    // deletes the object.
    CCtrlColorPopup(int x, int y, COLORREF colour, CWnd* owner, const CCtrlColorTexts& texts, bool blackWhiteNoColor);

    // The palette entry, near-black and near-white standing in for black and white when asked.
    static COLORREF PaletteColor(int index, bool blackWhiteNoColor);

protected:
    void PostNcDestroy() override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnKillFocus(CWnd* next);
    void OnActivateApp(BOOL active, DWORD otherThread);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* realizing);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void CreatePalette();
    void Layout(int x, int y);
    void FitIntoWorkArea(CRect& window) const;
    int FindCell(COLORREF colour) const;
    int HitTest(CPoint point) const;
    CRect CellRect(int cell) const;
    const CString& TextOf(int cell) const;
    bool HasBox(int cell) const { return !TextOf(cell).IsEmpty(); }
    int NextCell(UINT key) const;
    void ChangeSelection(int cell);
    void Preview(COLORREF colour);
    void EndSelection(bool ok);
    // Gives the capture back, tells the owner and destroys the window.
    void Finish(bool ok, COLORREF colour);
    // The object may be gone afterwards.
    void Tell(bool ok, COLORREF colour);
    void RestoreCapture();
    void Redraw(int cell);

    void DrawCell(CGrfxDC& dc, int cell);
    void DrawBoxText(CGrfxDC& dc, int cell, CRect rect);
    void DrawTextBox(CGrfxDC& dc, int cell);
    void DrawAutomaticBox(CGrfxDC& dc);

    int m_currentCell = kNoCell;
    int m_chosenCell = kNoCell;
    CCtrlColorTexts m_texts;
    CRect m_automaticRect;
    CRect m_customRect;
    CRect m_randomBrightRect;
    CRect m_randomDarkRect;
    CRect m_noColorRect;
    CRect m_windowRect;
    int m_gridTop = kMargin;
    COLORREF m_initialColor;
    COLORREF m_currentColor;
    HWND m_owner;
    CPalette m_palette;
    bool m_blackWhiteNoColor;
    bool m_pressed = false;
    HWND m_previousCapture = nullptr;
    bool m_ending = false;  // input is no longer taken
    bool m_told = false;    // the owner heard how it ended
};
