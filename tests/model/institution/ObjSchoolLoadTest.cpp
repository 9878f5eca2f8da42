#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjDay.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolServices.h"
#include "platform/mfc/OleDateTime.h"
#include "tests/model/TestXmlText.h"
#include "tests/model/institution/TestSchool.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The collections an institution loads and writes back, in the order it walks them.
constexpr int kLoadedKinds[] = {kKindDay, kKindWeek, kKindTerm, kKindHoliday, kKindSubject, kKindGroup, kKindStudent,
                                kKindTeacher, kKindEquipment, kKindRoom, kKindPeriod, kKindPeriodList, kKindTimeScale,
                                kKindActivity, kKindSet, kKindChangesDay, kKindChangesWeek, kKindChangeActivities,
                                kKindCell};

using SchoolParts = std::map<std::wstring, std::string>;

class SchoolLoad : public test::EnglishSchoolTest {
protected:
    SchoolLoad() : m_firstDayOfWeek(g_nFirstDayOfWeek) { SetDataObjServices(&m_services); }
    ~SchoolLoad() override
    {
        SetDataObjServices(nullptr);
        g_nFirstDayOfWeek = m_firstDayOfWeek;
    }

    // The part under its root's name unless named.
    static void Put(CDataContainerFile& file, const std::string& part, const wchar_t* name = L"")
    {
        file.WriteXml(test::ParseXml(part), name);
    }
    // Every part of the file as text.
    static SchoolParts Parts(CDataContainerFile& file)
    {
        CStringList names;
        file.ListFiles(CString(), names, false, true);
        SchoolParts parts;
        for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
            const CString name = names.GetNext(pos);
            const CDataMemoryXml part = file.ReadXml(name);
            parts[static_cast<LPCTSTR>(name)] = test::XmlText(part.GetRootElement());
        }
        return parts;
    }
    // The institution's parts as a save writes them when everything has changed.
    SchoolParts SaveEverything()
    {
        for (const int kind : kLoadedKinds)
            school.GetObjs(kind)->SetModified(true);
        school.m_modified = true;
        school.m_vocabularyModified = true;
        CDataContainerFile file;
        school.SaveXml(file);
        return Parts(file);
    }
    std::vector<CObj*> Objects(int kind)
    {
        std::vector<CObj*> objs;
        const CObjs& collection = *school.GetObjs(kind);
        for (POSITION pos = collection.m_list.GetHeadPosition(); pos != nullptr;)
            objs.push_back(collection.m_list.GetNext(pos));
        return objs;
    }
    static std::wstring Text(CObj& obj, int propId)
    {
        CObjProperty value;
        return static_cast<LPCTSTR>(obj.GetPropertyValue(value, propId).Format(g_DefaultTextFormat));
    }

    test::TestAppThread m_appThread;

private:
    CObjSchoolServices m_services;
    int m_firstDayOfWeek;
};

// A term of its own, named so that a default one would show.
const std::string kOwnTermPart = R"(<D>
	<y i="Y1" N="Spring" H="4/3/2024" J="28/6/2024" V="1, 2, 3, 4, 5" dates="0">
		<w i="WA" N="Week A" y="Y1">
			<d i="D1" N="Monday A" w="WA" v="1"/>
		</w>
	</y>
</D>
)";

