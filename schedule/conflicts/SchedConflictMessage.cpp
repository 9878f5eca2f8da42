/*
 * Turns conflict records into one markup string that grows as items are added. Add works out what
 * a section's parts share, updates whether the user may go on, and appends the finished section to
 * m_body; GetText then puts the warning and the answers in front of that body. The permission is
 * shared by the items and read again by GetText, so the items must be added first. Check marks are
 * written into the body at once, with the permission as it stands after their own item, so the
 * order of the items matters.
 */
#include "schedule/conflicts/SchedConflictMessage.h"

#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/JoinTexts.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedConflictTexts.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedLessonArray.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/LangIconText.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <utility>

namespace {

constexpr int kConflictMessageIconSize = 2;
constexpr UINT kConflictMessageWarningImagePhrase = 2981;
constexpr UINT kConflictMessageWarningPhrase = 3532;
constexpr UINT kConflictMessageTextPhrase = 5308;
constexpr UINT kConflictMessageContinueImagePhrase = 1;
constexpr UINT kConflictMessageContinuePhrase = 5307;
constexpr UINT kConflictMessageCancelPhrase = 2;
constexpr UINT kConflictPossibleChoicesPhrase = 5369;
constexpr UINT kConflictActivityPhrase = 3842;
constexpr UINT kConflictMaxPhrase = 3516;
constexpr UINT kConflictParticipantCountPhrase = 5561;
constexpr UINT kConflictScheduledPhrase = 2579;
constexpr UINT kConflictQuantityPhrase = 2578;
constexpr UINT kConflictDistancePhrase = 3873;
constexpr UINT kConflictTimeGapPhrase = 5756;
constexpr UINT kConflictOnlinePhrase = 6321;
constexpr UINT kConflictNotOnlinePhrase = 6431;

CString ConflictImageKey(const CGrfxImage& image)
{
    return IconTextFromImages({image});
}

CString ConflictPhraseImageKey(UINT phrase)
{
    return ConflictImageKey(GetPhraseImage(phrase, kConflictMessageIconSize));
}

CString ConflictNames(const CDataObjs& list)
{
    return list.Format(g_DefaultTextFormat);
}

CObjActivity* ConflictActivity(const CDataObj& obj)
{
    return obj.GetKind() == kKindActivity ? static_cast<CObjActivity*>(obj.m_pObj) : nullptr;
}

// One side of the way between two cells: its rooms, or whether its activity is online.
CString ConflictWaySide(const CSchedCell& cell, int roleKind)
{
    const CDataObjs rooms = CSchedConflicts::TravelRooms(cell, roleKind);
    if (!rooms.IsEmpty())
        return ConflictNames(rooms);
    const CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr)
        return CString();
    return GetPhrase(activity->m_online ? kConflictOnlinePhrase : kConflictNotOnlinePhrase);
}

// The way runs from the first cell's end rooms to the second's start rooms. If either side has no
// text the whole line is dropped, so the arrow never stands beside a blank.
CString ConflictRoomsLine(const CSchedCell* first, const CSchedCell* second)
{
    if (first == nullptr || second == nullptr)
        return CString();
    const CString from = ConflictWaySide(*first, kKindEndRoom);
    const CString to = ConflictWaySide(*second, kKindStartRoom);
    if (from.IsEmpty() || to.IsEmpty())
        return CString();
    CString line;
    // The line brings its own leading newline, because Add puts it straight after the object's
    // name. In a right-to-left language the arrow is turned as well.
    line.Format(g_bRightToLeft ? L"\n%s \u2190 %s" : L"\n%s \u2192 %s", from, to);
    return line;
}

// A null cell gives an empty text, so callers may format both cells of a pair without testing
// them.
CString ConflictCellText(const CSchedCell* cell)
{
    return cell != nullptr ? cell->GetDescription(false, kPropName, false) : CString();
}

}  // namespace

// What every section of an item shows, worked out once.
struct CSchedConflictMessage::Item {
    // The record is held by reference and the two cells by plain pointers into its chain, so an
    // item must not outlive the record.
    const CSchedConflict& record;
    int kind;  // without the marker bits
    const CSchedCell* first;
    const CSchedCell* second;
    CString title;
    CString description;
    CString object;
    CString firstMark;
    CString secondMark;
    CString time;
};

