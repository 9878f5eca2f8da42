/*
 * Edits the message, attachments and sender texts of the active export set for two pages that
 * differ only in their Layout, a record of item kinds and pointers to members of COptExport.
 * OnInitialUpdate builds the panes and items and loads the set. After that, check marks and file
 * items go into the set at once through the notification handlers, while the message and the
 * sender texts reach it only through SaveToSettings. Tree items are found by the kind number
 * stored as their data.
 */
#include "export/PrintExpSenderView.h"

#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "controls/tree/CtrlTreeView.h"
#include "controls/views/CtrlRichEditView.h"
#include "export/PrintExpDlg.h"
#include "graphics/theme/ThemeColors.h"
#include "options/export/OptExports.h"
#include "platform/mfc/dialogs/FileDialog.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kPagePhraseProperty = 3890;
constexpr UINT kPagePhraseValue = 3891;
constexpr UINT kPagePhraseFrom = 5784;
constexpr UINT kPagePhraseFromAddress = 5798;
constexpr UINT kPagePhraseReplyTo = 5799;
constexpr UINT kPagePhraseSubject = 5785;
constexpr UINT kPagePhraseAttachments = 5786;
constexpr UINT kPagePhraseImage = 5777;
constexpr UINT kPagePhraseDocument = 3813;
constexpr UINT kPagePhraseCalendar = 5729;
constexpr UINT kPagePhraseAdd = 3673;
constexpr UINT kPagePhraseFonts = 258;
constexpr UINT kPagePhraseFontSize = 264;
constexpr int kPageAttachmentsKind = 0;
constexpr int kPagePropertyWidth = 40;
constexpr int kPageValueWidth = 60;
constexpr BYTE kPageEditText = 2;
constexpr DWORD kPageCheckBox = 2;
constexpr int kPageMessageWeight = 100;
constexpr int kPagePointerLeftToRight = 2;
constexpr int kPagePointerRightToLeft = 3;

// The sender's texts of the Email page, by kind.
constexpr struct {
    int kind;
    UINT phrase;
    // A pointer to member, so that one loop can load the four texts and another can store them.
    CString COptExport::*field;
} kPageSenderItems[] = {
    {CPrintExpSenderView::kFieldFrom, kPagePhraseFrom, &COptExport::m_emailFrom},
    {CPrintExpSenderView::kFieldFromAddress, kPagePhraseFromAddress, &COptExport::m_emailFromAddress},
    {CPrintExpSenderView::kFieldReplyTo, kPagePhraseReplyTo, &COptExport::m_emailReplyTo},
    {CPrintExpSenderView::kFieldSubject, kPagePhraseSubject, &COptExport::m_emailSubject},
};

bool ChooseFilesInDialog(CWnd& parent, CStringArray& paths)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, L"All Files (*.*)|*.*||", &parent);
    if (dialog.DoModal() != IDOK)
        return false;
    for (POSITION at = dialog.GetStartPosition(); at != nullptr;)
        paths.Add(dialog.GetNextPathName(at));
    return true;
}

CPrintExpSendPage* MakeEmailView(COptExports& sets)
{
    return new CPrintExpEmailView(sets);
}

CPrintExpSendPage* MakeTelegramView(COptExports& sets)
{
    return new CPrintExpTelegramView(sets);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPrintExpSenderView, CPrintExpSendPage)
    ON_NOTIFY(TREEN_LINKCLICK, CPrintExpSenderView::kTreeId, &CPrintExpSenderView::OnTreeLinkClicked)
    ON_NOTIFY(TREEN_UPDATED, CPrintExpSenderView::kTreeId, &CPrintExpSenderView::OnTreeCheckChanged)
END_MESSAGE_MAP()

CPrintExpSenderView::CPrintExpSenderView(COptExports& sets, const Layout& layout)
    : CPrintExpSendPage(layout.templateId), m_chooseFiles(&ChooseFilesInDialog), m_sets(sets), m_layout(layout),
      m_items(this, 0)
{
}

COptExport& CPrintExpSenderView::Set() const
{
    // Looked up on every call, because a kept reference would still name the former set after
    // another one becomes active.
    return m_sets.GetActive();
}

