/*
 * Checks which background and text colours the view gives to a lesson, to stacked lessons and to a
 * list of objects. The fixture opens a small timetable, colours some of its objects and switches
 * the colour effect off for the kinds, so that a test turns on just the ones it needs. A test then
 * builds lessons on the activities A1 and A2, asks the view for their colours through ColorsOf or
 * directly, and compares plain RGB values. Options and effects are read when the colours are asked
 * for, so they must be set before that call.
 */
#include "tests/views/TestFilteringSidePane.h"
#include "tests/views/TestTimetableWindow.h"

#include "foundation/data/ObjKinds.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cells/GridCells.h"
#include "model/ObjActivity.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/Opts.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/seams/SchedCellColorView.h"

#include <memory>
#include <utility>
#include <vector>

namespace test {
namespace {

// A COLORREF holds red in its low byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue, the reverse of web notation.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kYellow = 0x00FFFF;

constexpr int kBackground = COptFormatTextCellObj::kColorEffectBackground;
constexpr int kNone = COptFormatTextCellObj::kColorEffectNone;

class VantorViewCellColorsTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenTimetable({
            {L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"},
            {L"G", L"<G><g i=\"G1\" N=\"One\"/><g i=\"G2\" N=\"Two\"/><g i=\"G3\" N=\"Three\"/></G>"},
            {L"U", L"<U><u i=\"U1\" N=\"Maths\"/></U>"},
            {L"A", L"<A><a i=\"A1\"/><a i=\"A2\"/></A>"},
        }));
        Color(L"T1", kBlue);
        Color(L"G1", kGreen);
        Color(L"G3", kYellow);
        Color(L"U1", kRed);
        // The browse shows T1 as a teacher's timetable, and Options() fetches the cell settings of
        // the same kind. The two must match, or Effect would change settings that these cells do
        // not use.
        m_browse = CSchedBrowse(kKindTeacher, Objs({L"T1"}), CDataObjs());
        m_browse.m_viewKind = kKindTeacher;
        // Ties the browse to m_grid, the grid on which a test later sets a look such as printing
        // without colour.
        m_browse.m_owner = &m_grid;
        // Only the kinds a case names colour the background.
        for (int kind = 0; kind <= kKindSet; ++kind)
            Effect(kind, kNone);
    }
    // Releases the side pane that the filter test gives the view; after a failed check it still
    // runs, and without a pane it does nothing.
    void TearDown() override { m_view->m_pObjectsBar.reset(); }

