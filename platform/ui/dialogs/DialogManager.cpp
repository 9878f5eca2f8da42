#include "platform/ui/dialogs/DialogManager.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/StockObjects.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/dialogs/DialogPhrases.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace {

// What the manager keeps of a dialog made from a template, from its WM_NCCREATE to its
// WM_NCDESTROY.
struct DialogRecord {
    DLGPROC procedure = nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE baseUnits{};
    int defaultId = 0;
    bool ended = false;
    INT_PTR result = 0;
    HWND savedFocus = nullptr;
};

struct DialogRecords {
    std::mutex lock;
    std::map<HWND, std::shared_ptr<DialogRecord>> byWindow;
};

DialogRecords& TheDialogRecords()
{
    static DialogRecords* const records = new DialogRecords;
    return *records;
}

// The record of the dialog that the calling thread is creating, which its first message claims.
thread_local std::shared_ptr<DialogRecord> t_dialogBeingMade;

// Null for a window that is not a dialog made from a template.
std::shared_ptr<DialogRecord> FindRecord(HWND dialog)
{
    DialogRecords& records = TheDialogRecords();
    const std::lock_guard guard(records.lock);
    const auto found = records.byWindow.find(dialog);
    return found == records.byWindow.end() ? nullptr : found->second;
}

// The dialog's record, which the window being made claims with its first message.
std::shared_ptr<DialogRecord> RecordOf(HWND dialog)
{
    if (auto found = FindRecord(dialog))
        return found;
    if (!t_dialogBeingMade)
        return nullptr;
    auto claimed = std::move(t_dialogBeingMade);
    DialogRecords& records = TheDialogRecords();
    const std::lock_guard guard(records.lock);
    records.byWindow.emplace(dialog, claimed);
    return claimed;
}

void ForgetRecord(HWND dialog)
{
    std::shared_ptr<DialogRecord> record;
    {
        DialogRecords& records = TheDialogRecords();
        const std::lock_guard guard(records.lock);
        auto node = records.byWindow.extract(dialog);
        if (node.empty())
            return;
        record = std::move(node.mapped());
    }
    if (record->ownsFont)
        DeleteObject(record->font);
}

// Messages whose result is the dialog procedure's answer itself.
bool AnswersWithResult(UINT message)
{
    return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        || message == DM_GETDEFID;
}

void FocusFirstTabStop(HWND dialog)
{
    if (const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE))
        FocusDlgControl(first);
}

void RestoreFocus(HWND dialog, DialogRecord* record)
{
    if (IsChild(dialog, GetFocus()))
        return;
    if (const HWND saved = record ? FocusableSelfOrAncestor(dialog, record->savedFocus) : nullptr)
        SetFocus(saved);
    else
        FocusFirstTabStop(dialog);
}

LRESULT DialogDefault(HWND dialog, DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        SendDialogCommand(dialog, IDCANCEL);
        return 0;
    case DM_GETDEFID:
        return record && record->defaultId != 0 ? MAKELONG(static_cast<WORD>(record->defaultId), DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (record)
            record->defaultId = static_cast<int>(wParam);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (record && IsChild(dialog, GetFocus()))
                record->savedFocus = GetFocus();
        } else {
            RestoreFocus(dialog, record);
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(dialog, record);
        return 0;
    case WM_NEXTDLGCTL: {
        const HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                              : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (next)
            FocusDlgControl(next);
        return 0;
    }
    case WM_GETFONT:
        return record ? reinterpret_cast<LRESULT>(record->font) : 0;
    case WM_NCDESTROY: {
        const LRESULT result = DefWindowProc(dialog, message, wParam, lParam);
        ForgetRecord(dialog);
        return result;
    }
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// Where a dialog of the size stands: with DS_CENTER in the middle of its parent's client area, or
// for a dialog of its own of the work area of its owner's monitor (the primary one without an
// owner), never past the area's top left; otherwise at the origin.
POINT DialogOrigin(DWORD style, HWND parent, SIZE size)
{
    if ((style & DS_CENTER) == 0)
        return POINT{0, 0};
    RECT area{};
    if ((style & WS_CHILD) && parent) {
        GetClientRect(parent, &area);
    } else if (RECT owner; parent && GetWindowRect(parent, &owner)) {
        area = NearestWorkArea(owner);
    } else {
        area = PrimaryMonitor().work;
    }
    return POINT{area.left + std::max<LONG>(0, (area.right - area.left - size.cx) / 2),
        area.top + std::max<LONG>(0, (area.bottom - area.top - size.cy) / 2)};
}

// The dialog and its controls, WM_SETFONT to each and WM_INITDIALOG; null, with nothing left,
// when a window cannot be made.
HWND MakeDialog(const DialogTemplate& made, HWND parent, DLGPROC procedure, LPARAM parameter)
{
    auto record = std::make_shared<DialogRecord>();
    record->procedure = procedure;
    if (made.style & DS_SETFONT) {
        record->font = CreateDialogFont(made.face.c_str(), made.pointSize);
        record->ownsFont = true;
    } else {
        record->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }
    record->baseUnits = DialogBaseUnitsOf(record->font);
    RECT frame = DialogUnitsToPixels(RECT{0, 0, made.cx, made.cy}, record->baseUnits);
    const DWORD style = made.style & ~WS_VISIBLE;
    AdjustWindowRectEx(&frame, style, FALSE, made.exStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT origin = DialogOrigin(style, parent, size);
    const LPCTSTR className = made.className.empty() ? kDialogClassName : made.className.c_str();

    t_dialogBeingMade = record;
    const HWND dialog = CreateWindowEx(made.exStyle, className, made.caption.c_str(), style, origin.x, origin.y,
        size.cx, size.cy, parent, nullptr, nullptr, nullptr);
    // A class whose procedure never reaches DefDlgProc leaves the record unclaimed.
    t_dialogBeingMade.reset();
    if (!dialog) {
        if (record->ownsFont)
            DeleteObject(record->font);
        return nullptr;
    }
    for (const DialogItemTemplate& item : made.items) {
        const RECT place
            = DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, record->baseUnits);
        const std::wstring text = DialogItemText(item.id, item.text);
        const HWND control = CreateWindowEx(item.exStyle, item.className.c_str(), text.c_str(), item.style | WS_CHILD,
            place.left, place.top, place.right - place.left, place.bottom - place.top, dialog,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), nullptr, nullptr);
        if (!control) {
            const DWORD error = GetLastError();
            DestroyWindow(dialog);
            SetLastError(error);
            return nullptr;
        }
    }
    for (const HWND control : DialogControls(dialog))
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(record->font), FALSE);
    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), parameter) && IsWindow(first))
        FocusDlgControl(first);
    return IsWindow(dialog) ? dialog : nullptr;
}

