/*
 * Keeps the edits that can be undone and those undone since in two lists, and moves a step from
 * one to the other as it is taken back or done again. Recording or passing an edit empties the
 * redo list, whose positions no longer match the text.
 */
#include "platform/richedit/RichHistory.h"

#include <iterator>

namespace {

// A position behind an edit of [start, start + removed) moves with the characters after it.
void MovePast(std::size_t& position, std::size_t start, std::size_t removed, std::size_t inserted)
{
    if (position >= start + removed)
        position = position - removed + inserted;
    else if (position > start)
        position = start;
}

}  // namespace

void RichHistory::Record(RichEditStep step)
{
    m_redo.clear();
    if (!m_undo.empty()) {
        RichEditStep& last = m_undo.back();
        // Typing joins the last step if it removed nothing and starts where that step's insertion
        // ends; typing elsewhere starts a new step.
        if (step.typing && last.typing && step.removed.text.empty()
            && last.start + last.inserted.text.size() == step.start) {
            last.inserted.Append(step.inserted);
            return;
        }
    }
    m_undo.push_back(std::move(step));
    if (m_undo.size() > kLimit)
        m_undo.pop_front();
}

void RichHistory::Pass(std::size_t start, std::size_t removed, std::size_t inserted)
{
    m_redo.clear();
    // From the newest step back, the edit is carried into the text as it was before each step.
    for (auto step = m_undo.rbegin(); step != m_undo.rend(); ++step) {
        const std::size_t stepEnd = step->start + step->inserted.text.size();
        if (start >= stepEnd) {
            // A step that replaced 1 character with 3 before the edit turns its start of 10 into 8
            // for the older steps.
            start = start - step->inserted.text.size() + step->removed.text.size();
        } else if (start + removed <= step->start) {
            step->start = step->start - removed + inserted;
        } else {
            // The overlapped step goes together with all older ones, whose positions count on its
            // being undone first.
            m_undo.erase(m_undo.begin(), step.base());
            return;
        }
        MovePast(step->anchor, start, removed, inserted);
        MovePast(step->caret, start, removed, inserted);
    }
}

void RichHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

const RichEditStep* RichHistory::Undo()
{
    if (m_undo.empty())
        return nullptr;
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    // The pointer is into the list and holds only until the history next changes.
    return &m_redo.back();
}

const RichEditStep* RichHistory::Redo()
{
    if (m_redo.empty())
        return nullptr;
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    return &m_undo.back();
}