    // Writes to the object itself, so a later call replaces the fixture's colour, as the gradient
    // test does for G2.
    void Color(const wchar_t* id, COLORREF colour) const { Obj(id).m_pObj->m_color = static_cast<int>(colour); }
    COptCellSettings& Options() const
    {
        // Returns a reference into the document's own options: a switch changed through it counts
        // from the next colour query on, with no step to apply it.
        return *dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions())->GetCellOptions(kKindTeacher, false, false);
    }
    COptFormatTextCell& Format() const { return Options().GetFormat(COptCellSettings::kKeyCell); }
    void Effect(int kind, int effect) const { Format().GetTextCellFormat(kind).m_colorEffect = effect; }
    CObjActivity& Activity(const wchar_t* id, const wchar_t* subject, std::initializer_list<const wchar_t*> groups,
                           const wchar_t* teacher) const
    {
        // The cast is unchecked, so the id must name an activity. A null subject or teacher is
        // passed on as an empty list of that kind.
        auto& activity = *static_cast<CObjActivity*>(Obj(id).m_pObj);
        activity.ApplyRefs(kKindSubject, subject != nullptr ? Objs({subject}) : CDataObjs());
        activity.ApplyRefs(kKindGroup, Objs(groups));
        activity.ApplyRefs(kKindTeacher, teacher != nullptr ? Objs({teacher}) : CDataObjs());
        return activity;
    }
    std::unique_ptr<CSchedCell> Lesson(CObjActivity& activity, int start) const
    {
        auto cell = std::make_unique<CSchedCell>(activity.m_selfRef);
        // The lesson has no day and lasts 45 units: with start 480 it covers 480 to 525, so two
        // lessons made with the same start coincide.
        cell->m_time = CSchedTime(CDataObj(), start, start + 45);
        return cell;
    }
    // A lesson of group One and, at the same time, an extracurricular one of group Three, groups
    // colouring the background.
    std::pair<std::unique_ptr<CSchedCell>, std::unique_ptr<CSchedCell>> ClassAndClub() const
    {
        Effect(kKindGroup, kBackground);
        CObjActivity& club = Activity(L"A2", nullptr, {L"G3"}, nullptr);
        // This text is what makes the club extracurricular. Neither lesson has a subject or a
        // teacher, so only green from G1 and yellow from G3 can appear.
        club.SetTypesText(L"Extracurricular Activities");
        return {Lesson(Activity(L"A1", nullptr, {L"G1"}, nullptr), 480), Lesson(club, 480)};
    }
    // Keeps the order of the colours but drops their flags; tests that check a flag ask the view
    // directly.
    static std::vector<COLORREF> Rgbs(const CDataColors& colors)
    {
        std::vector<COLORREF> values;
        for (int i = 0; i < colors.GetSize(); ++i)
            values.push_back(colors[i].GetRgb());
        return values;
    }
    std::vector<COLORREF> ColorsOf(const CSchedCell& cell, CDataColor* text = nullptr) const
    {
        // Fresh variables for each query keep the colours of an earlier one out of the comparison.
        CDataColor textColor;
        CDataColors colors;
        m_view->GetCellColors(&m_browse, cell, textColor, colors);
        if (text != nullptr)
            *text = textColor;
        return Rgbs(colors);
    }
    static COLORREF Theme(int slot) { return GetThemeColor(slot, 0); }

    CSchedBrowse m_browse;
    CGridCells m_grid;
};

// Both lessons have the red subject U1, whose kind has no effect, so red may appear in neither. G2
// was given no colour: its lesson still gets one entry, the theme's pane background, marked with
// kMark1.
TEST_F(VantorViewCellColorsTest, AGroupColoursTheLessonAndASubjectWithoutEffectNever)
{
    Effect(kKindGroup, kBackground);
    const auto coloured = Lesson(Activity(L"A1", L"U1", {L"G1"}, nullptr), 480);
    const auto uncoloured = Lesson(Activity(L"A2", L"U1", {L"G2"}, nullptr), 480);
    CDataColor text;
    EXPECT_EQ(ColorsOf(*coloured, &text), std::vector<COLORREF>{kGreen});
    EXPECT_EQ(text.GetRgb(), CDataColor(kGreen).GetContrastColor().GetRgb());
    CDataColors colors;
    m_view->GetCellColors(&m_browse, *uncoloured, text, colors);
    EXPECT_EQ(Rgbs(colors), std::vector<COLORREF>{Theme(THEME_PANE_BACK)});
    EXPECT_TRUE(colors[0].HasFlag(CDataColor::kMark1));
}

TEST_F(VantorViewCellColorsTest, HideSameObjectNameColoursByTheBrowsesObjectOnlyWhenNothingElseDoes)
{
    Effect(kKindGroup, kBackground);
    Effect(kKindTeacher, kBackground);
    // The teacher before the groups in the format.
    Format().GetTextCellFormat(kKindTeacher).GetPropertyFormat(246, true)->m_userOrder = 1;
    Format().Arrange();
    const auto withGroup = Lesson(Activity(L"A1", nullptr, {L"G1"}, L"T1"), 480);
    const auto withPlainGroup = Lesson(Activity(L"A2", nullptr, {L"G2"}, L"T1"), 480);
    // T1 is the browse's own object, so with the switch on its blue is the last resort: G1's green
    // beats it, but beside the colourless G2 it is used. With the switch off the order in the
    // format decides, and the teacher comes first.
    Options().m_switches.hideSameObjectName = 1;
    EXPECT_EQ(ColorsOf(*withGroup), std::vector<COLORREF>{kGreen});
    EXPECT_EQ(ColorsOf(*withPlainGroup), std::vector<COLORREF>{kBlue});
    Options().m_switches.hideSameObjectName = 0;
    EXPECT_EQ(ColorsOf(*withGroup), std::vector<COLORREF>{kBlue});
}

