/*
 * Feeds XML parts to a school through a CDataContainerFile and checks the loaded objects, the
 * school's own fields and the parts that end up in the container. LoadXml works both ways here: it
 * reads the container and may also write into it, such as defaults the parts lack or a part rid of
 * deleted objects. SaveXml then writes edits back, and a second LoadXml on the same school shows
 * whether they survive. Because one school object is loaded again and again, several tests first
 * overwrite a field with -1 or another value, so that a passing check can only come from the load
 * under test.
 */
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjDay.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/ObjStudent.h"
#include "model/Objs.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsTeachers.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/values/OleDateTime.h"
#include "tests/model/TestTrees.h"
#include "tests/model/TestXmlText.h"
#include "tests/model/institution/TestSchool.h"
#include "tests/model/institution/TestSchoolBuilder.h"
#include "tests/model/institution/TestSchoolLoad.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using SchoolLoad = test::SchoolLoadTest;
using test::SchoolParts;

// A term of its own, named so that a default one would show.
const std::string kOwnTermPart = R"(<D>
	<y i="Y1" N="Spring" H="4/3/2024" J="28/6/2024" V="1, 2, 3, 4, 5" dates="0">
		<w i="WA" N="Week A" y="Y1">
			<d i="D1" N="Monday A" w="WA" v="1"/>
		</w>
	</y>
</D>
)";

// One input and the days it should lead to. The two lists are read with the same index and only
// the length of days is asserted, so shortDays needs an entry for each day, an empty one where the
// day has no short name.
struct SchoolDefaultsCase {
    const char* name;
    const std::string* termsPart;  // null: none
    int firstDayOfWeek;            // 1 Sunday
    std::vector<std::wstring> days;
    std::vector<std::wstring> shortDays;
};

