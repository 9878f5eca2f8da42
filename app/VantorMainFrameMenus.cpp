// The main menu's popups, adapted to the window before they are tracked under the caption strip's
// buttons: File closes or exits, Help lists the sample files, the edit popup offers the special
// pastes; and the owner-drawn look of every popup the frame opens.

#include "app/VantorMainFrame.h"

#include "app/VantorFrameView.h"
#include "app/VantorUIThread.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilPath.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/menus/PopupMenu.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr int kStartPopup = 0;
constexpr int kFilePopup = 1;
constexpr int kHelpPopup = 2;
constexpr int kEditPopup = 4;
constexpr int kViewPopup = 7;
constexpr int kReportsViewPopup = 8;
constexpr UINT kExitMenuItem = 3904;
constexpr UINT kCloseMenuItem = 3910;
constexpr UINT kPasteMenuItem = 3927;
constexpr int kSampleMenuItem = 0;
constexpr int kTutorialsMenuItem = 2;
constexpr int kTopicsMenuGap = 4;

void ClearMenuItems(CMenu& menu)
{
    while (menu.GetMenuItemCount() > 0)
        menu.DeleteMenu(0, MF_BYPOSITION);
}

// The position after the item of the command, or the end.
UINT PositionAfterCommand(const CMenu& menu, UINT command)
{
    const int count = menu.GetMenuItemCount();
    for (int position = 0; position < count; ++position)
        if (menu.GetMenuItemID(position) == command)
            return static_cast<UINT>(position + 1);
    return static_cast<UINT>(count);
}

// The right-to-left flags a popup of the frame is tracked with.
UINT MainPopupTrackFlags()
{
    return g_bRightToLeft ? TPM_LAYOUTRTL | TPM_RIGHTALIGN | TPM_RIGHTBUTTON : TPM_RIGHTBUTTON;
}

}  // namespace

void CVantorMainFrame::TrackMainMenuPopup(UINT cmd, int position, int x, int y, const UINT* removeIds)
{
    CMenu menu;
    if (!menu.LoadMenu(kMainFrameResource))
        return;
    CMenu* const popup = menu.GetSubMenu(position);
    if (popup == nullptr)
        return;
    const bool atPoint = x != -1 || y != -1;
    if (cmd == ID_MENU_FILE)
        popup->DeleteMenu(m_thread.GetView() != nullptr ? kExitMenuItem : kCloseMenuItem, MF_BYCOMMAND);
    if (cmd == ID_MENU_HELP) {
        if (CMenu* const samples = popup->GetSubMenu(kSampleMenuItem))
            FillSampleMenu(*samples);
        if (CMenu* const tutorials = popup->GetSubMenu(kTutorialsMenuItem)) {
            ClearMenuItems(*tutorials);
            FillTutorialsMenu(*tutorials);
        }
    }
    // The view's popups and its "Switch to" sub-menus are the view's to fill.
    CVantorFrameView* const view = GetCurrentView();
    if (cmd == ID_MENU_EDIT && position == kEditPopup && !atPoint) {
        popup->DeleteMenu(0, MF_BYPOSITION);
        popup->DeleteMenu(0, MF_BYPOSITION);
    }
    if ((cmd == ID_MENU_VIEW && position == kViewPopup) || (cmd == ID_MENU_EDIT && position == kEditPopup && atPoint))
        if (CMenu* const switchTo = popup->GetSubMenu(atPoint ? 0 : 2)) {
            ClearMenuItems(*switchTo);
            if (view != nullptr)
                view->FillFramePopup(*switchTo, true);
        }
    // Filled after the "Switch to" sub-menu, whose place the settings inserted first would move.
    if (cmd == ID_MENU_VIEW && (position == kViewPopup || position == kReportsViewPopup) && !atPoint && view != nullptr)
        view->FillFramePopup(*popup, false);
    CMenu pasteSpecial;
    if (cmd == ID_MENU_EDIT && position == kEditPopup && atPoint && pasteSpecial.LoadMenu(kPasteSpecialMenu))
        if (CMenu* const pastes = pasteSpecial.GetSubMenu(0)) {
            popup->InsertMenu(PositionAfterCommand(*popup, kPasteMenuItem), MF_BYPOSITION | MF_POPUP,
                reinterpret_cast<UINT_PTR>(pastes->m_hMenu), L"Paste Special");
            pasteSpecial.RemoveMenu(0, MF_BYPOSITION);
        }
    if (!atPoint) {
        const CRect button = m_wndCaptionStrip.GetButtonScreenRect(cmd);
        x = g_bRightToLeft ? button.right : button.left;
        y = button.bottom;
    }
    if (removeIds != nullptr)
        RemoveMenuCommands(popup, removeIds);
    popup->TrackPopupMenu(MainPopupTrackFlags(), x, y, this);
}

