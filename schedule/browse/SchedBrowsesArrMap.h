#pragma once
// A set of browses, each once, as the print and export settings keep them per output. The browses are
// not owned.

#include "foundation/data/DataArrMap.h"

class CSchedBrowse;

class CSchedBrowsesArrMap : public CDataArrMap<CSchedBrowse*> {};
