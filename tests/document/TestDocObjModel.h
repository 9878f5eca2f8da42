#pragma once
// For the document tests: while it lives, the document's lookups are installed, and the object
// model answers with the institution's objects, their references and their trees. A fixture keeps it
// as its last member: installed once its windows and documents are made, removed before they go.

#include "document/VantorDocLookups.h"
#include "foundation/data/DataObjServices.h"
#include "model/adapters/ObjReferenceModel.h"
#include "model/adapters/ObjTreeModel.h"
#include "model/institution/ObjSchoolServices.h"

namespace test {

class TestDocObjModel {
public:
    TestDocObjModel()
    {
        InstallDocumentLookups();
        SetDataObjServices(&m_services);
        SetDataObjModel(&m_references);
        SetDataTreeObjModel(&m_trees);
    }
    ~TestDocObjModel()
    {
        SetDataTreeObjModel(nullptr);
        SetDataObjModel(nullptr);
        SetDataObjServices(nullptr);
        RemoveDocumentLookups();
    }
    TestDocObjModel(const TestDocObjModel&) = delete;
    TestDocObjModel& operator=(const TestDocObjModel&) = delete;

private:
    CObjSchoolServices m_services;
    CObjReferenceModel m_references;
    CObjTreeModel m_trees;
};

}  // namespace test
