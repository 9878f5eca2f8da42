/*
 * Tests what the cell composer writes into a timetable cell: which names, times, notes and markers
 * appear, in which block, and with which font, colour and angle. The fixture opens a tiny school,
 * and each test adjusts options, builds cells on activities, composes into one shared block and
 * inspects the resulting text or sections. Format changes come before composing, and those to
 * visibility or order are followed by Arrange. Tests use either the document's own cell format or
 * a local one handed to Compose, sometimes with a map of ready texts that stand in for property
 * values.
 */
#include "tests/views/TestTimetableWindow.h"

#include "foundation/data/DataMapPtrToString.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "grid/cell/GridInnerTextCell.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedTextSection.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "grid/cells/GridCells.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/Opts.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorCellComposer.h"
#include "vocabulary/KindNames.h"

#include <memory>
#include <utility>
#include <vector>
#include <string>

namespace test {
namespace {

// Values for m_colorEffect, the per-kind setting of a format. It is read while composing, so tests
// change it without calling Arrange again.
constexpr int kTextEffect = 1;
constexpr int kNoEffect = 2;

// GoogleTest builds a new fixture and runs SetUp for each test, so options and activities changed
// in one test start over in the next.
class VantorViewCellTextTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        // The macro leaves SetUp at once if opening the timetable fails fatally, since the lines
        // below need the document. A1 and A2 start without teachers, group or room; Activity adds
        // those.
        ASSERT_NO_FATAL_FAILURE(OpenTimetable({
            {L"T", L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Tina\"/></T>"},
            {L"G", L"<G><g i=\"G1\" N=\"One\"/></G>"},
            {L"R", L"<R><r i=\"R1\" N=\"Hall\"/></R>"},
            {L"A", L"<A><a i=\"A1\"/><a i=\"A2\"/></A>"},
            {L"L", L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
                   L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"Lunch\" M=\"M1\" I=\"9:00\" E=\"9:30\"/>"
                   L"</M></B></L>"},
        }));
        m_browse = CSchedBrowse(kKindTeacher, Objs({L"T1"}), CDataObjs());
        m_browse.m_viewKind = kKindTeacher;
        // Turns the colour effect off for each kind up to and including kKindSet, so a test that
        // wants a kind drawn with its effect switches on just that one.
        for (int kind = 0; kind <= kKindSet; ++kind)
            Format().GetTextCellFormat(kind).m_colorEffect = kNoEffect;
        // The start time in the top row.
        Format().GetTextCellFormat(kKindCell).GetPropertyFormat(kPropCellStartTime, true)->m_visible = true;
        // Arrange works out positions and order from the items' settings, so it has to follow the
        // visibility change above.
        Format().Arrange();
    }

