/*
 * Fetches the server's whole list and picks the named entry out of it.
 */
#include "platform/print/CupsDestination.h"

CupsDestination::CupsDestination(const std::string& name)
    : m_count(cupsGetDests2(CUPS_HTTP_DEFAULT, &m_destinations))
    , m_dest(cupsGetDest(name.c_str(), nullptr, m_count, m_destinations))
    , m_info(m_dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, m_dest) : nullptr)
{
}

CupsDestination::~CupsDestination()
{
    if (m_info)
        cupsFreeDestInfo(m_info);
    // m_dest points into this list, so it goes with it.
    cupsFreeDests(m_count, m_destinations);
}
