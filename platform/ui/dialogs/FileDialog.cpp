/*
 * Runs a modal open or save dialog over one FileChoosing, which ShowFileDialog keeps on its stack
 * and the dialog finds through its user data. Start fills the controls, and ShowFolder then
 * refreshes folder, entries and list together whenever the user moves or changes the filter.
 * Accept turns the name box into paths, checks them, writes them to the caller's OPENFILENAMEW and
 * ends the dialog. A hook's child dialog hears of these steps through Notify and can query the
 * state with CDM_ messages, which FileDialogWindowProc answers.
 */
#include "platform/ui/dialogs/FileDialog.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/Toolbar.h"
#include "platform/ui/dialogs/DialogAnchors.h"
#include "platform/ui/dialogs/FileDialogFolder.h"
#include "platform/ui/dialogs/LayerDialogTemplate.h"
#include "platform/ui/dialogs/LayerTexts.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Cleared as each ShowFileDialog starts, so a plain Cancel reads as 0 even after an earlier
// failure.
thread_local DWORD t_lastError = 0;

// Rows and vectors are paired by index: a list row is an index into entries, a row of the type
// combo box one into filters, and a place's button id less kFileHomePlaceId one into places.
// Changing one side alone makes the lookups return the wrong item.
struct FileChoosing {
    OPENFILENAMEW* choice = nullptr;
    FileDialogKind kind = FileDialogKind::Open;
    fs::path folder;
    std::vector<FileDialogFilter> filters;
    std::vector<FileDialogEntry> entries;  // as the list shows them
    HWND hook = nullptr;                   // the child dialog of lpfnHook
    std::vector<fs::path> places;          // the bar's own, from kFileHomePlaceId on
    DialogAnchors anchors;
};

FileChoosing* ChoosingOf(HWND dialog)
{
    // Null until WM_INITDIALOG has stored the pointer, so callers must test it for messages that
    // come earlier.
    return reinterpret_cast<FileChoosing*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
}

bool ChoosesSeveral(const FileChoosing& choosing)
{
    return (choosing.choice->Flags & OFN_ALLOWMULTISELECT) != 0;
}

// The hook's answer; 0 without a hook.
LRESULT Notify(HWND dialog, FileChoosing& choosing, UINT code)
{
    if (!choosing.hook)
        return 0;
    OFNOTIFYW notice;
    notice.hdr.hwndFrom = dialog;
    notice.hdr.code = code;
    notice.lpOFN = choosing.choice;
    // The caller's own buffer. It holds the new choice only at CDN_FILEOK, as Accept writes it
    // just before.
    notice.pszFile = choosing.choice->lpstrFile;
    return SendMessage(choosing.hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

std::wstring ItemText(HWND dialog, int id)
{
    return WindowTextOf(GetDlgItem(dialog, id));
}

std::vector<std::wstring> ChosenPatterns(HWND dialog, const FileChoosing& choosing)
{
    // Negative when no row is chosen, as with an empty filter list; the patterns are then empty.
    const LRESULT index = SendDlgItemMessageW(dialog, kFileTypeComboId, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= choosing.filters.size())
        return {};
    return choosing.filters[static_cast<size_t>(index)].patterns;
}

// The pointer leads into choosing.entries and dies when ShowFolder replaces them, so callers build
// the new path from it before that call.
const FileDialogEntry* SelectedEntry(HWND dialog, const FileChoosing& choosing)
{
    const LRESULT index = SendDlgItemMessageW(dialog, kFileListId, LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= choosing.entries.size())
        return nullptr;
    return &choosing.entries[static_cast<size_t>(index)];
}

fs::path NativeName(const std::wstring& name)
{
    return fs::path(WideToUtf8(name));
}

// Lists the folder, selecting the entry of the name; the hook hears of a new folder.
void ShowFolder(HWND dialog, FileChoosing& choosing, const fs::path& folder, const std::wstring& selected = {})
{
    // Compared before the member is overwritten. The member starts empty, so the first folder
    // counts as a change and is announced too.
    const bool changed = folder != choosing.folder;
    choosing.folder = folder;
    SetDlgItemTextW(dialog, kFileFolderId, Utf8ToWide(folder.string()).c_str());
    choosing.entries = ListFileDialogFolder(folder, ChosenPatterns(dialog, choosing));
    const HWND list = GetDlgItem(dialog, kFileListId);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // Added in the order of entries, since SelectedEntry uses the row number as the index.
    for (const FileDialogEntry& entry : choosing.entries)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
    // The search starts at -1, before the first row. A name that is not found gives -1, which
    // LB_SETCURSEL takes as no selection.
    if (!selected.empty())
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
            reinterpret_cast<LPARAM>(selected.c_str()))), 0);
    // At the root there is nothing above: "/" has no relative path, while "/home" has one.
    EnableWindow(GetDlgItem(dialog, kFileUpId), folder.has_relative_path() ? TRUE : FALSE);
    if (changed)
        Notify(dialog, choosing, CDN_FOLDERCHANGE);
}