    // Hands out a reference into the document's options although the method is const, so what a
    // test writes here is what the view reads on the next Compose. The arguments pick the settings
    // for teacher timetables, the kind m_browse shows.
    COptCellSettings& Options() const
    {
        return *dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions())->GetCellOptions(kKindTeacher, false, false);
    }
    COptFormatTextCell& Format() const { return Options().GetFormat(COptCellSettings::kKeyCell); }
    // Gives the activity group G1, room R1 and the named teachers, replacing earlier references.
    // It changes the document's own object, so a cell already built on that activity shows the new
    // teachers at the next Compose. The id must belong to an activity, because the cast isn't
    // checked.
    CObjActivity& Activity(const wchar_t* id, std::initializer_list<const wchar_t*> teachers) const
    {
        auto& activity = *static_cast<CObjActivity*>(Obj(id).m_pObj);
        activity.ApplyRefs(kKindGroup, Objs({L"G1"}));
        activity.ApplyRefs(kKindTeacher, Objs(teachers));
        activity.ApplyRefs(kKindRoom, Objs({L"R1"}));
        return activity;
    }
    std::unique_ptr<CSchedCell> Lesson(CObjActivity& activity) const
    {
        auto cell = std::make_unique<CSchedCell>(activity.m_selfRef);
        // Times are minutes after midnight: 8 * 60 = 480 is the "8:00" that tests look for, and
        // 540 is 9:00, the same span as period P1.
        cell->m_time = CSchedTime(CDataObj(), 8 * 60, 9 * 60);
        return cell;
    }
    // Null cells compose a header from the objects alone. A null format makes the view use the
    // document's options, which is how changes made through Format() take effect. Results land in
    // m_block.
    void Compose(const CSchedCell* cells, bool combine, const CDataObjs& header = CDataObjs(),
                 const COptFormatTextCell* format = nullptr, const CDataMapPtrToString* fields = nullptr,
                 int forcedAngle = -1)
    {
        // Starts from an empty block so nothing of an earlier call remains. Pointers to sections
        // taken before this call must not be used after it.
        m_block = CGridInnerTextCell();
        m_view->FillGridCell(m_browse, m_block, combine, cells, header, format, fields, forcedAngle, nullptr, nullptr);
    }
    // The block at the placement code as plain text, a line break before every section on a new line.
    CString Text(int code) const
    {
        // A negative index means no block has that code; the result is then an empty string, the
        // same as for a block without text.
        const int index = m_block.FindBlock(code);
        return index < 0 ? CString() : m_block.m_blocks[static_cast<size_t>(index)].GetPlainText(CDataArrMap<int>());
    }
    CString AllText() const
    {
        CString all;
        // The bar after each block keeps a search from matching across two blocks. Blocks "8:00",
        // empty and "Tom" give "8:00||Tom|".
        for (const CGrfxFormattedText& block : m_block.m_blocks)
            all += block.GetPlainText(CDataArrMap<int>()) + L"|";
        return all;
    }
    // Turns the string into a type that GoogleTest can stream into a failure message.
    static std::wstring Printed(const CString& text) { return std::wstring(static_cast<LPCTSTR>(text)); }
    static int Count(const CString& text, const CString& what)
    {
        int count = 0;
        // The search resumes one character after each hit, so overlapping matches count too: "aa"
        // is found twice in "aaa".
        for (int at = text.Find(what); at >= 0; at = text.Find(what, at + 1))
            ++count;
        return count;
    }

    CSchedBrowse m_browse;
    CGridInnerTextCell m_block;
    // Serves as the browse's owner in tests that need a grid look: SetGridLook stores the look for
    // this grid, and m_browse.m_owner leads the composer to it.
    CGridCells m_grid;
};

TEST_F(VantorViewCellTextTest, ABlockedCellWithANoteShowsOnlyTheNoteCentred)
{
    const auto blocked = Lesson(Activity(L"A1", {L"T1"}));
    blocked->m_flags = CSchedCell::kBlocked;
    blocked->SetText(L"Closed");
    Compose(blocked.get(), false, Objs({L"T1"}));
    int shown = -1;
    // Looks through all blocks rather than the expected one, so names of the teacher, group or
    // room left anywhere would fail the test. The start time is skipped because SetUp makes it
    // visible. The first other text sets shown, and a second one trips the expectation.
    for (int p = 0; p < CGridInnerTextCell::kBlocks; ++p) {
        const CGrfxFormattedText& block = m_block.m_blocks[static_cast<size_t>(p)];
        if (block.IsEmpty() || block.GetPlainText(CDataArrMap<int>()) == L"8:00")
            continue;
        EXPECT_EQ(shown, -1) << "a second block shows text";
        shown = p;
    }
    ASSERT_NE(shown, -1);
    const CGrfxFormattedText& note = m_block.m_blocks[static_cast<size_t>(shown)];
    EXPECT_EQ(note.GetPlainText(CDataArrMap<int>()), L"Closed");
    // The mask keeps just the position bits of the flags, so other flags on the block don't affect
    // the comparison.
    EXPECT_EQ(note.defaultFlags & CGridInnerTextCell::kPositionMask, 5u);
    EXPECT_EQ(note.GetAngle(), 0);
}

