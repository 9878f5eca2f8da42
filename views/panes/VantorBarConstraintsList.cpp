#include "views/panes/VantorBarConstraintsList.h"

#include "controls/ControlMessages.h"
#include "app/VantorMainFrame.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/AutoEngine.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlColor.h"
#include "grid/list/ListCtrlIcon.h"
#include "grid/list/ListCtrlImage.h"
#include "grid/list/ListCtrlMultiLine.h"
#include "grid/list/ListCtrlTriangle.h"
#include "grid/list/ListCtrlViolation.h"
#include "grid/reports/CellWarningTip.h"
#include "model/Obj.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/gdi/DrawText.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/WindowMessages.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorBarViolations.h"
#include "views/panes/VantorConstraintValueEdit.h"
#include "views/panes/VantorConstraintsScope.h"
#include "views/panes/model/VantorConstraintEdit.h"
#include "views/panes/model/VantorViolationColors.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <atomic>
#include <cwchar>

BEGIN_MESSAGE_MAP(CVantorBarConstraintsList, CListBase)
    ON_WM_SIZE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_APP_TIP_QUERY, &CVantorBarConstraintsList::OnTipQuery)
END_MESSAGE_MAP()

namespace {

constexpr UINT kConstMinPhrase = 3515;
constexpr UINT kConstMaxPhrase = 3516;
constexpr UINT kConstDesPhrase = 3517;
constexpr UINT kConstViolationPhrase = 3518;
constexpr UINT kConstOnlinePhrase = 6321;
constexpr UINT kConstYesPhrase = 2616;
constexpr UINT kConstNoPhrase = 2617;
constexpr UINT kConstFontFacesPhrase = 258;
constexpr UINT kConstFontSizePhrase = 264;

constexpr UINT kConstSaveCommand = 3908;
constexpr UINT kConstDeleteCommand = 3919;
constexpr UINT kConstCopyCommand = 3920;
constexpr UINT kConstPasteCommand = 3921;

constexpr int kConstHeaderBackSlot = THEME_LIST_BACK;
constexpr int kConstHeaderTextSlot = THEME_TEXT;
constexpr int kConstHeaderBorderSlot = THEME_LINE;
constexpr int kConstValueBorderSlot = THEME_GRID_LINE;
constexpr int kConstShadeSlots[2] = {THEME_CELL_BACK, THEME_PANE_BACK_LIGHT};
constexpr int kConstRowTextSlot = THEME_LIST_TEXT;
constexpr int kConstSetColourSlot = THEME_PANE_BACK;
constexpr int kConstBold = 700;
constexpr int kConstPlain = 400;
constexpr int kConstIndentPerLevel = 4;
constexpr int kConstMostIndent = 256;
constexpr int kConstTipTimeout = 3500;
constexpr int kConstEditMenuPosition = 4;

struct ConstColumnTip {
    UINT caption;
    UINT tip;
};
constexpr ConstColumnTip kConstColumnTips[] = {
    {kConstMinPhrase, 5700}, {kConstMaxPhrase, 5701}, {kConstDesPhrase, 5702}, {kConstViolationPhrase, 5703}, {kConstOnlinePhrase, 6432}};

// Set while a command the list handed on is handled by the view: the list then handles none.
std::atomic<bool> g_routingToView{false};

bool IsMultiLineCaption(const CString& text)
{
    return text.Find(L'|') >= 0 || text.Find(L'\n') >= 0;
}

CObj* ConstObjectOfNode(const CDataTreeNode& node)
{
    return node.GetItem().GetItemObject();
}

bool IsSetMemberActivity(CObj& object)
{
    return object.m_kind == kKindActivity && !object.m_parents.IsEmpty();
}

int CountLiveChildren(CObj& object)
{
    int count = 0;
    if (CDataObjs* children = object.GetChildren())
        for (int i = 0; i < children->GetCount(); ++i)
            if (CObj* child = children->GetAt(i).m_pObj; child != nullptr && !child->IsDeleted())
                ++count;
    return count;
}

// Black on a colour of HSL lightness 0.5 or more, else white.
COLORREF ContrastingText(COLORREF colour)
{
    const int red = GetRValue(colour);
    const int green = GetGValue(colour);
    const int blue = GetBValue(colour);
    const int lightest = std::max({red, green, blue});
    const int darkest = std::min({red, green, blue});
    return lightest + darkest >= 255 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

}  // namespace

CVantorBarConstraintsList::CVantorBarConstraintsList(CVantorView& view, CVantorConstraintsScope* scope)
    : m_view(view), m_scope(scope)
{
}

CVantorBarConstraintsList::~CVantorBarConstraintsList()
{
    Clear();
}

void CVantorBarConstraintsList::OnInitialUpdate()
{
    CListBase::OnInitialUpdate();
    RegisterControl(kListConstraintControl, std::make_unique<CVantorConstraintValueEdit>(*this), kGridControlListByName,
                    kListConstraintControlName);
    RegisterControl(kListViolationControl, std::make_unique<CListCtrlViolation>(this), kGridControlListByName,
                    kListViolationControlName);
    RegisterControl(kListMultiLineControl, std::make_unique<CListCtrlMultiLine>(this), kGridControlListByName,
                    kListMultiLineControlName);
    RegisterControl(kListColorControl, std::make_unique<CListCtrlColor>(this), kGridControlListByName,
                    kListColorControlName);
    RegisterControl(kListImageControl, std::make_unique<CListCtrlImage>(this), kGridControlListByName,
                    kListImageControlName);
    RegisterControl(kListIconControl, std::make_unique<CListCtrlIcon>(this), kGridControlListByName,
                    kListIconControlName);
    RegisterControl(kListTriangleControl, std::make_unique<CListCtrlTriangle>(this), kGridControlListByName,
                    kListTriangleControlName);
    CGXStyle font;
    const CString faces = GetPhrase(kConstFontFacesPhrase);
    font.m_fontFace = faces.Left(faces.Find(L',') >= 0 ? faces.Find(L',') : faces.GetLength());
    font.m_fontSize = static_cast<int>(std::wcstol(GetPhrase(kConstFontSizePhrase), nullptr, 10)) * 8 / 100;
    SetStyleRange(CGXRange::Table(), font, GridStyleMode::override, kGridNoRedraw);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    SetRowCount(0, kGridNoRedraw);
}

// ---- filling ----

CConstraints* CVantorBarConstraintsList::GetConstraints() const
{
    CVantorDoc* const document = m_view.GetDoc();
    return document != nullptr ? dynamic_cast<CConstraints*>(document->GetConstraints()) : nullptr;
}

void CVantorBarConstraintsList::Clear()
{
    m_bindings.clear();
    for (auto& rows : m_rows)
        rows.clear();
    m_rawRow = m_rawCol = -1;
}

void CVantorBarConstraintsList::Fill(int filterWord, int mode, bool online, const CDataObjs* restrict,
                                     const CDataObjs* select)
{
    int targetRow = -1;
    {
        const CGrfxSetRedraw redraw(m_hWnd);
        int currentRow = -1;
        int currentCol = -1;
        GetCurrentCell(currentRow, currentCol);
        TransferCurrentCell(false);
        Clear();
        SetRowCount(0, kGridNoRedraw);
        m_constraint = nullptr;
        m_instances = nullptr;
        CConstraints* const constraints = GetConstraints();
        CConstraint* const constraint =
            constraints != nullptr ? constraints->GetConstraint(CInstances::ConstraintKindOf(filterWord)) : nullptr;
        const int objKind = CInstances::ObjKindOf(filterWord);
        CDataTree* const tree = constraint != nullptr && objKind != 0xFFFF ? PrepareTree(objKind, restrict) : nullptr;
        if (tree == nullptr) {
            SetColCount(0, kGridNoRedraw);
            SetEmptyText(GetPhrase(kEmptyPhrase));
        } else {
            ClearEmptyText();
            m_constraint = constraint;
            m_instances = constraints->GetInstances(filterWord, true);
            m_filterWord = filterWord;
            BuildColumns(mode, online, *tree);
            CString size;
            size.Format(L"%%%.1f", (g_nFontSizePercent - 10) / 10.0);
            SetHeader(L"|" + constraint->m_name + L"\n" + constraint->m_description + size);
            const int selected = FillRows(*tree, online, select);
            if (select != nullptr)
                targetRow = selected;
            else if (currentRow >= kFirstDataRow && currentRow <= GetRowCount() && currentCol >= 1 &&
                     currentCol <= GetColCount())
                targetRow = currentRow;
            if (targetRow >= kFirstDataRow)
                SetCurrentCell(targetRow, select != nullptr ? m_minColumn : currentCol, 0);
        }
    }
    CRect client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    if (targetRow >= kFirstDataRow && targetRow <= GetRowCount())
        ScrollCellIntoView(targetRow, m_minColumn);
}

CDataTree* CVantorBarConstraintsList::PrepareTree(int objKind, const CDataObjs* restrict)
{
    CVantorDoc* const document = m_view.GetDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    CObjs* const objs = school != nullptr ? school->GetObjs(objKind) : nullptr;
    if (objs == nullptr)
        return nullptr;
    const bool restricted = restrict != nullptr && !restrict->IsEmpty();
    // The collection's own tree gets its columns and rows once a control shows it; until then the
    // list fills its own.
    if (!restricted && !objs->m_tree.IsFillPending() && objs->m_tree.GetColumnCount() > 0 &&
        objs->m_tree.GetRoot()->GetFirstChild() != nullptr)
        return &objs->m_tree;
    m_ownTree = std::make_unique<CDataTree>(objs, 0);
    objs->InitColumns(m_ownTree.get());
    objs->FillTreeLevel(m_ownTree.get(), restricted ? restrict : nullptr, nullptr, nullptr, false, false);
    return m_ownTree.get();
}

void CVantorBarConstraintsList::BuildColumns(int mode, bool online, const CDataTree& tree)
{
    m_columns.clear();
    m_columns.emplace_back(GetPhrase(kConstMinPhrase), CString(L"50"));
    m_columns.emplace_back(GetPhrase(kConstMaxPhrase), CString(L"50"));
    m_columns.emplace_back(GetPhrase(kConstDesPhrase), CString(L"50"));
    m_minColumn = 1;
    m_violationColumn = -1;
    m_onlineColumn = -1;
    if (mode == CVantorThreadView::kModeAutomatic) {
        m_columns.emplace_back(GetPhrase(kConstViolationPhrase), CString(L"50"));
        m_violationColumn = static_cast<int>(m_columns.size());
    }
    if (online) {
        m_columns.emplace_back(GetPhrase(kConstOnlinePhrase), CString(L"50"));
        m_onlineColumn = static_cast<int>(m_columns.size());
    }
    m_firstTreeColumn = static_cast<int>(m_columns.size()) + 1;
    for (int i = 0; i < tree.GetColumnCount(); ++i) {
        const CDataTreeColumn& column = *tree.GetColumn(i);
        if (!column.hidden)
            m_columns.emplace_back(i, column.title.GetText(), column.width, column.widthShare);
    }
    m_lastColumn = static_cast<int>(m_columns.size());
}

void CVantorBarConstraintsList::SetHeader(const CString& title)
{
    const int count = static_cast<int>(m_columns.size());
    SetColCount(count, kGridNoRedraw);
    LayoutColumns();
    SetRowHeight(0, 0, 0, kGridNoRedraw);
    SetColWidth(0, 0, 0, kGridNoRedraw);
    SetRowCount(kFirstDataRow - 1, kGridNoRedraw);
    SetFrozenRows(kFirstDataRow - 1, 0, kGridNoRedraw);
    SetRowHeight(1, 1, 2 * GetDefaultListRowHeight() + 4, kGridNoRedraw);
    SetRowHeight(2, 2, GetDefaultListRowHeight(), kGridNoRedraw);
    const auto header = [](const CString& text) {
        CGXStyle style;
        style.m_value = text;
        style.m_fontWeight = kConstBold;
        style.m_controlId = IsMultiLineCaption(text) ? kListMultiLineControl : kListStaticControl;
        style.m_interior = CGXInterior{GetThemeColor(kConstHeaderBackSlot)};
        style.m_textColour = GetThemeColor(kConstHeaderTextSlot);
        for (auto& border : style.m_borders)
            border = CGXPen{PS_SOLID, GetThemeColor(kConstHeaderBorderSlot)};
        style.m_readOnly = true;
        return style;
    };
    if (count > 1)
        SetCoveredCells(CGXRange(1, 1, 1, count), kGridNoRedraw);
    CGXStyle titleRow = header(CString());
    titleRow.m_value.reset();
    SetStyleRange(CGXRange(1, 1, 1, count), titleRow, GridStyleMode::override, kGridNoRedraw);
    SetStyleRange(CGXRange(1, 1), header(title), GridStyleMode::override, kGridNoRedraw);
    for (int col = 1; col <= count; ++col)
        SetStyleRange(CGXRange(2, col), header(m_columns[static_cast<size_t>(col - 1)].m_caption),
                      GridStyleMode::override, kGridNoRedraw);
    LayoutColumns();
}

void CVantorBarConstraintsList::LayoutColumns()
{
    if (m_hWnd == nullptr || m_columns.empty())
        return;
    const CGrfxSetRedraw redraw(m_hWnd);
    CRect client;
    GetClientRect(&client);
    const std::vector<int> widths = LayoutConstColumns(m_columns, client.Width());
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int col = static_cast<int>(i) + 1;
        HideCols(col, col, widths[i] == 0, kGridNoRedraw);
        // The kit keeps widths unzoomed.
        SetColWidth(col, col, widths[i] * 100 / GetZoom(), kGridNoRedraw);
    }
}

