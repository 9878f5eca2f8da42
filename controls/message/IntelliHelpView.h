#pragma once
// The message view: one message of the message markup shown as sections in columns, scrolled by its
// own arrows, scroll bar, wheel and auto-repeat, with the link under the mouse followed and clicks and
// keys turned into answers for its host window and its owner. It owns every section, link, check box
// and scroll part it shows.

#include "foundation/color/DataColor.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/Map.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/views/ScrollView.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

#include <map>
#include <memory>

class CCtrlTree;
class CDataFont;
class CGrfxDC;
class CGrfxImageList;
class CIntelliHelpOwner;
struct CIntelliHelpMarkup;
struct CIntelliHelpTreeParams;
struct SCROLLINFO;

inline constexpr wchar_t kIntelliHelpClassName[] = L"MEROVA_INTELLIHELP";

// Registers the view's window class once; the class name or null.
LPCTSTR RegisterIntelliHelpClass();

class CIntelliHelpView : public CScrollView {
    DECLARE_DYNCREATE(CIntelliHelpView)

public:
    class CSection;
    class CTextSection;
    class CLinkSection;
    class CLink;
    class CCtrlCheck;
    class CLinkButton;
    class CLinkScrollArrow;
    class CLinkScrollBar;

    enum Font { kFontNormal, kFontBold, kFontTicked, kFontUnderline, kFontUnderlineBold, kFontTitle, kFontNumber,
        kFontCount };

    // Pictures numbered 1000 and above: the context, the square, the number less 1000, the section
    // and the painter's own context.
    using ImagePainter = void (*)(CGrfxDC& dc, const CRect& square, int value, CTextSection* section, void* context);

    explicit CIntelliHelpView(int mode = 0);
    ~CIntelliHelpView() override;

    // The content replaced by the markup; the out-text receives its plain rendering.
    void SetText(CString text, int unused = 0, CString* outText = nullptr);
    // Without scroll parts when asked: views that never scroll.
    void Clear(bool noScrollParts = false);
    CTextSection* AddTextSection(const CString& title, const CString& body, const CGrfxImage& picture,
        bool boldBody, bool singleLineTitle);
    CLinkSection* AddLinkSection(const CString& header);
    // The view takes the section over and shows it after the others.
    void AppendSection(CSection* section);
    // One section per part of the parsed message, in order, after what the view already holds.
    void AddSections(const CIntelliHelpMarkup& markup);
    CLinkButton* AddLinkButton(int picture);
    CLinkScrollArrow* AddScrollArrow(bool up);
    CLinkScrollBar* AddScrollBar();

    // 0 or less: the user's font-size setting.
    void SetFontSize(int size);
    int GetFontSize() const { return m_fontSize; }
    CDataFont* GetFont(Font font) const { return m_fonts[font]; }
    void RebuildArrowImages();

    void ScrollTo(int position);
    int GetScrollPos() const { return m_scrollPos; }
    int GetMaxScrollPos() const { return m_maxScrollPos; }
    int GetContentHeight() const { return m_contentHeight; }
    CRect GetScrollTrackRect() const;
    void GetScrollInfo(SCROLLINFO& info) const;

    void SendAnswer(int number);
    CLink* FindLink(int number) const;
    CRect GetLinkScreenRect(int number) const;
    COLORREF GetAccentColor() const;
    CCtrlCheck* CheckBoxAt(CPoint point) const;
    CSection* SectionAt(CPoint point) const;
    void UpdateHover(CPoint point);
    void PaintBackground(CGrfxDC& dc, const CRect& rect);
    // Whether the cursor is over the view inside the client rectangle.
    bool CursorIn(const CRect& rect) const;
    bool IsDraggingThumb() const { return m_thumbDrag; }
    CLink* GetHoveredLink() const { return m_hoveredLink; }

    const CList<CSection*>& GetSections() const { return m_sections; }
    const CList<CLink*>& GetLinks() const { return m_links; }
    const CList<CCtrlCheck*>& GetCheckBoxes() const { return m_checkBoxes; }
    CLinkScrollArrow* GetUpArrow() const { return m_upArrow; }
    CLinkScrollArrow* GetDownArrow() const { return m_downArrow; }
    CLinkScrollBar* GetScrollBar() const { return m_scrollBar; }
    bool IsFooterTicked() const { return m_footerTicked; }
    const CRect& GetFooterBox() const { return m_footerBox; }

    // The embedded trees: the control of the first text section that has one, or null; whether any
    // section has one; the record of a tree number, or null.
    CCtrlTree* GetFirstTree() const;
    bool HasTrees() const { return GetFirstTree() != nullptr; }
    CIntelliHelpTreeParams* FindTreeParams(int number) const;
    // The first tree whose record names an item to edit takes the focus and edits it; false when none.
    bool StartTreeEdit();

