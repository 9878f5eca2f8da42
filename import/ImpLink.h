#pragma once

#include "platform/mfc/values/String.h"

#include <optional>

// A link that an import downloads: http or https to a host by name or by a bracketed IPv6 address,
// with no user part and no port but the scheme's own, since the transport reaches no other.
struct CImpLink {
    CStringA m_host;
    CStringA m_path;  // from the first "/"; "/" when the link has none
    bool m_secure = false;

    // None for any other text.
    static std::optional<CImpLink> Parse(const CString& url);
};