int CVantorBarConstraintsList::FillRows(CDataTree& tree, bool online, const CDataObjs* select)
{
    m_sourceTree = &tree;
    m_sourceChangeCounter = tree.GetChangeCounter();
    const int reserved = tree.GetRoot()->GetDescendantCount() * (online ? kVariants : 1);
    SetRowCount(kFirstDataRow - 1 + reserved, kGridNoRedraw);
    m_bindings.assign(static_cast<size_t>(kFirstDataRow + reserved), CBinding());
    if (reserved > 0) {
        SetRowHeight(kFirstDataRow, kFirstDataRow - 1 + reserved, GetDefaultListRowHeight(), kGridNoRedraw);
        CGXStyle rows;
        rows.m_verticalAlignment = DT_VCENTER;
        rows.m_readOnly = true;
        SetStyleRange(CGXRange::Rows(kFirstDataRow, kFirstDataRow - 1 + reserved), rows, GridStyleMode::override,
                      kGridNoRedraw);
        CGXStyle values;
        values.m_borders[kGridBorderRight] = CGXPen{PS_SOLID, GetThemeColor(kConstValueBorderSlot)};
        SetStyleRange(CGXRange(kFirstDataRow, 1, kFirstDataRow - 1 + reserved, m_firstTreeColumn - 1), values,
                      GridStyleMode::override, kGridNoRedraw);
    }

    CAutoEngine* engine = nullptr;
    if (CVantorBarMiniEngine* solver = FindSolverPane(m_view); solver != nullptr && solver->IsEngineReady())
        engine = solver->GetEngine();

    int row = kFirstDataRow - 1;
    int selectRow = -1;
    bool shade = false;
    for (CDataTreeNode* node = tree.GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(nullptr, true, false)) {
        CObj* const object = ConstObjectOfNode(*node);
        if (object == nullptr || object->IsDeleted())
            continue;
        int rowsOfObject = online ? kVariants : 1;
        int onlineValue = -1;
        if (online && engine != nullptr) {
            const bool hasOnline = !engine->HasNoActivities(object, 2);
            const bool noOther = engine->HasNoActivities(object, 1);
            if (!hasOnline || noOther) {
                rowsOfObject = 1;
                onlineValue = hasOnline ? 2 : !noOther ? 1 : -1;
            }
        }
        const bool inSet = IsSetMemberActivity(*object);
        for (int j = 0; j < rowsOfObject; ++j) {
            ++row;
            if (!inSet)
                SetRowShade(row, GetThemeColor(kConstShadeSlots[shade ? 1 : 0]), GetThemeColor(kConstRowTextSlot));
            if (object->m_kind == kKindSet)
                AddSetRows(*node, row, shade);
            else
                AddObjectRow(tree, *node, row, j, onlineValue != -1 ? onlineValue : j);
            if (selectRow == -1 && select != nullptr)
                if (const int at = select->Find(object->m_selfRef); at >= 0) {
                    const CDataObj wanted = select->GetAt(at);
                    if (wanted.m_qty == j && wanted.m_flags == 0)
                        selectRow = row;
                }
        }
        if (!inSet)
            shade = !shade;
    }
    SetRowCount(row, kGridNoRedraw);
    m_bindings.resize(static_cast<size_t>(row + 1));
    return selectRow;
}

