#pragma once
// What enumeration sets take from the vocabulary: the process-wide list of the days of the week, whose
// values they show as day names (the names themselves are phrases, read through DataPhraseServices).
// The vocabulary installs it when it starts, before any set is shown, and nothing changes it
// afterwards; tests install small ones of their own.

class CDataTree;

struct CDataEnumsServices {
    const CDataTree* daysList = nullptr;  // only compared with the tree a set is shown through
};

void SetDataEnumsServices(const CDataEnumsServices& services);
const CDataEnumsServices& GetDataEnumsServices();
