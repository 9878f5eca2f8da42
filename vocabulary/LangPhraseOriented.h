#pragma once
// One variant of a phrase: its text for one orientation key (the default variant has the empty key),
// in the UI language and in English, with its icons. The text is also offered as a list of its parts,
// parsed on first request and kept until the text changes; the first request may come from any thread.

#include "foundation/data/DataObjStrs.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

#include <atomic>
#include <utility>
#include <vector>

class CLangPhraseOriented {
public:
    explicit CLangPhraseOriented(const CString& key = CString());
    ~CLangPhraseOriented();
    CLangPhraseOriented(const CLangPhraseOriented&) = delete;
    CLangPhraseOriented& operator=(const CLangPhraseOriented&) = delete;

    const CString& GetKey() const { return m_key; }

    const CString& GetText() const { return m_text; }
    void SetText(const CString& text);
    // Only the English vocabulary sets it, so it keeps the English wording under another language.
    const CString& GetEnglishText() const { return m_englishText; }
    void SetEnglishText(const CString& text) { m_englishText = text; }

    // The first image is the icon; the others are alternatives the icon picker offers.
    const std::vector<CGrfxImage>& GetImages() const { return m_images; }
    void SetImages(std::vector<CGrfxImage> images) { m_images = std::move(images); }
    // The images of an icon text (LangIconText.h); they stay as they were when its source names no strip.
    void SetImagesFromText(const CString& iconText);
    CString ImagesToText() const;

    // The text split at the list separators (CDataObjStrs); the same list until the text changes, which
    // happens only while a vocabulary is loaded.
    const CDataObjStrs* GetTextList() const;

private:
    void DeleteTextList();

    CString m_key;
    CString m_text;
    CString m_englishText;
    std::vector<CGrfxImage> m_images;
    // Owned; null until first asked for. Atomic because readers on several threads may race to make it.
    mutable std::atomic<CDataObjStrs*> m_textList{nullptr};
};
