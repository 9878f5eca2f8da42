/*
 * Gives dialogs their skinned look and translated texts, and lays out their controls by measured
 * text size. A modal run links the dialog into the thread's modal stack around the framework's
 * loop; during initialization the window's styles decide which caption buttons the skin shows.
 * Each window message is offered to the skin first and reaches the message map only when the skin
 * leaves it. The sizing methods share one private routine, and the button row is placed from the
 * sizes the controls have at that moment, so size them before arranging them.
 */
#include "controls/BaseDialog.h"

#include "controls/paint/BaseBrushes.h"
#include "controls/paint/DialogBackground.h"
#include "controls/WindowPlacement.h"
#include "graphics/theme/WineFlags.h"
#include "document/VantorAppThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSize.h"
#include "platform/mfc/DC.h"
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kBaseDialogClass[] = L"MEROVA_DIALOG";

// The address of NoParentWindow is not null, so it passes through here and is not replaced by the
// main window. The result can still be null when the main window has no permanent object.
CWnd* ParentOrMainWindow(CWnd* parent)
{
    return parent != nullptr ? parent : CWnd::FromHandlePermanent(GetThreadMainWnd());
}

// The control's rectangle in the client coordinates of its parent.
RECT ControlRect(const CWnd* control)
{
    // SetWindowPos and DeferWindowPos take a child's position in these coordinates, so values
    // computed from the result can be passed straight back.
    RECT rect;
    control->GetWindowRect(&rect);
    control->GetParent()->ScreenToClient(&rect);
    return rect;
}

}  // namespace

IMPLEMENT_DYNCREATE(CBaseDialog, CDialog)

BEGIN_MESSAGE_MAP(CBaseDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWnd CBaseDialog::NoParentWindow;

CBaseDialog::CBaseDialog()
    : CBaseDialogBase(this)
{
}

CBaseDialog::CBaseDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, ParentOrMainWindow(parent))
    , CBaseDialogBase(this)
{
}

INT_PTR CBaseDialog::DoModal()
{
    // Linked before the framework's call, so that the dialog is already the head of the stack
    // while OnInitDialog runs.
    PushModal();
    const INT_PTR result = CDialog::DoModal();
    PopModal();
    return result;
}

BOOL CBaseDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!titlePhrase.IsEmpty())
        SetWindowText(titlePhrase.GetText());
    // This changes the window class, not just this window: every window of the class erases with
    // the brush from then on. The class keeps the handle only, so the brush must stay alive.
    if (const HBRUSH brush = GetWindowBrush())
        ::SetClassLongPtr(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
    // A button whose style bit is missing keeps the state the skin began with; a dialog with
    // WS_SYSMENU alone gets just the close button set to normal.
    const DWORD style = GetStyle();
    if (style & WS_SYSMENU)
        skin.ButtonState(SKIN_CLOSE) = SKIN_NORMAL;
    if (style & WS_MINIMIZEBOX)
        skin.ButtonState(SKIN_MINIMIZE) = SKIN_NORMAL;
    if (style & WS_MAXIMIZEBOX)
        skin.ButtonState(SKIN_MAXIMIZE) = SKIN_NORMAL;
    // Keeps the dialog's own background painting out of the areas its child windows cover.
    ModifyStyle(0, WS_CLIPCHILDREN);
    ApplyPhraseTexts(m_hWnd);
    return TRUE;
}

void CBaseDialog::PreInitDialog()
{
    // Removal comes before addition, so WS_BORDER, which is part of WS_CAPTION, survives and only
    // the dialog frame bit is lost. SWP_FRAMECHANGED makes the window recalculate its frame for
    // the new styles.
    if (RunningOnWine && (GetExStyle() & WS_EX_TOOLWINDOW) == 0)
        ModifyStyle(WS_CAPTION, WS_POPUP | WS_BORDER | WS_THICKFRAME, SWP_FRAMECHANGED);
    CDialog::PreInitDialog();
}

void CBaseDialog::PaintBackground(CDC* dc, RECT offset)
{
    RECT client;
    GetClientRect(&client);
    PaintDialogBackground(m_hWnd, drawBottomBand, dc, client, offset);
}

void CBaseDialog::RestorePlacement(int defaultWidth, int defaultHeight, const CString& prefix)
{
    RestoreWindowPlacement(this, prefix, defaultWidth, defaultHeight, false);
}

void CBaseDialog::SavePlacement(const CString& prefix)
{
    SaveWindowPlacement(this, prefix);
}

SIZE CBaseDialog::SizeControlToText(
    int controlId, int extraX, int extraY, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    // Looked up here for its font only; a missing control gives a null font, which SizeControl
    // never uses because it returns first.
    CWnd* const control = GetDlgItem(controlId);
    return SizeControl(controlId, control != nullptr ? control->GetFont() : nullptr, g_bRightToLeft, extraX, extraY,
        minWidth, minHeight, maxWidth, maxHeight);
}

