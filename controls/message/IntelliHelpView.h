#pragma once

#include "platform/mfc/List.h"
#include "platform/mfc/String.h"

class CGrfxImage;
struct CIntelliHelpMarkup;

// The message view's content: the sections of one message with their links and check boxes, which
// the view owns and lays out. The window side of the view comes on top of this.
class CIntelliHelpView {
public:
    class CSection;
    class CTextSection;
    class CLinkSection;
    class CLink;
    class CCtrlCheck;

    CIntelliHelpView() = default;
    CIntelliHelpView(const CIntelliHelpView&) = delete;
    CIntelliHelpView& operator=(const CIntelliHelpView&) = delete;
    virtual ~CIntelliHelpView();

    void Clear();
    CTextSection* AddTextSection(const CString& title, const CString& body, const CGrfxImage& picture,
        bool boldBody, bool singleLineTitle);
    CLinkSection* AddLinkSection(const CString& header);
    // One section per part of the parsed message, in order, after what the view already holds.
    void AddSections(const CIntelliHelpMarkup& markup);

    const CList<CSection*>& GetSections() const { return m_sections; }
    const CList<CLink*>& GetLinks() const { return m_links; }
    const CList<CCtrlCheck*>& GetCheckBoxes() const { return m_checkBoxes; }

private:
    CList<CSection*> m_sections;
    CList<CLink*> m_links;
    CList<CCtrlCheck*> m_checkBoxes;
};