void CVantorBarConstraintsList::SetRowShade(int row, COLORREF background, COLORREF text)
{
    CGXStyle shade;
    shade.m_interior = CGXInterior{background};
    shade.m_textColour = text;
    SetStyleRange(CGXRange(row, 1, row, GetColCount()), shade, GridStyleMode::override, kGridNoRedraw);
}

void CVantorBarConstraintsList::SetCellText(const CGXRange& range, const CString& text, UINT alignment, bool bold,
                                            bool italic)
{
    if (const CGXRange covered = GetCells().GetCoveredCells(range.m_nTop, range.m_nLeft); covered.m_bValid)
        RemoveCoveredCells(range.m_nTop, range.m_nLeft, kGridNoRedraw);
    if (range.m_nLeft != range.m_nRight || range.m_nTop != range.m_nBottom)
        SetCoveredCells(range, kGridNoRedraw);
    CGXStyle style;
    style.m_value = text;
    style.m_fontWeight = bold ? kConstBold : kConstPlain;
    style.m_horizontalAlignment = alignment;
    style.m_fontItalic = italic;
    SetStyleRange(CGXRange(range.m_nTop, range.m_nLeft), style, GridStyleMode::override, kGridNoRedraw);
}

void CVantorBarConstraintsList::AddObjectRow(const CDataTree& tree, CDataTreeNode& node, int row, int variant,
                                             int onlineValue)
{
    CObj& object = *ConstObjectOfNode(node);
    const bool bold = CountLiveChildren(object) > 0;
    for (int col = m_firstTreeColumn; col <= m_lastColumn; ++col) {
        const int treeColumn = m_columns[static_cast<size_t>(col - 1)].m_id;
        CString text = node.GetItem().GetCellText(treeColumn);
        if (col == m_firstTreeColumn && !IsSetMemberActivity(object))
            text = CString(L' ', std::min(kConstIndentPerLevel * (node.GetLevel() - 1), kConstMostIndent)) + text;
        SetCellText(CGXRange(row, col), text, DT_LEFT, bold, false);
        if (const CDataTreeColumn* column = tree.GetColumn(treeColumn);
            column != nullptr && (column->editKind == kEditColor || column->editKind == kEditReadOnlyColor)) {
            CGXStyle colour;
            colour.m_controlId = kListColorControl;
            SetStyleRange(CGXRange(row, col), colour, GridStyleMode::override, kGridNoRedraw);
        }
    }
    if (m_onlineColumn != -1)
        SetCellText(CGXRange(row, m_onlineColumn),
                    onlineValue == 2 ? GetPhrase(kConstYesPhrase) : onlineValue == 1 ? GetPhrase(kConstNoPhrase) : CString(),
                    DT_LEFT, false, false);
    AddInstanceRow(object, row, variant);
}

