/*
 * Runs the database dialog on a working copy of the document's institution, so that edits on the
 * pages reach the document only through OK or Save. Both buttons go through ApplyPages, which
 * takes over the order of the activities grid, asks whether the document may be changed and then
 * applies the copy. Tutorial commands arrive as ordinary command numbers and become check points
 * that point at windows of the dialog or its pages, or are posted to the active page. The pages
 * are kept in one array indexed by page number, which the titles, the help row and the refresh all
 * rely on.
 */
#include "views/database/VantorDbDlg.h"

#include "app/VantorMainFrame.h"
#include "app/VantorTutorialCheckPoint.h"
#include "controls/ControlMessages.h"
#include "controls/PopupTransition.h"
#include "controls/SkinFrame.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeHeader.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxSetRedraw.h"
#include "model/Objs.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/messages/WindowMessages.h"
#include "views/database/VantorDbActivitiesList.h"
#include "views/database/VantorDbActivitiesView.h"
#include "views/database/VantorDbCalendarViews.h"
#include "views/database/VantorDbGeneralView.h"
#include "views/database/VantorDbKindPages.h"
#include "views/database/VantorDbLessonsView.h"
#include "views/database/VantorDbPersonsViews.h"
#include "views/database/VantorDbView.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

constexpr wchar_t kOptionsSection[] = L"Options";
constexpr wchar_t kExplanatoryTextEntry[] = L"ShowDatabaseExplanatoryText";
constexpr wchar_t kPlacementPrefix[] = L"Database";
constexpr int kLeastWidth = 600;
constexpr int kLeastHeight = 580;
constexpr int kSideItemHeight = 48;
constexpr UINT kFirstCheckPoint = 60000;
constexpr UINT kGeneralChildren[] = {21026, 21022, 3291};
constexpr UINT kViewOnlyPhrase = 5451;
// No phrase says why a file that may only be viewed takes no edits.
constexpr wchar_t kViewOnlyText[] = L"This file may only be viewed, so the changes cannot be brought into it.";
constexpr int kRefusalTipTime = 5000;

// The title and the image are both phrase numbers, kept apart because most pages take their image
// from another phrase than their title. The list is 0 or 1, for one of the sheet's two side lists.
struct PageEntry {
    UINT title;
    UINT image;
    int list;
};
// The pages in the side lists, in the order of CVantorDbDlg::Page; the changes page has none.
constexpr PageEntry kPageEntries[] = {{5206, 5206, 0}, {3765, 3615, 0}, {2503, 3616, 0}, {2500, 2576, 0},
                                      {2501, 2575, 0}, {2486, 3441, 0}, {2504, 2577, 1}, {2502, 2581, 1},
                                      {2505, 3843, 1}, {2507, 3842, 1}};

// What a checkpoint's balloon points at.
enum class Target {
    // The three kGeneralChild values must stay adjacent and in this order: CheckPointTarget uses
    // their distance from the first as the index into kGeneralChildren.
    kNone, kFirstList, kSecondList, kOk, kSave, kCancel, kHelp, kTree, kHeader, kGeneralPage,
    kAdd, kRemove, kMoveUp, kMoveDown, kButton20447, kButton20451, kGeneralChild0, kGeneralChild1, kGeneralChild2
};

// A checkpoint group: its first step's command and the windows of the steps after it, in order.
struct CheckPointGroup {
    UINT command;
    std::vector<Target> targets;
};

std::vector<CheckPointGroup> MakeCheckPointGroups()
{
    using enum Target;
    // A kNone holds the place of a step without a window, so that the steps after it keep their
    // numbers: in the group of 60026 the OK button is the fourth target and therefore step 60030.
    std::vector<CheckPointGroup> groups = {
        {60026, {kNone, kFirstList, kNone, kOk, kSave, kCancel}},
        {60033, {kGeneralChild0, kGeneralChild1, kGeneralChild2}},
        {60062, {kButton20451}},
        {60072, {kTree, kTree, kAdd}},
        {60079, {kTree, kButton20447}},
        {60090, {kTree, kButton20447}},
        {60083, {kTree, kTree, kRemove}},
        {60087, {kTree, kRemove}},
        {60093, {kHeader}},
        {60095, {kTree, kMoveUp, kMoveDown}},
        {60364, {kGeneralPage}},
        {60392, {kTree, kTree}},
        {60419, {kTree, kTree}},
        {60401, {kSecondList}},
        {60439, {kHelp}},
    };
    for (const UINT command : {60037u, 60039u, 60077u, 60395u, 60397u, 60399u, 60422u, 60424u})
        groups.push_back({command, {kTree}});
    // Commands and their single steps alternate here: 60366 has step 60367, 60368 has 60369, and
    // so on to 60390, thirteen groups in all.
    for (UINT command = 60366; command <= 60390; command += 2)
        groups.push_back({command, {kTree}});
    // The same pattern on odd numbers: the steps are the even numbers from 60404 to 60418.
    for (UINT command = 60403; command <= 60417; command += 2)
        groups.push_back({command, {kTree}});
    for (const UINT command : {60041u, 60046u, 60049u, 60053u, 60058u, 60064u, 60068u})
        groups.push_back({command, {kAdd}});
    return groups;
}

