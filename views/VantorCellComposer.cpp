/*
 * Fills the text blocks and colours of one grid cell, header or body, from a cell format. Compose
 * takes the colours, reduces the chain of lessons to distinct ones and runs ComposePass once, or
 * once per lesson when they are combined; each pass walks the format items of each position
 * through ComposeItem. An item's value comes from the field map, from the lessons or from the
 * header objects, and ends up in Append as a section. The passes share the lists of placed items
 * and the state of each position, which Compose does not reset, so a composer serves a single
 * Compose call.
 */
#include "views/VantorCellComposer.h"

#include "document/VantorDoc.h"
#include "foundation/data/DataMapPtrToString.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "graphics/GrfxFont.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cell/GridInnerTextCell.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjQuantityView.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorCellCodes.h"
#include "views/VantorView.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kEffectText = 1;
// An alignment bit: codes 4, 5 and 6, which CenterLoneNote tests, all carry it.
constexpr int kMiddleRow = 4;
constexpr int kCentred = 5;
constexpr int kMaxHeaderNames = 3;
constexpr int kListLimit = 99;
constexpr int kMiniScheduleShrink = 10;
constexpr COLORREF kRed = 0x0000FF;
// Bit numbers for HasChangeMark, not masks. A resource kind uses its own kind number as its bit,
// so these must stay clear of the kinds.
constexpr int kNoteChanged = 41;
constexpr int kCustomChanged = 45;
constexpr int kTypeChanged = 46;
constexpr int kLinkChanged = 49;
// The print output kinds whose pages keep links.
constexpr int kLinkingOutput = 4;
constexpr int kLinkingOutputToo = 13;
constexpr UINT kAnyPhrase = 5356;
constexpr UINT kActivitiesPhrase = 2507;
constexpr UINT kStudentsPhrase = 2486;
constexpr UINT kTeachersPhrase = 2504;

bool IsResourceKind(int kind) { return kind >= kKindTeacher && kind <= kKindLastResource; }
bool IsCustom(int propId) { return propId >= kPropFirstExtra; }
bool IsTimeItem(int propId)
{
    return propId == kPropCellStartTime || propId == kPropCellEndTime || propId == kPropCellPeriods ||
           propId == kPropCellLength;
}
bool IsNameItem(int propId) { return propId == kPropName || propId == kPropShortName || propId == kPropShortOrName; }

// Strips spaces only, so a value made of a line break still counts as text.
CString Trimmed(CString text)
{
    text.Trim(L" ");
    return text;
}

// The change bit that marks the item's value, -1 for none.
int ChangeBit(int kind, int propId)
{
    if (IsResourceKind(kind))
        return kind;
    if (propId == kPropCellNote)
        return kNoteChanged;
    if (propId == kPropCellType)
        return kTypeChanged;
    if (propId == kPropCellLink)
        return kLinkChanged;
    return IsCustom(propId) ? kCustomChanged : -1;
}

}  // namespace

// The request's browse and block are dereferenced at once and must be set. A format given in the
// request wins over the options' cell format; with neither, m_format stays null and Compose sets
// colours but no text.
CVantorCellComposer::CVantorCellComposer(const CVantorView& view, const CRequest& request)
    : m_view(view), m_request(request), m_browse(*request.browse), m_block(*request.block)
{
    m_options = m_view.GetCellOptions(m_browse);
    m_format = request.format != nullptr || m_options == nullptr ? request.format
                                                                 : &m_options->GetFormat(COptCellSettings::kKeyCell);
    m_school = m_view.GetDoc() != nullptr ? m_view.GetDoc()->GetSchool() : nullptr;
    const CVantorGridLook look = m_view.GetGridLook(m_browse);
    m_noColor = look.noColor;
    m_sameColor = look.sameColor;
    CObjActivity* const activity = request.cells != nullptr ? request.cells->GetActivity() : nullptr;
    m_extracurricular = activity != nullptr && activity->IsExtracurricular();
    // -1 means not asked yet; IsKindUsed replaces it with 0 or 1.
    m_kindsUsed.fill(-1);
}

// Asks the school once per kind and remembers the answer, as the same kinds come up for item after
// item. Without a school, or for a negative kind, the kind counts as used; kinds beyond the table
// are asked for every time.
bool CVantorCellComposer::IsKindUsed(int kind)
{
    if (m_school == nullptr || kind < 0)
        return true;
    if (kind >= static_cast<int>(m_kindsUsed.size()))
        return m_school->IsKindUsed(kind);
    signed char& known = m_kindsUsed[static_cast<size_t>(kind)];
    if (known < 0)
        known = m_school->IsKindUsed(kind) ? 1 : 0;
    return known != 0;
}

// Items are told apart by address, so two items with equal settings are two items, and the format
// has to stay where it is while the cell is composed.
bool CVantorCellComposer::IsPlaced(const COptFormatTextCellProperty& item) const
{
    return std::ranges::find(m_placed, &item) != m_placed.end();
}

