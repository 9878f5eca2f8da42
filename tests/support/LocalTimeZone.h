#pragma once
// Pins the local time zone for the life of a test, so that local times do not depend on the machine;
// the C library reads TZ again only when told to.

#include "tests/support/ScopedEnvironment.h"

#include <ctime>

class LocalTimeZone {
public:
    // Central European time, with summer time from the last Sunday of March to the last of October.
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

    explicit LocalTimeZone(const char* zone)
        : m_zone({{"TZ", zone}})
    {
        tzset();
    }

private:
    struct Reread {
        ~Reread() { tzset(); }
    } m_reread;  // destroyed after m_zone has put TZ back
    ScopedEnvironment m_zone;
};
