#pragma once
// For the tests of the conflict checks: the conflict store over the document's main schedules, typed
// teachers, groups, students, rooms, equipment and subjects, activities that name them, the records
// read back as text and the schema switches that the checks read.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjEquipment.h"
#include "model/ObjGroup.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjRoom.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "schedule/SchedSchedules.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestSchedDocument.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

namespace test {

class TestConflictChecks : public TestCells {
public:
    TestConflictChecks() { document.m_main = &schedules; }

    // The objects' kinds in the activity's lists, each list of the flags.
    static void Name(CObjActivity& activity, std::initializer_list<CObj*> objects, WORD flags = CObjActivity::kListFixed)
    {
        for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
            CDataObjs list;
            for (CObj* obj : objects) {
                if (obj->m_kind == kind)
                    list.Add(obj->m_selfRef);
            }
            if (list.IsEmpty())
                continue;
            list.SetFlags(flags);
            activity.ApplyRefs(kind, list);
        }
    }

    // A switched on row of the property in the schema of the kind's collection.
    void EnableProperty(int kind, int propId)
    {
        school.Collection(kind).m_infos.Add(std::make_unique<CObjPropertyInfo>(
            propId, kind, L"row", CDataStringID(0), L"", -1, 0, nullptr, L"", false));
    }

    void SwitchOff(UINT namePhrase) { document.m_conflictSwitches[namePhrase] = 0; }

    // "code start-end value" for each record, hexadecimal code, joined by "; ".
    static std::string Records(const CSchedObjectListConflicts& list)
    {
        std::string text;
        for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
            const CSchedConflict* record = list.GetNext(position);
            char line[64];
            std::snprintf(line, sizeof line, "%x %d-%d %d", static_cast<unsigned>(record->m_nCode), record->m_time.m_start,
                          record->m_time.m_end, record->m_nValue);
            text += (text.empty() ? "" : "; ") + std::string(line);
        }
        return text;
    }

    CObjTeacher& teacher = school.AddOfClass<CObjTeacher>(L"T");
    CObjGroup& group = school.AddOfClass<CObjGroup>(L"G");
    CObjStudent& student = school.AddOfClass<CObjStudent>(L"S");
    CObjRoom& room = school.AddOfClass<CObjRoom>(L"R");
    CObjRoom& otherRoom = school.AddOfClass<CObjRoom>(L"R9");
    CObjEquipment& equipment = school.AddOfClass<CObjEquipment>(L"Q");
    CObjSubject& subject = school.AddOfClass<CObjSubject>(L"U");
    CObjSubject& otherSubject = school.AddOfClass<CObjSubject>(L"U9");
    TestSchedDocument document;
    CSchedSchedules schedules{document, true, nullptr};
    CSchedConflicts conflicts{document, schedules};
    CSchedObjectListConflicts list;
};

}  // namespace test
