#pragma once
// Gives a print and export set back as it was when the scope ends, also by an exception: an export
// that changes the set for one run holds one on the stack.

#include "options/export/OptExport.h"

class COptPrintSave {
public:
    explicit COptPrintSave(COptExport& set) : m_set(set), m_saved(set) {}
    ~COptPrintSave() { m_set = m_saved; }
    COptPrintSave(const COptPrintSave&) = delete;
    COptPrintSave& operator=(const COptPrintSave&) = delete;

private:
    COptExport& m_set;
    const COptExport m_saved;
};
