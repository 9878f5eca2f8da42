// The Contents page's edits: what each tick, typed value, choice and "Copy to all" of the tree changes
// in the working records, and the texts the tree shows of them afterwards.

#include "options/dialog/OptPageContents.h"

#include "controls/drop/CtrlDrop.h"
#include "controls/menu/ContextMenu.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "options/Opts.h"
#include "options/dialog/OptDlg.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <cwchar>

namespace {

constexpr UINT kCopyMenu = 288;
constexpr UINT kCopyCommand = 5924;
// A set text that never had an order starts at 1, while the other kinds start at kOrderLast; see
// CheckPropertyRow().
constexpr int kUserOrderOfSets = 1;

// These two properties both name the object, so one can stand in for the other. CheckPropertyRow()
// then carries over the look as well as the place.
bool IsNameOrCode(int propId)
{
    return propId == kPropName || propId == kPropShortName;
}

// Valid only for notifications whose header is the start of a CCtrlTreeNotify, because the cast is
// not checked. The result is set to 0 here, so the handlers need not touch it.
CCtrlTreeNotify& NoticeOf(NMHDR* header, LRESULT* result)
{
    *result = 0;
    return *reinterpret_cast<CCtrlTreeNotify*>(header);
}

}  // namespace

// OnValueEdited() compares typed text with this same phrase, so display and parsing have to keep
// using one source.
CString COptPageContents::YesNo(bool on)
{
    return GetPhrase(on ? kPhraseYes : kPhraseNo);
}

// A null item gives 0, which no RowCode uses, so callers that switch on the code end in their
// default branch.
DWORD COptPageContents::CodeOf(HTREEITEM item) const
{
    return item != nullptr ? CCtrlTree::GetNode(item)->GetItem().GetData() : 0;
}

// A row without an entry gives two null pointers. The pointers lead into the records being edited,
// so they must not be kept across anything that replaces those records. Callers that find a
// property use the object without a further check, so a row registered with a property must be
// registered with its object too.
COptPageContents::RowFormats COptPageContents::FormatsOf(HTREEITEM item) const
{
    const auto found = m_rowFormats.find(item);
    return found != m_rowFormats.end() ? found->second : RowFormats{};
}

// The walk starts after the start node, so the parent itself is never returned even if it has the
// code. The first match in tree order wins. For codes that occur under several objects, such as
// kRowOrder, a parent is needed to get a particular row.
HTREEITEM COptPageContents::FindRow(DWORD code, HTREEITEM parent) const
{
    const CDataTreeNode* const start = parent != nullptr ? CCtrlTree::GetNode(parent) : m_rows.GetRoot();
    for (CDataTreeNode* node = start->GetNextNode(start, true, false); node != nullptr;
         node = node->GetNextNode(start, true, false))
        if (node->GetItem().GetData() == code)
            return node;
    return nullptr;
}

HTREEITEM COptPageContents::FindPropertyRow(int viewKey, int kind, int propId) const
{
    // The map is ordered by row address, not by tree position, so the test has to identify one row
    // by itself. Detail rows carry the same property pointer as their property row, and the check
    // for kRowProperty keeps them out.
    for (const auto& [row, formats] : m_rowFormats) {
        const COptFormatTextCellProperty* const format = formats.property;
        if (format != nullptr && CodeOf(const_cast<HTREEITEM>(row)) == kRowProperty && format->m_kind == kind &&
            format->m_propId == propId && formats.object->m_owner->m_viewKey == viewKey)
            return const_cast<HTREEITEM>(row);
    }
    return nullptr;
}

