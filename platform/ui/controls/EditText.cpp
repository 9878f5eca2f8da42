/*
 * Holds an edit's text with two positions in it, the anchor and the caret, and changes them
 * together. Edits go through ReplaceSelection, which applies the limit and saves the earlier state
 * in the single undo slot, while Undo swaps that slot with the present state. Select passes both
 * ends through Kept, and Next and Previous step over "\r\n" whole. The word searches only read the
 * text and leave the selection to the caller.
 */
#include "platform/ui/controls/EditText.h"

#include <cwctype>

namespace {

bool IsBlank(wchar_t character)
{
    return std::iswspace(static_cast<wint_t>(character)) != 0;
}

}  // namespace

void EditText::SetText(std::wstring text)
{
    m_text = std::move(text);
    m_anchor = m_caret = 0;
    m_modified = false;
    m_undo.reset();
    m_typingCaret.reset();
}

void EditText::Select(std::size_t anchor, std::size_t caret)
{
    m_anchor = Kept(anchor);
    m_caret = Kept(caret);
    m_typingCaret.reset();
}

EditText::Replacement EditText::ReplaceSelection(std::wstring_view text, bool undoable, bool typing)
{
    const std::size_t start = SelectionStart();
    const std::size_t removed = SelectionEnd() - start;
    const std::size_t kept = m_text.size() - removed;
    // A text can already be longer than the limit, because neither SetText nor SetLimit cuts it.
    // With a limit of 10 and 12 characters kept, the room is 0 and the unsigned subtraction does
    // not wrap.
    const std::size_t room = m_limit > kept ? m_limit - kept : 0;
    std::wstring_view inserted = text.substr(0, std::min(room, text.size()));
    // A line break stays whole or goes.
    const bool splitsBreak = inserted.size() < text.size() && !inserted.empty() && inserted.back() == L'\r'
                             && text[inserted.size()] == L'\n';
    // With room for 3, "ab\r\n" is first cut to "ab\r" and then to "ab".
    if (splitsBreak)
        inserted.remove_suffix(1);
    Replacement replacement{removed > 0 || !inserted.empty(), inserted.size() < text.size()};
    if (!replacement.changed)
        return replacement;
    // An empty m_typingCaret equals no caret, so any move or undo ends the run. While a run goes
    // on the older saved state stays, and one undo takes back all of it.
    const bool goesOnTyping = typing && removed == 0 && m_typingCaret == m_caret && m_undo;
    if (!undoable)
        m_undo.reset();
    else if (!goesOnTyping)
        m_undo = Saved{m_text, m_anchor, m_caret};
    m_text.replace(start, removed, inserted);
    m_anchor = m_caret = start + inserted.size();
    m_typingCaret = typing ? std::optional(m_caret) : std::nullopt;
    m_modified = true;
    return replacement;
}

bool EditText::Undo()
{
    if (!m_undo)
        return false;
    Saved current{m_text, m_anchor, m_caret};
    m_text = std::move(m_undo->text);
    m_anchor = m_undo->anchor;
    m_caret = m_undo->caret;
    // The state just left becomes the saved one, so a second Undo brings it back.
    m_undo = std::move(current);
    m_typingCaret.reset();
    m_modified = true;
    return true;
}

bool EditText::IsInsideBreak(std::size_t position) const
{
    return position > 0 && position < m_text.size() && m_text[position - 1] == L'\r' && m_text[position] == L'\n';
}

std::size_t EditText::Kept(std::size_t position) const
{
    position = std::min(position, m_text.size());
    return IsInsideBreak(position) ? position - 1 : position;
}

std::size_t EditText::Next(std::size_t position) const
{
    if (position >= m_text.size())
        return m_text.size();
    // In "a\r\nb", 1 is followed by 3, since 2 lies inside the break.
    return IsInsideBreak(position + 1) ? position + 2 : position + 1;
}

std::size_t EditText::Previous(std::size_t position) const
{
    if (position == 0)
        return 0;
    return IsInsideBreak(position - 1) ? position - 2 : position - 1;
}

std::size_t EditText::NextWordStart(std::size_t position) const
{
    std::size_t at = std::min(position, m_text.size());
    while (at < m_text.size() && !IsBlank(m_text[at]))
        ++at;
    while (at < m_text.size() && IsBlank(m_text[at]))
        ++at;
    return at;
}

std::size_t EditText::PreviousWordStart(std::size_t position) const
{
    std::size_t at = std::min(position, m_text.size());
    while (at > 0 && IsBlank(m_text[at - 1]))
        --at;
    while (at > 0 && !IsBlank(m_text[at - 1]))
        --at;
    return at;
}

std::pair<std::size_t, std::size_t> EditText::WordAround(std::size_t position) const
{
    std::size_t start = std::min(position, m_text.size());
    // At the end of the text the last character decides which word is meant.
    if (start == m_text.size() && start > 0)
        --start;
    if (start >= m_text.size())
        return {start, start};
    const bool blank = IsBlank(m_text[start]);
    std::size_t end = start;
    // Line breaks are blanks too, so the run of blanks is stopped after a "\n" and before a "\r"
    // to stay on its line.
    while (start > 0 && IsBlank(m_text[start - 1]) == blank && m_text[start - 1] != L'\n')
        --start;
    while (end < m_text.size() && IsBlank(m_text[end]) == blank && m_text[end] != L'\r')
        ++end;
    return {start, end};
}