void CVantorBarConstraintsList::AddSetRows(CDataTreeNode& node, int row, bool shadeToggle)
{
    CObj& set = *ConstObjectOfNode(node);
    const int members = CountLiveChildren(set);
    const COLORREF colour = set.m_color == 0 || set.m_color == 0xFFFFFF || set.m_color == CObj::kNoColor
                                ? GetThemeColor(kConstSetColourSlot)
                                : static_cast<COLORREF>(set.m_color);
    const COLORREF contrast = GetContrastColor(row, m_firstTreeColumn, colour);
    // The members' rows follow in the tree's order; they are written by their own nodes over this paint.
    for (int member = 1; member <= members && row + member <= GetRowCount(); ++member) {
        SetRowShade(row + member, GetThemeColor(kConstShadeSlots[(shadeToggle ? member + 1 : member) % 2]),
                    GetThemeColor(kConstRowTextSlot));
        CGXStyle block;
        block.m_interior = CGXInterior{contrast};
        SetStyleRange(CGXRange(row + member, m_firstTreeColumn, row + member, m_lastColumn), block,
                      GridStyleMode::override, kGridNoRedraw);
    }
    const auto place = [&](int property, const CString& text, bool bold) {
        const auto [first, last] = FindSetHeaderColumns(property, m_firstTreeColumn, m_lastColumn);
        if (first != -1)
            SetCellText(CGXRange(row, first, row, last), text, DT_LEFT, bold, false);
    };
    place(kSetNameProperty, set.GetName(), true);
    // A set of no type leaves its type cell empty.
    const int setType = static_cast<CObjSet&>(set).m_setType;
    place(kSetDayTypeProperty, setType != CObjSet::SET_NONE ? GetSetTypeText(setType) : CString(), false);
    place(kSetThirdProperty, CString(), false);
    if (const auto [first, last] = FindSetHeaderColumns(kSetNameProperty, m_firstTreeColumn, m_lastColumn); first != -1) {
        CGXStyle name;
        name.m_interior = CGXInterior{colour};
        name.m_textColour = ContrastingText(colour);
        SetStyleRange(CGXRange(row, first), name, GridStyleMode::override, kGridNoRedraw);
    }
    AddInstanceRow(set, row, 0);
}