// Works in three stages whose order matters: check the objects after a first load, look at what
// that load put into the container, then load the same container again and compare. The cases
// share one school, so expecting exactly one time scale and one period list also shows that a load
// replaces the objects of the case before.
TEST_F(SchoolLoad, DefaultsFillWhatTheFileLacksAreWrittenBackAndReloadAsTheyWere)
{
    const SchoolDefaultsCase cases[] = {
        {"no terms and no time scales", nullptr, 1, {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday"},
         {L"Su", L"M", L"T", L"W", L"Th"}},
        {"the week from Monday", nullptr, 2, {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday"},
         {L"M", L"T", L"W", L"Th", L"F"}},
        {"terms but no time scales", &kOwnTermPart, 1, {L"Monday A"}, {L""}},
    };
    for (const SchoolDefaultsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before LoadXml, since the default days and the start of the default term
        // are worked out from it during the load.
        g_nFirstDayOfWeek = c.firstDayOfWeek;
        CDataContainerFile file;
        if (c.termsPart != nullptr)
            Put(file, *c.termsPart);
        school.LoadXml(file);

        // An ASSERT, because the next line takes element 0 and must not be reached with an empty
        // list.
        ASSERT_EQ(Objects(kKindTimeScale).size(), 1u);
        const auto& scale = dynamic_cast<CObjObjectLessons&>(*Objects(kKindTimeScale)[0]);
        EXPECT_EQ(scale.m_allObjects, CObjObjectLessons::kAllObjects);
        // Times are minutes from midnight: 480 is 8:00 and 960 is 16:00.
        EXPECT_EQ(scale.m_start, 480);
        EXPECT_EQ(scale.m_end, 960);
        ASSERT_EQ(Objects(kKindPeriodList).size(), 1u);
        EXPECT_EQ(Objects(kKindPeriodList)[0]->GetParent().m_pObj, &scale);
        const std::vector<CObj*> periods = Objects(kKindPeriod);
        ASSERT_EQ(periods.size(), 8u);
        // Eight periods of 60 minutes fill the scale without a gap. The first, i = 0, is named 1
        // and runs from 480 to 540; the last, i = 7, is named 8 and runs from 900 to 960, the end
        // of the scale.
        for (int i = 0; i < 8; ++i) {
            auto& period = dynamic_cast<CObjLesson&>(*periods[static_cast<std::size_t>(i)]);
            EXPECT_EQ(period.m_strName, CString(std::to_wstring(i + 1).c_str()));
            EXPECT_EQ(period.m_start, 480 + 60 * i);
            EXPECT_EQ(period.m_end, 540 + 60 * i);
            EXPECT_EQ(period.GetParent().m_pObj, Objects(kKindPeriodList)[0]);
        }

        // With a term of its own the file keeps its single day, Monday A, and no default day is
        // added. Its element has no short name, so an empty one is expected.
        const std::vector<CObj*> days = Objects(kKindDay);
        ASSERT_EQ(days.size(), c.days.size());
        for (std::size_t j = 0; j < days.size(); ++j) {
            EXPECT_EQ(std::wstring(days[j]->m_strName), c.days[j]);
            EXPECT_EQ(std::wstring(days[j]->m_strShortName), c.shortDays[j]);
        }
        // A file without terms gets a whole starting set: term, week, days, activities and
        // vocabulary. A file that brings its own term gets the time scale with its periods, but no
        // activities and no vocabulary part.
        const bool fresh = c.termsPart == nullptr;
        if (fresh) {
            const auto& term = dynamic_cast<CObjSemester&>(*Objects(kKindTerm).at(0));
            EXPECT_EQ(term.m_strName, L"Term");
            const COleDateTime start = term.m_startDate;
            // GetDayOfWeek counts from 1 for Sunday, the same way as firstDayOfWeek, so the two
            // compare without conversion.
            EXPECT_EQ(start.GetDayOfWeek(), c.firstDayOfWeek) << "the first day of its week";
            // The term starts on the first day of the week that contains 1 January. In 2024, when
            // that date was a Monday, a week from Sunday would give 31 December 2023 and a week
            // from Monday 1 January itself. This is why the start may equal the new year, while
            // the start plus seven days must lie beyond it.
            const COleDateTime newYear(COleDateTime::GetCurrentTime().GetYear(), 1, 1, 0, 0, 0);
            EXPECT_LE(start, newYear);
            EXPECT_GT(start + COleDateTimeSpan(7, 0, 0, 0), newYear) << "the week that holds 1 January";
            EXPECT_EQ(Objects(kKindWeek).at(0)->m_strName, L"Week");
            ASSERT_EQ(term.m_workingWeekdays.GetCount(), 5);
            for (int j = 0; j < 5; ++j) {
                auto& day = dynamic_cast<CObjPlannedDay&>(*days[static_cast<std::size_t>(j)]);
                // Weekdays inside the model count from 0 for Sunday, one less than firstDayOfWeek.
                // With the week from Monday, j = 0 gives (2 - 1 + 0) % 7 = 1 and j = 4 gives 5,
                // Friday. The modulo keeps the result within 0 to 6 for a week that starts late,
                // where 7 would give 6, 0, 1 and so on.
                const int weekday = (c.firstDayOfWeek - 1 + j) % 7;
                EXPECT_EQ(day.GetParent().m_pObj, Objects(kKindWeek).at(0));
                ASSERT_EQ(day.m_weekdays.GetCount(), 1);
                EXPECT_EQ(day.m_weekdays.GetAt(0), weekday);
                EXPECT_NE(term.m_workingWeekdays.Find(weekday), -1) << weekday;
            }
        }
        const std::vector<CObj*> activities = Objects(kKindActivity);
        ASSERT_EQ(activities.size(), fresh ? 20u : 0u);
        for (CObj* activity : activities)
            EXPECT_EQ(Text(*activity, kPropQuantityText), L"1");
        EXPECT_EQ(school.m_vocabulary.GetPhraseText(3857), fresh ? L"0" : L"") << "equipment switched off";
        // The defaults must not leave the school marked as changed, since the load has already put
        // them into the container.
        EXPECT_FALSE(school.NeedsSave());

        // Taken from the container that was loaded, with no SaveXml in between, so it shows what
        // LoadXml itself wrote.
        const SchoolParts written = Parts(file);
        for (const wchar_t* part : {L"L", L"D"})
            EXPECT_TRUE(written.contains(part)) << part;
        EXPECT_EQ(written.contains(L"A"), fresh);
        EXPECT_EQ(written.contains(L"vocabulary"), fresh);
        // Has to be taken before the reload, as it is the state the reloaded objects are compared
        // with.
        const SchoolParts everything = SaveEverything();
        // This time the container holds the defaults as ordinary parts, so the load has to read
        // them as they are instead of making them a second time.
        school.LoadXml(file);
        EXPECT_EQ(Parts(file), written) << "a reload has nothing to add";
        EXPECT_EQ(SaveEverything(), everything) << "and gives the same objects";
    }
}

// Covers absent, empty, ordinary and unknown attribute values. Missing and empty ones both give -1
// for online and for the distance, and an orientation that is not known falls back to the school
// type.
TEST_F(SchoolLoad, TheSchoolElementReadsItsAttributesByTheirOwnNames)
{
    const CLangOrientations& orientations = g_programLanguage.GetOrientations();
    // A distance is written as hours and minutes and kept in minutes: 1:30 becomes 60 + 30 = 90. A
    // share-stop of 2 counts as true, one of 0 as false.
    struct SchoolElementCase {
        const char* part;
        int type;
        int online;
        int minutesFromHome;
        bool shareStop;
    } const cases[] = {
        {"", orientations.GetSchool(), -1, -1, false},
        {R"(<school orientation="highschool" online="" share-stop="0"/>)", orientations.GetSchool(), -1, -1, false},
        {R"(<school orientation="university" online="2" disthome="1:30" share-stop="2"/>)",
         orientations.GetUniversity(), 2, 90, true},
        {R"(<school orientation="nowhere" online="0"/>)", orientations.GetSchool(), 0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        CDataContainerFile file;
        // The case with the empty text puts in no part at all, which is not the same as an element
        // without attributes, yet has to give the same values.
        if (*c.part != '\0')
            Put(file, c.part);
        // Several cases expect the same type, so the value left by the case before is wiped out;
        // otherwise a load that never set the type would pass.
        school.m_type = -1;
        school.LoadXml(file);
        EXPECT_EQ(school.m_type, c.type);
        EXPECT_EQ(m_appThread.m_orientation, c.type) << "the thread takes the type";
        EXPECT_EQ(school.m_online, c.online);
        EXPECT_EQ(school.m_minutesFromHome, c.minutesFromHome);
        EXPECT_EQ(school.m_shareStop, c.shareStop);
        EXPECT_NE(school.GetObjs(kKindTeacher), nullptr);
    }
    // An orientation with a parent is replaced by that parent, which is how highschool ends up as
    // the school type in the second case. If the entry had no parent, that case would no longer
    // test the redirect.
    EXPECT_NE(orientations.GetAt(orientations.Find(L"highschool")).parent, -1) << "the case needs a redirect";
}

// Gives each attribute a value that differs from the others, so that two attributes read into each
// other's fields would show. The root is called institution here, yet the part is stored and
// loaded under the name school: the part's name decides, and so it is passed to Put explicitly.
TEST_F(SchoolLoad, AllOwnDataReadByTheAttributeTable)
{
    CDataContainerFile file;
    Put(file, R"(<institution orientation="school" N="North High" number="42" departments="Upper; Lower" principal="Ann"
        other="About" telephone="555" fax="556" email="a@b" website="w.org" telegram="@n" address="Main St"
        remarks="Note" online="1" disthome="0:45" share-file="f.plorx8" share-code="XY" share-version="7" share-stop="1"/>)",
        L"school");
    school.LoadXml(file);
    // The texts are read through their property ids. The online value, the distance and the
    // sharing data are compared as members below.
    const struct {
        int propId;
        const wchar_t* text;
    } expected[] = {
        {kPropSchoolName, L"North High"}, {kPropSchoolNumber, L"42"}, {kPropDepartments, L"Upper; Lower"},
        {kPropSchoolDirector, L"Ann"}, {kPropSchoolDescription, L"About"}, {kPropSchoolPhone, L"555"},
        {kPropSchoolFax, L"556"}, {kPropSchoolEmail, L"a@b"}, {kPropSchoolWebsite, L"w.org"},
        {kPropSchoolTelegram, L"@n"}, {kPropSchoolAddress, L"Main St"}, {kPropSchoolNote, L"Note"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Text(school, e.propId), e.text) << e.propId;
    EXPECT_EQ(school.m_online, 1);
    // From 0:45, that is 0 * 60 + 45.
    EXPECT_EQ(school.m_minutesFromHome, 45);
    EXPECT_EQ(school.m_strShareFile, L"f.plorx8");
    EXPECT_EQ(school.m_strShareCode, L"XY");
    EXPECT_EQ(school.m_shareVersion, 7);
    EXPECT_TRUE(school.m_shareStop);
}

// Compares the whole element as text, so the order of the attributes is tested along with their
// values. An attribute added to the writer has to take its place in this text too.
TEST_F(SchoolLoad, AllOwnDataWrittenBackInItsOrder)
{
    // The literals join into one line without breaks, in the form the writer gives; the line end
    // is added in the comparison.
    const char* element = R"(<school orientation="school" N="North High" number="42" departments="Upper; Lower" )"
                          R"(principal="Ann" other="About" telephone="555" fax="556" email="a@b" website="w.org" )"
                          R"(telegram="@n" address="Main St" remarks="Note" online="1" disthome="0:45" )"
                          R"(share-file="f.plorx8" share-code="XY" share-version="7" share-stop="1"/>)";
    CDataContainerFile file;
    Put(file, element, L"school");
    school.LoadXml(file);
    // The name is changed and then changed back, so the school counts as edited while its data
    // equal what was loaded. Setting North High alone would be no change, as it is already the
    // name, and SaveXml would have no edit to write.
    school.SetPropertyValue(CObjProperty(kPropSchoolName, CObjPropertyValue(L"North Side")));
    school.SetPropertyValue(CObjProperty(kPropSchoolName, CObjPropertyValue(L"North High")));
    school.SaveXml(file);
    EXPECT_EQ(test::XmlText(file.ReadXml(L"school").GetRootElement()), std::string(element) + "\n");
}

// Runs a full round: load without a school part, edit, save, spoil the values in memory, load
// again. The last step has to bring back the saved values and not the spoiled ones.
TEST_F(SchoolLoad, EditsOfTheInstitutionSurviveASaveAndAReload)
{
    CDataContainerFile file;
    Put(file, kOwnTermPart);
    school.LoadXml(file);
    // A part that is not there reads as an element without a name. The check has to come before
    // the edits, so that the part found later is known to stem from the save.
    ASSERT_FALSE(file.ReadXml(L"school").GetRootElement().has_name()) << "an unedited institution writes no part";
    school.SetPropertyValue(CObjProperty(kPropSchoolName, CObjPropertyValue(L"East Side")));
    school.SetPropertyValue(CObjProperty(kPropDepartments, CObjPropertyValue(L"Arts; Sciences")));
    school.SetPropertyValue(CObjProperty(kPropSchoolOnline, CObjPropertyValue(2)));
    // These two are set directly on the members, not through a property; SaveXml has to pick them
    // up all the same.
    school.m_shareStop = true;
    school.m_shareVersion = 3;
    ASSERT_TRUE(school.NeedsSave());
    school.SaveXml(file);
    // Fields left empty, such as the number or the telephone, get no attribute. The orientation is
    // written although nobody edited it.
    EXPECT_EQ(test::XmlText(file.ReadXml(L"school").GetRootElement()),
              "<school orientation=\"school\" N=\"East Side\" departments=\"Arts; Sciences\" online=\"2\" "
              "share-version=\"3\" share-stop=\"1\"/>\n");

    // Moves the values in memory away from the file, so that the checks after the load can only be
    // met by what the file holds.
    school.SetPropertyValue(CObjProperty(kPropSchoolName, CObjPropertyValue(L"Other")));
    school.m_shareStop = false;
    school.LoadXml(file);
    EXPECT_EQ(school.m_strName, L"East Side");
    EXPECT_EQ(Text(school, kPropDepartments), L"Arts; Sciences");
    EXPECT_EQ(school.m_online, 2);
    EXPECT_TRUE(school.m_shareStop);
    EXPECT_EQ(school.m_shareVersion, 3);
}

// The distance is stored in the form of a clock time, 1:30 for 90 minutes, so a 12-hour setting
// must neither change how it is written nor how it is read back.
TEST_F(SchoolLoad, TheDistanceFromHomeReadsBackUnderEveryClock)
{
    // The setting outlives the test and is put back at its end. Checks inside the loop should stay
    // EXPECTs, since a failed ASSERT would leave the test before the setting is restored.
    const int clock = GetClockSetting();
    for (const int setting : {kClock24Hours, kClock12Hours, kClock12HoursAmAndPm}) {
        SCOPED_TRACE(setting);
        SetClockSetting(setting);
        CDataContainerFile file;
        Put(file, kOwnTermPart);
        // Makes 90 a real change in each round, not the value the round before left behind.
        school.m_minutesFromHome = -1;
        school.LoadXml(file);
        school.SetPropertyValue(CObjProperty(kPropMinutesFromHome, CObjPropertyValue(90)));
        school.SaveXml(file);
        // Cleared once more, so that the 90 expected below has to come out of the file.
        school.m_minutesFromHome = -1;
        school.LoadXml(file);
        EXPECT_EQ(school.m_minutesFromHome, 90);
    }
    SetClockSetting(clock);
}

// An institution with links between every kind, list settings, a user-defined property and its own
// data and wording, each part as a program writes it or close to it. The days' culture-date row has a
// caption only in Hebrew, so here it has none.
const std::string kRealisticParts[] = {
    R"(<school orientation="highschool" N="North High" departments="Upper; Lower" online="1" share-version="2"/>)",
    R"(<vocabulary><phrase id="3854">1</phrase><phrase id="1000">Tutors</phrase></vocabulary>)",
    R"(<properties>
	<T sort-by="1"><propertyinfo i="pet" N="Pet" X="p1"/></T>
	<G sort-by="2"/>
</properties>)",
    kOwnTermPart,
    R"(<L>
	<B i="B1" allobjects="1">
		<M i="M1" B="B1" alldays="1">
			<l i="P1" N="1" M="M1" I="8:00" E="9:00"/>
			<l i="P2" N="2" M="M1" I="9:00" E="10:00"/>
		</M>
	</B>
</L>)",
    R"(<U>
	<u i="H" N="Humanities" z="0xffffff" ms="0" f="0">
		<u i="M" N="Maths" z="0xffffff" P="H" ms="30" f="0"/>
	</u>
	<u i="P" N="Physics" z="0xffffff" ms="0" f="0" cw="M"/>
</U>)",
    R"(<G>
	<g i="A" N="Alpha" z="0xffffff" ms="0" Sa="0" Ta="0" f="1"/>
	<g i="B" N="Beta" z="0xffffff" ms="0" Sa="0" Ta="1" f="1">
		<g i="D" N="Delta" z="0xffffff" P="B" ms="0" Sa="0" Ta="0" f="1"/>
	</g>
</G>)",
    R"(<S>
	<s i="S1" N="Anna" ge="2" ag="0" z="0xffffff" on="0" G="A" U="M" f="1"/>
	<s i="S2" N="Ben" ge="-1" ag="0" z="0xffffff" on="1" G="A,D" f="1"/>
