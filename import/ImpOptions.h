#pragma once

#include "foundation/data/DataObjs.h"
#include "foundation/xml/DataXml.h"

// What the import as a whole may do besides filling properties, and the terms it files activities
// under when the source names none.
struct CImpOptions {
    // Five children of the settings element, the terms in the list's stored form.
    void WriteXml(CDataXml::xml_node settings) const;
    // A missing element keeps its default.
    void ReadXml(CDataXml::xml_node settings);

    bool m_bCreateSets = false;
    bool m_bScheduleInTimeRange = true;
    bool m_bDeleteExistingCells = false;
    bool m_bDeleteExistingActivities = false;
    CDataObjs m_defaultTerms;
};
