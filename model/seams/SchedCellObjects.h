#pragma once
// What the object core asks of a placed lesson of a schedule: the objects of a kind that it involves
// (its activity's, its choices and its own). The schedules' cells answer it.

#include "foundation/data/DataObjs.h"

class CSchedCellObjects {
public:
    virtual CDataObjs GetObjects(int kind) = 0;

protected:
    ~CSchedCellObjects() = default;
};