CCtrlTree* CPrintExpSenderView::GetTree() const
{
    // A pane of another class gives null too, so callers have one test for both cases.
    auto* const view = m_split.m_hWnd != nullptr ? dynamic_cast<CCtrlTreeView*>(m_split.GetPane(0, 0)) : nullptr;
    return view != nullptr ? &view->m_tree : nullptr;
}

CCtrlRichEditView* CPrintExpSenderView::GetEditor() const
{
    return m_split.m_hWnd != nullptr ? dynamic_cast<CCtrlRichEditView*>(m_split.GetPane(1, 0)) : nullptr;
}

void CPrintExpSenderView::OnInitialUpdate()
{
    CPrintExpSendPage::OnInitialUpdate();
    // The panes come first: CreatePanes adds the columns of m_items before InsertItems fills the
    // rows, and the tree that shows them lives in a pane.
    CreatePanes();
    InsertItems();
    CCtrlTree& tree = *GetTree();
    tree.SetDataTree(&m_items, true, true, true);
    for (const int kind : {m_layout.imageKind, m_layout.documentKind})
        tree.SetCheck(FindKind(kind), true, 1, false);
    m_split.SetPaneWeight(1, kPageMessageWeight);
    FitTreePane();
    // Both ON_NOTIFY entries match on kTreeId; without this id, link clicks and check changes
    // would reach no handler.
    tree.SetDlgCtrlID(kTreeId);
    tree.SetOwner(this);
    GetEditor()->SetOwner(this);
    // Lets Enter start a new line in the message instead of pressing the dialog's default button.
    GetEditor()->GetRichEditCtrl().ModifyStyle(0, ES_WANTRETURN);

    CRect client;
    GetClientRect(&client);
    m_layoutSize = client.Size();
    m_resize.AddWindow(&m_split, 0, 0, 100, 100);
    // Comes last, since it writes into the items and the editor made above.
    Refresh();
}

void CPrintExpSenderView::CreatePanes()
{
    CRect client;
    GetClientRect(&client);
    // Two rows in one column: row 0 is the tree and row 1 the editor, the positions that GetTree
    // and GetEditor ask for.
    m_split.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST);
    m_split.CreateView(0, 0, RUNTIME_CLASS(CCtrlTreeView), SIZE{client.Width(), client.Height() / 2}, nullptr);
    m_split.CreateView(1, 0, RUNTIME_CLASS(CCtrlRichEditView), SIZE{client.Width(), client.Height() / 2}, nullptr);
    m_split.MoveWindow(0, 0, client.Width() - 1, client.Height());
    static_cast<CCtrlTreeView*>(m_split.GetPane(0, 0))->OnInitialUpdate();
    GetEditor()->OnInitialUpdate();
    GetEditor()->ModifyStyleEx(WS_EX_CLIENTEDGE, WS_EX_STATICEDGE);

    CCtrlTree& tree = *GetTree();
    tree.SetFont(GetPhrase(kPagePhraseFonts), GetPhraseInt(kPagePhraseFontSize));
    const COLORREF columns = GetThemeColor(1);
    // Column 0 holds labels and file paths, column 1 the sender texts; later calls address the
    // cells by these numbers.
    m_items.AddColumn(0, CDataStringID(static_cast<int>(kPagePhraseProperty)), 0, kPagePropertyWidth, -1, 0, CDataColor(columns));
    m_items.AddColumn(1, CDataStringID(static_cast<int>(kPagePhraseValue)), 0, kPageValueWidth, -1, 0, CDataColor(columns));
}

