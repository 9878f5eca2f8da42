#pragma once
// One backup of the restore dialog, parsed from its name, and the order that puts the newest first.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

#include <cstdint>

struct CVantorDlgRestoreFile {
    CString fullName;   // as passed in: a full path for a local backup
    CString baseName;   // before the blank that precedes the day
    CString extension;  // from the last "." on
    CString remark;     // between "[" and "]" in the base name
    COleDateTime stamp{0.0};  // the name's date and time with the caller's shift
    int64_t size = 0;   // bytes of a local backup; 0 for the server's
};

// The second record's stamp less the first's in whole seconds, rounded: sorting by it puts the newest
// first.
int CompareRestoreFilesByTime(const CVantorDlgRestoreFile& first, const CVantorDlgRestoreFile& second);
