// The cell options a new timetable starts with.
#include "options/OptViewSettings.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr int kPropWeekday = 185;
constexpr int kPropPeriodStart = 193;
constexpr int kPropCellStart = 197;
constexpr int kPropPeriodEnd = 201;
constexpr int kPropCellEnd = 205;
constexpr int kPropPeriodLength = 214;
constexpr int kPropCellLength = 217;
constexpr int kPropNote = 256;
constexpr int kPropCellNote = 295;
constexpr int kPropCellLink = 296;

// Places count row by row from the top left, that is row * 3 + column: the bottom right is 2 * 3 +
// 2 = 8.
constexpr int kTopCentre = 1;
constexpr int kTopRight = 2;
constexpr int kCentre = 4;
constexpr int kBottomLeft = 6;
constexpr int kBottomCentre = 7;
constexpr int kBottomRight = 8;

// What a factory row sets; every other field stays as a new format has it.
struct CFactoryFormat {
    // Rows name only what differs from these defaults. Designated initialisers must follow the
    // order of declaration, so moving a field here means reordering the rows that use it. A row
    // that leaves out visible prepares a format that stays hidden until it is switched on.
    bool visible = false;
    int position = kCentre;
    int size = 100;
    bool bold = false;
    int wordWrap = 1;
    int userOrder = 0;
    LPCTSTR prefix = L"";
    LPCTSTR suffix = L"";
    bool newLine = true;
    bool italic = false;
    bool underline = false;
    bool minutesOnly = false;
};

// Writes all the fields of the row, not just those it names, so a second call for the same
// property puts the unnamed ones back to the row defaults.
void Set(COptFormatTextCell& cell, int kind, int propId, const CFactoryFormat& values)
{
    COptFormatTextCellProperty& format = *cell.GetTextCellFormat(kind).GetPropertyFormat(propId, true);
    format.m_visible = values.visible;
    format.m_position = values.position;
    format.m_fontSize = values.size;
    format.m_bold = values.bold;
    format.m_wordWrap = values.wordWrap;
    format.m_userOrder = values.userOrder;
    format.m_prefix = values.prefix;
    format.m_suffix = values.suffix;
    format.m_newLine = values.newLine;
    format.m_italic = values.italic;
    format.m_underline = values.underline;
    format.m_minutesOnly = values.minutesOnly;
}

void SetLessonCell(COptFormatTextCell& cell)
{
    struct CResource {
        int kind;
        int size;
        bool bold;
        int wordWrap;
        int position;
    };
    // The order of the rows is the drawing order: the user order runs from 2 for the group to 7
    // for the equipment, so moving a row moves the resource within its place.
    static constexpr CResource kResources[] = {
        {kKindGroup, 100, false, 1, kCentre},
        {kKindSubject, 120, true, 1, kCentre},
        {kKindStudent, 100, false, 0, kCentre},
        {kKindTeacher, 90, false, 1, kCentre},
        {kKindRoom, 90, false, 1, kCentre},
        {kKindEquipment, 90, false, 1, kBottomRight},
    };
    int userOrder = 2;
    for (const CResource& each : kResources) {
        // The user order advances once per row, and the short name below copies it. Name and short
        // name thus share place, size and order, and showing the short name instead puts it where
        // the name was.
        const CFactoryFormat name{.visible = true, .position = each.position, .size = each.size, .bold = each.bold,
            .wordWrap = each.wordWrap, .userOrder = userOrder++};
        Set(cell, each.kind, kPropName, name);
        CFactoryFormat shortName = name;
        shortName.visible = false;
        Set(cell, each.kind, kPropShortName, shortName);
    }
    // Changed field by field rather than through Set, so its visibility, place and order are left
    // alone.
    COptFormatTextCellProperty& setName = *cell.GetTextCellFormat(kKindSet).GetPropertyFormat(kPropName, true);
    setName.m_fontSize = 120;
    setName.m_bold = true;
    setName.m_underline = false;
    setName.m_wordWrap = 1;
    Set(cell, kKindCell, kPropCellType, {.visible = true, .position = kBottomCentre, .size = 80, .userOrder = 1});
    Set(cell, kKindCell, kPropCellNote,
        {.visible = true, .position = kBottomCentre, .size = 80, .userOrder = 2, .prefix = L"(i)"});
    // No visible here, so the link is prepared but hidden; the start, end and length below are
    // hidden too.
    Set(cell, kKindCell, kPropCellLink,
        {.position = kBottomCentre, .size = 70, .wordWrap = 0, .userOrder = 3, .italic = true, .underline = true});
    Set(cell, kKindCell, kPropCellStart, {.position = kTopCentre, .size = 80, .wordWrap = 0, .userOrder = 8});
    // The dash and the missing new line let the end continue the start's line, as in 8:00-8:45.
    // This relies on the end's user order 9 coming right after the start's 8 in the same place.
    Set(cell, kKindCell, kPropCellEnd,
        {.position = kTopCentre, .size = 80, .wordWrap = 0, .userOrder = 9, .prefix = L"-", .newLine = false});
    Set(cell, kKindCell, kPropCellLength, {.position = kTopRight, .size = 80, .wordWrap = 0, .userOrder = 10});
}

