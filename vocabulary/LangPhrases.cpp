#include "vocabulary/LangPhrases.h"

const CLangPhrase* CLangPhrases::Find(UINT id) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second.get();
}

CLangPhrase& CLangPhrases::FindOrAdd(UINT id)
{
    std::unique_ptr<CLangPhrase>& phrase = m_byId[id];
    if (!phrase)
        phrase = std::make_unique<CLangPhrase>(id);
    return *phrase;
}

void CLangPhrases::DropImages()
{
    for (const auto& entry : m_byId)
        entry.second->DropImages();
}
