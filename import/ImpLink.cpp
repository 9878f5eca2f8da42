#include "import/ImpLink.h"

#include <cwctype>

namespace {

bool IsHostName(const CString& host)
{
    if (host.IsEmpty())
        return false;
    if (host[0] == L'[') {
        if (host.GetLength() < 3 || host[host.GetLength() - 1] != L']')
            return false;
        for (int i = 1; i < host.GetLength() - 1; ++i) {
            if (!std::iswxdigit(host[i]) && host[i] != L':' && host[i] != L'.')
                return false;
        }
        return true;
    }
    for (int i = 0; i < host.GetLength(); ++i) {
        const wchar_t ch = host[i];
        const bool letterOrDigit = (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z') || (ch >= L'0' && ch <= L'9');
        if (!letterOrDigit && ch != L'-' && ch != L'.')
            return false;
    }
    return true;
}

}  // namespace

std::optional<CImpLink> CImpLink::Parse(const CString& url)
{
    const int schemeEnd = url.Find(L"://");
    if (schemeEnd < 0)
        return std::nullopt;
    CString scheme = url.Left(schemeEnd);
    scheme.MakeLower();
    if (scheme != L"http" && scheme != L"https")
        return std::nullopt;
    CImpLink link;
    link.m_secure = scheme == L"https";
    const int hostStart = schemeEnd + 3;
    const int slash = url.Find(L'/', hostStart);
    CString authority = slash < 0 ? url.Mid(hostStart) : url.Mid(hostStart, slash - hostStart);
    const CString path = slash < 0 ? CString(L"/") : url.Mid(slash);
    if (authority.Find(L'@') >= 0)
        return std::nullopt;
    const int portStart = authority.ReverseFind(L':');
    if (portStart >= 0 && portStart > authority.ReverseFind(L']')) {
        if (authority.Mid(portStart + 1) != (link.m_secure ? L"443" : L"80"))
            return std::nullopt;
        authority = authority.Left(portStart);
    }
    if (!IsHostName(authority))
        return std::nullopt;
    link.m_host = CStringA(authority);
    link.m_path = CStringA(path);
    return link;
}
