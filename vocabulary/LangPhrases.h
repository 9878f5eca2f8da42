#pragma once
// A phrase table: the phrases of a vocabulary by id, owned by the table. The UI language has one, filled
// while the language is loaded and only read afterwards, by any thread at once; an institution's own
// vocabulary has another. Neither takes a lock: a table changes only where its owner allows it.

#include "platform/win/BaseTypes.h"
#include "vocabulary/LangPhrase.h"

#include <memory>
#include <unordered_map>

class CLangPhrases {
public:
    CLangPhrases() = default;
    CLangPhrases(const CLangPhrases&) = delete;
    CLangPhrases& operator=(const CLangPhrases&) = delete;

    // Null when the table has no phrase of that id. A lookup never changes the table.
    const CLangPhrase* Find(UINT id) const;
    // The phrase of that id, entered empty when the table has none.
    CLangPhrase& FindOrAdd(UINT id);
    void RemoveAll() { m_byId.clear(); }
    void DropImages();
    // Every phrase, in no particular order.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& entry : m_byId)
            visit(*entry.second);
    }

private:
    std::unordered_map<UINT, std::unique_ptr<CLangPhrase>> m_byId;
};
