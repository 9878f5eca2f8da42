#pragma once
// The Access reader's steps around the database classes. Each reports its failures in a framework
// message box, the engine's description after the step's own words, and gives its result instead of
// raising.

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoTableDef.h"
#include "platform/mfc/values/String.h"

// Results of OpenAccessDatabase.
enum : int {
    kAccessOpenFailed = -1,
    kAccessFileNotFound = 0,
    kAccessOpened = 1,
};

// Replaces what the pointer holds by the database opened on the path; null unless kAccessOpened. A
// missing file is reported only when asked, any other failure always.
int OpenAccessDatabase(CDaoDatabase*& database, const CString& path, bool report);
// Closes and deletes the database; the pointer becomes null.
void CloseAccessDatabase(CDaoDatabase*& database);
// A new table definition of the database, open on the named table; on failure none, the pointer null.
bool OpenAccessTableDef(CDaoDatabase* database, CDaoTableDef*& tableDef, const CString& name);
bool GetAccessTableInfo(CDaoDatabase* database, CDaoTableDefInfo& info, int index, bool report);
bool GetAccessFieldInfo(CDaoTableDef* tableDef, CDaoFieldInfo& info, int index, bool report);
