#include "vocabulary/LangPhraseOriented.h"

#include "vocabulary/LangIconText.h"

#include <mutex>

namespace {

// Serialises only the making of text lists, which each variant does once per text.
std::mutex g_textListMaking;

}  // namespace

CLangPhraseOriented::CLangPhraseOriented(const CString& key)
    : m_key(key)
{
}

CLangPhraseOriented::~CLangPhraseOriented()
{
    DeleteTextList();
}

void CLangPhraseOriented::SetText(const CString& text)
{
    m_text = text;
    DeleteTextList();
}

void CLangPhraseOriented::SetImagesFromText(const CString& iconText)
{
    if (auto images = ImagesFromIconText(iconText))
        m_images = std::move(*images);
}

CString CLangPhraseOriented::ImagesToText() const
{
    return IconTextFromImages(m_images);
}

const CDataObjStrs* CLangPhraseOriented::GetTextList() const
{
    if (const CDataObjStrs* list = m_textList.load(std::memory_order_acquire))
        return list;
    const std::lock_guard making(g_textListMaking);
    CDataObjStrs* list = m_textList.load(std::memory_order_relaxed);
    if (!list) {
        list = new CDataObjStrs(m_text);
        m_textList.store(list, std::memory_order_release);
    }
    return list;
}

void CLangPhraseOriented::DeleteTextList()
{
    delete m_textList.exchange(nullptr);
}
