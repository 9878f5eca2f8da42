#pragma once
// What Move All asks of the document it moves cells in: its working days, the planned days of dates
// and new identifiers. The document answers for itself; tests answer with small ones of their own.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CDataEnums;
class CSchedDay;

class CMoveAllDocument {
public:
    // A working day falls on one of the weekdays (any for none) and no blocking holiday covers it.
    virtual bool IsWorkingDay(const COleDateTime& date, const CDataEnums* weekdays) = 0;
    // The working days from b to a, negative when a lies before b; c is not read.
    virtual int CountWorkingDays(const COleDateTime& a, const COleDateTime& b, const COleDateTime& c,
                                 const CDataEnums* weekdays) = 0;
    // The date moved by that many working days: forward from the date itself, backward from the day
    // before it.
    virtual COleDateTime AddWorkingDays(const COleDateTime& date, int count, const CDataEnums* weekdays) = 0;
    // The record of a date's planned or changes day, made when missing and asked; null otherwise.
    virtual CSchedDay* GetDateSchedule(const COleDateTime& date, bool changes, bool create) = 0;
    // The prefix and the next number that no object holds.
    virtual CString NewObjectId(const CString& prefix) = 0;

protected:
    ~CMoveAllDocument() = default;
};