// Arranges every format of the current record and then makes the resulting orders the wished ones.
// Later edits therefore start from the numbers the user sees. It has to run after a change of
// position, visibility or wished order and before order texts are written.
void COptPageContents::ArrangeFormats()
{
    COptCellSettings* const record = m_cellOptions.Get(m_objectType, false);
    for (int index = 0; index < COptCellSettings::kFormats; ++index)
        record->GetFormatAt(index).Arrange();
    for (const HTREEITEM row : m_rowsByCode[kRowOrder]) {
        // Hidden formats keep their wished order, so it is still there when they are ticked again.
        COptFormatTextCellProperty* const format = FormatsOf(row).property;
        if (format != nullptr && format->m_visible)
            format->m_userOrder = format->m_order;
    }
}

// Formats are arranged first, because the order texts depend on it. Rows without a property, such
// as switches and object colours, are passed over, and so are codes without a case below, such as
// the colour effects. Handlers that change those must write the row's text themselves.
void COptPageContents::RefreshItemTexts(DWORD code)
{
    ArrangeFormats();
    for (auto& [listCode, rows] : m_rowsByCode) {
        if (code != 0 && listCode != code)
            continue;
        for (const HTREEITEM row : rows) {
            const COptFormatTextCellProperty* const format = FormatsOf(row).property;
            if (format == nullptr)
                continue;
            CString text;
            switch (listCode) {
            // A hidden format has no place in the arrangement, so its wished order is shown
            // instead.
            case kRowOrder: text.Format(L"%d", format->m_visible ? format->m_order : format->m_userOrder); break;
            case kRowAngle: text.Format(L"%d\u00B0", format->m_angle); break;
            case kRowPosition: text = GetPositionText(format->m_position); break;
            // The value of a font row is the look of its cell, not a text, so it is set on the
            // tree directly and SetValue() is skipped.
            case kRowFont:
                m_tree.SetItemFont(row, kValueColumn, format->m_fontName, format->m_fontSize, format->m_bold,
                    format->m_underline, format->m_italic, false, format->m_textColor);
                m_tree.InvalidateItem(row);
                continue;
            case kRowWordWrap:
                // The wrap value has three states: 0 shows No, 1 shows Yes and 2 shows the longer
                // text.
                text = format->m_wordWrap == 2 ? CString(L"Yes; Each word in a new line") : YesNo(format->m_wordWrap != 0);
                break;
            case kRowSplitObjects: text = YesNo(format->m_splitObjects); break;
            case kRowNewLine: text = YesNo(format->m_newLine); break;
            default: continue;
            }
            SetValue(row, text);
        }
    }
}

// Finds the format that was unticked last, so that a property ticked in its place can take over
// its settings. Gives null when the last unticked one was of another kind. The key holds no object
// type, so it is looked up in the record shown now.
COptFormatTextCellProperty* COptPageContents::LastUnticked(int kind)
{
    // Looked up anew: a reload or a reset replaces the formats the key named.
    if (!m_lastUnticked || m_lastUnticked->kind != kind)
        return nullptr;
    COptCellSettings& record = CurrentRecord();
    const auto key = std::ranges::find(COptCellSettings::kFormatKeys, m_lastUnticked->viewKey);
    if (key == COptCellSettings::kFormatKeys.end())
        return nullptr;
    return record.GetFormat(*key).GetTextCellFormat(kind).GetPropertyFormat(m_lastUnticked->propId, false);
}

// Unticking an object hides all its properties. Ticking one that shows nothing makes a single
// property visible, and ticking one that already shows something leaves its properties as they
// are.
void COptPageContents::CheckObjectRow(HTREEITEM item, COptFormatTextCellObj& object, bool checked)
{
    if (!checked) {
        object.HideAllProperties();
        m_tree.Expand(item, CCtrlTree::kCollapse, true, false, false);
    } else if (!object.HasVisibleProperties()) {
        // The property shown first depends on the kind: the short name for an activity, the note
        // for a cell, the name for anything else.
        const int propId = object.m_kind == kKindActivity ? kPropShortName
                           : object.m_kind == kKindCell ? kPropCellNote
                                                        : kPropName;
        if (COptFormatTextCellProperty* const shown = object.GetPropertyFormat(propId, true))
            shown->m_visible = true;
    }
    // Bold and the child ticks are read back from the formats, so they agree with the record
    // whichever branch ran. Children without a property of their own are skipped.
    m_tree.SetItemBold(item, 0, object.HasVisibleProperties(), true);
    for (CDataTreeNode* child = CCtrlTree::GetNode(item)->GetFirstChild(); child != nullptr; child = child->GetNext()) {
        if (const COptFormatTextCellProperty* const format = FormatsOf(child).property)
            m_tree.SetCheck(child, format->m_visible, 1, false);
    }
}