    // Pictures drawn from copies made once on the background in the picture colour, by picture key.
    CGrfxImage& CachedPicture(const CGrfxImage& picture);

    CDataColor m_clrBackground{RGB(0xEF, 0xEF, 0xEF)};
    CDataColor m_clrButtonLight{RGB(0xEF, 0xEF, 0xEF)};
    CDataColor m_clrButtonDark{RGB(0xEF, 0xEF, 0xEF)};
    CDataColor m_clrTree1{RGB(0xBF, 0xCF, 0xCF)};
    CDataColor m_clrTree2{RGB(0, 0, 0)};
    CDataColor m_clrLink;
    CDataColor m_clrSeparator{RGB(0x80, 0x80, 0x80)};
    CDataColor m_clrScrollThumb;
    CDataColor m_clrArrow;
    CDataColor m_clrRightLine{static_cast<COLORREF>(-1)};
    CDataColor m_clrLeftLine{static_cast<COLORREF>(-1)};
    COLORREF m_pictureColor = static_cast<COLORREF>(-1);
    bool m_recolorPictures = false;

    int m_sectionPictureSize = 24;
    int m_linkPictureSize = 24;
    CGrfxImageList* m_buttonImages = nullptr;
    CGrfxImageList* m_disabledButtonImages = nullptr;
    CGrfxImageList* m_sectionImages = nullptr;
    CGrfxImageList* m_checkImages = nullptr;
    CImageList m_arrowImages;
    CGrfxImage m_picture;

    int m_topMargin = 4;
    int m_sideMargin = 5;  // on the reading side of the sections
    bool m_bRightToLeft = false;

    int m_escapeAnswer = 0;
    int m_enterAnswer = 0;
    HWND m_host = nullptr;
    CIntelliHelpOwner* m_owner = nullptr;
    // The request's records of embedded trees by number; not owned.
    const CMap<UINT, UINT, CIntelliHelpTreeParams*, CIntelliHelpTreeParams*>* m_trees = nullptr;
    ImagePainter m_imagePainter = nullptr;
    void* m_imagePainterContext = nullptr;

protected:
    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;

    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    void OnCaptureChanged(CWnd* window);
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    void OnSize(UINT type, int cx, int cy);
    void OnKillFocus(CWnd* newWindow);
    void OnClose();
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    LRESULT OnFadeStep(WPARAM link, LPARAM level);
    LRESULT OnHelpLayout(WPARAM view, LPARAM);
    LRESULT OnHelpSetText(WPARAM text, LPARAM);
    // The help viewer's current page, with wParam the window told from then on.
    LRESULT OnHelpShow(WPARAM host, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);
    // The embedded trees' keys, updates and wheel.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    DECLARE_MESSAGE_MAP()

private:
    // Lays out and paints every section that the clip box reaches, then the footer and the scroll parts.
    void Paint(CGrfxDC& dc);
    void LayOutSections(CGrfxDC& dc, CRect area, int mirror);
    void PaintFooter(CGrfxDC& dc);
    void PaintScrollParts(CGrfxDC& dc);
    // A paint into a screen-compatible memory context: the layout without the window's pixels.
    void LayOutOnce();
    void InvalidateLink(const CLink* link);
    void ScrollBy(int delta);
    // The step of the held arrows, by the repeats so far.
    int ArrowStep() const;
    void ShowStatusHint(const CString& text) const;
    void ClearHover();

    int m_fontSize = 0;
    CDataFont* m_fonts[kFontCount] = {};

    CList<CSection*> m_sections;
    CList<CCtrlCheck*> m_checkBoxes;
    CList<CLink*> m_links;
    std::map<CString, std::unique_ptr<CGrfxImage>> m_pictureCache;
    CLinkScrollArrow* m_upArrow = nullptr;
    CLinkScrollArrow* m_downArrow = nullptr;
    CLinkScrollBar* m_scrollBar = nullptr;
    CString m_footer;
    bool m_footerTicked = false;
    bool m_footerBold = false;
    CRect m_footerBox;

    CRect m_contentRect;
    int m_contentHeight = 0;
    int m_scrollPos = 0;
    int m_maxScrollPos = 0;
    bool m_pointInLink = false;
    CLink* m_hoveredLink = nullptr;
    bool m_pressed = false;
    bool m_thumbDrag = false;
    CPoint m_grabOffset;
    int m_autoRepeat = 0;

    CEdit m_clipboardEdit;
};