// A single name stays bare; several are quoted and parted by blanks, as in "a.txt" "b.txt", so
// that names with blanks keep their bounds.
std::wstring JoinedNames(const std::vector<std::wstring>& names)
{
    if (names.size() == 1)
        return names.front();
    std::wstring joined;
    for (const std::wstring& name : names)
        joined += (joined.empty() ? L"\"" : L" \"") + name + L"\"";
    return joined;
}

// A file picked goes into the name box; with several allowed, Ctrl adds it to the names there or
// takes it out.
void OnListSelection(HWND dialog, FileChoosing& choosing)
{
    // A selected folder leaves the name box alone.
    const FileDialogEntry* entry = SelectedEntry(dialog, choosing);
    if (entry && !entry->folder) {
        std::vector<std::wstring> names{entry->name};
        // A negative key state means that the key is down.
        if (ChoosesSeveral(choosing) && GetKeyState(VK_CONTROL) < 0) {
            // Starts from the text of the box rather than from earlier list selections, so names
            // typed by hand are kept.
            names = SplitTypedNames(ItemText(dialog, kFileNameComboId));
            // A name already there is taken out, unless it is the only one: Ctrl on the last name
            // leaves it in the box.
            const auto found = std::find(names.begin(), names.end(), entry->name);
            if (found == names.end())
                names.push_back(entry->name);
            else if (names.size() > 1)
                names.erase(found);
        }
        SetDlgItemTextW(dialog, kFileNameComboId, JoinedNames(names).c_str());
    }
    // Sent for folders too, and after the box is set, so that a hook asking CDM_GETSPEC gets the
    // new text.
    Notify(dialog, choosing, CDN_SELCHANGE);
}

// Needs at least one path, which Accept ensures by leaving early on an empty box. False means that
// lpstrFile is null or too small, and the buffer is then untouched.
bool WriteChoice(OPENFILENAMEW& choice, const std::vector<fs::path>& paths)
{
    std::wstring written;
    if (paths.size() == 1) {
        written = ProgramPath(paths.front());
        const size_t slash = written.rfind(L'\\');
        // For \docs\a.txt the last backslash is at 5, so the name starts at 6 and the extension at
        // 8.
        const size_t name = slash == std::wstring::npos ? 0 : slash + 1;
        const size_t dot = written.rfind(L'.');
        choice.nFileOffset = static_cast<WORD>(name);
        // A dot before the name belongs to a folder: in \v1.2\readme it is at 3, the name starts
        // at 6, and the extension offset is 0.
        choice.nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot >= name ? dot + 1 : 0);
    } else {
        written = ProgramPath(paths.front().parent_path());
        written.push_back(L'\0');
        // Taken after the folder's null, so it points at the first name: \docs and its null make
        // 6.
        choice.nFileOffset = static_cast<WORD>(written.size());
        choice.nFileExtension = 0;
        for (const fs::path& path : paths) {
            written += Utf8ToWide(path.filename().string());
            written.push_back(L'\0');
        }
    }
    // Ends a single path, or gives the list its second null. The size compared with nMaxFile
    // therefore includes all nulls.
    written.push_back(L'\0');
    if (!choice.lpstrFile || written.size() > choice.nMaxFile)
        return false;
    std::copy(written.begin(), written.end(), choice.lpstrFile);
    return true;
}