void CVantorCellComposer::Place(const COptFormatTextCellProperty& item)
{
    if (!IsPlaced(item))
        m_placed.push_back(&item);
}

// Compares activity, time and flags. Cells that agree in all three are shown as one lesson even
// when they are separate links of the chain.
bool CVantorCellComposer::ShowsSameLesson(const CSchedCell& a, const CSchedCell& b)
{
    return a.m_activity == b.m_activity && a.m_time == b.m_time && a.m_flags == b.m_flags;
}

void CVantorCellComposer::Compose()
{
    for (int p = 0; p < kPositions; ++p) {
        CGrfxFormattedText& text = m_block.m_blocks[static_cast<size_t>(p)];
        text.Clear();
        text.defaultFlags = m_format != nullptr ? static_cast<UINT>(m_format->GetPosition(p).m_alignment) : 0;
        // A forced angle of -1 means none. Then the position's own angle counts, or 0 when there
        // is no format, since max(-1, 0) is 0.
        text.SetAngle(m_request.forcedAngle != -1 || m_format == nullptr ? std::max(m_request.forcedAngle, 0)
                                                                         : m_format->GetPosition(p).m_angle);
    }
    // The colours come before any text because the items below start from the block's text colour
    // and first background. They are set even when there is no format to write text with.
    if (m_request.cells != nullptr) {
        CDataColor textColor;
        if (m_request.combine)
            m_view.GetCellsColors(&m_browse, *m_request.cells, textColor, m_block.m_bkColors);
        else
            m_view.GetCellColors(&m_browse, *m_request.cells, textColor, m_block.m_bkColors);
        m_block.SetTextColor(textColor);
    }
    if (m_format == nullptr)
        return;
    // Keeps the first of equal lessons in chain order: a chain A, B, A becomes A, B, and so takes
    // two passes when combined.
    for (const CSchedCell* cell = m_request.cells; cell != nullptr; cell = cell->m_next) {
        if (std::none_of(m_chain.begin(), m_chain.end(), [cell](const CSchedCell* done) { return ShowsSameLesson(*done, *cell); }))
            m_chain.push_back(cell);
    }
    // Without combining, one pass shows the first lesson alone. A header has no cells and gets one
    // pass with a null cell, which ComposeItem takes as the sign to read the header objects.
    const bool passes = m_request.combine && m_request.cells != nullptr;
    const int count = passes ? static_cast<int>(m_chain.size()) : 1;
    for (int pass = 0; pass < count; ++pass)
        ComposePass(m_request.cells != nullptr ? m_chain[static_cast<size_t>(pass)] : nullptr, pass);
    // Waits for the last pass, since a later lesson can still bring a type, a link or a second
    // note.
    CenterLoneNote();
    if (m_request.objectList != nullptr) {
        for (const CPosition& position : m_positions)
            m_request.objectList->AddArray(position.objects);
    }
}

// Writes one lesson into every position. hideOther and shownInPass start afresh for each lesson,
// but pendingLine is left alone: a line break still owed at the end of one pass goes to the
// position's first text in the next.
void CVantorCellComposer::ComposePass(const CSchedCell* cell, int pass)
{
    m_pass = pass;
    for (int p = 0; p < kPositions; ++p) {
        CPosition& position = m_positions[static_cast<size_t>(p)];
        position.hideOther = false;
        position.shownInPass = false;
        if (pass == 0 && m_request.combine && m_request.cells != nullptr)
            CollectSameInChain(p);
        for (const COptFormatTextCellProperty* item : m_format->GetPosition(p).m_formats)
            ComposeItem(*item, p, cell, pass);
    }
    // Marked only after the first pass has written them. Marked any earlier, ComposeItem would
    // skip them in this pass too and they would not appear at all.
    if (pass == 0) {
        for (const COptFormatTextCellProperty* item : m_sameInChain)
            Place(*item);
    }
}

// Lets an item through unless the school's schema for its kind lacks the property or has it
// switched off. Counts, the name of an activity and kinds without an object list are not checked.
bool CVantorCellComposer::PassesSchema(const COptFormatTextCellProperty& item) const
{
    CObjs* const objects = m_school != nullptr ? m_school->GetObjs(item.m_kind) : nullptr;
    if (objects == nullptr || item.m_propId == kPropCount)
        return true;
    if (item.m_kind == kKindActivity && item.m_propId == kPropName)
        return true;
    return objects->m_infos.Find(item.m_propId) != nullptr && objects->m_infos.IsEnabled(item.m_propId);
}

// Tells which items are answered once for all combined lessons instead of once per lesson. Outside
// the middle row that is every item; inside it only items of the cell itself, such as the start
// time, but not its sequence number, type, note, link or custom properties.
bool CVantorCellComposer::IsWholeChainItem(const COptFormatTextCellProperty& item, int p) const
{
    if ((m_format->GetPosition(p).m_alignment & kMiddleRow) == 0)
        return true;
    const int id = item.m_propId;
    return item.m_kind == kKindCell && id != kPropCellSeqNum && id != kPropCellType && id != kPropCellNote &&
           id != kPropCellLink && !IsCustom(id);
}

