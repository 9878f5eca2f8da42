#pragma once

#include "foundation/data/DataObjs.h"
#include "foundation/xml/DataXml.h"

// The rows of the import options list, each the code of one option.
enum : int {
    kImpOptionCreateSets = 64020,
    kImpOptionScheduleInTimeRange = 64021,
    kImpOptionDeleteExistingCells = 64022,
    kImpOptionDeleteExistingActivities = 64023,
};

// What the import as a whole may do besides filling properties, and the terms it files activities
// under when the source names none.
struct CImpOptions {
    // Five children of the settings element, the terms in the list's stored form.
    void WriteXml(CDataXml::xml_node settings) const;
    // A missing element keeps its default.
    void ReadXml(CDataXml::xml_node settings);
    // Sets the option of a row of the options list; false for any other code.
    bool SetByCode(int code);

    bool m_bCreateSets = false;
    bool m_bScheduleInTimeRange = true;
    bool m_bDeleteExistingCells = false;
    bool m_bDeleteExistingActivities = false;
    CDataObjs m_defaultTerms;
};