std::optional<DialogTemplate> TemplateOfName(LPCTSTR templateName)
{
    auto made = LoadDialogTemplate(templateName);
    if (!made)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return made;
}

// A handle that names no window is handed on as it is, for the dialog's creation to refuse.
HWND TopLevelOf(HWND window)
{
    if (!window)
        return nullptr;
    return WindowTable::WithWindow(window, window, [](const Window& found) { return found.Root().Handle(); });
}

}  // namespace

HWND CreateDialogParamW(HINSTANCE, LPCTSTR templateName, HWND parent, DLGPROC procedure, LPARAM parameter)
{
    const auto made = TemplateOfName(templateName);
    return made ? CreateDialogFromTemplate(*made, parent, procedure, parameter) : nullptr;
}

HWND CreateDialogFromTemplate(const DialogTemplate& made, HWND parent, DLGPROC procedure, LPARAM parameter)
{
    const HWND dialog = MakeDialog(made, parent, procedure, parameter);
    if (dialog && (made.style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOW);
    return dialog;
}

INT_PTR DialogBoxParamW(HINSTANCE, LPCTSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    const auto made = TemplateOfName(templateName);
    return made ? DialogBoxFromTemplate(*made, owner, procedure, parameter) : -1;
}

INT_PTR DialogBoxFromTemplate(const DialogTemplate& made, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    const HWND ownerWindow = TopLevelOf(owner);
    const HWND dialog = MakeDialog(made, ownerWindow, procedure, parameter);
    if (!dialog)
        return -1;
    const std::shared_ptr<DialogRecord> record = RecordOf(dialog);
    if (!record) {
        DestroyWindow(dialog);
        return -1;
    }
    const bool ownerWasEnabled = ownerWindow && IsWindowEnabled(ownerWindow);
    if (ownerWasEnabled)
        EnableWindow(ownerWindow, FALSE);
    if (!record->ended) {
        ShowWindow(dialog, SW_SHOW);
        SetActiveWindow(dialog);
    }
    MSG message;
    while (!record->ended && IsWindow(dialog)) {
        const BOOL got = GetMessage(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1)
            break;
        if (!IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    if (ownerWasEnabled)
        EnableWindow(ownerWindow, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return record->result;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    const std::shared_ptr<DialogRecord> record = FindRecord(dialog);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    record->result = result;
    record->ended = true;
    // The modal loop may be waiting for a message: this one wakes it to see the end.
    PostMessage(dialog, WM_NULL, 0, 0);
    return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::shared_ptr<DialogRecord> record = RecordOf(dialog);
    if (record && record->procedure) {
        const INT_PTR answer = record->procedure(dialog, message, wParam, lParam);
        if (answer != FALSE)
            return AnswersWithResult(message) ? answer : 0;
    }
    return DialogDefault(dialog, record.get(), message, wParam, lParam);
}

std::optional<SIZE> DialogBaseUnits(HWND dialog)
{
    const std::shared_ptr<DialogRecord> record = FindRecord(dialog);
    return record ? std::optional(record->baseUnits) : std::nullopt;
}