TEST_F(VantorViewCellColorsTest, GradientColoursKeepEveryGroupsColour)
{
    Effect(kKindGroup, kBackground);
    // The groups are named One, Two and Three, so by name G3 comes before G2: green, yellow, red.
    // Without the gradient only the first of them, green, is left.
    Color(L"G2", kRed);
    const auto lesson = Lesson(Activity(L"A1", nullptr, {L"G1", L"G2", L"G3"}, nullptr), 480);
    Options().m_switches.gradientColors = 1;
    // In the order the activity lists its groups: by name.
    EXPECT_EQ(ColorsOf(*lesson), (std::vector<COLORREF>{kGreen, kYellow, kRed}));
    Options().m_switches.gradientColors = 0;
    EXPECT_EQ(ColorsOf(*lesson), std::vector<COLORREF>{kGreen});
}

TEST_F(VantorViewCellColorsTest, AnExtracurricularLessonGivesWayToACurricularOneInItsCell)
{
    const auto [curricular, extracurricular] = ClassAndClub();
    // The two lessons are chained both ways round, because the result must not depend on which one
    // heads the list.
    for (const bool clubFirst : {false, true}) {
        CSchedCell& first = clubFirst ? *extracurricular : *curricular;
        first.m_next = clubFirst ? curricular.get() : extracurricular.get();
        CDataColor text;
        CDataColors colors;
        m_view->GetCellsColors(&m_browse, first, text, colors);
        EXPECT_EQ(Rgbs(colors), std::vector<COLORREF>{kGreen}) << clubFirst;
        // Undoes the link before the next round sets the opposite one; otherwise the two lessons
        // would point at each other and the list would have no end.
        first.m_next = nullptr;
    }
}

