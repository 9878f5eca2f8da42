#pragma once
// The text of a rich-edit control: its characters with a character format for each run of them,
// and a paragraph format for each paragraph. A paragraph ends with "\r", whose format it is: the
// marks that a replacement takes away go with their formats, those it brings come with theirs, and
// the paragraph that holds the end of a replacement keeps its own. Runs are kept merged: no two
// neighbours have equal formats, and none is empty.

#include "platform/richedit/RichFormats.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

inline constexpr wchar_t kParagraphMark = L'\r';
inline constexpr wchar_t kLineBreak = L'\x0B';

struct RichRun {
    std::size_t length = 0;
    RichCharFormat format;

    bool operator==(const RichRun&) const = default;
};

// A piece of formatted text: what a copy holds, an undo step keeps and a read of RTF gives. It has
// a paragraph format for each mark it holds and one more for the paragraph that it ends inside.
struct RichFragment {
    std::wstring text;
    std::vector<RichRun> runs;
    std::vector<RichParaFormat> paragraphs{RichParaFormat{}};

    // The text in one format, its paragraphs all in the other.
    static RichFragment Plain(std::wstring text, const RichCharFormat& format, const RichParaFormat& paragraph);
    bool operator==(const RichFragment&) const = default;
    // Adds text in the format, merging it into the last run when that has the same format.
    void Append(std::wstring_view added, const RichCharFormat& format);
    // Adds the other fragment, whose first paragraph goes on with this one's last.
    void Append(const RichFragment& other);
    // The first characters, with the formats of the paragraphs they touch.
    RichFragment Prefix(std::size_t length) const;
};

class RichText {
public:
    const std::wstring& Text() const { return m_text; }
    std::size_t Length() const { return m_text.size(); }
    const std::vector<RichRun>& Runs() const { return m_runs; }
    const std::vector<RichParaFormat>& Paragraphs() const { return m_paragraphs; }

    RichFragment Copy(std::size_t start, std::size_t end) const;
    void Replace(std::size_t start, std::size_t end, const RichFragment& with);
    // The whole text, every paragraph taking the fragment's format.
    void Assign(RichFragment whole);

    // The format of the character at the position; null past the end.
    const RichCharFormat* FormatAt(std::size_t position) const;
    void FormatCharacters(std::size_t start, std::size_t end, const std::function<void(RichCharFormat&)>& change);
    // The formats of the runs that [start, end) touches, in order.
    std::vector<const RichCharFormat*> FormatsIn(std::size_t start, std::size_t end) const;

    std::size_t ParagraphOf(std::size_t position) const;
    // Where the paragraph starts, and where its mark (or the text's end) stands.
    std::pair<std::size_t, std::size_t> ParagraphSpan(std::size_t index) const;
    void FormatParagraphs(std::size_t first, std::size_t last, const std::function<void(RichParaFormat&)>& change);

private:
    // The index of the run that starts at the position, splitting the run around it.
    std::size_t SplitAt(std::size_t position);
    void MergeRuns();

    std::wstring m_text;
    std::vector<RichRun> m_runs;
    std::vector<RichParaFormat> m_paragraphs{RichParaFormat{}};
};
