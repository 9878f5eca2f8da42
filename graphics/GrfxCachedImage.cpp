#include "graphics/GrfxCachedImage.h"

CGrfxCachedImage::~CGrfxCachedImage()
{
    Release();
}

bool CGrfxCachedImage::Create(int width, int height)
{
    Release();
    auto dc = std::make_unique<CDC>();
    auto bitmap = std::make_unique<CBitmap>();
    if (!dc->CreateCompatibleDC(nullptr) || !bitmap->CreateBitmap(width, height, 1, 32, nullptr))
        return false;
    const CBitmap* const previous = dc->SelectObject(bitmap.get());
    m_previous = previous != nullptr ? static_cast<HBITMAP>(previous->GetSafeHandle()) : nullptr;
    m_dc = std::move(dc);
    m_bitmap = std::move(bitmap);
    return true;
}

void CGrfxCachedImage::Release()
{
    if (m_dc && m_previous)
        m_dc->SelectObject(CBitmap::FromHandle(m_previous));
    m_previous = nullptr;
    m_bitmap.reset();
    m_dc.reset();
}