TEST_F(VantorViewCellTextTest, ATeachersTimetableNamesTheTeacherOnlyWhenMerged)
{
    const auto lesson = Lesson(Activity(L"A1", {L"T1"}));
    // With the switch on, the teacher whose timetable this is goes unnamed. Finding the group
    // "One" proves that the cell was filled and not merely empty.
    Options().m_switches.hideSameObjectName = 1;
    Compose(lesson.get(), false, Objs({L"T1"}));
    EXPECT_EQ(AllText().Find(L"Tom"), -1) << Printed(AllText());
    EXPECT_NE(AllText().Find(L"One"), -1) << Printed(AllText());
    // The switch is still on here, so the merged browse alone brings the name back. The last step
    // checks the reverse: not merged, but with the switch off.
    SetMergedBrowse(m_browse, true);
    Compose(lesson.get(), false, Objs({L"T1"}));
    EXPECT_NE(AllText().Find(L"Tom"), -1) << Printed(AllText());
    SetMergedBrowse(m_browse, false);
    Options().m_switches.hideSameObjectName = 0;
    Compose(lesson.get(), false, Objs({L"T1"}));
    EXPECT_NE(AllText().Find(L"Tom"), -1) << Printed(AllText());
}

TEST_F(VantorViewCellTextTest, TwoLessonsInOneCellShowTheStartOnceAndEachLessonsTeachers)
{
    // The browse belongs to T1, so with the switch on Tom could be left out and the counts below
    // would mean nothing.
    Options().m_switches.hideSameObjectName = 0;
    const auto first = Lesson(Activity(L"A1", {L"T1"}));
    const auto second = Lesson(Activity(L"A2", {L"T2"}));
    // The link is a plain pointer and second keeps ownership. Composing with combine set follows
    // it and puts both lessons into one cell.
    first->m_next = second.get();
    Compose(first.get(), true);
    EXPECT_EQ(Count(AllText(), L"8:00"), 1) << Printed(AllText());
    const CString centre = Text(m_block.m_blocks[static_cast<size_t>(m_block.FindBlock(4))].IsEmpty() ? 5 : 4);
    EXPECT_NE(centre.Find(L"Tom"), -1) << Printed(centre);
    EXPECT_NE(centre.Find(L"Tina"), -1) << Printed(centre);
    EXPECT_LT(centre.Find(L"Tom"), centre.Find(L"Tina"));
    // Cuts out the text from "Tom" up to "Tina" and wants a line break in it, so the two lessons'
    // teachers stand on separate lines and not just in the right order.
    EXPECT_NE(centre.Mid(centre.Find(L"Tom"), centre.Find(L"Tina") - centre.Find(L"Tom")).Find(L"\n"), -1);
    // The same teacher in both lessons, first in its position and so alone on its line, shows once.
    Format().GetTextCellFormat(kKindTeacher).GetPropertyFormat(kPropName, true)->m_userOrder = 1;
    Format().Arrange();
    // The second cell refers to A2 itself, so changing the activity is enough and no new cell is
    // needed.
    Activity(L"A2", {L"T1"});
    Compose(first.get(), true);
    EXPECT_EQ(Count(AllText(), L"Tom"), 1) << Printed(AllText());
    // Locals are destroyed in reverse order, second before first, so the link is cleared while
    // both cells still exist.
    first->m_next = nullptr;
}

TEST_F(VantorViewCellTextTest, ALessonWithoutItsRoomShowsTheRoomKindMissing)
{
    // With the effect on, the room gets a section of its own, whose text and colours can be
    // checked apart from its neighbours.
    Format().GetTextCellFormat(kKindRoom).m_colorEffect = kTextEffect;
    CObjActivity& activity = Activity(L"A1", {L"T1"});
    // An empty list takes away the room that Activity has just set, which leaves the lesson
    // without one.
    activity.ApplyRefs(kKindRoom, CDataObjs());
    const auto lesson = Lesson(activity);
    for (const bool noColor : {false, true}) {
        SCOPED_TRACE(noColor ? "no colour" : "colour");
        m_browse.m_owner = &m_grid;
        m_view->SetGridLook(&m_grid, {.noColor = noColor});
        Compose(lesson.get(), false, Objs({L"T1"}));
        // Points into m_block and is declared inside the loop, so each pass searches the newly
        // composed sections and can't reuse a hit from the pass before.
        const CGrfxFormattedTextSection* missing = nullptr;
        for (const CGrfxFormattedText& block : m_block.m_blocks) {
            for (const CGrfxFormattedTextSection& section : block.sections) {
                if (section.text == L"Room?")
                    missing = &section;
            }
        }
        ASSERT_NE(missing, nullptr) << Printed(AllText());
        // A COLORREF holds its bytes as 0x00BBGGRR, so 0x0000FF is red. With colours the warning
        // is white on red; without them it is black on white.
        EXPECT_EQ(missing->textColor.GetRgb(), noColor ? 0x000000u : 0xFFFFFFu);
        EXPECT_EQ(missing->backColor.GetRgb(), noColor ? 0xFFFFFFu : 0x0000FFu);
    }
}

