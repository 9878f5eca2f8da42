#pragma once
// Months and years: date ranges that the institution makes when they are asked for and never stores.
// Their collections set the dates, the first at 00:00:00 and the last at 23:59:00, a minute before
// the next month or year.

#include "foundation/data/DataObj.h"
#include "foundation/xml/DataXml.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "platform/mfc/values/OleDateTime.h"

class CObjMonth : public CObj {
public:
    CObjMonth();

    bool IsPersistent() override;
    void ReadXml(CDataXml::xml_node element) override;
    void WriteXml(CDataXml::xml_node element) override;

    // A dated day whose date lies in the month; never while either date of the month is not valid.
    // [schedule model]
    bool ContainsDay(const CDataObj& day);

    COleDateTime m_startDate = NoDate();
    COleDateTime m_endDate = NoDate();
};

class CObjYear : public CObj {
public:
    CObjYear();

    bool IsPersistent() override;
    void ReadXml(CDataXml::xml_node element) override;
    void WriteXml(CDataXml::xml_node element) override;

    COleDateTime m_startDate = NoDate();
    COleDateTime m_endDate = NoDate();
};