// Gathers the items that read the same for every lesson, so that later passes need not repeat
// them. Only those before the first differing item count: with room before group and differing
// groups, a shared room is written once, but with group before room it is repeated under each
// group.
void CVantorCellComposer::CollectSameInChain(int p)
{
    const COptFormatTextCellPart& position = m_format->GetPosition(p);
    for (const COptFormatTextCellProperty* item : position.m_formats) {
        if (IsWholeChainItem(*item, p))
            continue;
        if (!IsSameInChain(*item))
            return;
        // An item that shares its line with others is repeated with them, as the line would
        // otherwise lose a part in later passes.
        if (position.IsAloneOnLine(item))
            m_sameInChain.push_back(item);
    }
}

// Compares the texts, not the objects behind them, so two objects with the same short name count
// as the same. The chain must not be empty; a chain of one is the same throughout.
bool CVantorCellComposer::IsSameInChain(const COptFormatTextCellProperty& item) const
{
    const int rowType = CellObjectsCode(item.m_kind);
    const CString first = m_chain.front()->GetPropertyText(rowType, item.m_propId);
    return std::all_of(m_chain.begin() + 1, m_chain.end(), [&](const CSchedCell* cell) {
        return cell->GetPropertyText(rowType, item.m_propId) == first;
    });
}

// Writes one item into one position, or decides that it stays out. The checks run from the
// cheapest, and only an item that passes them all gets a value. A null cell means a header.
void CVantorCellComposer::ComposeItem(const COptFormatTextCellProperty& item, int p, const CSchedCell* cell, int pass)
{
    CPosition& position = m_positions[static_cast<size_t>(p)];
    if (!IsKindUsed(item.m_kind))
        return;
    // An item that hides others has already written text here in this pass. Placing the resource
    // item keeps it out of later passes as well, where hideOther starts as false again. Cells
    // filled from a field map show all their items.
    if (position.hideOther && m_request.fieldMap == nullptr && IsResourceKind(item.m_kind)) {
        Place(item);
        return;
    }
    if (IsPlaced(item) || !PassesSchema(item))
        return;
    std::vector<const CSchedCell*> scope;
    if (cell != nullptr) {
        // An item for the whole chain reads all lessons in the first pass and is skipped in the
        // others; the rest read just the lesson of the current pass.
        const bool wholeChain = m_request.combine && IsWholeChainItem(item, p);
        if (wholeChain && pass > 0)
            return;
        if (wholeChain)
            scope = m_chain;
        else
            scope.push_back(cell);
    }
    CText text;
    text.prefix = item.m_prefix;
    text.postfix = item.m_suffix;
    // Size 0 leaves the item's own size. Lessons of an extracurricular activity are written in the
    // smallest size of the position.
    text.fontSize = m_extracurricular ? m_format->GetPosition(p).GetSmallestFontSize(0, 0) : 0;
    bool ownSections = false;
    if (!ValueFromFieldMap(item, text)) {
        if (cell != nullptr) {
            // False means the item is left out altogether: it owes no line break and lists no
            // removed objects.
            if (!ValueOfBody(item, p, scope, text, ownSections))
                return;
        } else {
            text.value = ValueOfHeader(item, p);
        }
    }
    text.value = Trimmed(text.value);
    // The replacement of spaces further down starts at this section, so the items already in the
    // position keep their spaces.
    const int sectionsBefore = static_cast<int>(m_block.m_blocks[static_cast<size_t>(p)].sections.size());
    if (!text.value.IsEmpty()) {
        FinishItem(item, p, text, cell);
        // Set only once text is there: an empty item hides nothing, and the resource items after
        // it can take its place.
        if (item.m_hideOther)
            position.hideOther = true;
    } else if (item.m_newLine && !ownSections) {
        // An item without text passes its line break on to the next text of the position. One that
        // wrote its own sections has dealt with its break already.
        position.pendingLine = true;
    }
    if (item.m_wordWrap == 2 && m_request.fieldMap == nullptr)
        m_block.m_blocks[static_cast<size_t>(p)].ReplaceText(L" ", L"\n", sectionsBefore);
    if (IsResourceKind(item.m_kind) && cell != nullptr)
        AddRemovedObjects(item, p, scope);
}

