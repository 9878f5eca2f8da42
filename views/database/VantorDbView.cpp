/*
 * Builds a database page and serves its commands and notifications. Activation and each change of
 * the selection in the objects tree lead to UpdateProperties, which collects the selection into
 * m_selection and fills the properties tree from it. Remove and the colour commands work on that
 * stored selection and fill the properties again, while the moves ask the tree itself for its
 * selected item. The page finds its working data through the dialog two parents above it.
 */
#include "views/database/VantorDbView.h"

#include "controls/message/IntelliHelpView.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "controls/tree/CtrlTreeView.h"
#include "controls/views/CtrlSplitView.h"
#include "foundation/color/ColorHsl.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/theme/ThemeColors.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/mfc/dialogs/ColorDialog.h"
#include "platform/ui/messages/WindowMessages.h"
#include "views/database/VantorDbDlg.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

constexpr UINT kPageTemplate = 20548;
constexpr UINT kCaptionControl = 21377;
constexpr UINT kColorsMenu = 20962;
constexpr int kCaptionHeight = 37;
constexpr int kButtonSize = 30;
constexpr int kButtonGap = 2;
constexpr int kLowerAreaHeight = 200;

void SetColor(CObj& obj, COLORREF color)
{
    obj.SetPropertyValue(CObjProperty(kPropColor, CObjPropertyValue(static_cast<int>(color))));
}

}  // namespace

IMPLEMENT_DYNCREATE(CVantorDbView, CCtrlBarSheetView)

CVantorDbView::CVantorDbView() : CCtrlBarSheetView(kPageTemplate) {}

CVantorDbDlg* CVantorDbView::GetDbDlg() const
{
    CWnd* const sheet = GetParent();
    return sheet != nullptr ? dynamic_cast<CVantorDbDlg*>(sheet->GetParent()) : nullptr;
}

// For use while the page stands in the database dialog; elsewhere GetDbDlg gives null.
CObjSchool& CVantorDbView::GetSchool() const
{
    return GetDbDlg()->GetSchool();
}

void CVantorDbView::OnInitialUpdate()
{
    CCtrlBarSheetView::OnInitialUpdate();
    // The caption strip comes before the panes because CVantorDbTabStrip::CreateBelow measures it,
    // and both windows must exist before m_resize takes them.
    CreateCaption();
    CreatePanes();
    m_resize.AddWindow(&m_caption, 0, 0, 100, 0);
    m_resize.AddWindow(&m_split, 0, 0, 100, 100);
}

int CVantorDbView::OnSetActive()
{
    // The rows are read again at each activation, so changes made on another page show here.
    UpdateProperties();
    return 1;
}

std::vector<CVantorDbView::CaptionButton> CVantorDbView::GetCaptionButtons() const
{
    return {{ID_DB_ADD, 3673}, {ID_DB_REMOVE, 3674}, {ID_DB_MOVE_UP, 3688}, {ID_DB_MOVE_DOWN, 3687}, {ID_DB_COLORS, 5214}};
}

void CVantorDbView::CreateCaption()
{
    m_caption.SubclassDlgItem(kCaptionControl, this);
    CRect client;
    GetClientRect(&client);
    m_caption.MoveWindow(0, 0, client.Width(), kCaptionHeight);
    // The first button spans 2 to 32 across and 3 to 33 down, inside the strip's height of 37. If
    // AddButton leaves the rectangle's width at 30, the next one starts at 34.
    CRect place(kButtonGap, 3, kButtonGap + kButtonSize, 3 + kButtonSize);
    for (const CaptionButton& button : GetCaptionButtons()) {
        // A separator stands 2 past the current left edge and moves the next button on by 6 in
        // place of a button's width.
        if (button.id == 0) {
            m_caption.AddSeparator(place.left + kButtonGap, g_bRightToLeft, 0, 0);
            place.OffsetRect(kButtonGap * 3, 0);
            continue;
        }
        m_caption.AddButton(&place, g_bRightToLeft, GetPhraseImage(button.phrase, 0), button.id,
                            GetPhrase(button.phrase), false);
        place.OffsetRect(place.Width() + kButtonGap, 0);
    }
    m_caption.HideElement(ID_DB_COLORS, true, true);
    m_caption.RecalcLayout();
}

