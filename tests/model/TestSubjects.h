#pragma once
// Subjects of a test institution, each taken in by the subjects' collection as the program takes
// objects in.

#include "model/ObjSubject.h"
#include "model/collections/ObjsSubjects.h"
#include "tests/model/TestInstitution.h"

#include <memory>

namespace test {

class Subjects {
public:
    CObjSubject& Subject(const wchar_t* id, CObjSubject* parent = nullptr)
    {
        auto* subject = new CObjSubject();
        subject->m_strId = id;
        subject->m_strName = id;
        if (parent != nullptr)
            subject->SetParent(parent->m_selfRef, false);
        m_subjects.Add(subject, true, nullptr, false);
        return *subject;
    }
    CObjSubject& SubjectOf(const wchar_t* id) { return *static_cast<CObjSubject*>(m_school.FindObject(id, kKindSubject)); }

    TestInstitution m_school;
    CObjsSubjects& m_subjects = m_school.AddCollection(std::make_unique<CObjsSubjects>(&m_school));
};

}  // namespace test