void CPrintExpSenderView::InsertItems()
{
    const auto insert = [this](const CDataStringID& text, int kind, HTREEITEM parent) {
        CDataTreeNode* const node = m_items.InsertItem(text, parent, TVI_LAST, nullptr, false);
        // The kind is the key for FindKind, so the fixed items of a page need different numbers.
        // Only the file items share one.
        node->GetItem().SetData(static_cast<DWORD>(kind));
        return node;
    };
    if (m_layout.senderItems) {
        for (const auto& sender : kPageSenderItems) {
            CDataTreeItem& item = insert(CDataStringID(static_cast<int>(sender.phrase), L":"), sender.kind, TVI_ROOT)->GetItem();
            item.SetCellBold(true, 0);
            item.SetCellEditKind(true, kPageEditText, 1);
        }
    }
    // Neither Layout uses kind 0, so a notification from this heading matches no case in the
    // handlers.
    CDataTreeNode* const attachments = insert(CDataStringID(static_cast<int>(kPagePhraseAttachments), L":"), kPageAttachmentsKind, TVI_ROOT);
    attachments->GetItem().SetCellBold(true, 0);
    attachments->GetItem().SetCellSpan(0, 1);
    const std::pair<CDataStringID, int> kinds[] = {
        {CDataStringID(static_cast<int>(kPagePhraseImage), L" (PNG)"), m_layout.imageKind},
        {CDataStringID(static_cast<int>(kPagePhraseDocument)), m_layout.documentKind},
        {CDataStringID(static_cast<int>(kPagePhraseCalendar)), m_layout.calendarKind},
    };
    for (const auto& [text, kind] : kinds) {
        CDataTreeItem& item = insert(text, kind, attachments)->GetItem();
        item.SetStyle(kPageCheckBox);
        item.SetCellSpan(0, 1);
    }
    // The add link closes the list, and the user's files go between the calendar item and this
    // link. MatchFileItems and InsertFileItem both rely on that order.
    insert(CDataStringID(static_cast<int>(kPagePhraseAdd), L"..."), m_layout.addKind, attachments)->GetItem().SetCellLinkButton(true, 0);
    m_items.SetExpanded(attachments, true);
}

HTREEITEM CPrintExpSenderView::FindKind(int kind) const
{
    CCtrlTree* const tree = GetTree();
    return tree != nullptr ? tree->FindItemByData(static_cast<DWORD>(kind), nullptr, true) : nullptr;
}

void CPrintExpSenderView::Refresh()
{
    // Cleared here so that OnSetActive does not load the page again until the dialog sets the mark
    // anew.
    m_reloadPending = false;
    FillFromSettings();
}

void CPrintExpSenderView::FillFromSettings()
{
    CCtrlTree* const tree = GetTree();
    if (tree == nullptr)
        return;
    const COptExport& set = Set();
    GetEditor()->SetWindowText(set.*m_layout.message);
    if (m_layout.senderItems) {
        for (const auto& sender : kPageSenderItems)
            tree->SetItemText(FindKind(sender.kind), 1, CDataStringID(set.*sender.field));
    }
    tree->SetCheck(FindKind(m_layout.imageKind), set.*m_layout.attachImage, 1, false);
    tree->SetCheck(FindKind(m_layout.documentKind), set.*m_layout.attachDocument, 1, false);
    tree->SetCheck(FindKind(m_layout.calendarKind), set.*m_layout.attachCalendar, 1, false);
    MatchFileItems(set.*m_layout.files);
    tree->Invalidate();
    // The number of file items may have changed, and the height of the tree pane depends on it.
    FitTreePane();
}

// Reuses the existing file items in order instead of rebuilding them. With three items and two
// paths, the first two items take the paths and the third is deleted; with one item and two paths,
// the item takes the first path and the last loop inserts the second.
void CPrintExpSenderView::MatchFileItems(const CDataObjStrs& paths)
{
    CCtrlTree& tree = *GetTree();
    const int count = paths.GetCount();
    int index = 0;
    // File items start right behind the calendar item, and the first item of another kind, such as
    // the add link, ends the walk.
    HTREEITEM item = CCtrlTree::GetNode(FindKind(m_layout.calendarKind))->GetNext();
    while (item != nullptr && tree.GetItemData(item) == static_cast<DWORD>(m_layout.fileKind)) {
        // Read before the item may be deleted, as the walk could not go on from a deleted node.
        const HTREEITEM next = CCtrlTree::GetNode(item)->GetNext();
        if (index < count)
            tree.SetItemText(item, 0, CDataStringID(paths.GetAt(index).m_strText));
        else
            tree.DeleteItem(item);
        ++index;
        item = next;
    }
    // Runs only when there are more paths than items: index then equals the number of items met,
    // so it points at the first path without one.
    for (; index < count; ++index)
        InsertFileItem(paths.GetAt(index).m_strText);
}