// Two splitters are nested: m_split puts the objects pane over a lower view, and that view's own
// splitter puts the properties tree beside the help view. Derived pages change the upper pane
// through GetObjectsPaneClass and AttachObjectsPane and can keep the rest.
void CVantorDbView::CreatePanes()
{
    CRect client;
    GetClientRect(&client);
    // The panes start at 38, just under the caption strip; the maximum keeps the bottom from
    // rising above that on a very low page.
    const CRect area(0, kCaptionHeight + 1, client.Width(), std::max<int>(client.bottom, kCaptionHeight + 1));
    m_split.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST);
    m_split.CreateView(0, 0, GetObjectsPaneClass(), SIZE{area.Width(), area.Height()}, nullptr);
    m_split.CreateView(1, 0, RUNTIME_CLASS(CCtrlSplitView), SIZE{area.Width(), kLowerAreaHeight}, nullptr);
    auto& lower = static_cast<CCtrlSplitView&>(*m_split.GetPane(1, 0));
    // Right to left, the tree is column 1 and the help column 0, so 1 - treeColumn names the help
    // column in both directions.
    const int treeColumn = g_bRightToLeft ? 1 : 0;
    lower.m_split.CreateStatic(&lower, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST);
    lower.m_split.CreateView(0, treeColumn, RUNTIME_CLASS(CCtrlTreeView), SIZE{area.Width() * 2 / 3, kLowerAreaHeight},
                             nullptr);
    lower.m_split.CreateView(0, 1 - treeColumn, RUNTIME_CLASS(CIntelliHelpView), SIZE{area.Width() / 3, kLowerAreaHeight},
                             nullptr);
    auto& propertiesView = static_cast<CCtrlTreeView&>(*lower.m_split.GetPane(0, treeColumn));
    m_pHelpView = static_cast<CIntelliHelpView*>(lower.m_split.GetPane(0, 1 - treeColumn));
    AttachObjectsPane(*m_split.GetPane(0, 0));
    // Called by hand, since in MFC the initial update comes from a frame window and these views
    // sit in a dialog's page.
    propertiesView.OnInitialUpdate();

    m_pHelpView->m_clrBackground = CDataColor(THEME_WINDOW, 0);
    m_pHelpView->m_clrButtonLight = CDataColor(THEME_WINDOW, 0);
    m_pHelpView->m_clrButtonDark = CDataColor(THEME_WINDOW, 0);
    m_pHelpView->m_clrTree1 = CDataColor(RGB(196, 161, 111));
    m_pHelpView->m_clrTree2 = CDataColor(THEME_TEXT, 0);
    m_pHelpView->m_clrLink = CDataColor(THEME_TEXT_ACCENT, 0);
    m_pHelpView->m_host = GetDbDlg() != nullptr ? GetDbDlg()->GetSafeHwnd() : nullptr;

    m_split.MoveWindow(&area);
    m_split.EnableWindow(TRUE);
    const CVantorDbDlg* const dialog = GetDbDlg();
    // The trees take what the help row and column leave.
    m_split.SetPaneWeight(0, 100);
    // The dialog's help row height replaces the 200 given at creation, so pages of one dialog take
    // the same value; without a dialog the row gets 0.
    m_split.SetPaneSize(1, dialog != nullptr ? dialog->GetHelpRowHeight() : 0);
    lower.m_split.SetColumnWeight(treeColumn, 100);
    lower.m_split.SetColumnSize(1 - treeColumn, dialog != nullptr ? dialog->GetHelpColumnWidth() : 0);
    m_split.RecalcPaneSizes();
    lower.m_split.RecalcPaneSizes();

    m_pPropertiesTree = &propertiesView.m_tree;
    // OnNotify tells the two trees apart by their control ids.
    m_pPropertiesTree->SetDlgCtrlID(IDC_DB_PROPERTIES_TREE);
    m_pPropertiesTree->SetOwner(this);
    // The columns are added in the order that the property code counts them: 0 for the name, 1 for
    // the value.
    m_properties.AddColumn(0, CDataStringID(3890), 0, 60);
    m_properties.AddColumn(1, CDataStringID(3891), 0, 60);
    m_pPropertiesTree->SetDataTree(&m_properties, true, true, true);
}

CDataTree& CVantorDbView::ShownTree(CObjs& objs)
{
    // A working copy's trees were filled as it was read, but nothing made their columns.
    if (objs.m_tree.GetColumnCount() == 0)
        objs.RefreshTree(&objs.m_tree);
    return objs.m_tree;
}

