#pragma once
// What the schedule model asks of the calling thread's document: the records of its calendar. The
// document is built above the schedule model and installs itself on each thread that works on it;
// tests install small ones of their own. Without one there is no calendar.

class CDataObj;
class CSchedDay;

class CSchedDocument {
public:
    // The record of a planned or changes day, built when missing; null for any other object.
    virtual CSchedDay* GetDaySchedule(const CDataObj& day) = 0;

protected:
    ~CSchedDocument() = default;
};

// For the calling thread; null removes it.
void SetSchedDocument(CSchedDocument* document);
// The calling thread's document, or null.
CSchedDocument* GetSchedDocument();