// The file that a name stands for: with the default extension when it has none, unless an open
// dialog finds it as typed. None when its folder is missing.
std::optional<fs::path> ChosenFile(const FileChoosing& choosing, fs::path path)
{
    // Passing an error code keeps the file system calls from throwing; a failed query simply
    // counts as no.
    std::error_code failed;
    const LPCWSTR extension = choosing.choice->lpstrDefExt;
    // Opening an existing "readme" keeps it as typed. When saving, "notes" with the default
    // extension "txt" becomes "notes.txt" even where "notes" exists.
    const bool asTyped = choosing.kind == FileDialogKind::Open && fs::exists(path, failed);
    if (extension && *extension && !path.has_extension() && !asTyped)
        path += "." + WideToUtf8(extension);
    // Only the folder has to exist, not the file itself.
    if (!fs::is_directory(path.parent_path(), failed))
        return std::nullopt;
    return path;
}

// Asks once for each existing file, and the first answer other than Yes stops the whole choice.
bool MayReplace(HWND dialog, const FileChoosing& choosing, const std::vector<fs::path>& paths)
{
    if (choosing.kind != FileDialogKind::Save || !(choosing.choice->Flags & OFN_OVERWRITEPROMPT))
        return true;
    std::error_code failed;
    for (const fs::path& path : paths) {
        if (!fs::exists(path, failed))
            continue;
        const std::wstring question = LayerTextWith(LayerText::ReplacePrompt, Utf8ToWide(path.filename().string()));
        if (MessageBoxW(dialog, question.c_str(), WindowTextOf(dialog).c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    return true;
}

// OK: a folder named or selected opens; files end the dialog.
void Accept(HWND dialog, FileChoosing& choosing)
{
    const std::vector<std::wstring> names = SplitTypedNames(ItemText(dialog, kFileNameComboId));
    std::error_code failed;
    if (names.empty()) {
        // With an empty box, OK acts on the selected row, but only if it is a folder.
        if (const FileDialogEntry* entry = SelectedEntry(dialog, choosing); entry && entry->folder)
            ShowFolder(dialog, choosing, choosing.folder / NativeName(entry->name));
        return;
    }
    if (names.size() > 1 && !ChoosesSeveral(choosing)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    // All names are resolved before anything is written, so one bad name leaves the caller's
    // structure as it was.
    std::vector<fs::path> paths;
    for (const std::wstring& name : names) {
        const auto typed = ResolveTypedName(choosing.folder, name);
        // Only a name on its own opens a folder. The box is cleared first, so that the next OK
        // does not resolve the same name again inside the new folder.
        if (typed && names.size() == 1 && fs::is_directory(*typed, failed)) {
            SetDlgItemTextW(dialog, kFileNameComboId, L"");
            ShowFolder(dialog, choosing, *typed);
            return;
        }
        const auto path = typed ? ChosenFile(choosing, *typed) : std::nullopt;
        // Several names are files of the folder shown, as the list offers them.
        if (!path || (names.size() > 1 && path->parent_path() != choosing.folder)) {
            MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
        paths.push_back(*path);
    }
    if (!MayReplace(dialog, choosing, paths))
        return;
    if (!WriteChoice(*choosing.choice, paths)) {
        // Ending with IDCANCEL makes ShowFileDialog return FALSE, and the error code tells this
        // apart from the user's Cancel.
        t_lastError = FNERR_BUFFERTOOSMALL;
        EndDialog(dialog, IDCANCEL);
        return;
    }
    // Asked last, when the paths are already in lpstrFile, so that the hook can judge the actual
    // result.
    if (Notify(dialog, choosing, CDN_FILEOK) != 0)
        return;
    EndDialog(dialog, IDOK);
}

// The folder to start in, and the name to start with: a path in lpstrFile names both, else
// lpstrInitialDir the folder, else the current folder.
fs::path StartFolder(const OPENFILENAMEW& choice, std::wstring& name)
{
    std::error_code failed;
    const fs::path current = fs::current_path(failed);
    if (choice.lpstrFile && *choice.lpstrFile) {
        const std::wstring given(choice.lpstrFile);
        const auto path = ResolveTypedName(current, given);
        // A bare name says nothing of the folder and is kept as given. A path whose folder is
        // missing still supplies its last part as the name, while the folder comes from the steps
        // below.
        const bool hasFolder = given.find_first_of(L"\\/") != std::wstring::npos;
        name = hasFolder && path ? Utf8ToWide(path->filename().string()) : given;
        if (hasFolder && path && fs::is_directory(path->parent_path(), failed))
            return path->parent_path();
    }
    if (choice.lpstrInitialDir && *choice.lpstrInitialDir) {
        const auto folder = ResolveTypedName(current, choice.lpstrInitialDir);
        if (folder && fs::is_directory(*folder, failed))
            return *folder;
    }
    return current;
}

// Answers the needed length whether or not it copied, so a caller can ask with a null buffer
// first: "a.txt" needs 6.
LRESULT CopyAnswer(const std::wstring& text, WPARAM size, LPARAM buffer)
{
    const size_t needed = text.size() + 1;
    if (buffer && size >= needed)
        std::wmemcpy(reinterpret_cast<LPWSTR>(buffer), text.c_str(), needed);
    return static_cast<LRESULT>(needed);
}

LRESULT AnswerRequest(HWND dialog, const FileChoosing& choosing, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::wstring typed = ItemText(dialog, kFileNameComboId);
    if (message == CDM_GETSPEC)
        return CopyAnswer(typed, wParam, lParam);
    if (message == CDM_GETFOLDERPATH)
        return CopyAnswer(ProgramPath(choosing.folder), wParam, lParam);
    const std::vector<std::wstring> names = SplitTypedNames(typed);
    // A path exists only for exactly one name; an empty box or several names answer -1.
    const auto path = names.size() == 1 ? ResolveTypedName(choosing.folder, names.front()) : std::nullopt;
    return path ? CopyAnswer(ProgramPath(*path), wParam, lParam) : -1;
}

// Below whatever subclasses the dialog, so that the requests reach it through every procedure.
LRESULT FileDialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The three requests have consecutive numbers, so one range test covers them, and
    // AnswerRequest takes whatever is left after its two tests as CDM_GETFILEPATH.
    if (message >= CDM_GETSPEC && message <= CDM_GETFOLDERPATH) {
        if (const FileChoosing* choosing = ChoosingOf(dialog))
            return AnswerRequest(dialog, *choosing, message, wParam, lParam);
    }
    return DefDlgProcW(dialog, message, wParam, lParam);
}

// The template has no size and no controls; the hook supplies the content. The choice travels as
// the lParam of its WM_INITDIALOG.
HWND MakeHookDialog(HWND dialog, OPENFILENAMEW& choice)
{
    DialogTemplate child;
    child.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT;
    child.face = kLayerDialogFace;
    child.pointSize = kLayerDialogPointSize;
    return CreateDialogFromTemplate(child, dialog, choice.lpfnHook, reinterpret_cast<LPARAM>(&choice));
}

void AddSystemPlaces(HWND dialog, FileChoosing& choosing)
{
    const HWND bar = GetDlgItem(dialog, kFilePlacesBarId);
    SendMessage(bar, WM_SETFONT, SendMessage(dialog, WM_GETFONT, 0, 0), FALSE);
    choosing.places = FileDialogSystemPlaces();
    const LayerText names[] = {LayerText::HomePlace, LayerText::DesktopPlace};
    // Bounded by both lists, so a place without a text gets no button.
    for (size_t i = 0; i < choosing.places.size() && i < std::size(names); ++i) {
        const std::wstring text(LayerTextOf(names[i]));
        TBBUTTON button;
        // The first place gets 41 and the second 42; OpenPlace subtracts the same base.
        button.idCommand = kFileHomePlaceId + static_cast<int>(i);
        button.fsState = TBSTATE_ENABLED;
        button.iString = reinterpret_cast<INT_PTR>(text.c_str());
        SendMessage(bar, TB_INSERTBUTTONW, i, reinterpret_cast<LPARAM>(&button));
    }
}

void OpenPlace(HWND dialog, FileChoosing& choosing, DWORD_PTR id)
{
    // The first test keeps the unsigned subtraction from wrapping. With two places, 41 and 42 open
    // and 43 is ignored, which leaves other ids to whoever added those buttons.
    if (id < static_cast<DWORD_PTR>(kFileHomePlaceId) || id - kFileHomePlaceId >= choosing.places.size())
        return;
    std::error_code failed;
    const fs::path& place = choosing.places[id - kFileHomePlaceId];
    if (fs::is_directory(place, failed))
        ShowFolder(dialog, choosing, place);
    else
        MessageBeep(MB_ICONEXCLAMATION);
}

// The order matters: the filter must be chosen before ShowFolder, which reads its patterns, and
// the hook must exist before ShowFolder, or it would miss the first CDN_FOLDERCHANGE.
void Start(HWND dialog, FileChoosing& choosing)
{
    OPENFILENAMEW& choice = *choosing.choice;
    SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FileDialogWindowProc));
    const bool opens = choosing.kind == FileDialogKind::Open;
    SetDlgItemTextW(dialog, IDOK, std::wstring(LayerTextOf(opens ? LayerText::OpenButton : LayerText::SaveButton)).c_str());
    // Gives the combo box's inner edit an id of its own, by which it can be found as a child of
    // the combo box.
    if (const HWND edit = GetWindow(GetDlgItem(dialog, kFileNameComboId), GW_CHILD))
        SetWindowLongPtr(edit, GWLP_ID, kFileNameEditId);
    const HWND types = GetDlgItem(dialog, kFileTypeComboId);
    for (const FileDialogFilter& filter : choosing.filters)
        SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.description.c_str()));
    // From the caller's count from 1 to rows from 0. Both 0 and a number past the end select the
    // first row: 3 with two filters gives index 2, which falls back to 0.
    const DWORD index = choice.nFilterIndex == 0 ? 0 : choice.nFilterIndex - 1;
    SendMessage(types, CB_SETCURSEL, index < choosing.filters.size() ? index : 0, 0);
    AddSystemPlaces(dialog, choosing);
    std::wstring name;
    const fs::path folder = StartFolder(choice, name);
    SetDlgItemTextW(dialog, kFileNameComboId, name.c_str());
    // The handle is stored only once the child is made, so no notification reaches the hook during
    // its own WM_INITDIALOG.
    if ((choice.Flags & OFN_ENABLEHOOK) && choice.lpfnHook)
        choosing.hook = MakeHookDialog(dialog, choice);
    ShowFolder(dialog, choosing, folder);
    Notify(dialog, choosing, CDN_INITDONE);
    // After the hook's changes, which are the layout that sizing keeps.
    choosing.anchors.Capture(dialog, kFileListId);
}

