#pragma once
// Pins the local time zone for the life of a test, so that local times do not depend on the machine.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class LocalTimeZone {
public:
    // Central European time, with summer time from the last Sunday of March to the last of October.
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

    explicit LocalTimeZone(const char* zone)
    {
        if (const char* previous = std::getenv("TZ"))
            m_previous = previous;
        Set(zone);
    }
    ~LocalTimeZone()
    {
        if (m_previous) {
            Set(m_previous->c_str());
        } else {
            unsetenv("TZ");
            tzset();
        }
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    static void Set(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

    std::optional<std::string> m_previous;
};