// Takes the value from the request's map instead of from lessons or header objects. False when
// there is no map or the map lacks the item, and the caller then reads the real data.
bool CVantorCellComposer::ValueFromFieldMap(const COptFormatTextCellProperty& item, CText& text) const
{
    const CDataMapPtrToString* const map = m_request.fieldMap;
    CString value;
    if (map == nullptr || !map->Lookup(static_cast<DWORD>(Key(item, -1)), value))
        return false;
    const int headerKind = m_request.headerObjects.IsEmpty() ? -1 : m_request.headerObjects.GetPtrAt(0)->GetKind();
    const bool days = headerKind == kKindDay || headerKind == kKindChangesDay;
    // Breaks lists over lines for these headers: "1, 2 (x)" becomes 1, 2 and (x) on three lines.
    if (headerKind == kKindPeriod || (days && BrowseHost(m_browse) != kBrowseHostBottomPane)) {
        value.Replace(L", ", L"\n");
        value.Replace(L" (", L"\n(");
    }
    if (map->GetOwnerId() == kSamplesOwnerId) {
        if (m_format->m_viewKey == COptCellSettings::kKeyCell) {
            CString mark;
            // Samples carry the item's order in front: 7 gives {7}, 10 gives {10}, and 12 gives
            // {1}{2}, or {2}{1} when the language runs right to left.
            const int order = item.m_order;
            if (order <= 10)
                mark.Format(L"{%d} ", order);
            else if (g_programLanguage.IsRightToLeft())
                mark.Format(L"{%d}{%d} ", order % 10, order / 10);
            else
                mark.Format(L"{%d}{%d} ", order / 10, order % 10);
            value = mark + value;
        }
        if (item.m_wordWrap != 0)
            text.postfix += L" <w>";
    }
    if ((IsResourceKind(item.m_kind) || item.m_kind == kKindSet) && ColorEffectOf(item.m_kind) == kEffectText) {
        text.background = CDataColor(THEME_FRAME_OR_SOFT, m_view.GetGridLook(m_browse).theme);
        text.hasBackground = true;
    }
    text.value = value;
    return true;
}

// Reads the item's value from the lessons in scope. Kinds with the text colour effect do not
// return a value: their objects are appended here one by one and ownSections is set, which leaves
// text.value empty so that ComposeItem does not write them a second time.
bool CVantorCellComposer::ValueOfBody(const COptFormatTextCellProperty& item, int p,
                                      const std::vector<const CSchedCell*>& scope, CText& text, bool& ownSections)
{
    const int id = item.m_propId;
    // One blocked lesson in scope is enough to limit the item to notes, types, links and times.
    const bool blocked = std::any_of(scope.begin(), scope.end(), [](const CSchedCell* c) { return c->IsBlocked(); });
    if (blocked) {
        static constexpr int kBlockedItems[] = {kPropCellNote, kPropCellType, kPropCellLink, kPropCellStartTime,
                                                kPropCellEndTime, kPropCellPeriods, kPropCellLength};
        if (std::find(std::begin(kBlockedItems), std::end(kBlockedItems), id) == std::end(kBlockedItems))
            return false;
        if (id == kPropCellNote)
            text.prefix = text.postfix = CString();
    }
    // A teacher's timetable does not name the teacher in every cell.
    CDataObjs leaveOut;
    // Drops the objects the header already names, for names and ids only; other properties of the
    // same objects still show. In a merged browse several objects share one place, so their names
    // stay.
    if ((id == kPropName || id == kPropShortName || id == kPropId) && m_options != nullptr &&
        m_options->m_switches.hideSameObjectName != 0 && !IsMergedBrowse(m_browse))
        leaveOut = m_request.headerObjects.SelectKind(item.m_kind, true);
    const bool textEffect = ColorEffectOf(item.m_kind) == kEffectText;
    const bool coloredKind = IsResourceKind(item.m_kind) || item.m_kind == kKindSet;
    // Printed pages and the view each have their own switch for pointing out a missing resource.
    // This section comes before the objects that are already assigned.
    if (textEffect && IsResourceKind(item.m_kind) && !IsLeftOutBlock() && m_options != nullptr &&
        (m_browse.m_printed != 0 ? m_options->m_switches.highlightMissing : m_options->m_switches.highlightMissingView) != 0)
        AddOpenResource(item, p, scope);
    if (textEffect && coloredKind && !IsLeftOutBlock()) {
        AddColoredObjects(item, p, scope, leaveOut);
        ownSections = true;
        return true;
    }
    CObjTextFormat format;
    format.SetMaxCount(kListLimit);
    if (item.m_splitObjects)
        format.SetSeparator(L"\n");
    CSchedCell::TextQuery query;
    // A sequence number asks for the whole chain whenever lessons are combined, even though its
    // scope in the middle row is a single lesson.
    query.wholeChain = id == kPropCellSeqNum ? m_request.combine : scope.size() > 1;
    query.exclude = leaveOut.IsEmpty() ? nullptr : &leaveOut;
    // The objects named are collected only for a caller that asks for them.
    query.objects = m_request.objectList != nullptr ? &m_positions[static_cast<size_t>(p)].objects : nullptr;
    query.format = &format;
    query.lengthForm = item.m_minutesOnly ? 2 : 0;
    text.value = scope.front()->GetPropertyText(CellObjectsCode(item.m_kind), id, query);
    if (!Trimmed(text.value).IsEmpty()) {
        // Remembers where notes, types and links appear: -1 is nowhere, a position number is just
        // there, and -2 is more than one place. A note in position 1 and then in position 7 ends
        // as -2, and CenterLoneNote then leaves it alone. For any other item the reference is
        // picked but not written.
        int& shown = id == kPropCellNote ? m_notePosition : (id == kPropCellType ? m_typePosition : m_linkPosition);
        if (id == kPropCellNote || id == kPropCellType || id == kPropCellLink)
            shown = shown == -1 || shown == p ? p : -2;
    }
    return true;
}

