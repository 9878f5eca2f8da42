#pragma once
// The teachers of an institution, stored as the part "T", shown in their own tree and in two further
// arrangements: every group with its teachers, every subject with its teachers.

#include "foundation/data/DataTree.h"
#include "model/collections/ObjsHumans.h"

class CDataContainerFile;

class CObjsTeachers : public CObjsHumans {
public:
    explicit CObjsTeachers(CObjInstitution* school);
    // The teachers go before the trees that show them.
    ~CObjsTeachers() override;

    void RemoveAll() override;
    // Every element of the part is a teacher; its groups find it in theirs as it reads.
    void LoadXml(CDataContainerFile& container) override;

    CDataTree m_byGroups{this, 0};
    CDataTree m_bySubjects{this, 0};
};