// A page that returns another class here must override AttachObjectsPane as well, because the base
// casts the pane to CCtrlTreeView unchecked.
const CRuntimeClass* CVantorDbView::GetObjectsPaneClass() const
{
    return RUNTIME_CLASS(CCtrlTreeView);
}

void CVantorDbView::AttachObjectsPane(CWnd& pane)
{
    auto& objectsView = static_cast<CCtrlTreeView&>(pane);
    objectsView.OnInitialUpdate();
    m_pObjectsTree = &objectsView.m_tree;
    m_pObjectsTree->SetDlgCtrlID(IDC_DB_OBJECTS_TREE);
    m_pObjectsTree->SetOwner(this);
}

CCtrlTree* CVantorDbView::GetObjectsTree()
{
    return m_pObjectsTree;
}

void CVantorDbView::CollectSelection()
{
    // Emptied before the tree is looked for, so a page without a tree ends with no selection and
    // not with an old one.
    m_selection.RemoveAll(false);
    CCtrlTree* const tree = GetObjectsTree();
    if (tree == nullptr)
        return;
    const CDataArrMap<HTREEITEM>& items = tree->GetSelectedItems();
    for (int i = 0; i < items.GetCount(); ++i) {
        // Items that stand for no object are left out, so the selection can be shorter than the
        // list of selected items.
        if (CObj* obj = tree->GetItemObject(items.GetAt(i)))
            m_selection.Add(obj->m_selfRef);
    }
}

void CVantorDbView::Refresh()
{
    UpdateProperties();
}

void CVantorDbView::OnAdd() {}

void CVantorDbView::OnRemove()
{
    // Nothing leaves the collection: each object's deleted mark is turned over by itself. With one
    // marked and one unmarked object selected, the two marks swap, and a second Remove restores
    // both.
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        if (CObj* obj = m_selection.GetAt(i).m_pObj)
            obj->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(!obj->IsDeleted())));
    }
    UpdateProperties();
}

void CVantorDbView::OnMoveUp()
{
    CCtrlTree* const tree = GetObjectsTree();
    const HTREEITEM item = tree != nullptr ? tree->GetSelectedItem(false) : nullptr;
    // One item moves, whatever else is selected, and an item without an object stays put. The
    // first argument is the direction, true here and false in OnMoveDown; the node tells which
    // place of the object in the tree is meant.
    if (CObj* obj = item != nullptr ? tree->GetItemObject(item) : nullptr)
        obj->UpdateTreeNodes(true, CCtrlTree::GetNode(item));
}

void CVantorDbView::OnMoveDown()
{
    CCtrlTree* const tree = GetObjectsTree();
    const HTREEITEM item = tree != nullptr ? tree->GetSelectedItem(false) : nullptr;
    if (CObj* obj = item != nullptr ? tree->GetItemObject(item) : nullptr)
        obj->UpdateTreeNodes(false, CCtrlTree::GetNode(item));
}

void CVantorDbView::OnColors()
{
    CMenu menu;
    if (!menu.LoadMenu(kColorsMenu))
        return;
    CMenu* const popup = menu.GetSubMenu(0);
    // The menu resource's first entry gives way to the two colour commands that OnCommand serves.
    popup->RemoveMenu(0, MF_BYPOSITION);
    popup->AppendMenu(MF_STRING, ID_DB_RANDOM_COLORS, L"^");
    popup->AppendMenu(MF_STRING, ID_DB_COLOR_SHADES, L"^");
    CCtrlButton* const button = m_caption.GetButton(ID_DB_COLORS);
    CRect place;
    if (button != nullptr)
        button->GetWindowRect(&place);
    // Right to left, the menu's right edge lines up with the button's right edge, otherwise left
    // with left.
    const UINT align = g_bRightToLeft ? TPM_RIGHTALIGN : 0;
    // Windows sends the chosen entry's WM_COMMAND to the window given last, the top-level one, not
    // straight to this page.
    popup->TrackPopupMenu(TPM_RIGHTBUTTON | align, g_bRightToLeft ? place.right : place.left, place.bottom + 1,
                          GetTopLevelParent());
}

