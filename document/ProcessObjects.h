#pragma once
// The process-wide objects that exist before the application object, and the one place that builds them.
//
// Their order of construction is fixed here, not left to the order in which the linker lays out files:
// - every object that needs code to run to be built is defined in ProcessObjects.cpp, in the order
//   written there, and is destroyed in the reverse order at exit;
// - the process-wide objects defined in other files are constinit (the log sets, the Base64 coders, the
//   keyword tables, the default text descriptor, the hue sequence): they are whole before any code runs,
//   so they have no place in the order, and any object here may use them while it is built;
// - the file error record is per thread (UtilFileException.h), built on each thread's first use;
// - the constant pointers through which a lower folder calls a higher one are defined in
//   ProcessObjects.cpp but constant-initialised with a function's address, so they too are whole
//   before any code runs and have no place in the order.
// Nothing built in ProcessObjects.cpp may use, while it is built, an object that code in another file
// builds. The file lives with the highest layer whose objects it builds; objects of layers above it join
// the list at their places when those layers come, and the file moves up with them.
//
// An object whose class has a header of its own is declared there: g_programLanguage, g_cryptOptions,
// g_WorkerOwners, g_ThreadProgress, g_OpenDocuments, g_strFilePasswordKey, HebrewReferenceDate,
// g_ChoiceSlots, g_SubjectsDictionary; so is each pointer, in the header of the folder that calls
// through it: g_packLogs (UtilLog.h), g_writeThreadWarning
// (UtilThreadSafe.h), g_periodSpreadLength (model/seams/SchedObjectStats.h). The others are declared below.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/Map.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <array>

// The two folders of the automatic backups, empty until the user sets them.
extern std::array<CString, 2> g_strAutoBackupFolders;
// Window class names, empty until their classes are registered.
extern CString g_strDropDownWndClass;
extern CString g_strTipWndClass;
extern CString g_strTreeWndClass;
extern CString g_strHelpWndClass;
// The command ids whose menu items keep the text their update handlers wrote.
extern CMap<UINT, UINT, bool, bool> g_mapCommandsWithOwnText;
// The client rectangle of the window being sized, as its size-and-move loop began.
extern constinit RECT g_rectSizeMoveStart;
// The window procedure of each window that the themed scroll bars are attached to, as it was before.
extern CMap<HWND, HWND, WNDPROC, WNDPROC> g_mapScrollBarTargets;
// Never filled: the message window's start text compares with it.
extern const CString g_strHelpStartText;
// The partner's publishing target: the host of its public site and of its cloud storage bucket,
// settings of the installation.
extern const CString g_strPartnerPublicHost;
extern const CString g_strPartnerBucketHost;
// Read-locked by the server's auto-save while it saves.
extern CUtilThreadSafeReadWriteCriticalSection g_AutoSaveLock;