</S>)",
    R"(<T>
	<t i="T1" N="Tom" ge="-1" ag="0" z="0xffffff" G="B" U="M" ms="0" un="3" f="1" p1="cat"/>
	<t i="T2" N="Tina" ge="2" ag="0" z="0xffffff" U="P" ms="0" f="1"/>
</T>)",
    R"(<Q>
	<q i="E1" N="Projector" z="0xffffff" K="3" f="1"/>
</Q>)",
    R"(<R>
	<r i="RA" N="Lab" z="0xffffff" on="0" Q="E1:2" di="RB:10" ms="25" mp="0" mg="0" ma="1" f="1"/>
	<r i="RB" N="Hall" z="0xffffff" on="0" di="RA:10" ms="0" mp="0" mg="0" ma="1" f="1"/>
</R>)",
    R"(<A>
	<a i="a1" t="T1" G="A" u="M" R="RA" K="2"/>
	<Z i="z1" N="Pair">
		<a i="a2" Z="z1" t="T2" u="P" K="1"/>
		<a i="a3" Z="z1" G="D" u="P" K="1"/>
	</Z>
</A>)",
};

// Compares the first save with the save after a reload, not with the source text, because the
// parts above are only close to what is written. The first save brings them into their final form,
// and from then on nothing may change.
TEST_F(SchoolLoad, ARealisticFileSavesAndReloadsToTheSameBytes)
{
    CDataContainerFile source;
    for (const std::string& part : kRealisticParts)
        Put(source, part);
    school.LoadXml(source);
    // Guards the comparison below: if a kind failed to load, both saves would lack it and still be
    // equal.
    for (const int kind : {kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindEquipment, kKindRoom, kKindPeriod,
                           kKindActivity})
        EXPECT_FALSE(Objects(kind).empty()) << kind;
    // One activity stands alone and two sit inside the Z element, which is not counted as an
    // activity itself.
    EXPECT_EQ(Objects(kKindActivity).size(), 3u);
    EXPECT_EQ(school.m_strName, L"North High");
    EXPECT_EQ(school.m_vocabulary.GetPhraseText(1000), L"Tutors");
    // The property called pet names p1 as its attribute, and the teacher T1 carries p1 with the
    // value cat. The text is only found if the definition from the properties part is matched with
    // the attribute in the T part.
    EXPECT_EQ(Text(*school.FindObjectById(L"T1"), 299), L"cat") << "the user-defined property";
    EXPECT_EQ(school.GetObjs(kKindGroup)->m_nSortBy, 2);

    const SchoolParts saved = SaveEverything();
    for (const wchar_t* part : {L"school", L"vocabulary", L"properties", L"D", L"L", L"U", L"G", L"S", L"T", L"Q", L"R",
                                L"A"})
        EXPECT_TRUE(saved.contains(part)) << part;
    // A new container, so that the second load sees nothing but the saved parts.
    CDataContainerFile again;
    for (const auto& [name, text] : saved)
        Put(again, text, name.c_str());
    school.LoadXml(again);
    EXPECT_EQ(SaveEverything(), saved);
}