// Adds a section for a resource still to be chosen, provided a lesson in scope that is not a
// display copy lacks it. With the list mark set it names the listed choices followed by a slash
// and the kAnyPhrase text, or that text alone; without it, it shows the kind's name with a
// question mark.
void CVantorCellComposer::AddOpenResource(const COptFormatTextCellProperty& item, int p,
                                          const std::vector<const CSchedCell*>& scope)
{
    const int kind = item.m_kind;
    const auto open = std::find_if(scope.begin(), scope.end(), [kind](const CSchedCell* c) {
        return !c->IsDisplayCopy() && c->IsOpenChoiceMissing(kind);
    });
    if (open == scope.end())
        return;
    const CSchedCell& first = *scope.front();
    const CDataObjs listed = first.GetChoices(kind);
    const bool any = (first.m_flags & CSchedCell::kListMark) != 0;
    CString value;
    CDataColor textColor = m_noColor ? CDataColor(static_cast<COLORREF>(0)) : m_block.m_textColor;
    std::optional<CDataColor> background;
    if (any) {
        value = listed.IsEmpty() ? GetPhrase(kAnyPhrase)
                                 : listed.Format(CObjTextFormat().SetPropIds(item.m_propId, kPropName)) + L"/" +
                                       GetPhrase(kAnyPhrase);
        // Only a single listed object can lend its colour; with two or more the section stays
        // without a background.
        CObj* const only = listed.GetCount() == 1 ? listed.GetPtrAt(0)->m_pObj : nullptr;
        if (!m_noColor && only != nullptr && only->HasColor()) {
            background = CDataColor(static_cast<COLORREF>(only->m_color));
            textColor = background->GetContrastColor();
        }
    } else {
        value = GetKindName(kind) + L"?";
        // White on red, or black on white when colours are switched off.
        textColor = CDataColor(m_noColor ? static_cast<COLORREF>(0) : kCellWhite);
        background = CDataColor(m_noColor ? kCellWhite : kRed);
    }
    Append(p, CString(), value, CString(), ItemFont(item, {.bold = item.m_bold}), textColor,
           background ? &*background : nullptr, Key(item, kKindCell), item.m_newLine, item.m_wordWrap);
}

// Writes each object as a section of its own so that each can carry its own colour. Prefix and
// suffix are repeated for each object, and those after the first start a new line.
void CVantorCellComposer::AddColoredObjects(const COptFormatTextCellProperty& item, int p,
                                            const std::vector<const CSchedCell*>& scope, const CDataObjs& leaveOut)
{
    CDataObjs objects;
    for (const CSchedCell* cell : scope)
        objects.AddArray(cell->GetObjects(CellObjectsCode(item.m_kind)));
    objects.RemoveArray(leaveOut);
    const CObjTextFormat format = CObjTextFormat().SetPropIds(item.m_propId, kPropName);
    CPosition& position = m_positions[static_cast<size_t>(p)];
    for (int i = 0; i < objects.GetCount() && i < kListLimit; ++i) {
        const CDataObj& ref = *objects.GetPtrAt(i);
        // The code for students or teachers also covers those of groups, so the kind of each
        // object is checked against the item's.
        if (ref.m_pObj == nullptr || ref.GetKind() != item.m_kind)
            continue;
        // An object that a display copy in scope involves is struck through and loses both its
        // colour and its bold type.
        const bool leftOut = std::any_of(scope.begin(), scope.end(), [&ref](const CSchedCell* c) {
            return c->IsDisplayCopy() && c->Involves(ref);
        });
        const CString value = Trimmed(CDataObjs(ref).Format(format));
        if (value.IsEmpty())
            continue;
        const bool colored = ref.m_pObj->HasColor() && !m_noColor && !m_sameColor && !leftOut;
        const CDataColor background(static_cast<COLORREF>(ref.m_pObj->m_color));
        Append(p, item.m_prefix, value, item.m_suffix, ItemFont(item, {.strike = leftOut, .bold = item.m_bold && !leftOut}),
               colored ? background.GetContrastColor() : m_block.m_textColor, colored ? &background : nullptr,
               Key(item, -1), item.m_newLine || i > 0, item.m_wordWrap);
        if (m_request.objectList != nullptr)
            position.objects.Add(ref);
    }
}

