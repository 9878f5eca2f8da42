#pragma once
// The months and years that the calendar names: one object per calendar month and year, made on the
// first request and kept while the institution is open. They are headings, never edited, never marked
// changed and never read or written.

#include "foundation/data/DataObj.h"
#include "model/Objs.h"
#include "platform/mfc/values/OleDateTime.h"

class CDataContainerFile;

class CObjsHeadings : public CObjs {
public:
    using CObjs::CObjs;
    ~CObjsHeadings() override;

    void SetModified(bool modified) override;
    void LoadXml(CDataContainerFile& container) override;
    void SaveXml(CDataContainerFile& container) override;
};

class CObjsMonths : public CObjsHeadings {
public:
    explicit CObjsMonths(CObjInstitution* school);

    // "month-3-2024": the first day of the month at 00:00:00 to its last at 23:59:00, named in words.
    CDataObj GetMonthObj(const COleDateTime& date);
};

class CObjsYears : public CObjsHeadings {
public:
    explicit CObjsYears(CObjInstitution* school);

    // "year-2024": 1 January at 00:00:00 to 31 December at 23:59:00, named "2024".
    CDataObj GetYearObj(const COleDateTime& date);
};