void CVantorBarConstraintsList::AddInstanceRow(CObj& object, int row, int variant)
{
    CConstInstance* const instance = m_instances->GetInstance(object.m_selfRef, true);
    if (instance == nullptr)
        return;
    if (static_cast<int>(m_bindings.size()) <= row)
        m_bindings.resize(static_cast<size_t>(row + 1));
    m_bindings[static_cast<size_t>(row)] = CBinding{instance, &object, -1, variant};
    m_rows[static_cast<size_t>(variant)][instance].push_back(row);
    ShowInstanceValues(*instance, variant, true, -1);
}

// ---- bindings ----

const CVantorBarConstraintsList::CBinding* CVantorBarConstraintsList::BindingAt(int row, int col) const
{
    if (m_minColumn == -1 || col < m_minColumn || col > GetDesColumn() || row < kFirstDataRow ||
        row >= static_cast<int>(m_bindings.size()))
        return nullptr;
    const CBinding& binding = m_bindings[static_cast<size_t>(row)];
    return IsLive(binding) ? &binding : nullptr;
}

bool CVantorBarConstraintsList::IsLive(const CBinding& binding) const
{
    // Only pointers found in the document's live sets are followed.
    CConstraints* const constraints = binding.instance != nullptr ? GetConstraints() : nullptr;
    if (constraints == nullptr)
        return false;
    const auto set = constraints->GetAllInstances().find(m_filterWord);
    if (set == constraints->GetAllInstances().end() || set->second.get() != m_instances)
        return false;
    const auto listed = m_instances->GetListed().find(binding.object);
    return listed != m_instances->GetListed().end() && listed->second == binding.instance;
}

bool CVantorBarConstraintsList::IsValueCell(int row, int col) const
{
    return BindingAt(row, col) != nullptr;
}

CConstInstance* CVantorBarConstraintsList::GetInstanceAt(int row, int col) const
{
    const CBinding* const binding = BindingAt(row, col);
    return binding != nullptr ? binding->instance : nullptr;
}

int CVantorBarConstraintsList::GetVariantAt(int row, int col) const
{
    const CBinding* const binding = BindingAt(row, col);
    return binding != nullptr ? binding->variant : 0;
}

std::vector<int> CVantorBarConstraintsList::GetInstanceRows(const CConstInstance& instance, int variant) const
{
    if (variant < 0 || variant >= kVariants)
        return {};
    const auto& rows = m_rows[static_cast<size_t>(variant)];
    const auto found = rows.find(&instance);
    return found != rows.end() ? found->second : std::vector<int>();
}