TEST_F(VantorViewCellTextTest, TheOptionsPageSampleNumbersItsItems)
{
    for (int kind = 0; kind < COptFormatTextCell::kKinds; ++kind)
        Format().GetAt(kind).ForEachProperty([](COptFormatTextCellProperty& item) { item.m_visible = true; });
    Format().Arrange();
    // At least twelve items are needed so that an order number with two digits gets tested.
    ASSERT_GE(Format().GetArrangedCount(), 12);
    CDataMapPtrToString samples;
    // The owner id marks the map as samples for the options page, which makes the composer put
    // each item's number before its text.
    samples.SetOwnerId(CVantorCellComposer::kSamplesOwnerId);
    const COptFormatTextCellProperty* third = nullptr;
    const COptFormatTextCellProperty* twelfth = nullptr;
    for (int p = 0; p < COptFormatTextCellPart::kPositions; ++p) {
        for (COptFormatTextCellProperty* item : Format().GetPosition(p).m_formats) {
            CString text;
            text.Format(L"item%d", item->m_order);
            // The key packs property and kind into one number: property 2 of kind 3 gives 2 *
            // 65536 + 3 * 256 + 30 = 131870. Each item's text carries its own order, so the output
            // shows which number belongs to which item.
            samples.GetOrAdd(static_cast<DWORD>(item->m_propId * 65536 + item->m_kind * 256 + 30)) = text;
            third = item->m_order == 3 ? item : third;
            twelfth = item->m_order == 12 ? item : twelfth;
        }
    }
    ASSERT_NE(third, nullptr);
    ASSERT_NE(twelfth, nullptr);
    const auto lesson = Lesson(Activity(L"A1", {L"T1"}));
    Compose(lesson.get(), false, CDataObjs(), &Format(), &samples);
    EXPECT_NE(AllText().Find(L"{3} item3"), -1) << Printed(AllText());
    // Each digit has its own braces, so item 12 is marked {1}{2} and not {12}.
    EXPECT_NE(AllText().Find(L"{1}{2} item12"), -1) << Printed(AllText());
    // An item that wraps has <w> after its text.
    EXPECT_NE(AllText().Find(third->m_wordWrap != 0 ? L"item3 <w>" : L"item3"), -1) << Printed(AllText());
}

TEST_F(VantorViewCellTextTest, AnItemOfSpacesPassesItsLineBreakOn)
{
    // A local format leaves the document's options out of the test; the count of 2 after Arrange
    // confirms that just these two items are visible.
    COptFormatTextCell format;
    COptFormatTextCellProperty& spaces = *format.GetTextCellFormat(kKindCell).GetPropertyFormat(kPropCellNote, true);
    COptFormatTextCellProperty& type = *format.GetTextCellFormat(kKindCell).GetPropertyFormat(kPropCellStartTime, true);
    for (COptFormatTextCellProperty* item : {&spaces, &type}) {
        item->m_visible = true;
        item->m_position = 4;
    }
    spaces.m_userOrder = 1;
    type.m_userOrder = 2;
    // Only the item made of spaces asks for a new line, so a break in front of "Lab" can have come
    // from nowhere else.
    spaces.m_newLine = true;
    type.m_newLine = false;
    format.Arrange();
    ASSERT_EQ(format.GetArrangedCount(), 2);
    CDataMapPtrToString fields;
    fields.GetOrAdd(static_cast<DWORD>(kPropCellNote * 65536 + kKindCell * 256 + 30)) = L"   ";
    fields.GetOrAdd(static_cast<DWORD>(kPropCellStartTime * 65536 + kKindCell * 256 + 30)) = L"Lab";
    const auto lesson = Lesson(Activity(L"A1", {L"T1"}));
    Compose(lesson.get(), false, CDataObjs(), &format, &fields);
    // Both items share one position, so after Arrange it is entry 0, and its m_alignment is the
    // code under which the composer files the block.
    const int at = m_block.FindBlock(format.GetPosition(0).m_alignment);
    ASSERT_GE(at, 0);
    const CGrfxFormattedText& block = m_block.m_blocks[static_cast<size_t>(at)];
    // The spaces leave no section behind, but their line break moves to the next item: "Lab" is
    // the single section and is marked standalone.
    ASSERT_EQ(block.sections.size(), 1u);
    EXPECT_EQ(block.sections.front().text, L"Lab");
    EXPECT_TRUE(block.sections.front().standalone);
    // Without the empty item the type continues the line.
    fields.GetOrAdd(static_cast<DWORD>(kPropCellNote * 65536 + kKindCell * 256 + 30)) = L"Note";
    Compose(lesson.get(), false, CDataObjs(), &format, &fields);
    EXPECT_EQ(m_block.m_blocks[static_cast<size_t>(at)].GetPlainText(CDataArrMap<int>()), L"Note Lab");
}

