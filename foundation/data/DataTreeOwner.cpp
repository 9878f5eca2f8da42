/*
 * Supplies fallback edit limits and a fallback file filter through reference parameters, for
 * owners that do not override these calls.
 */
#include "foundation/data/DataTreeOwner.h"

void CDataTreeOwner::GetEditLimits(CCtrlTree* /*control*/, CDataTreeNode* /*item*/, int& minimum, int& maximum,
                                   CString& format, int& decimals, bool& zeroIsInfinite, bool& negativeIsInfinite,
                                   bool& zeroIsEmpty)
{
    // All seven outputs are written, so no earlier value in the caller's variables survives.
    minimum = 0;
    maximum = 99999;
    format.Empty();
    decimals = 0;
    zeroIsInfinite = false;
    negativeIsInfinite = false;
    zeroIsEmpty = false;
}

void CDataTreeOwner::GetFileFilter(CCtrlTree* /*control*/, CDataTreeNode* /*item*/, CString& defaultExtension,
                                   CString& filter, bool& /*severalFiles*/)
{
    defaultExtension.Empty();
    // Label and pattern alternate between bars, and the double bar ends the list.
    filter = L"All Files (*.*)|*.*||";
}