// The persons' trees under groups and subjects, made once the whole file is read, hold each holder
// with its members, and a group made after the load and joined shows there at once.
TEST_F(SchoolLoad, ThePersonsTreesUnderHoldersHoldTheLoadedMembersAndFollowLaterChanges)
{
    CDataContainerFile source;
    for (const std::string& part : kRealisticParts)
        Put(source, part);
    school.LoadXml(source);
    // The trees by holder are members of the derived collections, hence the casts from the general
    // collection type.
    auto& students = static_cast<CObjsStudents&>(*school.GetObjs(kKindStudent));
    auto& teachers = static_cast<CObjsTeachers&>(*school.GetObjs(kKindTeacher));
    // Rows are indented by two spaces a level. Each count covers direct members only: Ben is in
    // Alpha and Delta, so he appears under both, but Beta, the parent of Delta, shows 0. The
    // heading is singular for exactly one member. Ben has no subject and is therefore missing from
    // the trees by subjects. In the tree with terms, a subject without students shows its heading
    // without a count.
    const struct {
        const char* name;
        const CDataTree* tree;
        std::vector<std::wstring> rows;
    } cases[] = {
        {"students by groups",
         &students.m_byGroups,
         {L"Alpha", L"  Students (2)", L"    Anna", L"    Ben", L"Beta", L"  Students (0)", L"  Delta",
          L"    Student (1)", L"      Ben"}},
        {"students by subjects",
         &students.m_bySubjects,
         {L"Humanities", L"  Students (0)", L"  Maths", L"    Student (1)", L"      Anna", L"Physics",
          L"  Students (0)"}},
        {"students by subjects and terms",
         &students.m_byTermSubjects,
         {L"Humanities", L"  Students", L"  Maths", L"    Students", L"      All Terms (1)", L"        Anna",
          L"Physics", L"  Students"}},
        {"teachers by groups",
         &teachers.m_byGroups,
         {L"Alpha", L"  Teachers (0)", L"Beta", L"  Teacher (1)", L"    Tom", L"  Delta", L"    Teachers (0)"}},
        {"teachers by subjects",
         &teachers.m_bySubjects,
         {L"Humanities", L"  Teachers (0)", L"  Maths", L"    Teacher (1)", L"      Tom", L"Physics",
          L"  Teacher (1)", L"    Tina"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::Outline(*c.tree), c.rows);
    }

    std::unique_ptr<CObj> made = CObj::CreateObj(kKindGroup);
    // The reference is taken while the pointer still holds the object, since release empties it.
    // The collection takes over the ownership with Add, and the reference stays usable.
    CObj& gamma = *made;
    gamma.m_strName = L"Gamma";
    school.GetObjs(kKindGroup)->Add(made.release(), true, nullptr, false);
    auto& anna = dynamic_cast<CObjStudent&>(*school.FindObjectById(L"S1"));
    // Starts from a copy of the groups Anna already has, because SetGroups takes the whole list;
    // passing Gamma alone would take her out of Alpha.
    CDataObjs groups(anna.m_groups);
    groups.Add(gamma.m_selfRef);
    anna.SetGroups(groups, true);
    const std::vector<std::wstring> rows = test::Outline(students.m_byGroups);
    // Without three rows the iterator arithmetic below would step before the beginning.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(std::vector<std::wstring>(rows.end() - 3, rows.end()),
              (std::vector<std::wstring>{L"Gamma", L"  Student (1)", L"    Anna"}));
}

