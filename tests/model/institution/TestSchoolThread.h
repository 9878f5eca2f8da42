#pragma once
// The institution root as the calling thread's institution: its collections made, its vocabulary the
// phrase lookup's, and the object model's answers to references and trees installed. Free of the test
// framework, so that the benchmarks in tools/ build their institution as the tests do.

#include "model/adapters/ObjReferenceModel.h"
#include "model/adapters/ObjTreeModel.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjInstitution.h"
#include "vocabulary/LangThreadContext.h"
#include "vocabulary/ProgramLanguage.h"

namespace test {

class SchoolThread : public CLangThreadContext {
public:
    SchoolThread()
    {
        s_school = &school;
        SetInstitutionLookup([]() -> CObjInstitution* { return s_school; });
        SetLangThreadContext(this);
        SetDataObjModel(&m_referenceModel);
        SetDataTreeObjModel(&m_treeModel);
        // A school whichever UI language another test left loaded.
        school.m_type = g_programLanguage.GetOrientations().GetSchool();
        school.CreateCollections();
    }
    ~SchoolThread() override
    {
        school.DeleteCollections();
        SetDataTreeObjModel(nullptr);
        SetDataObjModel(nullptr);
        SetLangThreadContext(nullptr);
        SetInstitutionLookup(nullptr);
        s_school = nullptr;
    }
    SchoolThread(const SchoolThread&) = delete;
    SchoolThread& operator=(const SchoolThread&) = delete;

    int GetThreadOrientation() const override { return school.m_type; }
    const CLangPhrases* GetInstitutionPhrases() const override { return &school.m_vocabulary.GetPhrases(); }

    static inline CObjSchool* s_school = nullptr;
    CObjReferenceModel m_referenceModel;
    CObjTreeModel m_treeModel;
    CObjSchool school{false, L""};
};

}  // namespace test