void CVantorMainFrame::FillSampleMenu(CMenu& menu)
{
    ClearMenuItems(menu);
    m_samplePaths.RemoveAll();
    const CLangOrientations& orientations = g_programLanguage.GetOrientations();
    for (const CLangOrientations::SamplePattern& sample : orientations.GetSamplePatterns()) {
        if (!sample.IsFolder())
            continue;
        CStringArray files;
        FindFiles(sample.folder, files, false, nullptr, L"*");
        if (files.IsEmpty())
            continue;
        CMenu folderMenu;
        folderMenu.CreatePopupMenu();
        for (int file = 0; file < files.GetSize(); ++file) {
            if (GetPathExtension(files[file]) != sample.extension)
                continue;
            folderMenu.AppendMenu(MF_STRING, ID_SAMPLE_FILE_FIRST + static_cast<UINT>(m_samplePaths.GetSize()),
                GetPathFileTitle(files[file], true));
            m_samplePaths.Add(files[file]);
        }
        const CString icon = orientations.GetAt(sample.orientation).icon.GetKeyText();
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(folderMenu.Detach()),
            L"[" + icon + L"]" + sample.FolderName());
    }
}

void CVantorMainFrame::OnSampleFile(UINT command)
{
    const INT_PTR index = static_cast<INT_PTR>(command - ID_SAMPLE_FILE_FIRST);
    if (index < m_samplePaths.GetSize())
        OpenFile(CVantorFileDesc(m_samplePaths[index], CString(), -1), nullptr);
}

void CVantorMainFrame::OnStartMenu()
{
    TrackMainMenuPopup(ID_MENU_START, kStartPopup, -1, -1, nullptr);
}

void CVantorMainFrame::OnFileMenu()
{
    TrackMainMenuPopup(ID_MENU_FILE, kFilePopup, -1, -1, nullptr);
}

void CVantorMainFrame::OnHelpMenu()
{
    TrackMainMenuPopup(ID_MENU_HELP, kHelpPopup, -1, -1, nullptr);
}

void CVantorMainFrame::OnInitMenuPopup(CMenu* popup, UINT position, BOOL systemMenu)
{
    CMDIFrameWnd::OnInitMenuPopup(popup, position, systemMenu);
    if (!systemMenu)
        m_menu.MakeOwnerDraw(popup);
}

LRESULT CVantorMainFrame::OnCaptionMenu(WPARAM topLeft, LPARAM bottomRight)
{
    CMenu menu;
    if (!menu.LoadMenu(kTutorialTopicsMenu))
        return 0;
    CMenu* const popup = menu.GetSubMenu(0);
    if (popup == nullptr || !TutorialPopupMenuHook(*popup))
        return 0;
    const int x = g_bRightToLeft ? static_cast<short>(LOWORD(bottomRight)) : static_cast<short>(LOWORD(topLeft));
    const int y = static_cast<short>(HIWORD(bottomRight)) + kTopicsMenuGap;
    popup->TrackPopupMenu(g_bRightToLeft ? TPM_RIGHTALIGN | TPM_RIGHTBUTTON : TPM_RIGHTBUTTON, x, y, this);
    return 0;
}
