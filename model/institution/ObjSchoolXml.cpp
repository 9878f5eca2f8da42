// The institution's load from the timetable container, its write-back and a new file's defaults.

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/UtilString.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/collections/ObjsActivities.h"
#include "model/collections/ObjsLessons.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjAppThread.h"
#include "platform/mfc/values/OleDateTime.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <cwchar>
#include <span>

namespace {

constexpr const wchar_t* kSchoolPart = L"school";
constexpr const wchar_t* kPropertiesPart = L"properties";

constexpr UINT kDefaultTermPhrase = 3886;
constexpr UINT kDefaultWeekPhrase = 3671;
constexpr UINT kFirstWeekdayNamePhrase = 206;
constexpr UINT kFirstWeekdayShortPhrase = 213;
// The equipment's switch, off in a new file.
constexpr UINT kEquipmentSwitchPhrase = 3857;

constexpr int kDefaultPeriods = 8;
constexpr int kDefaultDays = 5;
constexpr int kDefaultActivities = 20;
// Minutes from midnight: 480 here, and eight periods of 60 minutes carry the default day to 960,
// which is 16:00.
constexpr int kDefaultDayStart = 8 * 60;
constexpr int kDefaultPeriodLength = 60;

// The texts that the element holds as they are, absent when empty, in three runs in the order they are
// written: the name and number before the departments, the contact texts before the online mode and
// the distance from home, the shared file's texts before its version.
struct SchoolTextAttribute {
    const wchar_t* name;
    CString CObjSchool::*text;
};
constexpr SchoolTextAttribute kSchoolNameTexts[] = {{L"N", &CObjSchool::m_strName}, {L"number", &CObjSchool::m_strNumber}};
constexpr SchoolTextAttribute kSchoolContactTexts[] = {
    {L"principal", &CObjSchool::m_strDirector}, {L"other", &CObjSchool::m_strDescription},
    {L"telephone", &CObjSchool::m_strPhone},    {L"fax", &CObjSchool::m_strFax},
    {L"email", &CObjSchool::m_strEmail},        {L"website", &CObjSchool::m_strWebsite},
    {L"telegram", &CObjSchool::m_strTelegram},  {L"address", &CObjSchool::m_strAddress},
    {L"remarks", &CObjSchool::m_strNote},
};
constexpr SchoolTextAttribute kSchoolShareTexts[] = {{L"share-file", &CObjSchool::m_strShareFile},
                                                     {L"share-code", &CObjSchool::m_strShareCode}};
// The load can walk the runs in one go because attributes are found by name; the write-back takes
// them singly, since other attributes go between them. A new run needs its own call in
// WriteSchoolElement.
constexpr std::span<const SchoolTextAttribute> kSchoolTextRuns[] = {kSchoolNameTexts, kSchoolContactTexts,
                                                                    kSchoolShareTexts};

// A missing attribute gives an empty text, the counterpart of AppendSchoolText leaving empty texts
// out, so a cleared field stays cleared after a save and a load.
CString SchoolAttributeText(CDataXml::xml_node element, const wchar_t* name)
{
    const LPCTSTR value = element.find_attribute(name).value_or_null();
    return value != nullptr ? CString(value) : CString();
}

// A decimal value; the fallback for a missing or empty one.
int SchoolAttributeNumber(CDataXml::xml_node element, const wchar_t* name, int fallback)
{
    const LPCTSTR value = element.find_attribute(name).value_or_null();
    // Reading stops where the number ends: "12x" gives 12, and a text that does not start with a
    // number gives 0, not the fallback.
    return value != nullptr && *value != L'\0' ? static_cast<int>(std::wcstol(value, nullptr, 10)) : fallback;
}

void AppendSchoolText(CDataXml::xml_node element, const wchar_t* name, const CString& text)
{
    if (!text.IsEmpty())
        element.append_attribute(name, text);
}

void AppendSchoolTexts(CDataXml::xml_node element, const CObjSchool& school, std::span<const SchoolTextAttribute> run)
{
    for (const SchoolTextAttribute& attribute : run)
        AppendSchoolText(element, attribute.name, school.*attribute.text);
}

void AppendSchoolNumber(CDataXml::xml_node element, const wchar_t* name, int value)
{
    if (value != -1)
        element.append_attribute(name, IntToString(value));
}

}  // namespace