struct SchoolDefaultsCase {
    const char* name;
    const std::string* termsPart;  // null: none
    int firstDayOfWeek;            // 1 Sunday
    std::vector<std::wstring> days;
    std::vector<std::wstring> shortDays;
};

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
        g_nFirstDayOfWeek = c.firstDayOfWeek;
        CDataContainerFile file;
        if (c.termsPart != nullptr)
            Put(file, *c.termsPart);
        school.LoadXml(file);

        ASSERT_EQ(Objects(kKindTimeScale).size(), 1u);
        const auto& scale = dynamic_cast<CObjObjectLessons&>(*Objects(kKindTimeScale)[0]);
        EXPECT_EQ(scale.m_allObjects, CObjObjectLessons::kAllObjects);
        EXPECT_EQ(scale.m_start, 480);
        EXPECT_EQ(scale.m_end, 960);
        ASSERT_EQ(Objects(kKindPeriodList).size(), 1u);
        EXPECT_EQ(Objects(kKindPeriodList)[0]->GetParent().m_pObj, &scale);
        const std::vector<CObj*> periods = Objects(kKindPeriod);
        ASSERT_EQ(periods.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            auto& period = dynamic_cast<CObjLesson&>(*periods[static_cast<std::size_t>(i)]);
            EXPECT_EQ(period.m_strName, CString(std::to_wstring(i + 1).c_str()));
            EXPECT_EQ(period.m_start, 480 + 60 * i);
            EXPECT_EQ(period.m_end, 540 + 60 * i);
            EXPECT_EQ(period.GetParent().m_pObj, Objects(kKindPeriodList)[0]);
        }

        const std::vector<CObj*> days = Objects(kKindDay);
        ASSERT_EQ(days.size(), c.days.size());
        for (std::size_t j = 0; j < days.size(); ++j) {
            EXPECT_EQ(std::wstring(days[j]->m_strName), c.days[j]);
            EXPECT_EQ(std::wstring(days[j]->m_strShortName), c.shortDays[j]);
        }
        const bool fresh = c.termsPart == nullptr;
        if (fresh) {
            const auto& term = dynamic_cast<CObjSemester&>(*Objects(kKindTerm).at(0));
            EXPECT_EQ(term.m_strName, L"Term");
            const COleDateTime start = term.m_startDate;
            EXPECT_EQ(start.GetDayOfWeek(), c.firstDayOfWeek) << "the first day of its week";
            const COleDateTime newYear(COleDateTime::GetCurrentTime().GetYear(), 1, 1, 0, 0, 0);
            EXPECT_LE(start, newYear);
            EXPECT_GT(start + COleDateTimeSpan(7, 0, 0, 0), newYear) << "the week that holds 1 January";
            EXPECT_EQ(Objects(kKindWeek).at(0)->m_strName, L"Week");
            ASSERT_EQ(term.m_workingWeekdays.GetCount(), 5);
            for (int j = 0; j < 5; ++j) {
                auto& day = dynamic_cast<CObjPlannedDay&>(*days[static_cast<std::size_t>(j)]);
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
        EXPECT_FALSE(school.NeedsSave());

        const SchoolParts written = Parts(file);
        for (const wchar_t* part : {L"L", L"D"})
            EXPECT_TRUE(written.contains(part)) << part;
        EXPECT_EQ(written.contains(L"A"), fresh);
        EXPECT_EQ(written.contains(L"vocabulary"), fresh);
        const SchoolParts everything = SaveEverything();
        school.LoadXml(file);
        EXPECT_EQ(Parts(file), written) << "a reload has nothing to add";
        EXPECT_EQ(SaveEverything(), everything) << "and gives the same objects";
    }
}

TEST_F(SchoolLoad, TheSchoolElementReadsItsAttributesByTheirOwnNames)
{
    const CLangOrientations& orientations = g_programLanguage.GetOrientations();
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
        if (*c.part != '\0')
            Put(file, c.part);
        school.m_type = -1;
        school.LoadXml(file);
        EXPECT_EQ(school.m_type, c.type);
        EXPECT_EQ(m_appThread.m_orientation, c.type) << "the thread takes the type";
        EXPECT_EQ(school.m_online, c.online);
        EXPECT_EQ(school.m_minutesFromHome, c.minutesFromHome);
        EXPECT_EQ(school.m_shareStop, c.shareStop);
        EXPECT_NE(school.GetObjs(kKindTeacher), nullptr);
    }
    EXPECT_NE(orientations.GetAt(orientations.Find(L"highschool")).parent, -1) << "the case needs a redirect";
}

