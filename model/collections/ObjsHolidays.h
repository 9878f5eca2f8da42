#pragma once
// The holidays of an institution, held by the planned days and stored in a part of their own, "HO".
// The collection itself stands for all holidays as their group row in the days tree; deleting it
// deletes every holiday.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/collections/ObjsCalendarPart.h"
#include "platform/mfc/values/OleDateTime.h"

class CDataContainerFile;

class CObjsHolidays : public CObjsCalendarPart {
public:
    // The identifier of the collection as an object.
    static constexpr const wchar_t* kHolidaysId = L"holidays";

    CObjsHolidays(CObjInstitution* school, CObjs& calendar);
    ~CObjsHolidays() override;

    // The group row is no day of the planned days' part.
    bool IsPersistent() override;
    // The deleted mark goes to every holiday; anything else is the collection's own.
    void SetPropertyValue(CObjProperty value) override;
    // The part "HO", one element per holiday whatever its name; written only when changed.
    void LoadXml(CDataContainerFile& container) override;

    // The live holidays that hold the date, in creation order, those that block only when asked; none
    // for a date that is not valid.
    CDataObjs CollectForDate(const COleDateTime& date, bool blockingOnly);
    // The first live blocking holiday that holds the date, stored in found when given (emptied first).
    bool FindBlocking(const COleDateTime& date, CDataObj* found);
    // The date falls on one of the weekdays (when any are given) and no holiday blocks it.
    bool IsWorkingDay(const COleDateTime& date, const CDataEnums* weekdays);
};
