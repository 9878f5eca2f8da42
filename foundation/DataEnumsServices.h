#pragma once
// What enumeration sets take from the vocabulary: the process-wide list of the days of the week, whose
// values they show as day names, and the phrases of those names. The vocabulary installs both when it
// starts, before any set is shown, and nothing changes them afterwards; tests install small ones of
// their own.

#include "platform/mfc/String.h"

class CDataTree;

struct CDataEnumsServices {
    const CDataTree* daysList = nullptr;           // only compared with the tree a set is shown through
    CString (*getPhrase)(int phraseId) = nullptr;  // in the UI language
};

void SetDataEnumsServices(const CDataEnumsServices& services);
const CDataEnumsServices& GetDataEnumsServices();