// Builds the text of a header. The cases go from special to general: quantities, the browse's own
// title, properties other than names, a few names, and finally a count of the objects.
CString CVantorCellComposer::ValueOfHeader(const COptFormatTextCellProperty& item, int p) const
{
    const CDataObjs& objects = m_request.headerObjects;
    const int id = item.m_propId;
    const int count = objects.GetCount();
    const int firstKind = count > 0 ? objects.GetPtrAt(0)->GetKind() : -1;
    // Quantities belong to a single object; with none or several the item stays empty.
    if (id == kPropTotalPlannedQty || id == kPropScheduled) {
        if (count != 1)
            return CString();
        CObjQuantityView* const quantities = GetCurrentQuantityView();
        const CString text =
            quantities != nullptr ? CString(quantities->FormatObjectQuantities(*objects.GetPtrAt(0)->m_pObj, id, true, 0, kPropName).m_strText)
                                  : CString();
        // An empty quantity still takes its place.
        return text.IsEmpty() ? CString(L" ") : text;
    }
    // The title stands in for the objects' names, so it applies only to an empty header or to
    // kinds from teacher to activity. Headers of other kinds, such as days and periods, keep their
    // own text.
    if (!m_browse.m_title.IsEmpty() && (count == 0 || (firstKind >= kKindTeacher && firstKind <= kKindActivity)))
        return m_browse.m_title;
    if (!IsNameItem(id)) {
        int propId = id;
        if (id == kPropRangeLength && item.m_minutesOnly)
            propId = kPropRangeLengthText;
        const int nested = id == kPropDayWeekdays && !item.m_abbreviated ? kPropLongNames : kPropName;
        return objects.Format(CObjTextFormat().SetPropIds(propId, nested));
    }
    // Three teachers are named one by one, four are given as a count. In a browse of activities
    // two already become a count.
    const int names = BrowseKind(m_browse) == kKindActivity ? 1 : kMaxHeaderNames;
    if (count >= 1 && count <= names) {
        int propId = id;
        // A short name that is the position's only item is asked for as kPropShortOrName; next to
        // other items the plain short name is kept, even if it is empty.
        if (id == kPropShortName && firstKind != kKindPeriod && m_format->GetPosition(p).m_formats.size() == 1)
            propId = kPropShortOrName;
        CString value = objects.Format(CObjTextFormat().SetPropIds(propId, kPropName).SetMaxCount(kMaxHeaderNames));
        if (firstKind == kKindPeriod && count == 1) {
            auto* const period = static_cast<CObjLesson*>(objects.GetPtrAt(0)->m_pObj);
            if (period != nullptr && period->m_break != CObjLesson::kNoBreak && period->GetParent().m_pObj != nullptr)
                value += L" (o)";
        }
        // A set without a name would leave the header blank, so it is described by kind and count.
        if (Trimmed(value).IsEmpty() && firstKind == kKindSet && id == kPropName)
            value = FormatKindCount(count, kKindSet, false, CString(), CString());
        return value;
    }
    if (m_browse.m_printed != 0 && BrowseKind(m_browse) == kKindActivity && count > 1)
        return GetPhrase(kActivitiesPhrase);
    return FormatKindCount(count, firstKind != -1 ? firstKind : BrowseKind(m_browse), false, CString(), CString());
}

// Turns a value that is not empty into styled sections: it settles the extra words, the colours,
// the change marks and the font, then hands over to Append, or to AppendColoredValues for a custom
// property with coloured choices.
void CVantorCellComposer::FinishItem(const COptFormatTextCellProperty& item, int p, CText& text, const CSchedCell* cell)
{
    CPosition& position = m_positions[static_cast<size_t>(p)];
    // In a browse of students the header of group 7A reads 7A, a dash and the kStudentsPhrase
    // text, which tells it from the group's own timetable.
    if (cell == nullptr && !m_request.headerObjects.IsEmpty()) {
        const int firstKind = m_request.headerObjects.GetPtrAt(0)->GetKind();
        if (firstKind == kKindGroup || firstKind == kKindSubject) {
            if (BrowseKind(m_browse) == kKindStudent)
                text.value += L" - " + GetPhrase(kStudentsPhrase);
            else if (BrowseKind(m_browse) == kKindTeacher)
                text.value += L" - " + GetPhrase(kTeachersPhrase);
        }
    }
    bool strike = false;
    bool underline = false;
    bool bold = item.m_bold;
    CDataColor textColor = m_block.m_textColor;
    // 0, -1 and white all mean that the item has no colour of its own, and the cell's text colour
    // stays.
    const bool ownColor = item.m_textColor != 0 && item.m_textColor != static_cast<COLORREF>(-1) && item.m_textColor != kCellWhite;
    if (ownColor && !m_noColor)
        textColor = CDataColor(item.m_textColor);
    CDataColor background = text.background;
    bool hasBackground = text.hasBackground;
    // Times are not marked as changed, neither struck through nor underlined.
    if (cell != nullptr && !IsTimeItem(item.m_propId)) {
        const ULONGLONG marks = cell->GetChangeMarks();
        const int bit = ChangeBit(item.m_kind, item.m_propId);
        if (cell->IsDisplayCopy()) {
            // A display copy is struck through, except for a note or custom value that carries its
            // own change mark.
            if (!(item.m_propId == kPropCellNote && cell->HasChangeMark(kNoteChanged)) &&
                !(IsCustom(item.m_propId) && cell->HasChangeMark(kCustomChanged))) {
                strike = true;
                bold = false;
            }
        } else if (marks != 0 && bit != -1 && cell->HasChangeMark(bit)) {
            underline = true;
            // When the marks of all six kinds are set (0x3F) the underline is enough; with only
            // some set, such as 0x04, the changed item is also coloured to stand out from the
            // rest.
            if ((marks & kAllKindChangeMarks) != kAllKindChangeMarks) {
                COLORREF plainText = textColor.GetRgb();
                COLORREF plainBack = hasBackground ? background.GetRgb() : m_block.m_bkColors[0].GetRgb();
                // Both colours go in as they stand and are taken over only when the view returns
                // true.
                if (m_view.GetPlainCellColors(&m_browse, true, plainText, plainBack)) {
                    textColor = CDataColor(plainText);
                    background = CDataColor(plainBack);
                    hasBackground = true;
                }
            }
        }
    }
    // Targets that keep links show them as links.
    const int target = m_view.m_printGridOptions.outputKind;
    if ((item.m_propId == kPropCellLink || item.m_propId == kPropActivityLink) && m_browse.m_printed != 0 &&
        (target == kLinkingOutput || target == kLinkingOutputToo))
        underline = true;
    CGrfxFont* const font = ItemFont(item, {.strike = strike, .underline = underline, .bold = bold, .size = text.fontSize});
    // A later pass starts the position's texts on a line of their own.
    const bool newLine = item.m_newLine || position.pendingLine || (m_pass > 0 && !position.shownInPass);
    // A background already chosen, for a change or from the field map, wins over the colours of
    // the choices.
    if (CDataTree* const values = !hasBackground && IsCustom(item.m_propId) && ColorEffectOf(item.m_kind) == kEffectText
                                            ? ColoredValueList(item)
                                            : nullptr) {
        AppendColoredValues(item, p, text, *values, font, textColor, newLine);
        return;
    }
    Append(p, text.prefix, text.value, text.postfix, font, textColor, hasBackground ? &background : nullptr,
           Key(item, text.formatKind), newLine, item.m_wordWrap);
}

