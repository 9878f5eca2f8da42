#pragma once
// What a rich-edit control can undo and redo: a bounded list of its edits, each the formatted text
// it took away and the one it put in its place, with the selection from before it. A run of typing
// is one step. An edit that cannot be undone moves the steps before it out of its way, and drops
// those it overlaps, so that what is left still undoes exactly.

#include "platform/richedit/RichText.h"

#include <cstddef>
#include <deque>
#include <vector>

struct RichEditStep {
    std::size_t start = 0;
    RichFragment removed;
    RichFragment inserted;
    std::size_t anchor = 0;  // the selection before the step
    std::size_t caret = 0;
    bool typing = false;
};

class RichHistory {
public:
    static constexpr std::size_t kLimit = 100;

    // An edit that can be undone; it forgets what was undone before it.
    void Record(RichEditStep step);
    // An edit of [start, start + removed) into inserted characters that cannot be undone.
    void Pass(std::size_t start, std::size_t removed, std::size_t inserted);
    void Clear();

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The step to take back or do again, moved to the other list; null when there is none.
    const RichEditStep* Undo();
    const RichEditStep* Redo();

private:
    std::deque<RichEditStep> m_undo;
    std::vector<RichEditStep> m_redo;
};