void COptPageContents::CheckPropertyRow(HTREEITEM item, COptFormatTextCellObj& object,
    COptFormatTextCellProperty& format, bool checked)
{
    // Must be fetched before the visible flag is set. Otherwise the format just ticked could be
    // found as the first visible one, and there would be nothing to copy from.
    const COptFormatTextCellProperty* template_ = object.GetFirstVisibleProperty(false);
    format.m_visible = checked;
    if (!checked) {
        m_lastUnticked = FormatKey{object.m_owner->m_viewKey, object.m_kind, format.m_propId};
        m_tree.Expand(item, CCtrlTree::kCollapse, true, false, false);
    }
    const HTREEITEM objectRow = CCtrlTree::GetParentItem(item);
    // The object's tick follows its properties: unticking the last visible one unticks the object
    // too, and ticking the first ticks it.
    m_tree.SetCheck(objectRow, object.HasVisibleProperties(), 1, false);
    m_tree.SetItemBold(objectRow, 0, object.HasVisibleProperties(), true);
    if (!checked)
        return;
    // A wished order of 0 means the format has not been given one yet. An order it already has is
    // kept.
    if (format.m_userOrder == 0)
        format.m_userOrder = object.m_kind == kKindSet ? kUserOrderOfSets : COptFormatTextCellProperty::kOrderLast;
    // Serves the swap of one property for another. If the name is the only visible property, is
    // unticked, and then the short name is ticked, nothing visible is left to copy from, so the
    // short name takes the place and look of the name.
    if (template_ == nullptr)
        template_ = LastUnticked(object.m_kind);
    // Unticking and reticking the same property finds the format itself as its template, so it
    // keeps its own settings. Cell formats do not take over anything.
    if (template_ == nullptr || template_ == &format || object.m_kind == kKindCell)
        return;
    format.m_position = template_->m_position;
    // Other pairs of properties share the position alone. Between name and short name the font,
    // angle, wrapping and order follow too, while prefix, suffix and text colour stay the format's
    // own. Both may now hold the same wished order, which the arrangement in RefreshItemTexts()
    // resolves.
    if (IsNameOrCode(format.m_propId) && IsNameOrCode(template_->m_propId)) {
        format.m_fontName = template_->m_fontName;
        format.m_fontSize = template_->m_fontSize;
        format.m_bold = template_->m_bold;
        format.m_underline = template_->m_underline;
        format.m_italic = template_->m_italic;
        format.m_angle = template_->m_angle;
        format.m_wordWrap = template_->m_wordWrap;
        format.m_newLine = template_->m_newLine;
        format.m_userOrder = template_->m_userOrder;
    }
}