// Returns the property's list of choices only if at least one choice has a colour swatch. Null
// sends the caller to the plain single section, which also covers a missing school, object list or
// property.
CDataTree* CVantorCellComposer::ColoredValueList(const COptFormatTextCellProperty& item) const
{
    CObjs* const objects = m_school != nullptr ? m_school->GetObjs(item.m_kind) : nullptr;
    const CObjPropertyInfo* const row = objects != nullptr ? objects->m_infos.Find(item.m_propId) : nullptr;
    CDataTree* const values = row != nullptr ? row->m_pChoices : nullptr;
    if (values == nullptr)
        return nullptr;
    for (const CDataTreeNode* node = values->GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(nullptr, true, false)) {
        if (node->GetItem().GetImage().colorSwatch)
            return values;
    }
    return nullptr;
}

// Splits a value of several choices so that each gets its own background. The prefix goes with the
// first and the suffix with the last: red and blue with brackets as prefix and suffix give "(red,
// " and "blue)". Only the first can start a new line.
void CVantorCellComposer::AppendColoredValues(const COptFormatTextCellProperty& item, int p, const CText& text,
                                              CDataTree& values, CGrfxFont* font, CDataColor textColor,
                                              bool newLine)
{
    // A swatch's image index is its colour.
    const auto colorOf = [&values](const CString& entry) -> std::optional<CDataColor> {
        const CDataTreeNode* const node = values.FindItemByText(entry, 0, nullptr, true, false, 0, -1, false, nullptr);
        if (node == nullptr || !node->GetItem().GetImage().colorSwatch)
            return std::nullopt;
        return CDataColor(static_cast<COLORREF>(node->GetItem().GetImage().index));
    };
    CDataObjStrs entries(text.value);
    // A single value is looked up by its full text, not by the split entry.
    if (entries.GetCount() < 2) {
        const std::optional<CDataColor> color = colorOf(text.value);
        Append(p, text.prefix, text.value, text.postfix, font, textColor, color ? &*color : nullptr, Key(item, text.formatKind),
               newLine, item.m_wordWrap);
        return;
    }
    const int last = entries.GetCount() - 1;
    for (int i = 0; i <= last; ++i) {
        const CString& entry = entries.GetPtrAt(i)->m_strText;
        const std::optional<CDataColor> color = colorOf(entry);
        Append(p, i == 0 ? text.prefix : CString(), entry, i == last ? text.postfix : CString(L", "), font, textColor,
               color ? &*color : nullptr, Key(item, text.formatKind), newLine && i == 0, item.m_wordWrap);
    }
}

// Lists the objects taken from the lessons, struck through on a line of their own below the item's
// current ones. They are not added to the position's objects, so the caller's object list does not
// receive them.
void CVantorCellComposer::AddRemovedObjects(const COptFormatTextCellProperty& item, int p,
                                            const std::vector<const CSchedCell*>& scope)
{
    CDataObjs removed;
    for (const CSchedCell* cell : scope)
        removed.AddArray(cell->GetRemovedObjects(item.m_kind).SelectLive());
    if (removed.IsEmpty())
        return;
    const CString value = Trimmed(removed.Format(CObjTextFormat().SetPropIds(item.m_propId, kPropName)));
    if (value.IsEmpty())
        return;
    Append(p, CString(), value, CString(), ItemFont(item, {.strike = true, .bold = false}), m_block.m_bkColors[0].GetSoftContrastColor(),
           nullptr, Key(item, -1), true, item.m_wordWrap);
}