SIZE CBaseDialog::SizeControlToTextInFont(int controlId, const CString& fontFace, int fontSize, int extraX, int extraY,
    int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    // The font belongs to the record GetGrfxFont returns, so it is not deleted here.
    CFont* const font = &GetGrfxFont(fontSize, fontFace, false, false, false, false, 0)->screenFont;
    return SizeControl(controlId, font, false, extraX, extraY, minWidth, minHeight, maxWidth, maxHeight);
}

SIZE CBaseDialog::SizeControl(int controlId, CFont* font, bool keepRightEdge, int extraX, int extraY, int minWidth,
    int minHeight, int maxWidth, int maxHeight)
{
    CWnd* const control = GetDlgItem(controlId);
    if (control == nullptr)
        return SIZE{};
    CString text;
    control->GetWindowText(text);
    const CSize measured = CalcTextSize(font, text, -1, nullptr);
    // The maximum is applied last and wins over the minimum: text 80 wide with 20 extra gives 100,
    // a minimum of 120 raises it to 120, and a maximum of 110 cuts it to 110.
    SIZE size{std::max(static_cast<int>(measured.cx) + extraX, minWidth),
        std::max(static_cast<int>(measured.cy) + extraY, minHeight)};
    if (maxWidth != -1)
        size.cx = std::min(static_cast<int>(size.cx), maxWidth);
    if (maxHeight != -1)
        size.cy = std::min(static_cast<int>(size.cy), maxHeight);
    const RECT rect = ControlRect(control);
    // With the right edge kept at 300 and a new width of 110, the control starts at 190.
    const int left = keepRightEdge ? rect.right - size.cx : rect.left;
    control->SetWindowPos(nullptr, left, rect.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

int CBaseDialog::ArrangeButtonRow(
    CWnd* dialog, int align, int gap, int margin, int bottomOffset, std::initializer_list<int> controlIds)
{
    std::vector<CWnd*> controls;
    // An id without a control is skipped and takes up neither width nor gap.
    for (const int id : controlIds) {
        if (CWnd* const control = dialog->GetDlgItem(id))
            controls.push_back(control);
    }
    if (g_bRightToLeft) {
        std::reverse(controls.begin(), controls.end());
        align = align == 0 ? 2 : align == 2 ? 0 : align;
    }
    int rowWidth = 0;
    for (const CWnd* control : controls)
        rowWidth += ControlRect(control).right - ControlRect(control).left;
    // An empty row has no gaps; without the test, size() - 1 would wrap around.
    if (!controls.empty())
        rowWidth += gap * static_cast<int>(controls.size() - 1);
    RECT client;
    dialog->GetClientRect(&client);
    // In a client area 400 wide, with margin 10, gap 6 and two buttons of 80, the row is 166 wide
    // and starts at 224; the second button starts at 310 and ends at 390. Every align value but 0
    // starts at the left.
    int x = align == 0 ? client.right - margin - rowWidth : client.left + margin + 1;
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(controls.size()));
    for (const CWnd* control : controls) {
        const RECT rect = ControlRect(control);
        const int height = rect.bottom - rect.top;
        // The handle must be taken anew from each call, as the batch may move in memory. Bottom
        // edges line up even when heights differ.
        batch = ::DeferWindowPos(batch, control->m_hWnd, nullptr, x, client.bottom - bottomOffset - height, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        x += rect.right - rect.left + gap;
    }
    ::EndDeferWindowPos(batch);
    // For a row at the left this is the first position past it: margin 10 and width 166 start at
    // 11 and give 177.
    return margin + rowWidth + 1;
}

LRESULT CBaseDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (SkinWindowMessage(this, skin, message, wParam, lParam, result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CBaseDialog::OnEraseBkgnd(CDC* dc)
{
    // The zero offset stands for the dialog itself, and TRUE tells Windows that the background
    // needs no further erasing.
    PaintBackground(dc, RECT{});
    return TRUE;
}

HBRUSH CBaseDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (const HBRUSH brush = BaseControlColor(dc, control, kind, true))
        return brush;
    return CDialog::OnCtlColor(dc, control, kind);
}

ATOM RegisterBaseDialogClass()
{
    WNDCLASS description;
    // A null instance asks for the system's own class. Its window procedure and extra bytes are
    // carried over in the copy, which dialog handling depends on.
    if (!::GetClassInfo(nullptr, kDialogClassName, &description))
        return 0;
    description.lpszClassName = kBaseDialogClass;
    if (DropShadowsEnabled)
        description.style |= CS_DROPSHADOW;
    return ::RegisterClass(&description);
}