// The order of the steps matters: the school element sets the type and creates the collections,
// the schemas are read before the objects, and the defaults wait until the parts are read and it
// is known what is missing.
void CObjSchool::LoadXml(CDataContainerFile& container)
{
    m_nameIndex.Clear();
    ReadSchoolElement(container);
    m_vocabulary.ReadXml(container);
    // What was changed before is gone with what the parts held.
    m_modified = false;
    // Both marks are down from here on, so one set later in the load, as CreateDefaults does for
    // the vocabulary, still stands when the load ends with its check for a save.
    m_vocabularyModified = false;
    m_ids.Clear();
    m_idCounter = 0;
    m_ids.Assign(m_strId, *this);
    // Deleted objects are dropped only for a container that has a path; the mark stays up through
    // the load and the removal pass near the end.
    m_droppingDeleted = !container.GetPath().IsEmpty();

    const CDataMemoryXml properties = container.ReadXml(kPropertiesPart);
    // The node points into the document held by properties, which must live until the last schema
    // is read.
    const CDataXml::xml_node schemas = properties.GetRootElement();
    // The schemas hand out the user-defined ids again from the first.
    m_lastPropertyId = kPropFirstExtra;
    // A full pass ahead of the objects: each mapped collection has its id, its schema and its
    // reading mark before the first part is loaded, as a part may touch objects of other
    // collections.
    ForEachMappedCollection([this, &schemas](CObjs& objs) {
        SetObjectId(objs, objs.m_strId);
        objs.ReadXmlSchema(schemas);
        objs.m_bSchoolReading = true;
    });
    FillPropertyTrees();
    // The rows of the objects that a part changed, once it is read and before the next part adds rows
    // that refer to those objects.
    const auto refreshChangedRows = [this] {
        ForEachMappedCollection([](CObjs& objs) { objs.RefreshChangedRows(); });
    };
    ForEachMappedCollection([&container, &refreshChangedRows](CObjs& objs) {
        objs.LoadXml(container);
        refreshChangedRows();
    });
    // The defaults are added with the reading marks still up, like objects from a part; the marks
    // fall next, and the rows that the defaults changed are refreshed after that.
    CreateDefaults();
    ForEachMappedCollection([](CObjs& objs) { objs.m_bSchoolReading = false; });
    refreshChangedRows();
    ForEachMappedCollection([](CObjs& objs) {
        objs.RefillExtraTrees();
        objs.UpdateTreeControls();
    });
    if (m_droppingDeleted) {
        ForEachMappedCollection([](CObjs& objs) { objs.RemoveDeleted(true); });
        m_droppingDeleted = false;
    }
    // What the load itself changed, such as the defaults of a new file, goes back into the same
    // container before the modified state is cleared.
    if (NeedsSave())
        SaveXml(container);
    ClearModified();
}