// The parts of a section: "|{[icon]}+{title\nsecond rooms}+{explanation}|{number}+{}+{details}".
struct CSchedConflictMessage::Section {
    CString icon;
    CString second;
    // Empty, or a line that starts with its own newline.
    CString rooms;
    CString explanation;
    CString details;
};

CSchedConflictMessage::CSchedConflictMessage(CSchedDocument& document, int kinds) : m_document(document), m_kinds(kinds)
{
}

void CSchedConflictMessage::GetCells(const CSchedConflict& record, const CSchedCell*& first, const CSchedCell*& second)
{
    // Just the first two cells of the chain are looked at. The swap needs a strictly earlier
    // start, so cells that start together keep their order in the chain.
    first = record.m_cells.GetFirst();
    second = first != nullptr ? first->m_next : nullptr;
    if (second != nullptr && second->m_time.m_start < first->m_time.m_start)
        std::swap(first, second);
}

int CSchedConflictMessage::Add(const CSchedConflict& record)
{
    if (IsFull())
        return 0;
    CDataStringID name;
    // Filled by position, so the values must follow the order in which Item declares its members.
    Item item{record, GetConflictKindBits(record.GetKind()), nullptr, nullptr, {}, {}, {}, {}, {}, {}};
    GetCells(record, item.first, item.second);
    // One call yields the title, the explanation and the name; the name's phrase id is the key to
    // the institution's switch below.
    item.title = GetConflictTitle(record, nullptr, &item.description, false, &name);
    // A plus sign separates fields in the markup, and titles can hold one: " (+3 Activities)"
    // becomes " ([plus]3 Activities)".
    item.title.Replace(L"+", L"[plus]");
    item.object = record.m_obj.Format(g_DefaultTextFormat);
    if (item.object.IsEmpty())
        item.object = GetKindName(record.m_obj.GetKind());

    // Items on a changes day skip the switch, so they never take the choice to go on away.
    const bool onChangesDay = item.first != nullptr && item.first->m_time.m_obj.GetKind() == kKindChangesDay;
    if (!onChangesDay && m_document.GetConflictSwitch(static_cast<UINT>(name.GetPhraseId())) == kConflictSwitchBlocking)
        m_mayContinue = false;
    // This comes after the switch test and also looks at what earlier items left behind: an Over
    // Booked item can give back a choice that another item took. A blocking item added later can
    // take it away again.
    if (!m_mayContinue && item.kind == CONFLICT_OVER_BOOKED
        && ((m_kinds & kConflictMessageOverBookedKinds) != 0 || record.m_objOther.IsDatedPeriod()))
        m_mayContinue = true;

    // A fixated cell gets "~3" whatever the permission is. Others get "~1" while the user may go
    // on and "~4" otherwise, so the marks must be made after the permission is settled for this
    // item.
    const auto mark = [this](const CSchedCell* cell) {
        CString text;
        if (cell != nullptr)
            text.Format(L"~%d", cell->IsFixated() ? kMarkFixated : m_mayContinue ? kMarkCheckable : kMarkDisabled);
        return text;
    };
    item.firstMark = mark(item.first);
    item.secondMark = mark(item.second);
    item.time = FormatItemTime(record);

    // Tested only now, so that an item whose kind is not shown still has its say in the
    // permission. Such an item uses up no number.
    if ((record.GetKind() & m_kinds) == 0)
        return 0;
    // The counter rises before the section is filled and stays raised if nothing is appended, so
    // the returned number always matches the one in the markup: the third counted item returns 3
    // and shows 1003.
    ++m_sections;
    Section section;
    // Defaults, which FillSection replaces or extends where the kind calls for it.
    section.icon = ConflictImageKey(GetKindImage(record.m_obj.GetKind(), kConflictMessageIconSize));
    section.second = item.object;
    section.explanation = item.description;
    if (FillSection(item, section)) {
        m_body.AppendFormat(L"|{[%s]}+{%s\n%s%s}+{%s}|{%d}+{}+{%s}", section.icon, item.title, section.second,
                            section.rooms, section.explanation, kSectionNumberBase + m_sections, section.details);
    }
    return m_sections;
}

