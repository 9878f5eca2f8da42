#pragma once
// For the tests of lesson arrays: a document of the calling thread, installed while it lives, whose
// calendar answers the record that each day carries.

#include "foundation/data/DataObj.h"
#include "model/ObjDay.h"
#include "schedule/SchedDocument.h"

namespace test {

class TestLessonDocument final : public CSchedDocument {
public:
    TestLessonDocument() { SetSchedDocument(this); }
    ~TestLessonDocument() { SetSchedDocument(nullptr); }
    TestLessonDocument(const TestLessonDocument&) = delete;
    TestLessonDocument& operator=(const TestLessonDocument&) = delete;

    CSchedDay* GetDaySchedule(const CDataObj& day) override
    {
        const CObjDay* obj = CObjDay::FromRef(day);
        return obj != nullptr ? obj->m_pLinkedRef : nullptr;
    }
};

}  // namespace test
