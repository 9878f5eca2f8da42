#pragma once
// The grid host of every thread is its timetable view, while it has one.

#include "grid/cell/GridHost.h"

class CVantorViewGridHosts final : public CGridHostLookup {
public:
    CGridHost* GetThreadGridHost() override;
};
