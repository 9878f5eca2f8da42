#pragma once
// The check-list model and painting of the program's owner-drawn combo boxes: items with indent
// levels, images, check boxes, combined-choice badges, counters, colours and tab-separated columns.
// It reaches its window only through the pure operations below, which a combo box or a list box
// answers, and handles the open list's mouse through the list's window handle.

#include "controls/combo/CtrlComboBaseItem.h"
#include "foundation/data/DataArrMap.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/OwnerDraw.h"

#include <memory>
#include <vector>

class CDC;
class CFont;
class CGrfxDC;
class CGrfxImageList;

// The hit areas of a point in an item.
inline constexpr int kComboHitCheck = 1;
inline constexpr int kComboHitCounterUp = 2;
inline constexpr int kComboHitCounterDown = 4;
inline constexpr int kComboHitRow = 8;

class CCtrlComboBase {
public:
    CCtrlComboBase();
    virtual ~CCtrlComboBase();
    CCtrlComboBase(const CCtrlComboBase&) = delete;
    CCtrlComboBase& operator=(const CCtrlComboBase&) = delete;

    virtual int GetCount() const = 0;
    virtual DWORD_PTR GetItemData(int index) const = 0;
    virtual int SetItemData(int index, DWORD_PTR data) = 0;
    virtual int InsertString(int index, LPCTSTR text) = 0;
    virtual int DeleteString(UINT index) = 0;
    virtual void ResetContent() = 0;
    virtual void GetText(int index, CString& text) const = 0;
    virtual void ShowDropDown(BOOL show) = 0;
    virtual BOOL IsEnabled() const = 0;
    virtual DWORD GetStyle() const = 0;
    virtual void GetClientRect(LPRECT rect) const = 0;

    // The size is a percentage of the UI font's; the face font follows until one is set of its own.
    void SetFont(int sizePercent, const CString& faceNames);
    void SetFaceFont(int sizePercent, const CString& faceNames);
    // The same at a size value of the font cache, for owners that keep their own.
    void SetFontSize(int size, const CString& faceNames);
    void SetFaceFontSize(int size, const CString& faceNames);
    CFont* GetNormalFont() const { return m_normalFont; }
    CFont* GetBoldFont() const { return m_boldFont; }
    // The font of the closed face's text.
    CFont* GetFaceFont() const { return m_faceFont ? m_faceFont : m_normalFont; }
    void SetItemImageList(CGrfxImageList* images, int width, int height);
    void SetDisplayText(const CString& text) { m_displayText = text; }
    const CString& GetDisplayText() const { return m_displayText; }

    // The new item's index at the end, -1 when the window refused it.
    int AddItem(const CString& text, int kind = 0, DWORD_PTR data = 0, int level = 0, int image = -1);
    CCtrlComboBaseItem* GetItem(int index) const;
    // The referenced text when set, with a tab and the second column when there is one.
    void GetItemText(int index, CString& text) const;
    DWORD_PTR GetItemUserData(int index) const;
    int GetItemImage(int index) const;
    int GetItemLevel(int index) const;
    int GetItemIndent(int index) const;
    int GetItemKind(int index) const;
    void DeleteAllItems();

    // Index -1 sets every item, or only those of newKind when it is not -1; newKind and newMaximum
    // of -1 leave the item's.
    void SetCheck(int index, int state, int newKind = -1, int newMaximum = -1);
    // The bits of mask in the item's kind (every item's for -1) become bits, when it has any of them.
    void ReplaceKind(int index, int mask, int bits);
    // The items below the index that lie deeper, of the kind unless it is -1.
    void SetChildrenCheck(int index, int state, int kind = -1);
    // Checks the item alone, or a group header's children; -1 when there is no such item.
    int SelectOnly(int index);
    int GetFirstChecked() const;
    int GetCheckedCount() const { return m_checked.GetCount(); }
    bool GetFirstCheckedData(DWORD_PTR* data) const;
    int GetHotItem() const { return m_hotItem; }

    // Inside an item's rectangle, left to right.
    CRect GetImageRect(const CRect& itemRect, int index) const;
    CRect GetCheckRect(const CRect& itemRect, int index) const;
    // The item at the list's client point, -1 for none; the area flags into area.
    int HitTest(HWND list, int x, int y, int* area) const;

    void OnListLButtonDown(HWND list, CPoint point);
    void OnListLButtonUp(HWND list, CPoint point);
    void OnListMouseMove(HWND list, CPoint point);
    void InvalidateItem(int index) const;

    void DrawItem(DRAWITEMSTRUCT* item);
    void DrawCheck(CGrfxDC& dc, const CRect& check, const CCtrlComboBaseItem& item, COLORREF background);
    void DrawFace(CDC* dc);

    bool checkBoxFirst = false;
    // The closed face in the green scheme, and the edit's text green.
    bool highlighted = false;
    // A percentage of the text width per column, the last column taking the rest; empty for one.
    std::vector<int> columnWidths;
    COLORREF alternateColumnColor = RGB(237, 245, 254);

protected:
    int ItemHeight() const;
    int ColumnCount() const;
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

private:
    void SetOneCheck(int index, int state, int newKind, int newMaximum);
    void ClickItem(int index, int area);
    void ToggleCheckArea(int index);
    bool IsGroupHeader(int index) const;
    void DrawTreeLines(CGrfxDC& dc, const CRect& itemRect, int index);
    void DrawText(CGrfxDC& dc, const CRect& textRect, const CString& text, COLORREF colour, bool hot);
    void DrawCounter(CGrfxDC& dc, const CRect& check, const CCtrlComboBaseItem& item, COLORREF background);
    void DrawChoice(CGrfxDC& dc, const CRect& check, const CCtrlComboBaseItem& item);

    HWND m_trackedList = nullptr;
    CFont* m_normalFont = nullptr;
    CFont* m_faceFont = nullptr;
    CFont* m_boldFont = nullptr;
    int m_textHeight = 0;
    CGrfxImageList* m_itemImages = nullptr;
    CSize m_itemImageSize{0, 0};
    std::vector<std::unique_ptr<CCtrlComboBaseItem>> m_items;
    CDataArrMap<int> m_checked{0, -1};
    bool m_changed = false;
    CString m_displayText;
    int m_hotItem = -1;
};
