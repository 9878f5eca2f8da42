#pragma once
// A body: a header, its content held decoded and followed by a NUL byte, and the child parts of a
// multipart body.

#include "publishing/mime/UtilMimeHeader.h"

#include <memory>
#include <string_view>
#include <vector>

class CUtilMimeBody : public CUtilMimeHeader {
public:
    // Each first does the header's work.
    void Clear() override;
    int GetLength() const override;
    // The header, the encoded content and the parts between their delimiters; -1 for parts without a
    // boundary, or a coder's negative result.
    int Store(char* buffer, int size) const override;
    // The header, the content decoded up to the first delimiter of a multipart body, and the parts;
    // the bytes consumed, 0 for an incomplete header, -1 when the content finds no memory.
    int Load(const char* buffer, int size) override;

    // False when there is no memory for it.
    bool SetContent(std::string_view content);
    std::string_view GetContent() const { return {m_content.get(), static_cast<size_t>(m_contentSize)}; }
    // The content up to its first NUL byte and the content's size; without content, text is left and
    // 0 returned.
    int GetText(CStringA& text) const;

    const std::vector<std::unique_ptr<CUtilMimeBody>>& GetParts() const { return m_parts; }
    // A new part before the given one, or at the end when that is not a part of this body.
    CUtilMimeBody* CreatePart(const CUtilMimeBody* before = nullptr);
    void ErasePart(const CUtilMimeBody* part);
    void DeleteAllParts();

private:
    // The content's buffer of size bytes and a NUL, or false.
    bool AllocateContent(int size);
    void DropContent();
    int LoadParts(const char* buffer, int size, int from, const CStringA& delimiter);

    std::unique_ptr<char[]> m_content;
    int m_contentSize = 0;
    std::vector<std::unique_ptr<CUtilMimeBody>> m_parts;
};
