#include "controls/message/IntelliHelpView.h"

#include "controls/message/IntelliHelpLink.h"
#include "controls/message/IntelliHelpMarkup.h"
#include "controls/message/IntelliHelpSection.h"

namespace {

template <class TYPE>
void DeleteAll(CList<TYPE*>& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// A named picture from its key; a colour swatch keeps its colour as the index.
CGrfxImage PictureOf(const CString& key, int index, bool colorSwatch)
{
    CGrfxImage picture;
    if (colorSwatch) {
        picture = CGrfxImage(nullptr, index, 2);
        picture.SetDrawFlag(true);
    } else if (!key.IsEmpty()) {
        picture.SetFromKeyText(key);
    }
    return picture;
}

}  // namespace

CIntelliHelpView::~CIntelliHelpView()
{
    Clear();
}

void CIntelliHelpView::Clear()
{
    DeleteAll(m_sections);
    DeleteAll(m_links);
    DeleteAll(m_checkBoxes);
}

CIntelliHelpView::CTextSection* CIntelliHelpView::AddTextSection(const CString& title, const CString& body,
    const CGrfxImage& picture, bool boldBody, bool singleLineTitle)
{
    auto* section = new CTextSection(this, title, body, picture, boldBody, singleLineTitle);
    m_sections.AddTail(section);
    return section;
}

CIntelliHelpView::CLinkSection* CIntelliHelpView::AddLinkSection(const CString& header)
{
    auto* section = new CLinkSection(this, header);
    m_sections.AddTail(section);
    return section;
}

void CIntelliHelpView::AddSections(const CIntelliHelpMarkup& markup)
{
    for (const CIntelliHelpMarkupSection& part : markup.sections) {
        CSection* added = nullptr;
        if (part.kind == CIntelliHelpMarkupSection::Kind::Text) {
            CTextSection* text = AddTextSection(part.title, part.body,
                PictureOf(part.pictureKey, part.pictureIndex, part.colorSwatch), part.boldBody,
                part.singleLineTitle);
            text->SetColorSwatch(part.colorSwatch);
            text->SetTreeNumber(part.treeNumber);
            added = text;
        } else {
            CLinkSection* links = AddLinkSection(part.title);
            links->SetHeaderPicture(part.pictureIndex);
            links->SetColumns(part.columns);
            for (const CIntelliHelpMarkupLink& link : part.links)
                links->AddLink(link.label, link.numberText, PictureOf(link.pictureKey, -1, false), link.bold,
                    link.tipText, link.arrow);
            added = links;
        }
        added->SetPlacement(part.firstColumn, part.extraColumns);
        added->SetLeftToRight(part.leftToRight);
    }
}