// The builder the load benchmark shares: what it writes loads whole, links and all.
TEST_F(SchoolLoad, ABuiltInstitutionLoadsEveryObjectWithItsLinks)
{
    // More students than groups, so the builder has to start over with the groups: student 7 of 7
    // with 4 groups lands on group 3, since 7 = 4 + 3.
    const test::SchoolSize size{.teachers = 3, .students = 7, .groups = 4, .subjects = 5, .rooms = 2};
    CDataContainerFile source;
    for (const std::string& part : test::SchoolBuilder(size).Parts())
        Put(source, part);
    school.LoadXml(source);
    // Days and periods are not part of the size, so their counts stand here as plain numbers.
    const struct {
        int kind;
        int count;
    } counts[] = {
        {kKindDay, 5}, {kKindPeriod, 8}, {kKindSubject, size.subjects}, {kKindGroup, size.groups},
        {kKindStudent, size.students}, {kKindTeacher, size.teachers}, {kKindRoom, size.rooms},
    };
    for (const auto& c : counts)
        EXPECT_EQ(Objects(c.kind).size(), static_cast<std::size_t>(c.count)) << c.kind;
    EXPECT_EQ(Text(*school.FindObjectById(L"S7"), kPropStudentGroups), L"Group 3") << "round the groups";
    EXPECT_EQ(Text(*school.FindObjectById(L"S5"), kPropStudentSubjects), L"Subject 1, Subject 5");
}

