#pragma once
// The text of an edit with its selection, its limit, its modified flag and its one level of undo.
// Positions count characters; in a multi-line text a line break is "\r\n", which positions never
// split. A run of typing is undone as one.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class EditText {
public:
    explicit EditText(std::size_t limit) : m_limit(limit) {}

    const std::wstring& Text() const { return m_text; }
    std::size_t Length() const { return m_text.size(); }
    // The fixed end of the selection and the end that the caret is at.
    std::size_t Anchor() const { return m_anchor; }
    std::size_t Caret() const { return m_caret; }
    std::size_t SelectionStart() const { return std::min(m_anchor, m_caret); }
    std::size_t SelectionEnd() const { return std::max(m_anchor, m_caret); }
    bool HasSelection() const { return m_anchor != m_caret; }

    // A new text: the caret at its start, nothing selected, nothing to undo, not modified.
    void SetText(std::wstring text);
    // Both kept within the text and off the middle of a line break.
    void Select(std::size_t anchor, std::size_t caret);

    struct Replacement {
        bool changed = false;
        bool cut = false;  // the limit left out some of the text
    };
    // Replaces the selection with as much of the text as the limit leaves room for; the caret goes
    // after it. Typing that goes on from the caret of the typing before it is one step to undo.
    Replacement ReplaceSelection(std::wstring_view text, bool undoable, bool typing);
    // Exchanges the text and selection with those before the last change; false when there is none.
    bool Undo();

    std::size_t Limit() const { return m_limit; }
    void SetLimit(std::size_t limit) { m_limit = limit; }
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // The position after or before the character at the caret's side, a line break counting as one.
    std::size_t Next(std::size_t position) const;
    std::size_t Previous(std::size_t position) const;
    // Word moves: to the start of the next word, or of the word before.
    std::size_t NextWordStart(std::size_t position) const;
    std::size_t PreviousWordStart(std::size_t position) const;
    // The word (or the run of blanks) around the position.
    std::pair<std::size_t, std::size_t> WordAround(std::size_t position) const;

private:
    bool IsInsideBreak(std::size_t position) const;
    std::size_t Kept(std::size_t position) const;

    struct Saved {
        std::wstring text;
        std::size_t anchor = 0;
        std::size_t caret = 0;
    };

    std::wstring m_text;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    std::size_t m_limit;
    bool m_modified = false;
    std::optional<Saved> m_undo;
    std::optional<std::size_t> m_typingCaret;  // where the typing that is one step to undo has got to
};
