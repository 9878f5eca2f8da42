#pragma once
// The graphics layer as the vocabulary tests need it: a few named icon strips and a set of installed
// fonts, installed for the life of the object.

#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/LangGraphics.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

class TestGraphics : public CLangGraphics {
public:
    TestGraphics(std::initializer_list<const wchar_t*> strips, std::initializer_list<const wchar_t*> fonts);
    ~TestGraphics() override;
    TestGraphics(const TestGraphics&) = delete;
    TestGraphics& operator=(const TestGraphics&) = delete;

    CGrfxImageList* GetImageListBySource(const CString& source) override;
    CString GetImageListSource(const CGrfxImageList& imageList) const override;
    bool IsFontUsable(const CString& face) override { return m_fonts.contains(face); }
    void ClearFontCache() override { ++m_fontCacheClears; }

    // The strip of a source the object was made with; an image of it, in size class 2.
    CGrfxImageList* Strip(const wchar_t* source);
    CGrfxImage Image(const wchar_t* source, int index) { return CGrfxImage(Strip(source), index, 2); }
    int FontCacheClears() const { return m_fontCacheClears; }

private:
    // The vocabulary never looks inside a strip, so each strip is its source text.
    std::vector<std::unique_ptr<CString>> m_strips;
    std::set<CString> m_fonts;
    int m_fontCacheClears = 0;
};