// Handles the rows whose tick does nothing but set one field. Returns false, with nothing changed,
// for any other code, and OnCheckChanged() then tries the rows that need more work.
bool COptPageContents::CheckSwitch(DWORD code, bool checked)
{
    COptCellSwitches& switches = CurrentRecord().m_switches;
    const int state = checked ? 1 : 0;
    switch (code) {
    case kRowHideSameName: switches.hideSameObjectName = state; return true;
    case kRowMergeActivity: switches.mergeActivityCells = state; return true;
    case kRowMergeSet: switches.mergeSetCells = state; return true;
    case kRowMergeSubject: switches.mergeSubjectCells = state; return true;
    case kRowMergeExtracurricular: switches.mergeExtracurricularCells = state; return true;
    case kRowMergeConsecutive: switches.mergeConsecutiveLessonCells = state; return true;
    // Print and export keep a flag of their own; both screen contexts write the view flag. Ticking
    // the row in one therefore leaves the other as it was.
    case kRowHighlightMissing:
        (m_context == kPrintExport ? switches.highlightMissing : switches.highlightMissingView) = state;
        return true;
    case kRowForceAngle: switches.canForceAngle = state; return true;
    case kRowChangeStripes: switches.showChangeIndication = state; return true;
    case kRowGradient: switches.gradientColors = state; return true;
    default: return false;
    }
}

// Changes the record first, then rewrites the texts and the sample from it. Codes that change
// nothing return before that refresh.
void COptPageContents::OnCheckChanged(HTREEITEM item, bool checked)
{
    const DWORD code = CodeOf(item);
    const RowFormats formats = FormatsOf(item);
    COptCellSwitches& switches = CurrentRecord().m_switches;
    // Whether the type follows the default decides what the tree shows, so the rows are filled
    // again. The handler returns at once, because the item and its formats belong to the rows from
    // before.
    if (code == kRowSameAsDefault) {
        switches.sameAsDefault = checked ? 1 : 0;
        Refill();
        return;
    }
    if (!CheckSwitch(code, checked)) {
        switch (code) {
        case kRowSmallestFont:
            // The size is stored in tenths, so 80 is shown as 8. Unticking leaves the stored size
            // alone, and ticking again brings it back.
            switches.autoLowerGridFont = checked ? 1 : 0;
            if (checked)
                m_tree.SetItemNumber(item, kValueColumn, switches.smallestFontSize / 10, CString(), true);
            else
                SetValue(item, CString());
            break;
        case kRowCanceledCells:
            // The tick knows just off (0) and mode 2. Other modes can be set through the
            // drop-down, which arrives in OnValueEdited().
            switches.canceledCells = checked ? 2 : 0;
            SetValue(item, CanceledCellsText(switches.canceledCells));
            break;
        case kRowObject:
            if (formats.object != nullptr)
                CheckObjectRow(item, *formats.object, checked);
            break;
        case kRowProperty:
            if (formats.property != nullptr)
                CheckPropertyRow(item, *formats.object, *formats.property, checked);
            break;
        case kRowObjectColor:
            if (formats.object != nullptr) {
                formats.object->m_colorEffect =
                    checked ? COptFormatTextCellObj::kColorEffectBackground : COptFormatTextCellObj::kColorEffectNone;
                // The effect row below repeats the value as text and is not covered by
                // RefreshItemTexts(), so it is written here.
                if (const HTREEITEM effect = FindRow(kRowObjectColorEffect, item))
                    SetValue(effect, ChoiceText(m_colorEffects, formats.object->m_colorEffect));
            }
            break;
        default: return;
        }
    }
    RefreshItemTexts(0);
    FillSample();
}

// Makes room for a format moved to newOrder by shifting the other visible ones that have an order
// row. Moving from 4 to 2 turns 2 and 3 into 3 and 4 and leaves 1 alone; moving from 2 to 4 turns
// 3 and 4 into 2 and 3. With an unchanged number the second branch applies, so the edited format
// goes before others with the same number.
void COptPageContents::ShiftOrders(const COptFormatTextCellProperty& edited, int oldOrder, int newOrder)
{
    for (const HTREEITEM row : m_rowsByCode[kRowOrder]) {
        COptFormatTextCellProperty* const format = FormatsOf(row).property;
        if (format == nullptr || format == &edited || !format->m_visible)
            continue;
        if (newOrder > oldOrder && format->m_userOrder <= newOrder)
            --format->m_userOrder;
        else if (newOrder <= oldOrder && format->m_userOrder >= newOrder)
            ++format->m_userOrder;
    }
}