// The forms are tried from the particular to the general, and the first that fits fills the
// details and returns. Moving a general form up would hide the special ones after it.
bool CSchedConflictMessage::FillSection(const Item& item, Section& section) const
{
    const CSchedConflict& record = item.record;
    CObjActivity* activity = ConflictActivity(record.m_obj);
    CString& details = section.details;
    // Format replaces the whole text, so each form must write its details in a single call.
    const auto format = [&details](const wchar_t* text, const auto&... args) { details.Format(text, args...); };

    if (item.kind == CONFLICT_MISSING_RESOURCE || item.kind == CONFLICT_NO_RESOURCE) {
        // For these two kinds the value is the kind of the resource concerned, whose icon takes
        // the place of the object's.
        const int kind = record.m_nValue;
        section.icon = ConflictImageKey(GetKindImage(kind, kConflictMessageIconSize));
        const CString kindName = GetKindName(kind);
        const CString description = activity != nullptr ? activity->Describe(false, -1, kPropName) : CString();
        // Without a cell the conflict is about the activity as a whole, so there is no time or
        // choice to show.
        if (item.first == nullptr) {
            section.second = kindName;
            format(L"%s: %s", GetPhrase(kConflictActivityPhrase), description);
            return true;
        }
        // The cell's own choices of that kind head the section; with none, the kind's name stands
        // in.
        const CString chosen = ConflictNames(item.first->GetChoices(kind));
        section.second = chosen.IsEmpty() ? kindName : chosen;
        CString choices;
        if (activity != nullptr && !activity->GetRefs(kind).IsEmpty())
            choices.Format(L"\n%s: %s.", GetPhrase(kConflictPossibleChoicesPhrase), ConflictNames(activity->GetRefs(kind)));
        format(L"%s:\n%s%s", item.time, ConflictCellText(item.first), choices);
        return true;
    }

    if (item.kind == CONFLICT_TOO_MANY) {
        const CString label = GetConflictLimitLabel(record);
        const CString maximum = GetPhrase(kConflictMaxPhrase) + L" " + GetPhrase(kConflictParticipantsPhrase);
        // The high half is the limit and the low half the count: 20 and 23 travel as 20 * 65536 +
        // 23 = 1310743.
        const int limit = GetConflictValueHigh(record.m_nValue);
        const int count = GetConflictValueLow(record.m_nValue);
        const CString participants = GetPhrase(kConflictParticipantCountPhrase);
        // With a cell and a time the details are needed for the cell, so the numbers move to the
        // explanation.
        if (item.first != nullptr && record.m_time.IsValid()) {
            section.explanation.AppendFormat(L"\n%s%s: %d.\n%s: %d.", maximum, label, limit, participants, count);
            format(L"%s:\n%s%s", item.time, item.firstMark, ConflictCellText(item.first));
        } else {
            format(L"%s%s: %d.\n%s: %d.", maximum, label, limit, participants, count);
        }
        return true;
    }

    if (item.kind == CONFLICT_CAPACITY_EXCEEDED && record.m_obj.GetKind() == kKindRoom) {
        const CConflictCapacityCategory* category = FindConflictCapacityCategory(record.m_pValue2);
        // The value holds the excess low and the scheduled number high: 3 and 25 show a maximum of
        // 22. A category without words falls through to the general cell forms below.
        if (category != nullptr) {
            // The limit the check measured, which adds up those of rooms the cells use together.
            const int scheduled = GetConflictValueHigh(record.m_nValue);
            format(L"%s:\n%s: %d\n%s: %d", item.time,
                   GetPhrase(kConflictMaxPhrase) + L" " + GetPhrase(category->m_pluralPhrase),
                   scheduled - GetConflictValueLow(record.m_nValue), GetPhrase(kConflictScheduledPhrase), scheduled);
            return true;
        }
    }

    if (item.kind == CONFLICT_MAY_NOT_OVERLAP) {
        CString partner;
        // Here m_pValue2 is an object pointer and may be null, which leaves the partner's name
        // empty.
        if (CObj* second = GetConflictValueObject(record))
            partner = second->m_selfRef.Format(g_DefaultTextFormat);
        format(L"%s:\n%s: %s", item.time, GetPhrase(kConflictMayNotOverlapPhrase),
               JoinTexts({record.m_objOther.Format(g_DefaultTextFormat), partner}));
        return true;
    }

    if (item.kind == CONFLICT_BREAK_TOO_SHORT) {
        // The low half of the value is shown as the distance and the high half as the time gap,
        // both as lengths.
        section.rooms = ConflictRoomsLine(item.first, item.second);
        format(L"%s:\n%s%s\n%s%s\n%s: %s\n%s: %s", item.time, item.firstMark, ConflictCellText(item.first),
               item.secondMark, ConflictCellText(item.second), GetPhrase(kConflictDistancePhrase),
               FormatDuration(GetConflictValueLow(record.m_nValue), false), GetPhrase(kConflictTimeGapPhrase),
               FormatDuration(GetConflictValueHigh(record.m_nValue), false));
        return true;
    }

    // An activity's conflict without cells describes the activity itself. Double bookings are kept
    // out, so without cells they end with no section.
    if (activity != nullptr && item.first == nullptr
        && (record.GetKind() & (CONFLICT_DOUBLE_BOOKED | CONFLICT_SAME_ACTIVITY)) == 0) {
        section.second = activity->Describe(false, -1, kPropName);
        // Sets the quantity the activity asks for against the amount scheduled, which
        // GetConflictTimeText returns for this kind, and names the period in m_objOther.
        if (item.kind == CONFLICT_OVER_BOOKED) {
            format(L"%s: %s\n%s: %s\n%s: %s", GetPhrase(kConflictQuantityPhrase), activity->GetQuantityText(),
                   GetPhrase(kConflictScheduledPhrase), GetConflictTimeText(record),
                   GetKindName(record.m_objOther.GetKind()), record.m_objOther.Format(g_DefaultTextFormat));
        } else {
            format(L"%s", GetKindName(kKindActivity));
        }
        return true;
    }

    // The general forms: whatever cells the record has, each behind its check mark.
    if (item.second != nullptr) {
        format(L"%s:\n%s%s\n%s%s", item.time, item.firstMark, ConflictCellText(item.first), item.secondMark,
               ConflictCellText(item.second));
        return true;
    }
    if (item.first != nullptr) {
        format(L"%s:\n%s%s", item.time, item.firstMark, ConflictCellText(item.first));
        return true;
    }
    return false;
}

