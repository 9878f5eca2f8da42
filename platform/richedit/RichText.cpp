/*
 * Keeps text, character runs and paragraph formats in step while pieces are copied out, replaced
 * and reformatted. The run lengths add up to the text's length, and there is one paragraph format
 * more than there are paragraph marks. Edits of characters split runs at the range's ends, work on
 * the whole runs between them and then merge equal neighbours.
 */
#include "platform/richedit/RichText.h"

#include <algorithm>
#include <iterator>

namespace {

std::size_t MarksIn(std::wstring_view text)
{
    return static_cast<std::size_t>(std::ranges::count(text, kParagraphMark));
}

}  // namespace

// Empty text gives no run but still one paragraph format.
RichFragment RichFragment::Plain(std::wstring text, const RichCharFormat& format, const RichParaFormat& paragraph)
{
    RichFragment fragment;
    const std::size_t marks = MarksIn(text);
    if (!text.empty())
        fragment.runs.push_back(RichRun{text.size(), format});
    fragment.text = std::move(text);
    fragment.paragraphs.assign(marks + 1, paragraph);
    return fragment;
}

void RichFragment::Append(std::wstring_view added, const RichCharFormat& format)
{
    if (added.empty())
        return;
    text += added;
    if (!runs.empty() && runs.back().format == format)
        runs.back().length += added.size();
    else
        runs.push_back(RichRun{added.size(), format});
}

void RichFragment::Append(const RichFragment& other)
{
    std::size_t start = 0;
    for (const RichRun& run : other.runs) {
        Append(std::wstring_view(other.text).substr(start, run.length), run.format);
        start += run.length;
    }
    // The last paragraph here and the first of the other become one, which takes the other's
    // format: 2 formats joined with 3 leave 4.
    paragraphs.pop_back();
    paragraphs.insert(paragraphs.end(), other.paragraphs.begin(), other.paragraphs.end());
}

RichFragment RichFragment::Prefix(std::size_t length) const
{
    RichText whole;
    whole.Assign(*this);
    return whole.Copy(0, length);
}

