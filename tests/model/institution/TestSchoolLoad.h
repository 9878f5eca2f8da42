#pragma once
// The institution root loading whole files: the English vocabulary, the institution's answers to
// references, an application thread, and the parts of a container as text.

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolServices.h"
#include "tests/model/TestXmlText.h"
#include "tests/model/institution/TestSchool.h"

#include <map>
#include <string>
#include <vector>

namespace test {

// The collections an institution loads and writes back, in the order it walks them.
inline constexpr int kLoadedKinds[] = {kKindDay, kKindWeek, kKindTerm, kKindHoliday, kKindSubject, kKindGroup, kKindStudent,
                                kKindTeacher, kKindEquipment, kKindRoom, kKindPeriod, kKindPeriodList, kKindTimeScale,
                                kKindActivity, kKindSet, kKindChangesDay, kKindChangesWeek, kKindChangeActivities,
                                kKindCell};

using SchoolParts = std::map<std::wstring, std::string>;

class SchoolLoadTest : public EnglishSchoolTest {
protected:
    SchoolLoadTest() : m_firstDayOfWeek(g_nFirstDayOfWeek) { SetDataObjServices(&m_services); }
    ~SchoolLoadTest() override
    {
        SetDataObjServices(nullptr);
        g_nFirstDayOfWeek = m_firstDayOfWeek;
    }

    // The part under its root's name unless named.
    static void Put(CDataContainerFile& file, const std::string& part, const wchar_t* name = L"")
    {
        file.WriteXml(ParseXml(part), name);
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
            parts[static_cast<LPCTSTR>(name)] = XmlText(part.GetRootElement());
        }
        return parts;
    }
    // The institution's parts as a save writes them when everything has changed.
    SchoolParts SaveEverything()
    {
        for (const int kind : kLoadedKinds) {
            school.GetObjs(kind)->SetModified(true);
            school.GetObjs(kind)->m_bSchemaChanged = true;
        }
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

    TestAppThread m_appThread;

private:
    CObjSchoolServices m_services;
    int m_firstDayOfWeek;
};

}  // namespace test