const CheckPointGroup* FindCheckPointGroup(UINT command)
{
    // Built at the first call and kept, so the pointer returned stays valid after the function
    // ends.
    static const std::vector<CheckPointGroup> groups = MakeCheckPointGroups();
    const auto found = std::ranges::find(groups, command, &CheckPointGroup::command);
    return found != groups.end() ? &*found : nullptr;
}

HWND ButtonWindow(CVantorDbView& page, UINT id)
{
    // A caption without a window is not asked for its buttons; the check point then gets a null
    // window, as it does for a button that is not found.
    CCtrlButton* const button = page.GetCaption().GetSafeHwnd() != nullptr ? page.GetCaption().GetButton(id) : nullptr;
    return button != nullptr ? button->GetSafeHwnd() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDbDlg, CCtrlBarSheetDlg)
    ON_WM_NCACTIVATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_APP_HELP_START, &CVantorDbDlg::OnHelpStart)
    ON_MESSAGE(WM_APP_CAPTION_MENU, &CVantorDbDlg::OnCaptionMenu)
    ON_MESSAGE(WM_APP_HELP_ANSWER, &CVantorDbDlg::OnHelpAnswer)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CVantorDbDlg::OnLanguageChanged)
END_MESSAGE_MAP()

CVantorDbDlg::CVantorDbDlg(CVantorDoc& document, CWnd* parent, int initialPage)
    : CCtrlBarSheetDlg(parent, initialPage)
    , m_document(document)
    , m_scope(&m_copy.GetSchool())
{
    // The initializer of m_scope has already read m_copy, so m_copy must be declared before
    // m_scope in the class.
    m_copy.CopyFrom(document);
    m_sheet.SetListCount(2);
    skin.ButtonState(SKIN_CAPTION_MENU) = SKIN_NORMAL;
    CWinApp* const app = AfxGetApp();
    // The explanatory text is shown unless a stored 0 says otherwise; the destructor writes the
    // value back.
    m_showText = app != nullptr ? static_cast<int>(app->GetProfileInt(kOptionsSection, kExplanatoryTextEntry, 1)) : 1;
}

CVantorDbDlg::~CVantorDbDlg()
{
    // AddPages never hands this page to the sheet, so the dialog has to delete it itself.
    delete m_pages[kChanges];
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kOptionsSection, kExplanatoryTextEntry, m_showText);
}

BOOL CVantorDbDlg::OnInitDialog()
{
    CCtrlBarSheetDlg::OnInitDialog();
    SetWindowText(GetPhrase(kTitlePhrase));
    RestorePlacement(kLeastWidth, kLeastHeight, kPlacementPrefix);
    // These steps are written out as pairs, since they lie two or four numbers after their command
    // and not directly behind it. All three point at the Help button.
    for (const auto& [from, to] : {std::pair(60354u, 60356u), std::pair(60011u, 60015u), std::pair(60006u, 60010u)})
        NotifyTutorialCheckPoint({from, to, this, RECT{}, m_helpButton.GetSafeHwnd()});
    if (m_frame != nullptr)
        m_frame->SetDatabaseDialog(this);
    return TRUE;
}

void CVantorDbDlg::OnDestroy()
{
    // Takes back what OnInitDialog told the frame, so that the frame does not keep a pointer to a
    // dialog whose window is gone.
    if (m_frame != nullptr)
        m_frame->SetDatabaseDialog(nullptr);
    CCtrlBarSheetDlg::OnDestroy();
}

void CVantorDbDlg::AddPages()
{
    m_sheet.SetItemHeight(kSideItemHeight);
    // The order must be that of the Page values and of kPageEntries, since one number indexes all
    // three; a page out of place would get another's title, and the casts by page number would
    // meet the wrong class.
    m_pages = {new CVantorDbGeneralView(),   new CVantorDbDaysView(),     new CVantorDbLessonsView(),
               new CVantorDbSubjectsView(),  new CVantorDbGroupsView(),   new CVantorDbStudentsView(),
               new CVantorDbTeachersView(),  new CVantorDbRoomsView(),    new CVantorDbEquipmentView(),
               new CVantorDbActivitiesView(), new CVantorDbChangesView()};
    // Stops before the changes page: kPageEntries has ten entries for eleven pages.
    for (int page = kGeneral; page < kChanges; ++page) {
        const PageEntry& entry = kPageEntries[page];
        m_sheet.AddPage(m_pages[static_cast<std::size_t>(page)], GetPhrase(entry.title), GetPhraseImage(entry.image, 0),
                        entry.list, 0);
    }
}