RichFragment RichText::Copy(std::size_t start, std::size_t end) const
{
    end = std::min(end, m_text.size());
    start = std::min(start, end);
    RichFragment fragment;
    fragment.text = m_text.substr(start, end - start);
    std::size_t runStart = 0;
    for (const RichRun& run : m_runs) {
        const std::size_t runEnd = runStart + run.length;
        const std::size_t from = std::max(start, runStart);
        const std::size_t to = std::min(end, runEnd);
        if (from < to)
            fragment.runs.push_back(RichRun{to - from, run.format});
        runStart = runEnd;
    }
    const std::size_t first = ParagraphOf(start);
    const std::size_t last = ParagraphOf(end);
    // The paragraph holding the end is included, so n copied marks bring n + 1 formats.
    fragment.paragraphs.assign(m_paragraphs.begin() + static_cast<std::ptrdiff_t>(first),
        m_paragraphs.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    return fragment;
}

void RichText::Replace(std::size_t start, std::size_t end, const RichFragment& with)
{
    end = std::min(end, m_text.size());
    start = std::min(start, end);
    // Both counts read the old text, so they must be taken before m_text changes.
    const auto paragraph = static_cast<std::ptrdiff_t>(ParagraphOf(start));
    const auto removedMarks = static_cast<std::ptrdiff_t>(MarksIn(std::wstring_view(m_text).substr(start, end - start)));
    // The formats go from the start's paragraph on, one for each removed mark, and the one holding
    // the end survives for the joined text. Cutting the middle of three paragraphs with the marks
    // on both its sides drops the first two formats and keeps the third.
    m_paragraphs.erase(m_paragraphs.begin() + paragraph, m_paragraphs.begin() + paragraph + removedMarks);
    // The fragment's last format is left out, as its last paragraph runs on into text that has a
    // format already.
    m_paragraphs.insert(m_paragraphs.begin() + paragraph, with.paragraphs.begin(), std::prev(with.paragraphs.end()));
    // The start is split first: the split at the end can add a run only after this index, so the
    // index stays right.
    const std::size_t first = SplitAt(start);
    const std::size_t after = SplitAt(end);
    const auto runs = m_runs.begin() + static_cast<std::ptrdiff_t>(first);
    m_runs.insert(m_runs.erase(runs, m_runs.begin() + static_cast<std::ptrdiff_t>(after)), with.runs.begin(),
        with.runs.end());
    m_text.replace(start, end - start, with.text);
    MergeRuns();
}

void RichText::Assign(RichFragment whole)
{
    m_text = std::move(whole.text);
    m_runs = std::move(whole.runs);
    m_paragraphs = std::move(whole.paragraphs);
    MergeRuns();
}

// A position between two runs belongs to the one that starts there; at or past the text's end the
// result is null.
const RichCharFormat* RichText::FormatAt(std::size_t position) const
{
    std::size_t runStart = 0;
    for (const RichRun& run : m_runs) {
        if (position < runStart + run.length)
            return &run.format;
        runStart += run.length;
    }
    return nullptr;
}

void RichText::FormatCharacters(
    std::size_t start, std::size_t end, const std::function<void(RichCharFormat&)>& change)
{
    end = std::min(end, m_text.size());
    if (start >= end)
        return;
    const std::size_t first = SplitAt(start);
    const std::size_t after = SplitAt(end);
    for (std::size_t index = first; index < after; ++index)
        change(m_runs[index].format);
    MergeRuns();
}

// The pointers lead into m_runs and hold only until the runs change. An empty range gives the run
// it lies inside, but nothing where it stands between two runs.
std::vector<const RichCharFormat*> RichText::FormatsIn(std::size_t start, std::size_t end) const
{
    std::vector<const RichCharFormat*> formats;
    std::size_t runStart = 0;
    for (const RichRun& run : m_runs) {
        const std::size_t runEnd = runStart + run.length;
        if (runStart < end && runEnd > start)
            formats.push_back(&run.format);
        runStart = runEnd;
    }
    return formats;
}

// A mark belongs to the paragraph it ends; the position after it is in the next one.
std::size_t RichText::ParagraphOf(std::size_t position) const
{
    return MarksIn(std::wstring_view(m_text).substr(0, std::min(position, m_text.size())));
}

// For "ab", a mark and "cd", index 0 gives 0 to 2, index 1 gives 3 to 5, and index 2, past the
// last, gives 5 to 5.
std::pair<std::size_t, std::size_t> RichText::ParagraphSpan(std::size_t index) const
{
    std::size_t start = 0;
    for (std::size_t passed = 0; passed < index; ++passed) {
        const std::size_t mark = m_text.find(kParagraphMark, start);
        if (mark == std::wstring::npos)
            return {m_text.size(), m_text.size()};
        start = mark + 1;
    }
    return {start, std::min(m_text.find(kParagraphMark, start), m_text.size())};
}

void RichText::FormatParagraphs(
    std::size_t first, std::size_t last, const std::function<void(RichParaFormat&)>& change)
{
    last = std::min(last, m_paragraphs.size() - 1);
    for (std::size_t index = first; index <= last; ++index)
        change(m_paragraphs[index]);
}

// Gives the index of the run that starts at the position. Runs of 5 and 3 split at 2 become 2, 3
// and 3, and the result is 1; where a run already starts, or at the text's end, nothing is split.
std::size_t RichText::SplitAt(std::size_t position)
{
    std::size_t runStart = 0;
    for (std::size_t index = 0; index < m_runs.size(); ++index) {
        if (runStart == position)
            return index;
        const std::size_t length = m_runs[index].length;
        if (position < runStart + length) {
            RichRun tail{runStart + length - position, m_runs[index].format};
            m_runs[index].length = position - runStart;
            m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
            return index + 1;
        }
        runStart += length;
    }
    return m_runs.size();
}

// Joins neighbours of equal format and drops empty runs, so a split that changed nothing leaves no
// trace.
void RichText::MergeRuns()
{
    std::vector<RichRun> merged;
    merged.reserve(m_runs.size());
    for (RichRun& run : m_runs) {
        if (run.length == 0)
            continue;
        if (!merged.empty() && merged.back().format == run.format)
            merged.back().length += run.length;
        else
            merged.push_back(std::move(run));
    }
    m_runs = std::move(merged);
}