void OnCommand(HWND dialog, FileChoosing& choosing, int id, int code)
{
    if (id == IDOK) {
        Accept(dialog, choosing);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    } else if (id == kFileUpId && choosing.folder.has_relative_path()) {
        // The folder being left is selected in its parent, so the user sees where they came from.
        const std::wstring left = Utf8ToWide(choosing.folder.filename().string());
        ShowFolder(dialog, choosing, choosing.folder.parent_path(), left);
    } else if (id == kFileTypeComboId && code == CBN_SELCHANGE) {
        // Written back at once, counted from 1 again, so the caller gets the last filter used even
        // after Cancel.
        choosing.choice->nFilterIndex = static_cast<DWORD>(SendDlgItemMessageW(dialog, kFileTypeComboId, CB_GETCURSEL, 0, 0) + 1);
        // A copy, because ShowFolder takes a reference and the member is emptied next. The empty
        // member makes the same folder count as changed, so the hook hears CDN_FOLDERCHANGE for a
        // new filter as well.
        const fs::path folder = choosing.folder;
        choosing.folder.clear();
        ShowFolder(dialog, choosing, folder);
    } else if (id == kFileListId && code == LBN_SELCHANGE) {
        OnListSelection(dialog, choosing);
    } else if (id == kFileListId && code == LBN_DBLCLK) {
        // A folder opens directly; for a file, Accept reads the name box and not the row.
        if (const FileDialogEntry* entry = SelectedEntry(dialog, choosing); entry && entry->folder)
            ShowFolder(dialog, choosing, choosing.folder / NativeName(entry->name));
        else if (entry)
            Accept(dialog, choosing);
    }
}