// False means that the document did not take the changes, and OnOK then leaves the dialog open.
bool CVantorDbDlg::ApplyPages(bool closing)
{
    CVantorDbView* const page = static_cast<CVantorDbView*>(m_sheet.GetPage(m_sheet.GetActivePage(), true));
    CCtrlTree* const tree = page != nullptr ? page->GetObjectsTree() : nullptr;
    const CGrfxSetRedraw redraw(tree != nullptr ? tree->GetSafeHwnd() : nullptr);
    // The rectangle of the button that was pressed, at which a refusal shows its tip.
    CRect button;
    (closing ? m_okButton : m_saveButton).GetWindowRect(&button);
    // The grid's order becomes the collection's.
    auto* const activities = static_cast<CVantorDbActivitiesView*>(m_pages[kActivities]);
    CObjs* const collection = GetSchool().GetObjs(kKindActivity);
    // The grid is null until the activities page has had its window; the collection then keeps the
    // order it has.
    if (activities->GetGrid() != nullptr && collection != nullptr) {
        // The copy's school is the working institution while the grid writes its order. This comes
        // before Apply, so that the order goes into the document with the other changes.
        const CObjInstitutionScope scope(&GetSchool());
        activities->GetGrid()->FillObjectTree(collection->m_tree);
    }
    // The refusal is tested first, so Apply is not even tried on a document that may only be
    // viewed.
    if (RefusesEdits(button) || !m_copy.Apply(m_document, kTitlePhrase, button))
        return false;
    // After Save the dialog stays open, so the active page's properties are brought up to date; on
    // OK that would be wasted.
    if (!closing && page != nullptr)
        page->UpdateProperties();
    SavePlacement(kPlacementPrefix);
    return true;
}

bool CVantorDbDlg::RefusesEdits(const RECT& at)
{
    // The document decides this, not the copy, which the pages may edit in either case.
    if (CVantorDbWorkingCopy::MayApplyTo(m_document))
        return false;
    ShowTip(GetPhrase(kViewOnlyPhrase) + L"\r" + kViewOnlyText, &at, kRefusalTipTime, 0, 0, m_hWnd);
    return true;
}

void CVantorDbDlg::OnOK()
{
    if (ApplyPages(true))
        CCtrlBarSheetDlg::OnOK();
}

void CVantorDbDlg::OnSave()
{
    ApplyPages(false);
}

BOOL CVantorDbDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Numbers from 60000 up are check points and do not reach the base class, so no control or
    // menu command handled there may use them.
    if (id >= kFirstCheckPoint) {
        OnCheckPointCommand(id);
        return TRUE;
    }
    if (id == ID_SHEET_SAVE) {
        OnSave();
        return TRUE;
    }
    return CCtrlBarSheetDlg::OnCommand(wParam, lParam);
}

void CVantorDbDlg::OnCheckPointCommand(UINT id)
{
    CVantorDbView* const page = static_cast<CVantorDbView*>(m_sheet.GetPage(m_sheet.GetActivePage(), true));
    const CheckPointGroup* const group = FindCheckPointGroup(id);
    if (group == nullptr) {
        // A number that heads no group here may be one of the page's own, so it is posted to the
        // active page if that has a window.
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            page->PostMessage(WM_COMMAND, id, 0);
        return;
    }
    // Steps are numbered on from the command: 60095 reports 60096 at the tree, 60097 at the move
    // up button and 60098 at the move down button. A target without a window is reported too, with
    // null.
    UINT step = id;
    for (const Target target : group->targets)
        NotifyTutorialCheckPoint({id, ++step, this, RECT{}, CheckPointTarget(static_cast<int>(target), page)});
}

