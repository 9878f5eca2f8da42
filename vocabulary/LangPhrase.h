#pragma once
// One phrase: a default variant and, for some phrases, variants by orientation key ("Teacher" for a
// school, "Supervisor" for a generic institution). A phrase without variants answers every orientation
// with its default variant and never consults the orientation table or the calling thread.
//
// Orientation arguments are indexes into the process-wide orientation table, -1 meaning the calling
// thread's current orientation (LangOrientations.h). A variant is chosen along the orientation chain:
// the orientation's own key, its parent's key, the key of orientation 0, then the default variant. An
// index with no record in the table has no key of its own.

#include "foundation/data/DataObjStrs.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/LangPhraseOriented.h"

#include <memory>
#include <vector>

class CLangPhrase {
public:
    explicit CLangPhrase(UINT id);
    CLangPhrase(const CLangPhrase&) = delete;
    CLangPhrase& operator=(const CLangPhrase&) = delete;

    UINT GetId() const { return m_id; }
    CLangPhraseOriented& GetDefaultVariant() { return m_defaultVariant; }
    const CLangPhraseOriented& GetDefaultVariant() const { return m_defaultVariant; }
    bool HasVariants() const { return !m_variants.empty(); }

    // Drops every variant; the default variant keeps its English text and its images.
    void SetText(const CString& text);
    // Every orientation shows the image: it becomes the default variant's only one, and the variants
    // give up theirs. All texts stay.
    void SetImage(const CGrfxImage& image);
    void DeleteVariants();
    // No variant keeps an image: their strips are about to be deleted.
    void DropImages();

    // The variant of the key (case counts); a new one is added when there is none and create is set,
    // else null.
    CLangPhraseOriented* GetOrCreateVariant(const CString& key, bool create);
    // Removes the variants whose keys the list does not hold; an empty list keeps them all.
    void KeepVariants(const CDataObjStrs& keys);

    // The variant that the orientation chain finds.
    const CLangPhraseOriented& GetVariant(int orientation) const;
    CLangPhraseOriented& GetVariant(int orientation);
    CString GetText(int orientation) const { return GetVariant(orientation).GetText(); }
    // The English text of the first variant the chain finds, or the default variant's when that one has
    // none.
    CString GetEnglishText(int orientation) const;
    // The images of the first variant along the chain that has any, else the default variant's.
    const std::vector<CGrfxImage>& GetImages(int orientation) const;
    // The first of those images; the empty image when there is none.
    CGrfxImage GetImage(int orientation) const;

private:
    const CLangPhraseOriented* FindVariant(const CString& key) const;
    // The first variant along the chain, without the default variant, that accept takes; null when none.
    template <class Accept>
    const CLangPhraseOriented* FindAlongChain(int orientation, Accept accept) const;

    UINT m_id = 0;
    CLangPhraseOriented m_defaultVariant;
    std::vector<std::unique_ptr<CLangPhraseOriented>> m_variants;  // in the order they were made
};