void CPrintExpSenderView::InsertFileItem(const CString& path)
{
    CDataTreeNode* const add = CCtrlTree::GetNode(FindKind(m_layout.addKind));
    // Inserting behind the link's predecessor puts each new path after the one added before it, so
    // the items keep the order of the set's list.
    CDataTreeNode* const before = add->GetPrevious();
    CDataTreeNode* const node = m_items.InsertItem(CDataStringID(path), add->GetParent(), before != nullptr ? before : TVI_FIRST,
                                                   nullptr, false);
    CDataTreeItem& item = node->GetItem();
    item.SetData(static_cast<DWORD>(m_layout.fileKind));
    item.SetStyle(kPageCheckBox);
    item.SetCellSpan(0, 1);
    // A listed file is shown checked; a check change on it takes it out of the list, see
    // OnTreeCheckChanged.
    GetTree()->SetCheck(node, true, 1, false);
}

// Writes into the set that is active at the time of the call, so the page has to be stored before
// another set becomes active. The file list is not written here, because the handlers change it in
// the set directly.
bool CPrintExpSenderView::SaveToSettings()
{
    CCtrlTree* const tree = GetTree();
    if (tree == nullptr)
        return true;
    COptExport& set = Set();
    // The editor breaks its lines with CR; the set keeps line feeds.
    CString message;
    GetEditor()->GetWindowText(message);
    // Pairs go first; the other order would turn each CR LF into two line feeds. "a\r\nb\rc"
    // becomes "a\nb\nc".
    message.Replace(L"\r\n", L"\n");
    message.Replace(L"\r", L"\n");
    set.*m_layout.message = message;
    if (m_layout.senderItems) {
        for (const auto& sender : kPageSenderItems)
            set.*sender.field = tree->GetItemText(FindKind(sender.kind), 1);
    }
    set.*m_layout.attachImage = tree->IsItemChecked(FindKind(m_layout.imageKind));
    set.*m_layout.attachDocument = tree->IsItemChecked(FindKind(m_layout.documentKind));
    set.*m_layout.attachCalendar = tree->IsItemChecked(FindKind(m_layout.calendarKind));
    return true;
}

void CPrintExpSenderView::FitTreePane()
{
    CCtrlTree* const tree = GetTree();
    if (tree == nullptr)
        return;
    // Makes the pane as high as its rows. Without files the Email page has 9 items: four sender
    // texts, the heading, three kinds and the add link. At 20 pixels a row that gives 180.
    m_split.SetPaneSize(0, tree->GetRowHeight() * tree->GetItemCount());
    m_split.RecalcPaneSizes();
}

int CPrintExpSenderView::OnSetActive()
{
    // A marked page is loaded only as it comes to the front, so until then its controls may still
    // show the former set.
    if (m_reloadPending)
        Refresh();
    if (CCtrlRichEditView* editor = GetEditor())
        editor->SetFocus();
    return CPrintExpSendPage::OnSetActive();
}

void CPrintExpSenderView::PointAtField(int item, const CString& text, int timeout)
{
    CCtrlTree* const tree = GetTree();
    if (tree == nullptr)
        return;
    CRect anchor;
    HWND owner = tree->m_hWnd;
    // The editor is no tree item, so its number is tested before the search. Neither Layout uses
    // 10 as a kind, so no item is hidden by this test.
    if (item == kFieldMessage) {
        GetEditor()->GetWindowRect(&anchor);
        owner = GetEditor()->m_hWnd;
    } else if (const HTREEITEM found = FindKind(item)) {
        // Scrolled into view first, because the rectangle read next is the item's place on the
        // screen.
        tree->EnsureVisible(found, false);
        anchor = tree->GetItemScreenRect(found, true, 1, false);
    } else {
        // A number that this page has no item for shows no balloon.
        return;
    }
    ShowTip(text, &anchor, timeout, g_bRightToLeft ? kPagePointerRightToLeft : kPagePointerLeftToRight, 0, owner);
}