// Sets the type even when the part is missing or bare: the school orientation of the program
// language is the start value, and the collections are created either way.
void CObjSchool::ReadSchoolElement(CDataContainerFile& container)
{
    const CDataMemoryXml part = container.ReadXml(kSchoolPart);
    const CDataXml::xml_node element = part.GetRootElement();
    const CLangOrientations& orientations = g_programLanguage.GetOrientations();
    m_type = orientations.GetSchool();
    // An element without attributes and children counts as absent; the texts, departments and
    // numbers then keep the values they have.
    if (element.has_name() && (element.attribute_count() > 0 || element.has_children())) {
        const int found = orientations.Find(SchoolAttributeText(element, L"orientation"));
        // An unknown orientation leaves the start value in place. A found one that has a parent is
        // replaced by the parent: index 7 with parent 2 gives type 2.
        if (found != -1)
            m_type = orientations.GetAt(found).parent == -1 ? found : orientations.GetAt(found).parent;
        for (std::span<const SchoolTextAttribute> run : kSchoolTextRuns) {
            for (const SchoolTextAttribute& attribute : run)
                this->*attribute.text = SchoolAttributeText(element, attribute.name);
        }
        m_departments = CDataObjStrs(SchoolAttributeText(element, L"departments"));
        m_online = SchoolAttributeNumber(element, L"online", -1);
        m_minutesFromHome = ParseTimeOfDay(SchoolAttributeText(element, L"disthome"));
        m_shareVersion = SchoolAttributeNumber(element, L"share-version", 0);
        m_shareStop = SchoolAttributeNumber(element, L"share-stop", 0) != 0;
    }
    // The phrase lookup reads the thread's orientation, so it is set before the collections are
    // created and before LoadXml reads the vocabulary. Without an application thread the step is
    // skipped.
    if (CObjAppThread* thread = GetCurrentAppThread())
        thread->SetThreadOrientation(m_type);
    CreateCollections();
}

void CObjSchool::WriteSchoolElement(CDataContainerFile& container)
{
    CDataMemoryXml part;
    CDataXml::xml_node element = part.CreateRoot(kSchoolPart);
    if (const CLangOrientation* orientation = g_programLanguage.GetOrientations().GetRecord(m_type))
        AppendSchoolText(element, L"orientation", orientation->id);
    AppendSchoolTexts(element, *this, kSchoolNameTexts);
    AppendSchoolText(element, L"departments", m_departments.Format(g_DefaultTextFormat));
    AppendSchoolTexts(element, *this, kSchoolContactTexts);
    AppendSchoolNumber(element, L"online", m_online);
    if (m_minutesFromHome != -1)
        element.append_attribute(L"disthome", FormatDuration(m_minutesFromHome, false));
    AppendSchoolTexts(element, *this, kSchoolShareTexts);
    element.append_attribute(L"share-version", IntToString(m_shareVersion));
    element.append_attribute(L"share-stop", IntToString(m_shareStop ? 1 : 0));
    container.WriteXml(part, CString());
}

void CObjSchool::SaveXml(CDataContainerFile& container)
{
    ForEachMappedCollection([&container](CObjs& objs) { objs.SaveXml(container); });
    bool schemasChanged = false;
    ForEachMappedCollection([&schemasChanged](const CObjs& objs) { schemasChanged = schemasChanged || objs.m_bSchemaChanged; });
    if (schemasChanged) {
        // The elements of the other collections stay as the part holds them.
        CDataMemoryXml properties = container.ReadXml(kPropertiesPart);
        CDataXml::xml_node root = properties.GetRootElement();
        // A missing or empty part has no root to add to, so one is made; otherwise the document
        // just read is changed in place.
        if (!root.has_name())
            root = properties.CreateRoot(kPropertiesPart);
        ForEachMappedCollection([&root](CObjs& objs) {
            if (objs.m_bSchemaChanged)
                objs.WriteXmlSchema(root);
        });
        container.WriteXml(properties, kPropertiesPart);
    }
    if (m_vocabularyModified)
        m_vocabulary.WriteXml(container);
    if (m_modified)
        WriteSchoolElement(container);
    m_vocabularyModified = false;
    m_modified = false;
}

