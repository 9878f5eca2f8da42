#pragma once
// A CUPS destination looked up by name on the server libcups is pointed at, with the information
// about it that every call on it takes, both freed with the object.

#include <cups/cups.h>

#include <string>

class CupsDestination {
public:
    explicit CupsDestination(const std::string& name);
    ~CupsDestination();
    CupsDestination(const CupsDestination&) = delete;
    CupsDestination& operator=(const CupsDestination&) = delete;

    // Null, both, for a name the server does not know or whose information it does not give.
    cups_dest_t* Dest() const { return m_info ? m_dest : nullptr; }
    cups_dinfo_t* Info() const { return m_info; }

private:
    cups_dest_t* m_destinations = nullptr;
    int m_count = 0;
    cups_dest_t* m_dest = nullptr;
    cups_dinfo_t* m_info = nullptr;
};