void CPrintExpSenderView::OnTreeLinkClicked(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto& notice = *reinterpret_cast<const CCtrlTreeNotify*>(header);
    CCtrlTree* const tree = GetTree();
    if (tree == nullptr || notice.item == nullptr || tree->GetItemData(notice.item) != static_cast<DWORD>(m_layout.addKind))
        return;
    CStringArray chosen;
    // A cancelled choice leaves the set and the tree as they are.
    if (!m_chooseFiles(*this, chosen))
        return;
    CDataObjStrs& files = Set().*m_layout.files;
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
        // A path already in the list is skipped, so choosing the same file twice adds one entry.
        if (files.Find(CDataObjStr(chosen[i])) < 0)
            files.Add(CDataObjStr(chosen[i]));
    }
    Refresh();
}

void CPrintExpSenderView::OnTreeCheckChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto& notice = *reinterpret_cast<const CCtrlTreeNotify*>(header);
    CCtrlTree* const tree = GetTree();
    if (tree == nullptr || notice.item == nullptr)
        return;
    const int kind = static_cast<int>(tree->GetItemData(notice.item));
    COptExport& set = Set();
    // For a file item the new check state is not even read: the change itself means removal, from
    // the set and from the tree.
    if (kind == m_layout.fileKind) {
        CDataObjStrs& files = set.*m_layout.files;
        // The item's text is the key into the list, so it has to stay exactly the stored path, and
        // it must be read before the item is deleted.
        files.RemoveAt(files.Find(CDataObjStr(tree->GetItemText(notice.item, 0))), false);
        tree->DeleteItem(notice.item);
        tree->Invalidate();
        FitTreePane();
        return;
    }
    // Stored at once, so that the set is already up to date when the dialog updates its button
    // below.
    const bool checked = tree->IsItemChecked(notice.item);
    if (kind == m_layout.imageKind)
        set.*m_layout.attachImage = checked;
    else if (kind == m_layout.documentKind)
        set.*m_layout.attachDocument = checked;
    else if (kind == m_layout.calendarKind)
        set.*m_layout.attachCalendar = checked;
    else
        return;
    UpdateActionButton();
}

void CPrintExpSenderView::UpdateActionButton()
{
    // The sheet's parent is the dialog.
    CWnd* const sheet = GetParent();
    // Under a parent of another class the cast gives null and the page works without a button to
    // update.
    if (auto* dialog = sheet != nullptr ? dynamic_cast<CPrintExpDlg*>(sheet->GetParent()) : nullptr)
        dialog->UpdateOkButton();
}

// The sender texts take kinds 1 to 4, so the others follow: image 5, document 6, calendar 7, files
// 8, add link 9. The values must keep the order of Layout's members, since two swapped kinds or
// two swapped flags would still compile.
CPrintExpEmailView::CPrintExpEmailView(COptExports& sets)
    : CPrintExpSenderView(sets, {21620, true, 5, 6, 7, 8, 9, &COptExport::m_emailMessage, &COptExport::m_attachImage,
                                 &COptExport::m_attachPdfXps, &COptExport::m_attachICalendar, &COptExport::m_otherAttachments})
{
}

// Without sender texts the kinds start at 1, so a number means something only together with its
// page: 4 is a file here but the subject on the Email page.
CPrintExpTelegramView::CPrintExpTelegramView(COptExports& sets)
    : CPrintExpSenderView(sets, {21621, false, 1, 2, 3, 4, 5, &COptExport::m_telegramMessage,
                                 &COptExport::m_telegramAttachImage, &COptExport::m_telegramAttachPdfXps,
                                 &COptExport::m_telegramAttachICalendar, &COptExport::m_telegramOtherAttachments})
{
}

const CPrintExpSendPageMakers& GetPrintExpSenderPageMakers()
{
    // Static, because the setter keeps only a pointer to the record it is given.
    static constexpr CPrintExpSendPageMakers kMakers{&MakeEmailView, &MakeTelegramView};
    return kMakers;
}