std::array<std::set<CConstInstance*>, CVantorBarConstraintsList::kVariants> CVantorBarConstraintsList::GetSelectedInstances() const
{
    std::array<std::set<CConstInstance*>, kVariants> selected;
    for (const CGXRange& range : GetSelection()) {
        const CGXRange cells = range.AsCells(1, 1, GetRowCount(), GetColCount());
        for (int row = cells.m_bValid ? cells.m_nTop : 1; cells.m_bValid && row <= cells.m_nBottom; ++row)
            for (int col = m_minColumn; col != -1 && col <= GetDesColumn(); ++col)
                if (CConstInstance* const instance = GetInstanceAt(row, col))
                    selected[static_cast<size_t>(GetVariantAt(row, col))].insert(instance);
    }
    return selected;
}

// ---- value and violation cells ----

CString CVantorBarConstraintsList::FormatValue(const CString& text) const
{
    return m_constraint != nullptr ? FormatConstraintValueText(m_constraint->m_id, text) : text;
}

int CVantorBarConstraintsList::ShowInstanceValues(CConstInstance& instance, int variant, bool allKeys, int key)
{
    int last = -1;
    for (const int row : GetInstanceRows(instance, variant)) {
        const CBinding& binding = m_bindings[static_cast<size_t>(row)];
        if (!IsLive(binding) || (!allKeys && binding.key != key))
            continue;
        const CInstanceValues values = instance.GetValues(variant, binding.key);
        const std::pair<const CString*, bool> cells[] = {
            {&values.m_strMin, values.MinHasMarker()}, {&values.m_strMax, values.MaxHasMarker()}, {&values.m_strDes, false}};
        for (int i = 0; i < 3; ++i) {
            const int col = m_minColumn + i;
            SetCellText(CGXRange(row, col), FormatValue(*cells[i].first), DT_CENTER, cells[i].second,
                        i == kConstDesColumn && values.DesHasMarker());
            CGXStyle editable;
            editable.m_controlId = kListConstraintControl;
            editable.m_readOnly = false;
            SetStyleRange(CGXRange(row, col), editable, GridStyleMode::override, kGridNoRedraw);
        }
        ShowViolation(instance, variant, binding.key, row);
        last = row;
    }
    if (last != -1 && m_hWnd != nullptr)
        Invalidate();
    return last;
}

void CVantorBarConstraintsList::ShowViolation(CConstInstance& instance, int variant, int key, int row)
{
    if (m_violationColumn == -1)
        return;
    instance.UpdateStatus(variant, key);
    if (row < kFirstDataRow)
        return;
    const CInstanceValues values = instance.GetValues(variant, key);
    SetCellText(CGXRange(row, m_violationColumn), values.m_strStatus, DT_CENTER, false, false);
    CGXStyle style;
    style.m_controlId = kListViolationControl;
    if (!values.m_strStatus.IsEmpty()) {
        style.m_fontWeight = kConstBold;
        const CViolationBackground background = GetViolationBackground(values.m_flags);
        style.m_interior = CGXInterior{background.first};
        style.m_itemData = CGXItemData::Colour(background.pattern ? background.second : background.first);
    }
    SetStyleRange(CGXRange(row, m_violationColumn), style, GridStyleMode::override, kGridNoRedraw);
}

void CVantorBarConstraintsList::UpdateInstance(CConstInstance& instance, int variant, int key)
{
    // The engine compiles the new values first, so that the rows show its status of them.
    if (CVantorBarViolations* const violations = FindViolationsPane(m_view))
        violations->OnConstraintInstanceChanged(instance, variant);
    const int row = ShowInstanceValues(instance, variant, false, key);
    if (row == -1)
        ShowViolation(instance, variant, key, -1);
    for (const int other : GetInstanceRows(instance, variant))
        if (other != row && IsLive(m_bindings[static_cast<size_t>(other)]))
            ShowViolation(instance, variant, -1, other);
    if (CVantorDoc* document = m_view.GetDoc())
        document->MarkModified(0);
}

// ---- editing ----

bool CVantorBarConstraintsList::ValidateValue(int row, int col, const CString& text, bool apply)
{
    const CBinding* const binding = BindingAt(row, col);
    if (binding == nullptr)
        return true;
    const CConstraintEditCheck check =
        CheckConstraintEdit(binding->instance->GetValues(binding->variant, binding->key), col - m_minColumn, text);
    if (!check.IsValid()) {
        SetWarningText(GetPhrase(check.warning));
        return false;
    }
    CGXStyle style;
    style.m_fontWeight = check.bold ? kConstBold : kConstPlain;
    style.m_fontItalic = check.italic;
    SetStyleRange(CGXRange(row, col), style, GridStyleMode::override, kGridNoRedraw);
    if (apply)
        ApplyValue(row, col, text);
    return true;
}

CSchedBrowse CVantorBarConstraintsList::MakeStepBrowse() const
{
    if (m_scope != nullptr)
        return MakeConstraintStepBrowse(m_scope->GetFilterWord(), m_scope->GetScopeTab(), m_scope->GetScopeObjects());
    return MakeConstraintStepBrowse(m_filterWord, 0, CDataObjs());
}

RECT CVantorBarConstraintsList::ScreenCellRect(int row, int col) const
{
    CRect rect = m_hWnd != nullptr && row >= 1 && col >= 1 ? CalcRectFromRowCol(row, col) : CRect();
    if (m_hWnd != nullptr)
        ClientToScreen(&rect);
    return rect;
}