// Works from the picked entry where the row has a list, and from the text otherwise. List rows
// other than the cancelled cells ignore a typed value, and the refresh at the end puts the texts
// it covers back in line with the record.
void COptPageContents::OnValueEdited(HTREEITEM item, const CString& text, int chosen)
{
    const DWORD code = CodeOf(item);
    const RowFormats formats = FormatsOf(item);
    COptFormatTextCellProperty* const format = formats.property;
    COptCellSwitches& switches = CurrentRecord().m_switches;
    // Text that does not start with a number gives 0, which switches the smallest font off.
    const int number = static_cast<int>(std::wcstol(text, nullptr, 10));
    // A picked entry counts as yes when its data is not 0. Typed text must match the Yes phrase
    // exactly, and anything else is no.
    const bool yes = chosen >= 0 ? chosen != 0 : text == YesNo(true);
    // The name belongs to the set and not to the cell records, so it goes to the dialog, which is
    // the parent of the page's sheet. Without a window or such a dialog the edit has no effect
    // here.
    if (code == kRowName) {
        CWnd* const sheet = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
        if (auto* const dialog = sheet != nullptr ? dynamic_cast<COptDlg*>(sheet->GetParent()) : nullptr)
            dialog->RenameActiveSet(text);
        return;
    }
    switch (code) {
    case kRowSmallestFont:
        // Typing 9 stores 90 and ticks the row. Empty text or a number below 1 unticks it and
        // keeps the last stored size.
        switches.autoLowerGridFont = number >= 1 ? 1 : 0;
        if (number >= 1) {
            switches.smallestFontSize = number * 10;
            m_tree.SetItemNumber(item, kValueColumn, number, CString(), true);
        } else {
            SetValue(item, CString());
        }
        m_tree.SetCheck(item, switches.autoLowerGridFont != 0, 1, false);
        break;
    case kRowCanceledCells:
        // A typed value arrives as -1 and is taken as 0, which also unticks the row.
        switches.canceledCells = std::max(chosen, 0);
        m_tree.SetCheck(item, switches.canceledCells != 0, 1, false);
        SetValue(item, CanceledCellsText(switches.canceledCells));
        break;
    case kRowObjectColorEffect:
        if (formats.object != nullptr && chosen >= 0) {
            formats.object->m_colorEffect = chosen;
            // The tick that belongs to this value sits on the parent colour row, so it has to
            // follow here, just as ticking that row updates this text.
            m_tree.SetCheck(CCtrlTree::GetParentItem(item), chosen != COptFormatTextCellObj::kColorEffectNone, 1, false);
            SetValue(item, ChoiceText(m_colorEffects, chosen));
        }
        break;
    default:
        if (format == nullptr)
            return;
        switch (code) {
        case kRowPosition:
            if (chosen >= 0 && chosen != format->m_position) {
                // The next arrangement puts it after the formats already in its new place.
                format->m_position = chosen;
                format->m_order = COptFormatTextCellProperty::kOrderLast;
                format->m_userOrder = COptFormatTextCellProperty::kOrderLast;
            }
            break;
        case kRowFont:
            // The new font is read from the cell of the tree, not from the text passed in.
            m_tree.GetItemFont(item, kValueColumn, &format->m_fontName, &format->m_fontSize, &format->m_bold,
                &format->m_underline, &format->m_italic, nullptr, &format->m_textColor);
            break;
        case kRowPrefix: format->m_prefix = text; break;
        case kRowSuffix: format->m_suffix = text; break;
        case kRowWordWrap:
            if (chosen >= 0)
                format->m_wordWrap = chosen;
            break;
        case kRowSplitObjects: format->m_splitObjects = yes; break;
        case kRowNewLine: format->m_newLine = yes; break;
        case kRowAngle:
            if (chosen < 0)
                break;
            // The formats of one place share one angle.
            for (const HTREEITEM row : m_rowsByCode[kRowAngle]) {
                const RowFormats other = FormatsOf(row);
                // Compares the owner as well as the position, so formats of other object kinds in
                // the same text cell turn along, while those of other cells do not.
                if (other.property != nullptr && other.object->m_owner == formats.object->m_owner &&
                    other.property->m_position == format->m_position)
                    other.property->m_angle = chosen;
            }
            format->m_angle = chosen;
            break;
        case kRowOrder: {
            // Read before it is overwritten, because ShiftOrders() needs both numbers to know the
            // direction of the move. For a visible format it equals the order shown, since the
            // last arrangement copied it back.
            const int oldOrder = format->m_userOrder;
            format->m_userOrder = number;
            ShiftOrders(*format, oldOrder, number);
            ArrangeFormats();
            break;
        }
        case kRowPropertyColorEffect:
            if (chosen >= 0) {
                format->m_colorEffect = chosen;
                // Written here because RefreshItemTexts() has no case for colour effects.
                SetValue(item, ChoiceText(m_colorEffects, chosen));
            }
            break;
        case kRowMinutesOnly: format->m_minutesOnly = yes; break;
        case kRowAbbreviated: format->m_abbreviated = yes; break;
        case kRowHideOther: format->m_hideOther = yes; break;
        default: return;
        }
    }
    RefreshItemTexts(0);
    FillSample();
}