CDataObjs CVantorDbView::ColorTargets()
{
    if (m_selection.GetCount() >= 2)
        return m_selection;
    CDataObjs all;
    CCtrlTree* const tree = GetObjectsTree();
    for (HTREEITEM item = tree != nullptr ? tree->GetRootItem() : nullptr; item != nullptr;
         item = CCtrlTree::GetNextDisplayedItem(item, true)) {
        if (CObj* obj = tree->GetItemObject(item))
            all.Add(obj->m_selfRef);
    }
    return all;
}

void CVantorDbView::OnAssignRandomColors()
{
    // The seed counts whole seconds, so two runs within one second draw the same sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const CDataObjs targets = ColorTargets();
    for (int i = 0; i < targets.GetCount(); ++i) {
        // Saturation falls between 150/256 and 249/256, about 0.59 to 0.97, and lightness between
        // 100/256 and 199/256, about 0.39 to 0.78, which keeps out greys, near blacks and near
        // whites.
        const double saturation = (std::rand() % 100 + 150) / 256.0;
        const double lightness = (std::rand() % 100 + 100) / 256.0;
        // Hues are 0 to 240 in steps of 10, 25 in all, so objects can share a hue; a draw of 7
        // gives 70.
        const double hue = (std::rand() % 25) * 10.0;
        COLORREF color = 0;
        HslToRgb(hue, lightness, saturation, color);
        SetColor(*targets.GetAt(i).m_pObj, color);
    }
    UpdateProperties();
}

void CVantorDbView::OnAssignColorShades()
{
    CColorDialog dialog(RGB(255, 255, 255), CC_FULLOPEN | CC_ANYCOLOR, this);
    if (dialog.DoModal() != IDOK)
        return;
    double hue = 0;
    double lightness = 0;
    double saturation = 0;
    // The picked colour gives the hue and saturation; its lightness is read but not used, since
    // each object gets its own below.
    RgbToHsl(dialog.GetColor(), hue, lightness, saturation);
    const CDataObjs targets = ColorTargets();
    const int count = targets.GetCount();
    for (int i = 0; i < count; ++i) {
        COLORREF color = 0;
        // The lightness climbs evenly to 0.8: three objects get 0.4, 0.6 and 0.8, a single one
        // 0.8. The cast comes before the division, as whole numbers would give 0 for all but the
        // last object.
        HslToRgb(hue, static_cast<double>(i + 1) / count * 0.6 + 0.2, saturation, color);
        SetColor(*targets.GetAt(i).m_pObj, color);
    }
    UpdateProperties();
}

void CVantorDbView::OnObjectsSelChanged(NMHDR*, LRESULT* result)
{
    UpdateProperties();
    *result = 0;
}

BOOL CVantorDbView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The handlers are virtual, so a derived page changes what a button does by overriding its
    // handler and leaves this switch alone.
    switch (LOWORD(wParam)) {
    case ID_DB_ADD:
        OnAdd();
        return TRUE;
    case ID_DB_REMOVE:
        OnRemove();
        return TRUE;
    case ID_DB_MOVE_UP:
        OnMoveUp();
        return TRUE;
    case ID_DB_MOVE_DOWN:
        OnMoveDown();
        return TRUE;
    case ID_DB_COLORS:
        OnColors();
        return TRUE;
    case ID_DB_RANDOM_COLORS:
        OnAssignRandomColors();
        return TRUE;
    case ID_DB_COLOR_SHADES:
        OnAssignColorShades();
        return TRUE;
    default:
        return CCtrlBarSheetView::OnCommand(wParam, lParam);
    }
}

BOOL CVantorDbView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* const header = reinterpret_cast<NMHDR*>(lParam);
    if (header->idFrom == IDC_DB_OBJECTS_TREE && header->code == TVN_SELCHANGEDW) {
        OnObjectsSelChanged(header, result);
        return TRUE;
    }
    // TREEN_ENDEDIT comes while an edit can still be refused, TREEN_ITEMEDITED writes the value to
    // the objects, and TREEN_UPDATED serves the check of the Deleted row. Other codes go on to the
    // base class.
    if (header->idFrom == IDC_DB_PROPERTIES_TREE) {
        switch (header->code) {
        case TREEN_ENDEDIT:
            OnPropertyEndEdit(header, result);
            return TRUE;
        case TREEN_ITEMEDITED:
            OnPropertyEdited(header, result);
            return TRUE;
        case TREEN_UPDATED:
            OnPropertiesUpdated(header, result);
            return TRUE;
        default:
            break;
        }
    }
    return CCtrlBarSheetView::OnNotify(wParam, lParam, result);
}