void SetHeadings(COptCellSettings& record)
{
    COptFormatTextCell& title = record.GetFormat(COptCellSettings::kKeyObjectTitle);
    COptFormatTextCell& day = record.GetFormat(COptCellSettings::kKeyDay);
    COptFormatTextCell& period = record.GetFormat(COptCellSettings::kKeyPeriod);
    // Orders 3 to 5 leave 1 and 2 to the name and the short name, which the loop below sets.
    Set(period, kKindPeriod, kPropPeriodStart, {.size = 80, .wordWrap = 0, .userOrder = 3});
    Set(period, kKindPeriod, kPropPeriodEnd, {.size = 80, .wordWrap = 0, .userOrder = 4, .prefix = L"-", .newLine = false});
    Set(period, kKindPeriod, kPropPeriodLength,
        {.size = 80, .wordWrap = 0, .userOrder = 5, .prefix = L"(", .suffix = L")", .minutesOnly = true});
    int userOrder = 1;
    // The name comes first with order 1 and is visible; the short name follows with order 2 and is
    // hidden.
    for (const int propId : {kPropName, kPropShortName}) {
        const bool visible = propId == kPropName;
        // The title is stored under the any-kind slot because this fills the default record;
        // ShareDefault later moves it to each type's own kind.
        Set(title, COptCellSettings::kKeyObjectTitle, propId,
            {.visible = visible, .size = 120, .bold = true, .userOrder = userOrder});
        Set(day, kKindDay, propId, {.visible = visible, .size = 120, .bold = true, .wordWrap = 0, .userOrder = userOrder});
        Set(period, kKindPeriod, propId, {.visible = visible, .bold = true, .wordWrap = 0, .userOrder = userOrder});
        ++userOrder;
    }
    // The note goes to the side the text starts from.
    Set(title, COptCellSettings::kKeyObjectTitle, kPropNote,
        {.position = g_bRightToLeft ? kBottomRight : kBottomLeft, .userOrder = 3});
    // Visibility isn't touched here, so the weekday is only given its look and its order after the
    // two names.
    COptFormatTextCellProperty& weekday = *day.GetTextCellFormat(kKindDay).GetPropertyFormat(kPropWeekday, true);
    weekday.m_bold = true;
    weekday.m_position = kCentre;
    weekday.m_userOrder = 3;
    weekday.m_fontSize = 110;
    weekday.m_wordWrap = 0;
}

}  // namespace

// The order of the steps matters: the default record is filled first, then copied to the types,
// and only then do the types get their differences, since ShareDefault overwrites every type's
// record.
void COptViewSettings::ResetToFactory()
{
    for (COptCellSettings& record : m_records)
        record.Reset();
    COptCellSettings& fallback = GetAt(kFirstType);
    SetLessonCell(fallback.GetFormat(COptCellSettings::kKeyCell));
    SetHeadings(fallback);
    ShareDefault();
    for (int type = 0; type <= kLastType; ++type) {
        COptCellSettings& record = GetAt(type);
        // ShareDefault has just marked the types as same as default; without this their own
        // settings below would not be in force.
        record.m_switches.sameAsDefault = 0;
        record.m_switches.smallestFontSize = 70;
        // Students are hidden in the lesson cells of every type, while the default record keeps
        // showing them.
        record.GetFormat(COptCellSettings::kKeyCell).GetTextCellFormat(kKindStudent).HideAllProperties();
    }
    // A group's own timetable does not repeat the group in each cell, and a student's leaves it
    // out as well.
    for (const int type : {kKindGroup, kKindStudent})
        GetAt(type).GetFormat(COptCellSettings::kKeyCell).GetTextCellFormat(kKindGroup).HideAllProperties();
    // Group and subject swap emphasis here: the group's name becomes 120 and bold, the subject's
    // 100 and plain, the reverse of the lesson cell's defaults. The short names keep the default
    // look.
    for (const int type : {kKindSubject, kKindTeacher, kKindRoom, kKindEquipment}) {
        COptFormatTextCell& cell = GetAt(type).GetFormat(COptCellSettings::kKeyCell);
        COptFormatTextCellProperty& group = *cell.GetTextCellFormat(kKindGroup).GetPropertyFormat(kPropName, true);
        group.m_bold = true;
        group.m_fontSize = 120;
        COptFormatTextCellProperty& subject = *cell.GetTextCellFormat(kKindSubject).GetPropertyFormat(kPropName, true);
        subject.m_bold = false;
        subject.m_fontSize = 100;
    }
    // Drawing order and fonts are derived from the values set above, so arranging comes last, and
    // it includes the default record.
    for (COptCellSettings& record : m_records)
        record.ArrangeFormats();
}