// Copies one section of the shown type to the other types. The tree and sample need no refresh,
// since the shown record is the source and is skipped as a target.
void COptPageContents::CopySectionToAll(DWORD code)
{
    const COptCellSettings& current = CurrentRecord();
    // Starts at 0, so the default record at -1 is never overwritten.
    for (int type = 0; type <= COptViewSettings::kLastType; ++type) {
        if (type == m_objectType)
            continue;
        COptCellSettings& target = m_cellOptions.GetAt(type);
        switch (code) {
        case kRowScheduledCell:
            m_cellOptions.CopyFormat(m_objectType, type, COptCellSettings::kKeyCell);
            break;
        case kRowTitleCell:
            // The title section stands for every format key except that of the scheduled cell.
            for (const int key : COptCellSettings::kFormatKeys)
                if (key != COptCellSettings::kKeyCell)
                    m_cellOptions.CopyFormat(m_objectType, type, key);
            break;
        case kRowOptions: {
            // Whether a type follows the default remains its own choice, so the flag is put back
            // after the switches are copied.
            const int sameAsDefault = target.m_switches.sameAsDefault;
            target.CopySwitches(current);
            target.m_switches.sameAsDefault = sameAsDefault;
            break;
        }
        default: return;
        }
    }
}

// Works in two directions: a section goes to the same section of the other object types, while a
// font or wrapping goes to the other rows of that code within the tree shown.
void COptPageContents::CopyToAll(HTREEITEM item)
{
    const DWORD code = CodeOf(item);
    if (code == kRowScheduledCell || code == kRowTitleCell || code == kRowOptions) {
        // Nothing is copied while the default record is shown.
        if (m_objectType != COptViewSettings::kFirstType)
            CopySectionToAll(code);
        return;
    }
    const COptFormatTextCellProperty* const source = FormatsOf(item).property;
    if (source == nullptr || (code != kRowFont && code != kRowWordWrap))
        return;
    for (const HTREEITEM row : m_rowsByCode[code]) {
        COptFormatTextCellProperty* const format = FormatsOf(row).property;
        if (format == nullptr || format == source)
            continue;
        if (code == kRowWordWrap) {
            format->m_wordWrap = source->m_wordWrap;
            continue;
        }
        // The text colour is not copied, so each format keeps its own.
        format->m_fontName = source->m_fontName;
        format->m_fontSize = source->m_fontSize;
        format->m_bold = source->m_bold;
        format->m_italic = source->m_italic;
        format->m_underline = source->m_underline;
    }
    RefreshItemTexts(code);
    FillSample();
}

