#pragma once
// The options' print sets installed as the program installs them, for the options made meanwhile.

#include "options/OptPrintSets.h"
#include "options/export/OptExports.h"

namespace test {

struct InstalledPrintSets {
    InstalledPrintSets() { COptExports::Install(); }
    ~InstalledPrintSets() { SetOptPrintSetsFactory(nullptr); }
    InstalledPrintSets(const InstalledPrintSets&) = delete;
    InstalledPrintSets& operator=(const InstalledPrintSets&) = delete;
};

}  // namespace test
