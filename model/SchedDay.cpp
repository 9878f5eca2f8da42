#include "model/SchedDay.h"

#include "model/ObjDay.h"

CSchedDay::CSchedDay(const CDataObj& day) : m_day(day) {}

CSchedDay::~CSchedDay()
{
    CObjDay* day = CObjDay::FromRef(m_day);
    if (day != nullptr && day->m_pLinkedRef == this)
        day->m_pLinkedRef = nullptr;
}