TEST_F(VantorViewCellTextTest, ALinkIsUnderlinedOnlyWherePrintedToATargetThatKeepsLinks)
{
    CObjPropertyInfo* const row = m_view->GetDoc()->GetSchool()->GetObjs(kKindCell)->m_infos.Find(kPropCellLink);
    ASSERT_NE(row, nullptr);
    // The property is enabled in the school's list as well as made visible in the format.
    row->m_bEnabled = true;
    COptFormatTextCell format;
    COptFormatTextCellProperty& link = *format.GetTextCellFormat(kKindCell).GetPropertyFormat(kPropCellLink, true);
    link.m_visible = true;
    link.m_position = 4;
    format.Arrange();
    CDataMapPtrToString fields;
    fields.GetOrAdd(static_cast<DWORD>(kPropCellLink * 65536 + kKindCell * 256 + 30)) = L"https://example.org";
    const auto lesson = Lesson(Activity(L"A1", {L"T1"}));
    struct Case {
        bool printed;
        int target;
        bool underlined;
    };
    // The underline needs both conditions: printing to 4 or 13 gives it, printing to 0 or 5
    // doesn't, and neither does target 4 when nothing is printed.
    const Case cases[] = {{true, 4, true}, {true, 13, true}, {true, 0, false}, {true, 5, false}, {false, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "printed " << c.printed << " to " << c.target);
        m_browse.m_printed = c.printed ? 1 : 0;
        m_view->m_printGridOptions.outputKind = c.target;
        Compose(lesson.get(), false, CDataObjs(), &format, &fields);
        const int at = m_block.FindBlock(format.GetPosition(0).m_alignment);
        ASSERT_GE(at, 0);
        const CGrfxFormattedText& block = m_block.m_blocks[static_cast<size_t>(at)];
        ASSERT_EQ(block.sections.size(), 1u) << Printed(AllText());
        ASSERT_NE(block.sections.front().font, nullptr);
        EXPECT_EQ(block.sections.front().font->desc.underline, c.underlined);
    }
    // Puts the browse and the view's print options back to their defaults after the last case.
    m_browse.m_printed = 0;
    m_view->m_printGridOptions = CVantorPrintGridOptions();
}