template <class Work>
bool CVantorBarConstraintsList::InStep(const RECT& rect, Work work)
{
    CVantorDoc* const document = m_view.GetDoc();
    if (document == nullptr || m_constraint == nullptr)
        return false;
    CSchedUndo& journal = document->GetUndo();
    const bool own = !journal.GetOpenStep(nullptr);
    if (own) {
        const CSchedBrowse browse = MakeStepBrowse();
        if (!journal.BeginStep(&browse, m_constraint->m_name, CSchedUndoDepth().m_updateMask, rect))
            return false;
    }
    work();
    if (own)
        journal.EndStep(true);
    return true;
}

void CVantorBarConstraintsList::ApplyValue(int row, int col, const CString& text)
{
    const CBinding* const binding = BindingAt(row, col);
    if (binding == nullptr)
        return;
    const CBinding bound = *binding;
    const CInstanceValues stored = bound.instance->GetValues(bound.variant, bound.key);
    const int column = col - m_minColumn;
    const CString& old = column == kConstMinColumn ? stored.m_strMin : column == kConstMaxColumn ? stored.m_strMax : stored.m_strDes;
    if (text == old)
        return;
    InStep(ScreenCellRect(row, col), [&] {
        if (column == kConstMinColumn)
            bound.instance->SetMinText(bound.variant, bound.key, text);
        else if (column == kConstMaxColumn)
            bound.instance->SetMaxText(bound.variant, bound.key, text);
        else
            bound.instance->SetDesText(bound.variant, bound.key, text);
    });
}

CString CVantorBarConstraintsList::GetRawValueText(int row, int col) const
{
    const CBinding* const binding = BindingAt(row, col);
    if (binding == nullptr)
        return CString();
    const CInstanceValues values = binding->instance->GetValues(binding->variant, binding->key);
    const int column = col - m_minColumn;
    return column == kConstMinColumn ? values.m_strMin : column == kConstMaxColumn ? values.m_strMax : values.m_strDes;
}

void CVantorBarConstraintsList::ClearSelectedValues()
{
    {
        const CGrfxSetRedraw redraw(m_hWnd);
        CGXRangeList ranges = GetSelection();
        if (ranges.IsEmpty())
            if (int row = -1, col = -1; GetCurrentCell(row, col))
                ranges.Add(CGXRange(row, col));
        for (const CGXRange& range : ranges) {
            const CGXRange cells = range.AsCells(kFirstDataRow, 1, GetRowCount(), GetColCount());
            if (!cells.m_bValid)
                continue;
            for (int row = cells.m_nTop; row <= cells.m_nBottom; ++row)
                for (int col = std::max(cells.m_nLeft, m_minColumn); col <= std::min(cells.m_nRight, GetDesColumn()); ++col)
                    if (IsValueCell(row, col)) {
                        GetCells().SetValue(row, col, CString());
                        ApplyValue(row, col, CString());
                    }
        }
    }
    Invalidate();
}

void CVantorBarConstraintsList::OnDelete()
{
    if (m_constraint == nullptr)
        return;
    int row = -1;
    int col = -1;
    GetCurrentCell(row, col);
    InStep(ScreenCellRect(row, col), [this] { ClearSelectedValues(); });
}

void CVantorBarConstraintsList::OnPaste()
{
    if (m_constraint == nullptr)
        return;
    int row = -1;
    int col = -1;
    GetCurrentCell(row, col);
    InStep(ScreenCellRect(row, col), [this] { PasteToSelection(); });
}

void CVantorBarConstraintsList::OnCopy()
{
    CopySelection();
}

void CVantorBarConstraintsList::OnCut()
{
    OnCopy();
    OnDelete();
}

void CVantorBarConstraintsList::OnSave()
{
    if (CVantorDoc* document = m_view.GetDoc())
        document->RequestSave(CString(), true);
}

void CVantorBarConstraintsList::DisplayWarningText()
{
    ShowCellWarningTip(*this, kConstTipTimeout);
    CListBase::DisplayWarningText();
}

BOOL CVantorBarConstraintsList::SetCurrentCell(int row, int col, UINT flags)
{
    const int oldRow = m_rawRow;
    const int oldCol = m_rawCol;
    if (!CListBase::SetCurrentCell(row, col, flags))
        return FALSE;
    // Editing starts from the raw text; a cell left shows its display form again.
    if (oldRow != -1 && (oldRow != row || oldCol != col) && IsValueCell(oldRow, oldCol))
        GetCells().SetValue(oldRow, oldCol, FormatValue(GetRawValueText(oldRow, oldCol)));
    m_rawRow = m_rawCol = -1;
    if (IsValueCell(row, col)) {
        GetCells().SetValue(row, col, GetRawValueText(row, col));
        m_rawRow = row;
        m_rawCol = col;
    }
    return TRUE;
}