CString CSchedConflictMessage::FormatItemTime(const CSchedConflict& record) const
{
    if (!record.m_time.IsValid())
        return CString();
    // Lesson names are used only when the span is found and reported as covered; otherwise the
    // clock times below are used. The hold lasts until the names are formatted.
    if (const CSchedLessonArrayHold lessons = m_document.GetLessonArray(record.m_obj, record.m_time)) {
        int first = 0;
        int last = -1;
        bool covered = false;
        if (lessons->FindLessons(record.m_time, first, last, &covered) && covered)
            return JoinTexts({record.m_time.GetDayName(false), lessons->FormatNames(first, last)});
    }
    return record.m_time.FormatWithDay(false);
}

CString CSchedConflictMessage::GetText() const
{
    const CString warning = ConflictPhraseImageKey(kConflictMessageWarningImagePhrase);
    const CString cancelImage = ConflictPhraseImageKey(kConflictMessageCancelPhrase);
    const CString cancel = GetPhrase(kConflictMessageCancelPhrase);
    CString text;
    // The two forms differ just in the continue answer and its number. Nothing is changed here, so
    // the text can be asked for again after further items.
    if (m_mayContinue) {
        text.Format(L"|{[%s]}+{%s}+{%s}@{}+{[%s]>%s \u00BB}+{%d}+{[%s]>%s}+{%d}%s", warning,
                    GetPhrase(kConflictMessageWarningPhrase), GetPhrase(kConflictMessageTextPhrase),
                    ConflictPhraseImageKey(kConflictMessageContinueImagePhrase),
                    GetPhrase(kConflictMessageContinuePhrase), kContinueAnswer, cancelImage, cancel, kCancelAnswer,
                    m_body);
    } else {
        text.Format(L"|{[%s]}+{%s}+{%s}@{}+{[%s]>%s}+{%d}%s", warning, GetPhrase(kConflictMessageWarningPhrase),
                    GetPhrase(kConflictMessageTextPhrase), cancelImage, cancel, kCancelAnswer, m_body);
    }
    return text;
}

CString CSchedConflictMessage::GetCaption() const
{
    // Counts the numbered items, including those that left no section in the body.
    return FormatKindCount(m_sections, kKindConflict, false, CString(), CString());
}
