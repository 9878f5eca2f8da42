/*
 * Reads parts of a container on a worker thread and gives each one away at most once. The
 * constructor fixes the list of names before Run starts, Run appends finished parts to m_parts,
 * and Take removes the one that matches. Setting m_stopped, from Take or from the destructor, ends
 * Run between two parts.
 */
#include "foundation/container/DataContainerReadAhead.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/List.h"

#include <algorithm>
#include <system_error>
#include <utility>

CDataContainerReadAhead::CDataContainerReadAhead(CDataContainerFile& container, const CString& prefix,
                                                 std::size_t bound)
    : m_container(container)
{
    CStringList names;
    m_container.ListFiles(prefix, names, false, false);
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        m_names.push_back(names.GetNext(pos));
    if (m_names.empty())
        return;
    try {
        m_thread = std::thread(&CDataContainerReadAhead::Run, this, bound);
    } catch (const std::system_error&) {
        return;
    }
    // The container gets the pointer only once the thread exists. After a failed start or an empty
    // list the thread is not joinable, so the destructor leaves m_readAhead alone.
    CUtilThreadSafeLock guard(m_container);
    m_container.m_readAhead = this;
}

CDataContainerReadAhead::~CDataContainerReadAhead()
{
    if (!m_thread.joinable())
        return;
    m_stopped = true;
    m_thread.join();
    CUtilThreadSafeLock guard(m_container);
    m_container.m_readAhead = nullptr;
}

void CDataContainerReadAhead::Run(std::size_t bound)
{
    std::size_t kept = 0;
    // The bound is tested before a part is read, so the last one may overshoot: with a bound of
    // 100 and texts of 60, two parts are kept.
    for (auto name = m_names.begin(); name != m_names.end() && !m_stopped && kept < bound; ++name) {
        Part part;
        try {
            part.xml = m_container.ReadPart(*name, &part);
        } catch (...) {
            // Its own reader meets the failure, where it is answered.
            return;
        }
        // A part gone meanwhile is not kept.
        if (part.name.IsEmpty())
            continue;
        kept += part.textLength;
        const std::lock_guard guard(m_mutex);
        m_parts.push_back(std::move(part));
    }
}

std::optional<CDataMemoryXml> CDataContainerReadAhead::Take(const CString& name, std::span<const BYTE> packed,
                                                            const CString& password)
{
    if (!m_stopped && std::ranges::find(m_names, name) != m_names.end())
        m_stopped = true;
    const std::lock_guard guard(m_mutex);
    const auto found = std::ranges::find_if(m_parts, [&](const Part& part) {
        return part.name == name && part.password == password && std::ranges::equal(part.packed, packed);
    });
    if (found == m_parts.end())
        return std::nullopt;
    std::optional<CDataMemoryXml> xml(found->xml);
    // Erasing frees the packed copy as well; a second request for this part finds nothing.
    m_parts.erase(found);
    return xml;
}