// The data of a list's entries is the value stored in the record. OnBeginEdit() relies on this to
// find the current entry, and OnValueEdited() to store the picked one unchanged. Null means the
// page supplies no list for the row; without options that includes the cancelled cells.
CDataTree* COptPageContents::ChoiceListOf(DWORD code)
{
    switch (code) {
    case kRowPosition: return &m_positions;
    case kRowWordWrap: return &m_wordWraps;
    case kRowAngle: return &m_angles;
    case kRowObjectColorEffect:
    case kRowPropertyColorEffect: return &m_colorEffects;
    case kRowCanceledCells: return m_options != nullptr ? &m_options->GetChoiceTree() : nullptr;
    default: return nullptr;
    }
}

// Fills the drop-down just before it opens and selects the value in force. Rows without a list of
// the page are left to the tree.
void COptPageContents::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    if (control != &m_tree || drop == nullptr || item == nullptr)
        return;
    const DWORD code = item->GetItem().GetData();
    CDataTree* const list = ChoiceListOf(code);
    CCtrlTree* const shown = drop->GetDropTree();
    if (list == nullptr || shown == nullptr)
        return;
    const RowFormats formats = FormatsOf(item);
    int current = 0;
    // The rows whose value lies outside a property are handled first, because the branches after
    // the null check read the property.
    if (code == kRowCanceledCells)
        current = CurrentRecord().m_switches.canceledCells;
    else if (code == kRowObjectColorEffect && formats.object != nullptr)
        current = formats.object->m_colorEffect;
    else if (formats.property == nullptr)
        return;
    else if (code == kRowPosition)
        current = formats.property->m_position;
    else if (code == kRowWordWrap)
        current = formats.property->m_wordWrap;
    else if (code == kRowAngle)
        current = formats.property->m_angle;
    else
        current = formats.property->m_colorEffect;
    shown->SetDataTree(list, true, true, true);
    // A stored value that no entry carries leaves the list without a selection made here.
    if (CDataTreeNode* const entry = list->FindItemByData(static_cast<DWORD>(current), TVI_ROOT, false))
        shown->SelectItem(entry, 0, true, false, false, true);
}

// The new state is read from the tree, so this depends on the notice arriving after the tick has
// changed.
void COptPageContents::OnTreeCheck(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item != nullptr)
        OnCheckChanged(notice.item, m_tree.IsItemChecked(notice.item));
}

void COptPageContents::OnTreeEdited(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item == nullptr)
        return;
    // Stays -1 without a drop-down or a picked entry, which OnValueEdited() takes as typed text.
    // Otherwise the data of the first picked entry is passed.
    int chosen = -1;
    if (CCtrlDrop* const drop = m_tree.GetEditDrop()) {
        CCtrlTree* const list = drop->GetDropTree();
        const CCtrlTreeChoices* const choices = list != nullptr ? &list->GetChoices() : nullptr;
        if (choices != nullptr && choices->GetCount() > 0 && choices->GetPtrAt(0)->item != nullptr)
            chosen = static_cast<int>(choices->GetPtrAt(0)->item->GetItem().GetData());
    }
    OnValueEdited(notice.item, m_tree.GetItemText(notice.item, kValueColumn), chosen);
}

// Opens the copy menu under the clicked cell, at its right edge in a right-to-left language. Any
// result other than the copy command, such as closing the menu, changes nothing.
void COptPageContents::OnTreeLink(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item == nullptr)
        return;
    CRect cell = m_tree.GetItemRect(notice.item, false, notice.column, false, 0);
    m_tree.ClientToScreen(&cell);
    if (TrackContextMenu(this, kCopyMenu, g_bRightToLeft ? cell.right : cell.left, cell.bottom, nullptr) ==
        kCopyCommand)
        CopyToAll(notice.item);
}
