#pragma once
// The dialogs of the timetable view's whole-timetable commands, which the dialogs' library above the
// view sets as the program starts; without one the command does nothing.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

#include <optional>

class CMoveAllSettings;
class CVantorDoc;

// What the Delete All dialog answers: the whole timetable, or the days, weeks, terms and dates of a
// range, and its four options.
struct CVantorDeleteAllChoice {
    bool wholeTimetable = true;
    CDataObjs days;
    CDataObjs weeks;
    CDataObjs terms;
    COleDateTime startDate;
    COleDateTime endDate;
    bool blocks = true;            // the schedule blocks
    bool fixated = false;
    bool deletedActivities = false;
    bool unscheduledActivities = false;
};

struct CVantorLaterDialogs {
    // Modal; a preset date starts the dialog's range, the flag is the caller's. Nothing when cancelled.
    std::optional<CVantorDeleteAllChoice> (*deleteAll)(const COleDateTime* presetDate, int presetFlag) = nullptr;
    // Modal under the title, with the source preset to the object; true when the settings were filled.
    bool (*moveAll)(const CString& title, CVantorDoc& document, const CDataObj& preset,
                    CMoveAllSettings& settings) = nullptr;
    // The Settings dialog of the current document's options, modal, for the timetable's sets (0) or the
    // reports' (1), opened on the report value of the column and property ids (0 for none); true when
    // it ended with OK.
    bool (*options)(int optionsType, int selectColumnId, int selectPropertyId) = nullptr;
};

// The record stays the caller's; null takes it away again.
void SetVantorLaterDialogs(const CVantorLaterDialogs* dialogs);
const CVantorLaterDialogs& GetVantorLaterDialogs();
