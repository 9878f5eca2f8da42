#pragma once

#include "foundation/data/DataMap.h"
#include "foundation/xml/DataXml.h"
#include "import/ImpField.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

class CImpFile;

// The fields of one import source: those mapped, by identifier, and the mappings remembered by field
// name. A field lives in one map only; passing to the other copies its settings into a new field.
class CImpFields {
public:
    explicit CImpFields(CImpFile* owner = nullptr) : m_pOwner(owner) {}
    CImpFields(const CImpFields&) = delete;
    CImpFields& operator=(const CImpFields&) = delete;
    virtual ~CImpFields() = default;

    void RemoveAll();
    // Whether any field has a target.
    bool HasMappedField() const;
    // Fills the sorted list with the mapped fields by row, then column, each with its targets in
    // ascending order of property.
    void SortFields();
    // Into the "fields" element: every field with its user flag when all is set, else only the named
    // fields the user mapped. The fields written by name refresh the remembered ones.
    void WriteXml(CDataXml::xml_node fields, bool all);
    // Replaces both maps; the sorted list is stale until the next SortFields.
    void ReadXml(CDataXml::xml_node fields);

    CImpFile* m_pOwner;
    CDataMapSelfDeleting<CString, CImpField*> m_fields;
    CDataMapSelfDeleting<CString, CImpField*> m_remembered;
    CArray<CImpField*> m_sorted;
};
