// The trees a message shows inside its text sections: made from their records as the text is set,
// placed below their section's text at every layout, their keys, updates and wheel relayed to the
// view, and the cell a record names edited as the window opens.

#include "controls/message/IntelliHelpOwner.h"
#include "controls/message/IntelliHelpSection.h"
#include "controls/message/IntelliHelpTreeParams.h"
#include "controls/message/IntelliHelpView.h"
#include "graphics/theme/ThemeColors.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr int kThemeMessageBackground = 33;
constexpr UINT kTreeFacesPhrase = 258;

}  // namespace

CIntelliHelpView::CTextSection::~CTextSection() = default;

bool CIntelliHelpView::CTextSection::CreateTree()
{
    CIntelliHelpView& view = *GetView();
    CIntelliHelpTreeParams* const record = view.FindTreeParams(m_treeNumber);
    if (record == nullptr || m_tree)
        return false;
    auto tree = std::make_unique<CCtrlTree>();
    if (!tree->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &view, static_cast<UINT>(m_treeNumber)))
        return false;

    view.m_clrBackground = CDataColor(kThemeMessageBackground, 0);
    if (GetThemeColor(kThemeMessageBackground) != RGB(0, 0, 0))
        tree->m_nTheme = 4;
    tree->m_background = view.m_clrBackground;
    tree->m_editCellFill = tree->m_editCellFrame;
    tree->m_editCellFrame = view.m_clrTree1;
    tree->m_textColor = view.m_clrTree2;
    tree->GetHeader().SetColors(view.m_clrBackground, view.m_clrTree2);
    if (record->hideHeader)
        tree->m_nHeaderHeight = 0;
    tree->m_bPromptsShown = record->showPrompts;
    tree->m_nSelectable = 0;
    tree->m_nTreeLines = 0;
    tree->m_bMergePending = true;
    tree->m_bEnterMovesOn = true;
    tree->m_bCheckListMode = true;
    tree->SetFont(GetPhrase(kTreeFacesPhrase), view.GetFontSize());
    tree->SetOwner(&view);

    CDataTree* const shown = record->treeShown != nullptr ? record->treeShown : record;
    if (shown->GetColumnCount() > 0 && shown->GetColumn(0)->editKind == 0) {
        shown->GetColumn(0)->horizontalInset = 0;
        shown->GetColumn(0)->verticalInset = 0;
    }
    tree->SetDataTree(shown, true, true, true);
    for (POSITION at = record->stylesByData.GetStartPosition(); at;) {
        DWORD data = 0;
        DWORD style = 0;
        record->stylesByData.GetNextAssoc(at, data, style);
        tree->SetStyleForData(data, style, true);
    }
    if (!record->choices.IsEmpty())
        tree->SetChoices(record->choices, false);

    m_tree = std::move(tree);
    m_treeWidth = m_tree->GetMaxItemWidth();
    m_treeHeight = TreeHeightFor();
    return true;
}

int CIntelliHelpView::CTextSection::TreeHeightFor() const
{
    const CDataTree* const shown = m_tree->GetDataTree();
    const int rows = shown != nullptr ? shown->GetRoot()->GetAvailableBelow() : 0;
    return m_tree->AddChromeHeight(m_tree->GetRowsHeight(rows));
}

void CIntelliHelpView::CTextSection::PlaceTree(int left, int top, int right)
{
    CRect placed(left, top, right, top + m_treeHeight);
    auto moveIfChanged = [this](const CRect& rect) {
        CRect current;
        m_tree->GetWindowRect(&current);
        GetView()->ScreenToClient(&current);
        m_treeRect = rect;
        if (current != rect) {
            m_tree->MoveWindow(rect, FALSE);
            m_tree->Invalidate(FALSE);
        }
    };
    moveIfChanged(placed);
    m_tree->UpdateAutoSpans();
    const int height = TreeHeightFor();
    if (height != m_treeHeight) {
        m_treeHeight = height;
        placed.bottom = placed.top + height;
        moveIfChanged(placed);
    }
}

CCtrlTree* CIntelliHelpView::GetFirstTree() const
{
    for (POSITION at = m_sections.GetHeadPosition(); at;) {
        const CSection* const section = m_sections.GetNext(at);
        if (section->GetKind() == CSection::Kind::Text)
            if (CCtrlTree* tree = static_cast<const CTextSection*>(section)->GetTreeControl())
                return tree;
    }
    return nullptr;
}

CIntelliHelpTreeParams* CIntelliHelpView::FindTreeParams(int number) const
{
    CIntelliHelpTreeParams* record = nullptr;
    if (m_trees == nullptr || !m_trees->Lookup(static_cast<UINT>(number), record))
        return nullptr;
    return record;
}

bool CIntelliHelpView::StartTreeEdit()
{
    for (POSITION at = m_sections.GetHeadPosition(); at;) {
        CSection* const section = m_sections.GetNext(at);
        if (section->GetKind() != CSection::Kind::Text)
            continue;
        auto* const text = static_cast<CTextSection*>(section);
        CCtrlTree* const tree = text->GetTreeControl();
        const CIntelliHelpTreeParams* const record = FindTreeParams(text->GetTreeNumber());
        if (tree == nullptr || record == nullptr || record->itemToEdit == nullptr)
            continue;
        tree->SetFocus();
        tree->EditItem(record->itemToEdit, record->columnToEdit, false, 0);
        return true;
    }
    return false;
}

BOOL CIntelliHelpView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
    CIntelliHelpTreeParams* const record = header != nullptr ? FindTreeParams(static_cast<int>(header->idFrom)) : nullptr;
    if (record == nullptr || header->code < kTreeNotifyFirst || header->code > kTreeNotifyLast)
        return CScrollView::OnNotify(wParam, lParam, result);
    const auto& told = *reinterpret_cast<const CCtrlTreeNotify*>(lParam);
    switch (header->code) {
    case TREEN_KEYDOWN:
        if (told.value == VK_ESCAPE && m_escapeAnswer != 0)
            SendAnswer(m_escapeAnswer);
        else if (told.value == VK_RETURN && m_enterAnswer != 0)
            SendAnswer(m_enterAnswer);
        break;
    case TREEN_UPDATED:
        if (told.control != nullptr)
            record->choices = told.control->GetChoices(true);
        break;
    case TREEN_WHEEL:
        OnMouseWheel(0, static_cast<short>(told.value), CPoint());
        break;
    default:
        break;
    }
    *result = 0;
    return TRUE;
}