TEST_F(VantorViewCellTextTest, AValueDrawnAsAColourIsShownOnThatColourEntryByEntry)
{
    constexpr int kCustom = kPropFirstExtra + 7;
    CObjs& activities = *m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity);
    // The list takes ownership of the new property and hands back a pointer to it, through which
    // the rest of the test sets it up.
    CObjPropertyInfo& row = *activities.m_infos.Add(std::make_unique<CObjPropertyInfo>(
        kCustom, kKindActivity, L"level", CDataStringID(L"Level"), L"", -1, 0, nullptr, L"", false));
    row.m_bEnabled = true;
    // The text is split into a tree of choices, one entry each for Red, Blue and Plain; swatches
    // are attached to the first two below.
    row.SetPossibleValuesText(L"Red, Blue, Plain");
    ASSERT_NE(row.m_pChoices, nullptr);
    constexpr COLORREF kRedSwatch = 0x0000C0;
    constexpr COLORREF kBlueSwatch = 0xC00000;
    constexpr COLORREF kNoBackground = CGrfxFormattedTextSection::kNoBackground;
    for (const auto& [entry, color] : {std::pair{L"Red", kRedSwatch}, std::pair{L"Blue", kBlueSwatch}}) {
        CDataTreeNode* const node = row.m_pChoices->FindItemByText(entry, 0, nullptr, true, false, 0, -1, false, nullptr);
        ASSERT_NE(node, nullptr);
        node->GetItem().GetImage().colorSwatch = true;
        // With colorSwatch set, the image index holds the colour itself and not a picture number.
        node->GetItem().GetImage().index = static_cast<int>(color);
    }
    COptFormatTextCell format;
    format.GetTextCellFormat(kKindActivity).m_colorEffect = kTextEffect;
    COptFormatTextCellProperty& level = *format.GetTextCellFormat(kKindActivity).GetPropertyFormat(kCustom, true);
    level.m_visible = true;
    level.m_position = 4;
    format.Arrange();
    CObjActivity& activity = Activity(L"A1", {L"T1"});
    const auto lesson = Lesson(activity);
    using Sections = std::vector<std::pair<std::wstring, COLORREF>>;
    // With the effect on, the value is split at its commas and each comma and space stay with the
    // entry before them, so "Red, " lies wholly on red. Plain has no swatch and gets no
    // background. With the effect off, "Red, Blue" stays a single section.
    const struct {
        const wchar_t* value;
        int effect;
        Sections sections;
    } cases[] = {
        {L"Red, Plain, Blue", kTextEffect, {{L"Red, ", kRedSwatch}, {L"Plain, ", kNoBackground}, {L"Blue", kBlueSwatch}}},
        {L"Blue", kTextEffect, {{L"Blue", kBlueSwatch}}},
        {L"Plain", kTextEffect, {{L"Plain", kNoBackground}}},
        {L"Red, Blue", kNoEffect, {{L"Red, Blue", kNoBackground}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Printed(c.value) << " effect " << c.effect);
        activity.SetPropertyValue(CObjProperty(kCustom, CObjPropertyValue(CString(c.value))));
        format.GetTextCellFormat(kKindActivity).m_colorEffect = c.effect;
        Compose(lesson.get(), false, CDataObjs(), &format);
        const int at = m_block.FindBlock(format.GetPosition(0).m_alignment);
        ASSERT_GE(at, 0) << Printed(AllText());
        Sections shown;
        for (const CGrfxFormattedTextSection& section : m_block.m_blocks[static_cast<size_t>(at)].sections)
            shown.emplace_back(static_cast<LPCTSTR>(section.text), section.backColor.GetRgb());
        // Compares the whole list, so a missing, extra or reordered section fails as well as a
        // wrong text or colour.
        EXPECT_EQ(shown, c.sections);
    }
}

TEST_F(VantorViewCellTextTest, AForcedAngleTurnsEveryPositionAndEveryText)
{
    Format().GetTextCellFormat(kKindRoom).m_colorEffect = kTextEffect;  // the rooms as sections of their own
    const auto lesson = Lesson(Activity(L"A1", {L"T1", L"T2"}));
    Compose(lesson.get(), false, CDataObjs(), nullptr, nullptr, 90);
    int sections = 0;
    for (const CGrfxFormattedText& block : m_block.m_blocks) {
        // Empty blocks must be turned too. The angle is checked twice, on the block and in each
        // section's font, since both carry one.
        EXPECT_EQ(block.GetAngle(), 90);
        for (const CGrfxFormattedTextSection& section : block.sections) {
            ASSERT_NE(section.font, nullptr);
            EXPECT_EQ(section.font->desc.angle, 90) << Printed(section.text);
            ++sections;
        }
    }
    // Guards against an empty result, for which the inner loop would check nothing and the test
    // would still pass.
    EXPECT_GE(sections, 3);
}

