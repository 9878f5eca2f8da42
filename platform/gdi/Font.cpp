#include "platform/gdi/Font.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/win/ErrorCodes.h"

#include <cstring>
#include <cwchar>
#include <map>
#include <string>

namespace {

LOGFONTW WithFaceNameEnded(LOGFONTW description)
{
    description.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return description;
}

// Fonts of one description draw alike: they share what draws them. Programs make few descriptions,
// so the process keeps each.
std::shared_ptr<const ResolvedFont> SharedResolvedFont(const LOGFONTW& description)
{
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const ResolvedFont>> resolved;
    std::string key(sizeof description, '\0');
    std::memcpy(key.data(), &description, sizeof description);
    const std::lock_guard guard(lock);
    auto& found = resolved[key];
    if (!found)
        found = std::make_shared<const ResolvedFont>(description);
    return found;
}

}  // namespace

Font::Font(const LOGFONTW& description, bool stock)
    : GdiObject(stock)
    , m_description(WithFaceNameEnded(description))
{
}

int Font::Describe(int size, void* out) const
{
    return CopyDescription(m_description, size, out);
}

const ResolvedFont& Font::Resolved() const
{
    std::call_once(m_resolving, [this] { m_resolved = SharedResolvedFont(m_description); });
    return *m_resolved;
}

HFONT CreateFontIndirectW(const LOGFONTW* description)
{
    if (!description) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HFONT>(GdiHandleTable::Open(std::make_shared<Font>(*description, false)));
}
