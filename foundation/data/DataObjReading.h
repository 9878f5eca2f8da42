#pragma once
// References read in one go, thousands of them as a day's cells are read: the object services and the
// calling thread's institution found once, not for each reference. Made and used on one thread, while
// that institution stays open.

#include "platform/win/BaseTypes.h"

#include <string_view>

class CDataObjServices;
class CObj;
class CObjSchool;

class CDataObjReading {
public:
    CDataObjReading();

    // The identifier a stored reference starts with, before its quantity (":") and flags ("|"). Looked
    // for by hand: the library's search calls a function for every character, on texts of a few.
    static std::wstring_view IdOf(std::wstring_view reference)
    {
        std::size_t end = 0;
        while (end < reference.size() && reference[end] != L':' && reference[end] != L'|')
            ++end;
        return reference.substr(0, end);
    }
    // As CDataObjServices::FindObject answers on this thread.
    CObj* FindObjectById(std::wstring_view id, int kind) const;
    // The stored reference (an identifier, then perhaps its quantity and flags; null for none) is to be
    // read soon: what its look-up reads is fetched meanwhile, so that references read one after another
    // need not each wait for memory.
    void Prefetch(LPCTSTR reference) const;

private:
    const CDataObjServices& m_services;
    const CObjSchool* m_institution;
};