TEST_F(VantorViewCellTextTest, ChangedObjectsAreUnderlinedAndALeftOutLessonStruckThrough)
{
    m_browse.m_owner = &m_grid;
    const auto lesson = Lesson(Activity(L"A1", {L"T1"}));
    // Finds the first section whose whole text matches. The pointer leads into m_block, so it
    // holds only until the next Compose.
    const auto sectionOf = [this](const wchar_t* text) -> const CGrfxFormattedTextSection* {
        for (const CGrfxFormattedText& block : m_block.m_blocks) {
            for (const CGrfxFormattedTextSection& section : block.sections) {
                if (section.text == text)
                    return &section;
            }
        }
        return nullptr;
    };
    // Marks the teacher alone as changed; the group in the same cell then shows that unmarked
    // objects get neither underline nor background.
    lesson->SetChangeMark(kKindTeacher);
    m_view->SetGridLook(&m_grid, {.noColor = true});
    Compose(lesson.get(), false);
    const CGrfxFormattedTextSection* teacher = sectionOf(L"Tom");
    const CGrfxFormattedTextSection* group = sectionOf(L"One");
    ASSERT_NE(teacher, nullptr) << Printed(AllText());
    ASSERT_NE(group, nullptr) << Printed(AllText());
    EXPECT_TRUE(teacher->font->desc.underline);
    EXPECT_EQ(teacher->backColor.GetRgb(), 0xD2D2D2u);  // highlighted in a grid without colours
    EXPECT_FALSE(group->font->desc.underline);
    EXPECT_FALSE(group->HasBackground());

    lesson->m_flags = CSchedCell::kDisplayCopy;
    m_view->SetGridLook(&m_grid, {});
    Compose(lesson.get(), false);
    for (const wchar_t* text : {L"Tom", L"One"}) {
        // Searches again for each name, because the second Compose has replaced the sections that
        // teacher and group pointed to.
        ASSERT_NE(sectionOf(text), nullptr) << Printed(text);
        EXPECT_TRUE(sectionOf(text)->font->desc.strikeout) << Printed(text);
        EXPECT_FALSE(sectionOf(text)->font->desc.bold) << Printed(text);
    }
}

TEST_F(VantorViewCellTextTest, AHeaderOfAGroupInATeachersTimetableSaysWhoseItIs)
{
    const COptFormatTextCell& title = Options().GetFormat(COptCellSettings::kKeyObjectTitle);
    // No cell is passed, so the text comes from the header objects and the browse: group "One" in
    // a timetable of teachers reads "One - Teachers".
    Compose(nullptr, false, Objs({L"G1"}), &title);
    EXPECT_NE(AllText().Find(L"One - Teachers"), -1) << Printed(AllText());
    // More objects than a header names count.
    Compose(nullptr, false, Objs({L"T1", L"T2", L"G1", L"R1"}), &title);
    // The four objects are of mixed kinds, yet the count is worded with the kind of the timetable.
    // Building the expected text with FormatKindCount keeps the test independent of the wording.
    EXPECT_NE(AllText().Find(FormatKindCount(4, kKindTeacher, false, CString(), CString())), -1) << Printed(AllText());
}

TEST_F(VantorViewCellTextTest, TheObjectListReceivesTheObjectsTheCellNames)
{
    Format().GetTextCellFormat(kKindRoom).m_colorEffect = kTextEffect;  // the room as a section of its own
    const auto lesson = Lesson(Activity(L"A1", {L"T1", L"T2"}));
    CDataObjs shown;
    // Calls the view directly because Compose passes null for the object list.
    m_view->FillGridCell(m_browse, m_block, false, lesson.get(), CDataObjs(), nullptr, nullptr, -1, &shown, nullptr);
    for (const wchar_t* id : {L"T1", L"T2", L"G1", L"R1"})
        EXPECT_GE(shown.Find(Obj(id)), 0) << Printed(id);
}

TEST_F(VantorViewCellTextTest, ABreakPeriodHeaderIsMarked)
{
    // Changes the period in the document itself; the header text picks up the mark from there. P1
    // stays an ordinary period and shows that the mark isn't added to every header.
    static_cast<CObjLesson*>(Obj(L"P2").m_pObj)->m_break = CObjLesson::kBreak;
    const COptFormatTextCell& periods = Options().GetFormat(COptCellSettings::kKeyPeriod);
    Compose(nullptr, false, Objs({L"P2"}), &periods);
    EXPECT_NE(AllText().Find(L"Lunch (o)"), -1) << Printed(AllText());
    Compose(nullptr, false, Objs({L"P1"}), &periods);
    EXPECT_EQ(AllText().Find(L"(o)"), -1) << Printed(AllText());
}

}  // namespace
}  // namespace test