void CObjSchool::CreateDefaults()
{
    // Both answers are taken before anything is added, because the lists are no longer empty by
    // the time the activities are decided on.
    const bool noTimeScales = m_periods->m_timeScales.m_list.IsEmpty();
    const bool noTerms = m_plannedDays->m_terms.m_list.IsEmpty();
    if (noTimeScales) {
        auto* timeScale = new CObjObjectLessons();
        timeScale->m_strId = NewObjectId(CString());
        timeScale->m_allObjects = CObjObjectLessons::kAllObjects;
        timeScale->m_start = kDefaultDayStart;
        timeScale->m_end = kDefaultDayStart + kDefaultPeriods * kDefaultPeriodLength;
        m_periods->m_timeScales.Add(timeScale, true, nullptr, false);
        auto* list = new CObjDayLessons(timeScale->m_selfRef);
        list->m_strId = NewObjectId(CString());
        list->m_allDays = CObjDayLessons::kAllDays;
        m_periods->m_lists.Add(list, true, nullptr, false);
        for (int i = 0; i < kDefaultPeriods; ++i) {
            auto* period = new CObjLesson(list->m_selfRef);
            period->m_strId = NewObjectId(CString());
            period->m_strName = IntToString(i + 1);
            m_periods->Add(period, true, nullptr, false);
            // The times follow from the index: period 0 runs from 480 to 540 and period 7 from 900
            // to 960, which meets the end of the time scale.
            period->SetPropertyValue(CObjProperty(kPropFirstStartTime, CObjPropertyValue(kDefaultDayStart + kDefaultPeriodLength * i)));
            period->SetPropertyValue(
                CObjProperty(kPropPeriodEndTime, CObjPropertyValue(kDefaultDayStart + kDefaultPeriodLength * (i + 1))));
        }
        list->m_filled = true;
    }
    if (noTerms) {
        auto* term = new CObjSemester();
        term->m_strId = NewObjectId(CString());
        term->m_strName = GetPhrase(kDefaultTermPhrase);
        const COleDateTime today = COleDateTime::GetCurrentTime();
        // The start is 1 January of this year taken back to the start of its week, so it can fall
        // in the last days of December.
        term->m_startDate = GetWeekStart(COleDateTime(today.GetYear(), 1, 1, 0, 0, 0));
        m_plannedDays->m_terms.Add(term, false, nullptr, false);
        auto* week = new CObjPlannedWeek(term->m_selfRef);
        week->m_strId = NewObjectId(CString());
        week->m_strName = GetPhrase(kDefaultWeekPhrase);
        m_plannedDays->m_weeks.Add(week, false, nullptr, false);
        CDataEnums weekdays;
        for (int j = 0; j < kDefaultDays; ++j) {
            // Weekdays count from 0 while the first day of the week counts from 1: a first day of
            // 1 gives 0 to 4, and 7 gives 6, 0, 1, 2, 3. The first day has to be at least 1, as 0
            // would give -1 and miss the weekday phrases.
            const int weekday = (g_nFirstDayOfWeek + j - 1) % 7;
            auto* day = new CObjPlannedDay(week->m_selfRef);
            day->m_strId = NewObjectId(CString());
            day->m_strName = GetPhrase(kFirstWeekdayNamePhrase + static_cast<UINT>(weekday));
            day->m_strShortName = GetPhrase(kFirstWeekdayShortPhrase + static_cast<UINT>(weekday));
            day->m_weekdays = CDataEnums{weekday};
            m_plannedDays->Add(day, false, nullptr, false);
            weekdays.Add(weekday);
        }
        term->SetPropertyValue(CObjProperty(kPropTermWeekdays, CObjPropertyValue(weekdays)));
    }
    // Activities and the equipment switch are for a file with neither time scales nor terms; one
    // that lacks just one of them gets that one and nothing more.
    if (noTimeScales && noTerms) {
        for (int i = 0; i < kDefaultActivities; ++i) {
            auto* activity = new CObjActivity(CDataObj());
            activity->m_strId = NewObjectId(CString());
            m_activities->Add(activity, true, nullptr, false);
            activity->SetQuantityText(L"1", false);
        }
        m_vocabulary.SetPropertyValue(
            CObjProperty(CLangVocabulary::PropertyOfPhrase(kEquipmentSwitchPhrase), CObjPropertyValue(L"0")));
        // SaveXml writes the vocabulary only with this mark up; the two calls below bring the
        // trees in line with the new switch.
        m_vocabularyModified = true;
        m_trees.RefreshKindSwitches();
        MarkKindTreesPending(kKindEquipment);
    }
}
