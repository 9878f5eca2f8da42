#pragma once
// The program's label: a text, an image of an icon strip or of an image list, or a bitmap resource,
// drawn in theme colours with a font of its own, optionally transparent over its parent, optionally
// telling a window of its presses (WM_APP_LABEL_CLICKED). Inside the status bar it shows the bar's
// panes behind itself. Every setting is virtual, so that derived labels may react to it; each
// repaints the label unless it says otherwise.

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/controls/Static.h"
#include "vocabulary/GrfxImage.h"

class CDC;
class CImageList;

class CCtrlStatic : public CStatic {
    DECLARE_DYNAMIC(CCtrlStatic)

public:
    static constexpr UINT_PTR kTimer = 1;

    CCtrlStatic();

    // Value and flag are only kept, for derived labels.
    virtual void SetBkColor(COLORREF colour, int value = 0, bool noBrush = false);
    virtual void SetTextColor(COLORREF colour);
    virtual void SetText(const CString& text);
    virtual void SetBold(bool bold);
    virtual void SetFontName(const CString& face);
    virtual void SetUnderline(bool underline);
    virtual void SetItalic(bool italic);
    // Up to 20 in points, above in tenths of a point.
    virtual void SetFontSize(int size);
    // Neither repaints the client area.
    virtual void SetStaticEdge(bool edge);
    virtual void SetBorder(bool border);
    virtual void SetTransparent(bool transparent);
    // None of these repaints.
    virtual void SetBlink(bool blink);
    virtual void SetBlinkAlternate(bool blink);
    // The presses go to the window, else to the parent.
    virtual void SetClickNotify(bool notify, CWnd* window);
    virtual void SetLabelCursor(HCURSOR cursor);
    virtual void SetStoredValues(int first, int second);
    // Centred, the text is drawn turned about the middle of the label.
    virtual void SetTextAngle(int degrees, bool centred);
    virtual void SetSecondColor(COLORREF colour);
    virtual void SetBitmapId(int id);
    virtual void SetBitmapName(const CString& name);
    virtual void SetImageList(CImageList* list);
    virtual void SetImage(const CGrfxImage& image);
    // An image of a strip is drawn blended with the tint, -1 none; like the image, set without a repaint.
    virtual void SetImageTint(COLORREF tint);
    const CGrfxImage& GetImage() const { return m_image; }
    COLORREF GetImageTint() const { return m_crImageTint; }
    // Ends the alternation.
    virtual void SetImageIndex(int index);
    // The two images take turns every 300 ms.
    virtual void SetAlternatingImages(int index, int secondIndex);
    // A text too high for the label goes on one line, shortened in the middle.
    virtual void SetEllipsis(bool ellipsis);
    // A path wider than the label goes on one line with folders from its middle left out; the text
    // itself stays whole.
    virtual void SetPathEllipsis(bool ellipsis);
    // The text as it is drawn in the context at that width.
    CString GetShownText(CDC& dc, int width) const;
    virtual void SetVCenter(bool centre);
    virtual void SetHCenter(bool centre);

    // At once; a transparent label has its parent's area under it painted again first.
    void Redraw();
    // The description's font, in the character set of the UI language.
    void RecreateFont();

protected:
    // The UI font becomes the label's.
    void PreSubclassWindow() override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnEnable(BOOL enable);
    int OnSetText(LPCTSTR text);
    void OnNcPaint();
    void OnSysColorChange();
    void OnTimer(UINT_PTR id);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    // The second press of a double click is a press too.
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnSetTextColorMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    // Kept for derived labels; the label itself does not look at them.
    COLORREF m_crSecond = RGB(255, 255, 255);
    int m_nBlinkMode = 0;  // 0 none, 1 blinking, 2 alternating
    int m_nFirstValue = 0;
    int m_nSecondValue = 0;
    int m_nBkValue = 0;
    bool m_bBkNoBrush = false;

private:
    void StopTimer();
    void StartTimer(UINT elapse);
    // The parent's area under the label, in the parent's client coordinates.
    CRect RectInParent() const;
    void PaintContent(CDC& dc, const CRect& client);
    void PaintText(CDC& dc, const CRect& client, UINT format);
    void PaintBitmap(CDC& dc);
    void NotifyClick();

    COLORREF m_crText;
    COLORREF m_crBack;
    LOGFONT m_logFont{};
    CFont m_font;
    bool m_bBlinkPhase = false;
    bool m_bTimerRunning = false;
    bool m_bClickNotify = false;
    bool m_bTransparent = false;
    CWnd* m_pNotifyWnd = nullptr;
    bool m_bRotated = false;
    HCURSOR m_hCursor = nullptr;
    bool m_bBitmap = false;
    CString m_strBitmapName;
    int m_nBitmapId = -1;  // -1: by name
    CImageList* m_pImageList = nullptr;
    int m_nImageIndex = 0;
    int m_nSecondImageIndex = 0;
    CGrfxImage m_image;
    COLORREF m_crImageTint = static_cast<COLORREF>(-1);
    bool m_bAlternating = false;
    bool m_bEllipsis = false;
    bool m_bPathEllipsis = false;
    bool m_bVCenter = true;
    bool m_bHCenter = false;
};
