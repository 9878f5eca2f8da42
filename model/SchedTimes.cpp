#include "model/SchedTimes.h"

#include "foundation/text/JoinTexts.h"
#include "model/SchedFilter.h"

CSchedTimes::CSchedTimes() : CList(10) {}

CSchedTimes::CSchedTimes(const CSchedTimes& other) : CSchedTimes()
{
    AddTail(&other);
}

CSchedTimes::CSchedTimes(const CSchedTime& time) : CSchedTimes()
{
    AddTail(time);
}

CSchedTimes& CSchedTimes::operator=(const CSchedTimes& other)
{
    if (&other != this) {
        RemoveAll();
        AddTail(&other);
    }
    return *this;
}

CSchedTimes& CSchedTimes::operator=(const CSchedTime& time)
{
    RemoveAll();
    AddTail(time);
    return *this;
}

bool CSchedTimes::IsSubsetOf(const CSchedTimes& other) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        if (other.Find(GetNext(pos)) == nullptr)
            return false;
    }
    return true;
}

bool CSchedTimes::operator==(const CSchedTimes& other) const
{
    return IsSubsetOf(other) && other.IsSubsetOf(*this);
}

void CSchedTimes::AddUnique(const CSchedTime& time)
{
    if (Find(time) == nullptr)
        AddTail(time);
}

void CSchedTimes::AddUnique(const CSchedTimes& times)
{
    for (POSITION pos = times.GetHeadPosition(); pos != nullptr;)
        AddUnique(times.GetNext(pos));
}

CSchedFilter CSchedTimes::GetFilter() const
{
    CSchedFilter filter;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        filter.AddTime(GetNext(pos));
    return filter;
}

CSchedTime CSchedTimes::GetLatest() const
{
    CSchedTime latest;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CSchedTime& time = GetNext(pos);
        if (!latest.IsValid() || time > latest)
            latest = time;
    }
    return latest;
}

int CSchedTimes::GetTotalLength() const
{
    int total = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CSchedTime& time = GetNext(pos);
        if (time.IsValid())
            total += time.GetLength();
    }
    return total;
}

CString CSchedTimes::Format(const wchar_t* separator) const
{
    CString text;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        text = JoinTextsWith(separator, {text, GetNext(pos).Format()});
    return text;
}