// A deleted teacher beside one that stays.
const std::string kDeletedTeachersPart = R"(<T>
	<t i="T1" N="Tom"/>
	<t i="T2" N="Gone" x="1"/>
</T>
)";

// Uses the same parts twice, first straight from memory and then by way of a file on disk. The x
// attribute marks the deleted teacher; Tom has none and shows that the purge takes out marked
// objects only.
TEST_F(SchoolLoad, AFileFromDiskDropsItsDeletedObjectsAndOneFromMemoryKeepsThem)
{
    CDataContainerFile memory;
    Put(memory, kOwnTermPart);
    Put(memory, kDeletedTeachersPart);
    school.LoadXml(memory);
    EXPECT_EQ(Objects(kKindTeacher).size(), 2u);
    EXPECT_NE(school.FindObjectById(L"T2"), nullptr);
    EXPECT_FALSE(school.IsDroppingDeleted());

    FileTestFolder folder;
    const CString path = folder.Path(L"deleted.plorx8").c_str();
    // Works as a source for the second half because the load from memory has left the deleted
    // teacher in the container.
    ASSERT_TRUE(memory.WriteToFile(path));
    CDataContainerFile disk;
    ASSERT_TRUE(disk.ReadFromFile(path));
    school.LoadXml(disk);
    ASSERT_EQ(Objects(kKindTeacher).size(), 1u);
    EXPECT_EQ(Objects(kKindTeacher)[0]->m_strId, L"T1");
    EXPECT_EQ(school.FindObjectById(L"T2"), nullptr);
    EXPECT_FALSE(school.IsDroppingDeleted()) << "only while loading";
    // Looks at the container after the load, not at the file in the folder: the load has replaced
    // the T part by one without the deleted teacher.
    EXPECT_EQ(test::XmlText(disk.ReadXml(L"T").GetRootElement()).find("T2"), std::string::npos)
        << "the purged part is written back";
}

}  // namespace