TEST_F(SchoolLoad, AllOwnDataReadByTheAttributeTable)
{
    CDataContainerFile file;
    Put(file, R"(<institution orientation="school" N="North High" number="42" departments="Upper; Lower" principal="Ann"
        other="About" telephone="555" fax="556" email="a@b" website="w.org" telegram="@n" address="Main St"
        remarks="Note" online="1" disthome="0:45" share-file="f.plorx8" share-code="XY" share-version="7" share-stop="1"/>)",
        L"school");
    school.LoadXml(file);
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
    EXPECT_EQ(school.m_minutesFromHome, 45);
    EXPECT_EQ(school.m_strShareFile, L"f.plorx8");
    EXPECT_EQ(school.m_strShareCode, L"XY");
    EXPECT_EQ(school.m_shareVersion, 7);
    EXPECT_TRUE(school.m_shareStop);
}

TEST_F(SchoolLoad, EditsOfTheInstitutionSurviveASaveAndAReload)
{
    CDataContainerFile file;
    Put(file, kOwnTermPart);
    school.LoadXml(file);
    ASSERT_FALSE(file.ReadXml(L"school").GetRootElement().has_name()) << "an unedited institution writes no part";
    school.SetPropertyValue(CObjProperty(kPropSchoolName, CObjPropertyValue(L"East Side")));
    school.SetPropertyValue(CObjProperty(kPropDepartments, CObjPropertyValue(L"Arts; Sciences")));
    school.SetPropertyValue(CObjProperty(kPropSchoolOnline, CObjPropertyValue(2)));
    school.m_shareStop = true;
    school.m_shareVersion = 3;
    ASSERT_TRUE(school.NeedsSave());
    school.SaveXml(file);
    EXPECT_EQ(test::XmlText(file.ReadXml(L"school").GetRootElement()),
              "<school orientation=\"school\" N=\"East Side\" departments=\"Arts; Sciences\" online=\"2\" "
              "share-version=\"3\" share-stop=\"1\"/>\n");

    school.SetPropertyValue(CObjProperty(kPropSchoolName, CObjPropertyValue(L"Other")));
    school.m_shareStop = false;
    school.LoadXml(file);
    EXPECT_EQ(school.m_strName, L"East Side");
    EXPECT_EQ(Text(school, kPropDepartments), L"Arts; Sciences");
    EXPECT_EQ(school.m_online, 2);
    EXPECT_TRUE(school.m_shareStop);
    EXPECT_EQ(school.m_shareVersion, 3);
}

TEST_F(SchoolLoad, TheDistanceFromHomeReadsBackUnderEveryClock)
{
    const int clock = GetClockSetting();
    for (const int setting : {kClock24Hours, kClock12Hours, kClock12HoursAmAndPm}) {
        SCOPED_TRACE(setting);
        SetClockSetting(setting);
        CDataContainerFile file;
        Put(file, kOwnTermPart);
        school.m_minutesFromHome = -1;
        school.LoadXml(file);
        school.SetPropertyValue(CObjProperty(kPropMinutesFromHome, CObjPropertyValue(90)));
        school.SaveXml(file);
        school.m_minutesFromHome = -1;
        school.LoadXml(file);
        EXPECT_EQ(school.m_minutesFromHome, 90);
    }
    SetClockSetting(clock);
}

// Deleted objects of every level, and one that stays.
const std::string kDeletedTeachersPart = R"(<T>
	<t i="T1" N="Tom"/>
	<t i="T2" N="Gone" x="1"/>
</T>
)";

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
    ASSERT_TRUE(memory.WriteToFile(path));
    CDataContainerFile disk;
    ASSERT_TRUE(disk.ReadFromFile(path));
    school.LoadXml(disk);
    ASSERT_EQ(Objects(kKindTeacher).size(), 1u);
    EXPECT_EQ(Objects(kKindTeacher)[0]->m_strId, L"T1");
    EXPECT_EQ(school.FindObjectById(L"T2"), nullptr);
    EXPECT_FALSE(school.IsDroppingDeleted()) << "only while loading";
    EXPECT_EQ(test::XmlText(disk.ReadXml(L"T").GetRootElement()).find("T2"), std::string::npos)
        << "the purged part is written back";
}

}  // namespace
