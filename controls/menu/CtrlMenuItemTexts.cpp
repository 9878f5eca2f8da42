/*
 * Keeps a list of command ids with their texts under one lock, where Set adds or replaces, Remove
 * forgets and Contains only tells whether an entry exists.
 */
#include "controls/menu/CtrlMenuItemTexts.h"

#include <algorithm>

constinit CCtrlMenuItemTexts g_mapMenuItemTexts;

void CCtrlMenuItemTexts::Set(UINT command, const CString& text)
{
    const std::lock_guard guard(m_lock);
    // Replacing the text in place keeps a command to a single entry.
    const auto found = std::ranges::find(m_texts, command, &std::pair<UINT, CString>::first);
    if (found != m_texts.end())
        found->second = text;
    else
        m_texts.emplace_back(command, text);
}

void CCtrlMenuItemTexts::Remove(UINT command)
{
    const std::lock_guard guard(m_lock);
    std::erase_if(m_texts, [command](const auto& entry) { return entry.first == command; });
}

bool CCtrlMenuItemTexts::Contains(UINT command) const
{
    const std::lock_guard guard(m_lock);
    return std::ranges::find(m_texts, command, &std::pair<UINT, CString>::first) != m_texts.end();
}
