#pragma once
// One list window's state and its answers to the messages of the classes (ListBox.h). It lives
// from WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only. A combo box's drop-down
// list has an owner: the combo box's styles then say how items are drawn, the combo box's parent
// measures and draws them (ODT_COMBOBOX), and the list tells the owner instead of its parent what
// the user does while it is shown holding the capture.

#include "platform/gdi/Font.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <string>
#include <vector>

class DropListOwner {
public:
    virtual HWND Combo() const = 0;
    // The keys or typing moved the highlight to the item.
    virtual void ListMoved(int item) = 0;
    // A click on the item.
    virtual void ListChose(int item) = 0;
    // A click outside the list, or the capture taken away.
    virtual void ListCancelled() = 0;

protected:
    ~DropListOwner() = default;
};

// Gives the list of the window its owner for its life (null: none).
void AttachDropList(HWND list, DropListOwner* owner);

class ListBoxControl {
public:
    ListBoxControl(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void SetOwner(DropListOwner* owner) { m_owner = owner; }

private:
    struct Item {
        std::wstring text;
        ULONG_PTR data = 0;
        int height = 0;
    };

    // The owner-draw and text styles, in the list's bits, from the combo box's style for a drop-down.
    DWORD DrawStyle() const;
    bool OwnerDrawn() const;
    bool Variable() const;
    bool KeepsTexts() const;
    bool Exists(WPARAM item) const { return item < m_items.size(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    int HeightOf(int item) const;
    RECT ClientArea() const;
    RECT ItemRect(int item) const;
    // The item over the client point, or nothing.
    std::optional<int> ItemAt(POINT point) const;
    // The top index that shows the last item at the bottom.
    int LastTop() const;
    // The items that the client area shows whole from the top one, at least one.
    int PageItems() const;
    // Whether the list is a combo box's drop-down, shown.
    bool Dropped() const;

    void Measure(int item);
    void SetTop(int top);
    void ScrollTo(int item);
    void ShowScrollState();
    void Select(int item);
    void Notify(int code);
    // The user moved the selection to the item: shown, and told of.
    void MoveTo(int item);

    LRESULT Insert(WPARAM at, LPARAM value);
    LRESULT Delete(WPARAM item);
    void Reset();
    LRESULT GetText(WPARAM item, LPARAM buffer) const;
    LRESULT TextLength(WPARAM item) const;
    LRESULT FindExact(WPARAM after, LPARAM value) const;
    LRESULT SetItemHeight(WPARAM item, LPARAM height);
    LRESULT GetItemRect(WPARAM item, LPARAM rect) const;
    LRESULT ItemFromPoint(LPARAM point) const;
    void KeepIntegralHeight(WINDOWPOS& position) const;

    LRESULT OnKeyDown(WPARAM key);
    LRESULT OnButtonDown(POINT point);
    LRESULT OnMouseMove(POINT point);
    LRESULT OnButtonUp(POINT point);
    LRESULT OnVScroll(WORD code, int position);
    // A press while the list is dropped: on an item, on the scroll bar, or outside.
    LRESULT OnDroppedPress(POINT point);
    void OnCaptureLost();
    LRESULT OnPaint();
    void DrawItem(HDC dc, int item);

    const HWND m_window;
    DropListOwner* m_owner = nullptr;
    std::vector<Item> m_items;
    HFONT m_font = nullptr;
    int m_itemHeight;
    int m_selection = -1;
    int m_top = 0;
    bool m_selecting = false;       // a press inside the list, until the release
    bool m_swallowing = false;      // a press outside the dropped list, until the release
    bool m_trackingBar = false;     // the scroll bar holds the capture
};

// The height of an item of the font (null: the stock GUI font) that lists and combo boxes start with.
int ItemHeightOf(HFONT font);