INT_PTR FileDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Stored before Start, since the controls and the hook can already send messages that need
        // it.
        SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
        Start(dialog, *reinterpret_cast<FileChoosing*>(lParam));
        SetFocus(GetDlgItem(dialog, kFileNameComboId));
        // FALSE tells the dialog manager to keep the focus just set.
        return FALSE;
    }
    FileChoosing* choosing = ChoosingOf(dialog);
    if (!choosing)
        return FALSE;
    if (message == WM_SIZE) {
        choosing->anchors.Apply(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        OnCommand(dialog, *choosing, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        // Other notifications may carry a smaller structure, so only the header is read until the
        // sender and the code match.
        const auto* const notice = reinterpret_cast<const NMMOUSE*>(lParam);
        if (notice->hdr.idFrom != kFilePlacesBarId || notice->hdr.code != NM_CLICK)
            return FALSE;
        OpenPlace(dialog, *choosing, notice->dwItemSpec);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

DWORD CommDlgExtendedError()
{
    return t_lastError;
}

BOOL ShowFileDialog(OPENFILENAMEW& choice, FileDialogKind kind)
{
    t_lastError = 0;
    // Returns with the error still 0, so the caller sees an ordinary Cancel.
    if (!BackEnd::Current().SomeoneAnswers())
        return FALSE;
    auto made = LoadLayerDialogTemplate(choice.hwndOwner, kFileDialogTemplateId);
    if (!made) {
        t_lastError = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    // Only a null title gets the default; an empty one is shown as it is.
    made->caption = choice.lpstrTitle
        ? std::wstring(choice.lpstrTitle)
        : std::wstring(LayerTextOf(kind == FileDialogKind::Open ? LayerText::Open : LayerText::SaveAs));
    FileChoosing choosing;
    choosing.choice = &choice;
    choosing.kind = kind;
    choosing.filters = ReadFileDialogFilters(choice.lpstrFilter);
    // Returns only when the dialog has ended, which is what lets choosing be a local. An answer of
    // -1 means that no dialog could be run, unlike IDCANCEL, which leaves an error set by Accept
    // in place.
    const INT_PTR answer = DialogBoxFromTemplate(*made, choice.hwndOwner, FileDialogProcedure, reinterpret_cast<LPARAM>(&choosing));
    if (answer == -1)
        t_lastError = CDERR_DIALOGFAILURE;
    return answer == IDOK ? TRUE : FALSE;
}
