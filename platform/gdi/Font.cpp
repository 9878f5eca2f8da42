#include "platform/gdi/Font.h"

#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/win/ErrorCodes.h"

#include <cstring>
#include <cwchar>

namespace {

LOGFONTW WithFaceNameEnded(LOGFONTW description)
{
    description.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return description;
}

}  // namespace

Font::Font(const LOGFONTW& description, bool stock)
    : GdiObject(stock)
    , m_description(WithFaceNameEnded(description))
{
}

int Font::Describe(int size, void* out) const
{
    if (!out)
        return sizeof(LOGFONTW);
    if (size < static_cast<int>(sizeof(LOGFONTW)))
        return 0;
    std::memcpy(out, &m_description, sizeof m_description);
    return sizeof m_description;
}

const ResolvedFont& Font::Resolved() const
{
    std::call_once(m_resolving, [this] { m_resolved = std::make_shared<const ResolvedFont>(m_description); });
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