HWND CVantorDbDlg::CheckPointTarget(int target, CVantorDbView* page)
{
    // The general page and a page without a window do not count as kind pages, so the tree, its
    // header and the caption buttons give null for them.
    const bool kindPage = page != nullptr && page != m_pages[kGeneral] && page->GetSafeHwnd() != nullptr;
    CCtrlTree* const tree = kindPage ? page->GetObjectsTree() : nullptr;
    switch (static_cast<Target>(target)) {
    case Target::kFirstList:
        return m_sheet.MainList().GetSafeHwnd();
    case Target::kSecondList:
        return m_sheet.SecondList().GetSafeHwnd();
    case Target::kOk:
        return m_okButton.GetSafeHwnd();
    case Target::kSave:
        return m_saveButton.GetSafeHwnd();
    case Target::kCancel:
        return m_cancelButton.GetSafeHwnd();
    case Target::kHelp:
        return m_helpButton.GetSafeHwnd();
    case Target::kGeneralPage:
        return m_pages[kGeneral]->GetSafeHwnd();
    case Target::kGeneralChild0:
    case Target::kGeneralChild1:
    case Target::kGeneralChild2: {
        // Looked up on the general page whichever page is active; null until that page has its
        // window.
        const CVantorDbView* const general = m_pages[kGeneral];
        const UINT child = kGeneralChildren[target - static_cast<int>(Target::kGeneralChild0)];
        return general->GetSafeHwnd() != nullptr ? ::GetDlgItem(general->GetSafeHwnd(), static_cast<int>(child)) : nullptr;
    }
    case Target::kTree:
        return tree != nullptr ? tree->GetSafeHwnd() : nullptr;
    case Target::kHeader:
        return tree != nullptr ? tree->GetHeader().GetSafeHwnd() : nullptr;
    case Target::kAdd:
        return kindPage ? ButtonWindow(*page, ID_DB_ADD) : nullptr;
    case Target::kRemove:
        return kindPage ? ButtonWindow(*page, ID_DB_REMOVE) : nullptr;
    case Target::kMoveUp:
        return kindPage ? ButtonWindow(*page, ID_DB_MOVE_UP) : nullptr;
    case Target::kMoveDown:
        return kindPage ? ButtonWindow(*page, ID_DB_MOVE_DOWN) : nullptr;
    case Target::kButton20447:
    case Target::kButton20451:
    case Target::kNone:
        return nullptr;
    }
    return nullptr;
}

LRESULT CVantorDbDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keys that get as far as the dialog's default handling are posted to the active page as well,
    // and the dialog still treats them as before.
    if (message == WM_CHAR || message == WM_KEYDOWN) {
        CCtrlBarSheetView* const page = m_sheet.GetPage(m_sheet.GetActivePage(), false);
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            page->PostMessage(message, wParam, lParam);
    }
    return CCtrlBarSheetDlg::DefWindowProc(message, wParam, lParam);
}

BOOL CVantorDbDlg::OnNcActivate(BOOL)
{
    // An open popup of the controls keeps the dialog looking active.
    if (!g_bPopupTransition)
        SendMessage(WM_NCPAINT, 1, 0);
    // The default handling is left out, since it would draw the standard caption; TRUE lets the
    // change of activation go ahead.
    return TRUE;
}

LRESULT CVantorDbDlg::OnHelpStart(WPARAM wParam, LPARAM)
{
    m_showText = static_cast<int>(wParam);
    // Runs over all pages, the changes page included, so that each has the right row height
    // whenever it is shown.
    for (int page = kGeneral; page < kPageCount; ++page) {
        CCtrlSplit& split = m_pages[static_cast<std::size_t>(page)]->GetSplit();
        // Without the text the help row closes to nothing, except on the general page, which keeps
        // a height of its own for that case.
        split.SetPaneSize(1, m_showText != 0 ? kHelpRowHeight : page == kGeneral ? kGeneralHelpRowOff : 0);
        // A page that was not opened yet has no splitter window to lay out and only takes the new
        // size.
        if (split.GetSafeHwnd() != nullptr)
            split.RecalcPaneSizes();
    }
    return 0;
}

LRESULT CVantorDbDlg::OnCaptionMenu(WPARAM, LPARAM)
{
    // The menu goes through the tutorials' menu hook, which shows none while no tutorials are there.
    return 0;
}

LRESULT CVantorDbDlg::OnHelpAnswer(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CVantorDbDlg::OnLanguageChanged(WPARAM, LPARAM)
{
    return 0;
}

void CVantorDbDlg::UpdatePageTitles()
{
    // The general page is left out, so its title stays as AddPages set it.
    for (int page = kDays; page <= kActivities; ++page) {
        const PageEntry& entry = kPageEntries[page];
        CVantorDbView* const view = m_pages[static_cast<std::size_t>(page)];
        // The working copy's wording: the phrase lookup reads the document's until OK.
        m_sheet.SetPageTitle(view, GetSchool().m_vocabulary.GetPhraseText(entry.title));
        m_sheet.SetPageImage(view, GetPhraseImage(entry.image, 4));
    }
    // Every page is refreshed, also the general and the changes page, whose titles the loop above
    // does not touch.
    for (CVantorDbView* const view : m_pages)
        view->Refresh();
}
