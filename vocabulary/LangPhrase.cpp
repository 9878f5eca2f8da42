#include "vocabulary/LangPhrase.h"

#include "vocabulary/LangOrientations.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <utility>

CLangPhrase::CLangPhrase(UINT id)
    : m_id(id)
{
}

void CLangPhrase::SetText(const CString& text)
{
    DeleteVariants();
    m_defaultVariant.SetText(text);
}

void CLangPhrase::SetImage(const CGrfxImage& image)
{
    DropImages();
    m_defaultVariant.SetImages({image});
}

void CLangPhrase::DropImages()
{
    m_defaultVariant.SetImages({});
    for (const auto& variant : m_variants)
        variant->SetImages({});
}

void CLangPhrase::DeleteVariants()
{
    m_variants.clear();
    m_variants.shrink_to_fit();
}

CLangPhraseOriented* CLangPhrase::GetOrCreateVariant(const CString& key, bool create)
{
    if (CLangPhraseOriented* variant = const_cast<CLangPhraseOriented*>(FindVariant(key)))
        return variant;
    if (!create)
        return nullptr;
    return m_variants.emplace_back(std::make_unique<CLangPhraseOriented>(key)).get();
}

void CLangPhrase::KeepVariants(const CDataObjStrs& keys)
{
    if (keys.IsEmpty())
        return;
    std::erase_if(m_variants, [&keys](const auto& variant) { return keys.Find(variant->GetKey()) < 0; });
    if (m_variants.empty())
        DeleteVariants();
}

const CLangPhraseOriented& CLangPhrase::GetVariant(int orientation) const
{
    const CLangPhraseOriented* found = FindAlongChain(orientation, [](const CLangPhraseOriented&) { return true; });
    return found ? *found : m_defaultVariant;
}

CLangPhraseOriented& CLangPhrase::GetVariant(int orientation)
{
    return const_cast<CLangPhraseOriented&>(std::as_const(*this).GetVariant(orientation));
}

CString CLangPhrase::GetEnglishText(int orientation) const
{
    const CLangPhraseOriented* found = FindAlongChain(orientation, [](const CLangPhraseOriented&) { return true; });
    return found && !found->GetEnglishText().IsEmpty() ? found->GetEnglishText() : m_defaultVariant.GetEnglishText();
}

const std::vector<CGrfxImage>& CLangPhrase::GetImages(int orientation) const
{
    const CLangPhraseOriented* found =
        FindAlongChain(orientation, [](const CLangPhraseOriented& variant) { return !variant.GetImages().empty(); });
    return (found ? *found : m_defaultVariant).GetImages();
}

CGrfxImage CLangPhrase::GetImage(int orientation) const
{
    const std::vector<CGrfxImage>& images = GetImages(orientation);
    return images.empty() ? CGrfxImage() : images.front();
}

const CLangPhraseOriented* CLangPhrase::FindVariant(const CString& key) const
{
    const auto found = std::ranges::find_if(m_variants, [&key](const auto& variant) { return variant->GetKey() == key; });
    return found == m_variants.end() ? nullptr : found->get();
}

template <class Accept>
const CLangPhraseOriented* CLangPhrase::FindAlongChain(int orientation, Accept accept) const
{
    if (m_variants.empty())
        return nullptr;
    const CLangOrientations& table = g_programLanguage.GetOrientations();
    const auto take = [&](const CLangOrientation* record) -> const CLangPhraseOriented* {
        const CLangPhraseOriented* variant = record ? FindVariant(record->id) : nullptr;
        return variant && accept(*variant) ? variant : nullptr;
    };
    const CLangOrientation* own = table.GetRecord(CLangOrientations::Resolve(orientation));
    if (const CLangPhraseOriented* variant = take(own))
        return variant;
    if (own && own->parent != -1) {
        if (const CLangPhraseOriented* variant = take(table.GetRecord(own->parent)))
            return variant;
    }
    return take(table.GetRecord(0));
}