BOOL CVantorBarConstraintsList::IsCellEditable(int row, int col, const CString& text, UINT flags,
                                               const CGXStyle& style)
{
    if (IsValueCell(row, col) && !ValidateValue(row, col, text, false)) {
        DisplayWarningText();
        return FALSE;
    }
    return CListBase::IsCellEditable(row, col, text, flags, style);
}

void CVantorBarConstraintsList::OnCellTextStored(int row, int col, const CString& text, UINT flags,
                                                 const CGXStyle& style)
{
    CListBase::OnCellTextStored(row, col, text, flags, style);
    ApplyValue(row, col, text);
}

// ---- window ----

void CVantorBarConstraintsList::OnSize(UINT type, int cx, int cy)
{
    CListBase::OnSize(type, cx, cy);
    if (!HasEmptyText())
        LayoutColumns();
}

BOOL CVantorBarConstraintsList::ProcessKeys(UINT message, WPARAM key, LPARAM keyData)
{
    if (message == WM_KEYDOWN && !g_routingToView) {
        const bool control = GetKeyState(VK_CONTROL) < 0;
        if ((key == VK_DELETE || key == VK_BACK) && !control) {
            OnDelete();
            return TRUE;
        }
        if (control && (key == 'C' || key == 'X' || key == 'V' || key == 'S')) {
            if (key == 'C')
                OnCopy();
            else if (key == 'X')
                OnCut();
            else if (key == 'V')
                OnPaste();
            else
                OnSave();
            return TRUE;
        }
    }
    return CListBase::ProcessKeys(message, key, keyData);
}

BOOL CVantorBarConstraintsList::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (g_routingToView)
        return FALSE;
    switch (LOWORD(wParam)) {
    case kConstSaveCommand:
        OnSave();
        return TRUE;
    case kConstDeleteCommand:
        OnDelete();
        return TRUE;
    case kConstCopyCommand:
        OnCopy();
        return TRUE;
    case kConstPasteCommand:
        OnPaste();
        return TRUE;
    default:
        break;
    }
    if (CListBase::OnCommand(wParam, lParam))
        return TRUE;
    // A control's notice is the list's own; menu and key commands go on to the view.
    if (lParam != 0 || m_view.m_hWnd == nullptr)
        return FALSE;
    g_routingToView = true;
    m_view.SendMessage(WM_COMMAND, wParam, lParam);
    g_routingToView = false;
    return TRUE;
}

void CVantorBarConstraintsList::OnRButtonDown(UINT, CPoint point)
{
    auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
    if (frame == nullptr)
        return;
    ClientToScreen(&point);
    frame->TrackMainMenuPopup(ID_MENU_EDIT, kConstEditMenuPosition, point.x, point.y, nullptr);
}

void CVantorBarConstraintsList::OnLButtonDblClk(UINT flags, CPoint point)
{
    int row = -1;
    int col = -1;
    const GridHit hit = HitTest(point, row, col);
    CConstInstance* const instance = row >= kFirstDataRow ? GetInstanceAt(row, m_minColumn) : nullptr;
    if (hit != GridHit::cell || col == 0 || row == 0 || instance == nullptr || instance->GetObjects().IsEmpty()) {
        CListBase::OnLButtonDblClk(flags, point);
        return;
    }
    CSchedBrowse* const current = m_view.m_pActiveBrowse;
    if (current == nullptr)
        return;
    CSchedBrowse browse = *current;
    CDataObjs objects(instance->GetObject());
    if (col >= m_firstTreeColumn) {
        const int treeColumn = m_columns[static_cast<size_t>(col - 1)].m_id;
        const CDataTreeColumn* column = m_sourceTree != nullptr ? m_sourceTree->GetColumn(treeColumn) : nullptr;
        if (column != nullptr && column->property >= 29 && column->property <= 112) {
            CObjProperty value;
            instance->GetObject().m_pObj->GetPropertyValue(value, column->property);
            if (const CDataObjs refs = value.GetRefs(); !refs.IsEmpty())
                objects = refs;
        }
    }
    browse.m_objects = objects;
    browse.m_objectKind = objects.GetAt(0).m_pObj->m_kind;
    m_view.GoToBrowse(browse, nullptr);
}

LRESULT CVantorBarConstraintsList::OnTipQuery(WPARAM tool, LPARAM point)
{
    auto* const info = reinterpret_cast<CCtrlTipToolInfo*>(tool);
    if (info == nullptr)
        return 0;
    const CPoint at(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    int row = -1;
    int col = -1;
    info->rect.SetRect(-1, -1, -1, -1);
    info->id = 0;
    info->text = CDataStringID();
    if (HitTest(at, row, col) == GridHit::none || row != 2 || col < 1 || col > GetColCount())
        return 0;
    const CString caption = m_columns[static_cast<size_t>(col - 1)].m_caption;
    for (const ConstColumnTip& tip : kConstColumnTips)
        if (col < m_firstTreeColumn && caption == GetPhrase(tip.caption)) {
            info->id = col;
            info->rect = CalcRectFromRowCol(row, col);
            info->text = CDataStringID(static_cast<int>(tip.tip));
        }
    return 1;
}
