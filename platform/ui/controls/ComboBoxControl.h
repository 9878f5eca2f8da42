#pragma once
// One combo box's state and its answers to the messages of the class (ComboBox.h). It lives from
// WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only. The items live in the list
// window, which the combo box makes at its creation and destroys with itself; the combo box keeps
// its own selection, which the list's highlight follows while it is open.

#include "platform/gdi/Font.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/controls/ListBoxControl.h"

#include <optional>
#include <string>

class ComboBoxControl final : public DropListOwner {
public:
    ComboBoxControl(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND Combo() const override { return m_window; }
    void ListMoved(int item) override;
    void ListChose(int item) override;
    void ListCancelled() override;

private:
    enum class Ending { Chosen, Cancelled, Quiet };

    DWORD Style() const;
    bool HasEdit() const;
    bool OwnerDrawn() const;
    int WindowHeight() const;
    RECT FieldRect() const;
    RECT ButtonRect() const;
    // Where the list opens: below the combo box, or above it when the work area has no room below.
    RECT DropRect() const;
    int Count() const;
    std::wstring TextOf(int item) const;
    LRESULT ToList(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    void Notify(int code);
    void FitHeight();
    void SetSelection(int item);
    // The user's change: CBN_SELCHANGE when it is one.
    void ChangeSelection(int item);
    // The keys' and typing's move: in the open list, the highlight follows.
    void MoveSelection(int item);
    void Open();
    void Close(Ending ending, int chosen = -1);

    LRESULT OnCreate(const CREATESTRUCT& creation);
    void OnDestroy();
    LRESULT Insert(WPARAM at, LPARAM value, bool atEnd);
    LRESULT Delete(WPARAM item);
    LRESULT SetItemHeight(WPARAM item, LPARAM height);
    LRESULT GetInfo(LPARAM info) const;
    LRESULT GetText(WPARAM capacity, LPARAM buffer) const;
    LRESULT SetText(LPARAM text);
    void OnWindowPosChanging(WINDOWPOS& position);
    LRESULT OnKeyDown(WPARAM key);
    LRESULT OnSysKeyDown(WPARAM key, LPARAM flags);
    LRESULT OnChar(wchar_t character);
    LRESULT OnButtonDown(POINT point);
    LRESULT OnPaint();
    void PaintField(HDC dc, HBRUSH background);

    const HWND m_window;
    HWND m_list = nullptr;
    HWND m_edit = nullptr;
    HFONT m_font = nullptr;
    int m_selection = -1;
    int m_fieldHeight;
    int m_listHeight = 0;
    int m_droppedWidth = 0;
    bool m_extendedUI = false;
    bool m_dropped = false;
    bool m_sizingSelf = false;
};