// The one way a section gets into a block, which keeps the bookkeeping in step: the running number
// rises across all positions, an owed line break counts as used, and the position is known to have
// text in this pass. A null background is stored as kNoBackground.
void CVantorCellComposer::Append(int p, const CString& prefix, const CString& value, const CString& postfix,
                                 CGrfxFont* font, CDataColor textColor, const CDataColor* background, int key,
                                 bool newLine, int wordWrap)
{
    CPosition& position = m_positions[static_cast<size_t>(p)];
    const CDataColor noBackground(CGrfxFormattedTextSection::kNoBackground);
    m_block.m_blocks[static_cast<size_t>(p)].AppendFormattedTextSection(
        CGrfxFormattedTextSection(prefix, value, postfix, font, textColor, wordWrap, key,
                                  background != nullptr ? *background : noBackground, ++m_sections, newLine, false,
                                  false, g_programLanguage.IsRightToLeft()));
    position.pendingLine = false;
    position.shownInPass = true;
}

// Moves a note to the centre when it would otherwise sit at the edge of an empty cell. It has to
// appear in one position only, a type or link may appear only in that same position, and the
// blocks of the middle row must be empty.
void CVantorCellComposer::CenterLoneNote()
{
    const int p = m_notePosition;
    if (p < 0 || (m_typePosition != -1 && m_typePosition != p) || (m_linkPosition != -1 && m_linkPosition != p))
        return;
    for (const int code : {4, 5, 6}) {
        if (!m_block.IsBlockEmpty(code))
            return;
    }
    CGrfxFormattedText& text = m_block.m_blocks[static_cast<size_t>(p)];
    // Replaces only the position bits, so other flags of the block survive. The text stays in its
    // block; just its alignment and angle change.
    text.defaultFlags = (text.defaultFlags & ~CGridInnerTextCell::kPositionMask) | kCentred;
    text.SetAngle(0);
}

CGrfxFont* CVantorCellComposer::ItemFont(const COptFormatTextCellProperty& item, const CFontStyle& style) const
{
    return FontFor(item, style, m_request.forcedAngle, BrowseHost(m_browse) == kBrowseHostMiniSchedule);
}

// Returns the item's own font when nothing about it changes, and otherwise looks up one by a
// changed description. Strike-through and underline are added to what the item has, while bold is
// replaced, so a caller can take bold away.
CGrfxFont* CVantorCellComposer::FontFor(const COptFormatTextCellProperty& item, const CFontStyle& style, int forcedAngle,
                                        bool mini)
{
    const bool asItIs = !style.strike && !style.underline && style.size == 0 && forcedAngle == -1 && !mini;
    if (item.m_font != nullptr && asItIs && style.bold == item.m_font->desc.bold)
        return item.m_font;
    CGrfxFontDesc desc = item.m_font != nullptr ? item.m_font->desc : CGrfxFontDesc();
    // The item's separate font settings count only when it has no font object.
    if (item.m_font == nullptr) {
        desc.size = item.m_fontSize;
        desc.underline = item.m_underline;
        desc.italic = item.m_italic;
        desc.angle = item.m_angle;
        if (!item.m_fontName.IsEmpty())
            desc.face = item.m_fontName;
    }
    desc.bold = style.bold;
    desc.strikeout = desc.strikeout || style.strike;
    desc.underline = desc.underline || style.underline;
    if (style.size != 0)
        desc.size = style.size;
    if (forcedAngle != -1)
        desc.angle = forcedAngle;
    // The mini schedule writes a little smaller.
    if (mini)
        desc.size -= kMiniScheduleShrink;
    return GetGrfxFontByDesc(desc);
}

// Packs property, kind and format into one number: property 3, kind 2 and format 1 give 3 * 65536
// + 2 * 256 + 1 = 197121. Kind and format must stay below 256 or they run into the next part. A
// format of -1 means the view key; ValueFromFieldMap looks items up by that form, so the maps have
// to be filled with the same packing.
int CVantorCellComposer::Key(const COptFormatTextCellProperty& item, int formatKind) const
{
    return item.m_propId * 65536 + item.m_kind * 256 + (formatKind != -1 ? formatKind : m_format->m_viewKey);
}

// Judged by the first cell of the request, whichever lesson the current pass shows.
bool CVantorCellComposer::IsLeftOutBlock() const
{
    return m_request.cells != nullptr && m_request.cells->IsDisplayCopy();
}

// Needs a format, which holds for the items because Compose returns before the passes without one.
int CVantorCellComposer::ColorEffectOf(int kind) const
{
    return m_format->GetTextCellFormat(kind).m_colorEffect;
}
