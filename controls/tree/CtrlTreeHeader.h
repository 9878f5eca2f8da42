#pragma once
// The tree's column header: a child window of the tree that keeps its columns the way a header
// control does (answering HDITEMW records and sending HDN_ notifications to the tree), plus the
// settings per column that only the tree needs: images, default spans, hidden columns and check
// marks with their counts.

#include "controls/CtrlTip.h"
#include "foundation/color/DataColor.h"
#include "foundation/data/DataArrMap.h"
#include "platform/mfc/values/String.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/Notifications.h"
#include "vocabulary/GrfxImage.h"

#include <map>
#include <vector>

class CCtrlTree;
class CGrfxDC;
class CGrfxFont;
class CGrfxImageList;

// What the header tells the tree beside the HDN_ codes.
inline constexpr UINT kHeaderRightButton = static_cast<UINT>(-395);
inline constexpr UINT kHeaderDividerDoubleClick = static_cast<UINT>(-396);
inline constexpr UINT kHeaderExpandAllClick = static_cast<UINT>(-397);
inline constexpr UINT kHeaderCheckMarkClick = static_cast<UINT>(-398);

struct CCtrlTreeHeaderItem {
    CString text;
    int width = 0;
    int format = 0;      // HDF_ flags
    LPARAM data = 0;     // the CDataTree whose column this is
    DWORD checkFlags = 0;
};

class CCtrlTreeHeader : public CWnd {
public:
    // What a rebuild of the columns keeps unless the tree forgets everything.
    struct ColumnSettings {
        std::map<int, int> columnImages;
        CDataArrMap<int> checkedColumns{0, -1};
        std::map<int, int> checkModes;
        std::map<int, int> checkCounts;
        std::map<int, int> defaultSpans;
        std::map<int, bool> hiddenColumns;
    };

    // Null: a header on its own, with no tree to draw check marks for.
    explicit CCtrlTreeHeader(CCtrlTree* tree = nullptr);
    ~CCtrlTreeHeader() override;

    using CWnd::Attach;
    // Once the window exists: the tree's theme and colours, the titles' font, the tip, and the
    // header's own procedure in front of the window's, under the window property
    // "___MerovaHeaderCtrl___", until the window is destroyed.
    void Attach();
    void SetFont(const CString& face, int size, bool bold);
    // Until the next attach, which takes the tree's theme again.
    void SetColors(const CDataColor& background, const CDataColor& text)
    {
        m_background = background;
        m_textColor = text;
    }
    CGrfxFont* GetFont() const { return m_pFont; }
    // Returns the previous list.
    CGrfxImageList* SetImageList(CGrfxImageList* list);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Sets the item at the index, telling no one: the columns from there on, with their settings,
    // move one place on; past the end the columns grow to index + 1. -1 for a negative index.
    int InsertItem(int index, const HDITEMW& item);
    // Width, format and data always; the text, cut to the record's buffer, when HDI_TEXT is asked.
    bool GetItem(int index, HDITEMW& item) const;
    // The fields the mask names; with notify the tree hears HDN_ITEMCHANGEDW.
    bool SetItem(int index, const HDITEMW& item, bool notify);
    bool DeleteItem(int index);
    int GetItemWidth(int index) const;

    // Hidden columns keep their stored widths in the positions of later ones.
    bool GetItemRect(int index, RECT& rect) const;
    // Hidden and empty columns are never hit.
    int HitTest(POINT point) const;

    // Titles with an image keep HDF_STRING so that both are drawn.
    void SetColumnImage(int column, int image);
    void SetColumnSpan(int column, int span);
    int GetColumnSpan(int column) const;
    void SetColumnHidden(int column, bool hidden);
    bool IsColumnHidden(int column) const;
    // Mode 0 takes the column's mark away, checked or not.
    void SetCheckMode(int column, int mode);
    int GetCheckMode(int column) const;
    void SetColumnCheck(int column, bool checked, int count, DWORD checkFlags);
    bool IsColumnChecked(int column) const;
    // As SetColumnCheck stored them; 0 for a column outside the items.
    DWORD GetCheckFlags(int column) const;

    // Every column and every setting of one.
    void Reset();
    const ColumnSettings& GetColumnSettings() const { return m_settings; }
    void SetColumnSettings(const ColumnSettings& settings);
    void InvalidateColumn(int column);

    // The tree's type-ahead text, shown in place of the first title.
    void SetSearchText(const CString& text);
    const CString& GetSearchText() const { return m_strSearchText; }
    // Whether the expand-all button shows, and whether it shows the expanded glyph.
    void SetExpandAll(bool button, bool expanded);
    bool HasExpandAllButton() const { return m_bExpandAllButton; }
    bool GetExpandAllState() const { return m_bExpandAllState; }
    // Empty without the button: where a row at level 0 has its expand button, in the first column.
    CRect GetExpandAllRect() const;
    CRect GetCheckMarkRect(int column, const RECT& columnRect) const;

    // As drawn: the model's title in the language of the moment (else the item's text), with the
    // count of a column with a check mark; the search text in the first column.
    CString GetColumnTitle(int column) const;
    CGrfxImage GetColumnTitleImage(int column) const;

    // Added to every column's left edge; the tree keeps it at its own horizontal scroll position.
    int m_nHorzOffset = 0;
    bool m_bResizingAllowed = true;
    // The lines between columns and along the bottom.
    bool m_bSeparators = true;
    // No bottom line, and check marks at the top edge.
    bool m_bTopAligned = false;
    // Titles in white on a rounded badge.
    bool m_bBadgeLook = false;

protected:
    void OnPaint();
    void OnRButtonDown(UINT flags, CPoint point);

private:
    static LRESULT HeaderWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The mouse handlers read the cursor's position from the system, not from their messages.
    POINT CursorInClient() const;
    void OnMouseOver();
    void OnButtonDown();
    void OnButtonUp();
    void OnDoubleClick();
    // The width that the cursor gives the drag column, never below 0.
    void UpdateDrag();
    void GiveCaptureBack();

    // Neither hidden nor of width 0: only such a column is hit or has its divider grabbed.
    bool IsColumnShown(int column) const;
    void StoreItem(CCtrlTreeHeaderItem& stored, const HDITEMW& item);
    void Notify(UINT code, int column);

    void DrawItem(CGrfxDC& dc, int column, const RECT& rect);
    void DrawCheckMark(CGrfxDC& dc, int column, const RECT& box);
    // The separator at a column's trailing edge is left out where the edge meets the tree's.
    bool MeetsTreeEdge(const RECT& column) const;

    CCtrlTree* const m_pTree;
    int m_nTheme = 0;
    std::vector<CCtrlTreeHeaderItem> m_items;
    CGrfxImageList* m_pImageList = nullptr;
    CGrfxFont* m_pFont;
    CDataColor m_background;
    CDataColor m_textColor;
    bool m_bExpandAllButton = false;
    bool m_bExpandAllState = false;
    CCtrlTip m_tip{false};
    CString m_strSearchText;
    ColumnSettings m_settings;
    WNDPROC m_previousProcedure = nullptr;
    bool m_bOnDivider = false;
    bool m_bDragging = false;
    int m_nGrabOffset = 0;
    int m_nDragColumn = -1;
    HWND m_previousCapture = nullptr;

    DECLARE_MESSAGE_MAP()
};
