#include "vocabulary/GrfxImage.h"

#include "foundation/text/LeadingNumber.h"
#include "foundation/text/UtilString.h"
#include "platform/mfc/DC.h"
#include "vocabulary/LangGraphics.h"

CGrfxImage::~CGrfxImage() = default;

CGrfxImage::CGrfxImage(const CGrfxImage& other)
    : m_imageList(other.m_imageList)
    , m_index(other.m_index)
    , m_sizeClass(other.m_sizeClass)
    , m_flags(other.m_flags)
    , m_extra(other.m_extra)
{
}

CGrfxImage& CGrfxImage::operator=(const CGrfxImage& other)
{
    m_imageList = other.m_imageList;
    m_index = other.m_index;
    m_sizeClass = other.m_sizeClass;
    m_flags = other.m_flags;
    m_extra = other.m_extra;
    m_cache.reset();
    return *this;
}

void CGrfxImage::SetDrawFlag(bool draw)
{
    m_flags = draw ? m_flags | kDrawFlag : m_flags & ~kDrawFlag;
}

void CGrfxImage::SetTinted(bool tinted)
{
    m_flags = tinted ? m_flags | kTintedFlag : m_flags & ~kTintedFlag;
}

bool CGrfxImage::operator==(const CGrfxImage& other) const
{
    return m_index == other.m_index && m_imageList == other.m_imageList && m_sizeClass == other.m_sizeClass &&
        m_extra == other.m_extra;
}

CSize CGrfxImage::GetSize() const
{
    if (!m_imageList)
        return CSize();
    if (m_sizeClass == kImageCustomClass) {
        const CLangGraphics* graphics = GetLangGraphics();
        return graphics ? graphics->GetImageListCustomSize(*m_imageList) : CSize();
    }
    if (m_sizeClass >= 0 && m_sizeClass < kImageCustomClass)
        return CSize(kImageClassPixels[m_sizeClass], kImageClassPixels[m_sizeClass]);
    return CSize(m_sizeClass, m_sizeClass);
}

CString CGrfxImage::GetKeyText() const
{
    const CLangGraphics* graphics = GetLangGraphics();
    CString key;
    if (m_imageList && m_index != -1 && graphics)
        key.Format(L"%s:%d", static_cast<LPCTSTR>(graphics->GetImageListSource(*m_imageList)), m_index);
    else
        key.Format(L"%d", m_index);
    return key;
}

void CGrfxImage::SetFromKeyText(const CString& key)
{
    m_imageList = nullptr;
    m_index = -1;
    m_sizeClass = 2;
    if (key.Find(L':') < 0) {
        m_index = ReadLeadingInt(key);
        return;
    }
    if (CLangGraphics* graphics = GetLangGraphics())
        m_imageList = graphics->GetImageListBySource(GetTextField(key, L':', 0));
    m_index = ReadLeadingInt(GetTextField(key, L':', 1));
}

void CGrfxImage::RenderToCache(COLORREF background, COLORREF tint)
{
    m_cache.reset();
    if (CLangGraphics* graphics = GetLangGraphics())
        m_cache = graphics->RenderImage(*this, background, tint);
}

void CGrfxImage::BlitCache(CDC* dc, int x, int y, int cx, int cy, int srcX, int srcY, DWORD rop) const
{
    if (!m_cache || !m_cache->GetDC())
        return;
    const CSize size = GetSize();
    dc->BitBlt(x, y, cx == -1 ? size.cx : cx, cy == -1 ? size.cy : cy, m_cache->GetDC(), srcX, srcY, rop);
}