TEST_F(VantorViewCellColorsTest, BlockedAndLeftOutCellsTakeTheirOwnColours)
{
    const auto lesson = Lesson(Activity(L"A1", nullptr, {L"G1"}, nullptr), 480);
    struct Case {
        const char* name;
        BYTE flags;
        bool noColor;
        COLORREF background, text;
    };
    // No kind has an effect here, so the group's green stays out. Without colour the theme gives
    // way to fixed values: grey with black text when blocked, white with grey text when left out.
    const Case cases[] = {
        {"blocked", CSchedCell::kBlocked, false, Theme(THEME_LIST_BACK), Theme(THEME_TEXT)},
        {"blocked, printed without colour", CSchedCell::kBlocked, true, 0xDFDFDF, 0},
        {"left out, printed without colour", CSchedCell::kDisplayCopy, true, 0xFFFFFF, 0x787878},
        {"left out", CSchedCell::kDisplayCopy, false, Theme(THEME_CELL_BACK),
         CDataColor(Theme(THEME_CELL_BACK)).GetSoftContrastColor().GetRgb()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lesson->m_flags = c.flags;
        m_view->SetGridLook(&m_grid, {.noColor = c.noColor});
        CDataColor text;
        EXPECT_EQ(ColorsOf(*lesson, &text), std::vector<COLORREF>{c.background});
        EXPECT_EQ(text.GetRgb(), c.text);
    }
    // A colour set on the lesson itself wins over the blocked background: yellow, not
    // THEME_LIST_BACK.
    lesson->SetColor(static_cast<int>(kYellow));
    lesson->m_flags = CSchedCell::kBlocked;
    m_view->SetGridLook(&m_grid, {});
    EXPECT_EQ(ColorsOf(*lesson), std::vector<COLORREF>{kYellow});
}

TEST_F(VantorViewCellColorsTest, ACurricularFilterFadesExtracurricularLessons)
{
    const auto [curricular, extracurricular] = ClassAndClub();
    // With the pane made from 32 the club turns white and the curricular lesson keeps its green;
    // with the one made from 64 the two change places.
    m_view->m_pObjectsBar = std::make_unique<CFilteringSidePane>(32);
    CDataColor text;
    CDataColors colors;
    m_view->GetCellColors(&m_browse, *extracurricular, text, colors);
    EXPECT_EQ(Rgbs(colors), std::vector<COLORREF>{0xFFFFFF});
    EXPECT_TRUE(colors[0].HasFlag(CDataColor::kSoftContrast));
    EXPECT_EQ(ColorsOf(*curricular), std::vector<COLORREF>{kGreen});
    m_view->m_pObjectsBar = std::make_unique<CFilteringSidePane>(64);
    EXPECT_EQ(ColorsOf(*curricular), std::vector<COLORREF>{0xFFFFFF});
    EXPECT_EQ(ColorsOf(*extracurricular), std::vector<COLORREF>{kYellow});
}

TEST_F(VantorViewCellColorsTest, AListOfObjectsTakesTheirColours)
{
    // Only groups have an effect, yet T1 and U1 give blue and red: an object listed directly does
    // not need one.
    Effect(kKindGroup, kBackground);
    Activity(L"A1", nullptr, {L"G3"}, nullptr);
    Activity(L"A2", nullptr, {L"G2"}, nullptr);
    struct Case {
        std::initializer_list<const wchar_t*> objects;
        std::vector<COLORREF> colours;
    };
    const Case cases[] = {
        {{L"T1", L"U1"}, {kBlue, kRed}},   // objects by their own colours
        {{L"A1"}, {kYellow}},              // an activity by its groups'
        {{L"A2", L"G2"}, {0xFFFFFF}},      // nothing coloured: white
    };
    for (const Case& c : cases) {
        CDataColor text;
        CDataColors colors;
        m_view->GetObjectsColors(m_browse, Objs(c.objects), text, colors);
        EXPECT_EQ(Rgbs(colors), c.colours);
        // With several backgrounds the text contrasts with the first, so for T1 and U1 it is
        // chosen against blue.
        EXPECT_EQ(text.GetRgb(), colors[0].GetContrastColor().GetRgb());
    }
}

TEST_F(VantorViewCellColorsTest, TheChangeTrackingMarksACellInTheColourOfTheGrid)
{
    ASSERT_EQ(GetCellColorView(), m_view);
    ASSERT_NE(m_view->m_pActiveBrowse, nullptr);
    // The kind sits in the low 16 bits of m_viewKind. The active browse need not show a teacher,
    // so the effect is set for its own kind instead of through Effect.
    const int kind = m_view->m_pActiveBrowse->m_viewKind & 0xFFFF;
    dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions())
        ->GetCellOptions(kind, false, false)
        ->GetFormat(COptCellSettings::kKeyCell)
        .GetTextCellFormat(kKindGroup)
        .m_colorEffect = kBackground;
    const auto lesson = Lesson(Activity(L"A1", nullptr, {L"G1"}, nullptr), 480);
    CDataColor text;
    CDataColors colors;
    m_view->GetCellColors(m_view->m_pActiveBrowse, *lesson, text, colors);
    EXPECT_EQ(GetCellColorView()->GetCellColor(*lesson).GetRgb(), colors[0].GetRgb());
    // Comparing the two answers alone would also pass if both were wrong in the same way, so the
    // colour itself is checked as well.
    EXPECT_EQ(colors[0].GetRgb(), kGreen);
}

}  // namespace
}  // namespace test
