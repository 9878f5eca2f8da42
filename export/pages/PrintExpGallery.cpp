#include "export/pages/PrintExpGallery.h"

#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextEncoding.h"
#include "foundation/text/UtilFileException.h"

namespace {

CDataXml::xml_node AppendElement(CDataXml::xml_node parent, LPCTSTR name)
{
    CDataXml::xml_node element = parent.append_child(CDataXml::node_element);
    element.set_name(name);
    return element;
}

void AppendValue(CDataXml::xml_node parent, LPCTSTR name, const CString& value)
{
    AppendElement(parent, name).append_child(CDataXml::node_text).set_value(value);
}

// The document's writer escapes only the quote in values, as the program's own reader expects; the
// player reads standard XML, in which a name's "&" would end the document.
CString AttributeText(const CString& text)
{
    CString escaped = text;
    escaped.Replace(L"&", L"&amp;");
    escaped.Replace(L"<", L"&lt;");
    escaped.Replace(L">", L"&gt;");
    return escaped;
}

}  // namespace

CPrintExpGallery::CPrintExpGallery(const CString& background, int delay)
{
    const CDataXml::xml_node gallery = AppendElement(m_document.create_document(), L"gallery");
    const CDataXml::xml_node settings = AppendElement(gallery, L"settings");
    CString delayText;
    delayText.Format(L"%d", delay);
    const struct {
        LPCTSTR name;
        CString value;
    } values[] = {
        {L"dropShadow", L"false"},
        {L"frameSize", L"5"},
        {L"frameColor", L"0x" + background},
        {L"cornerRadius", L"7"},
        {L"backgroundColor", L"0x" + background},
        {L"initialState", L"Start Slideshow"},
        {L"showCaption", L"Never"},
        {L"captionBackgroundAlpha", L"41"},
        {L"captionBackgroundCornerRadius", L"0"},
        {L"buttonsBackgroundAlpha", L"41"},
        {L"buttonsBackgroundCornerRadius", L"0"},
        {L"showButtons", L"onMouseOver"},
        {L"showAlbumsButton", L"false"},
        {L"showThumbnailsButton", L"false"},
        {L"showSlideshowButton", L"true"},
        {L"showNavigationButton", L"true"},
        {L"slideshowDelay", delayText},
        {L"rotationDirection", L"Vertical CCW"},
        {L"rotationDuration", L"1200"},
        {L"panelBackgroundAlpha", L"43"},
        {L"iconWidth", L"90"},
        {L"iconHeight", L"55"},
        {L"iconPadding", L"10"},
        {L"useRotation", L"true"},
        {L"imageScaleMode", L"noScale"},
        {L"overSound", L"no"},
        {L"clickSound", L"no"},
    };
    for (const auto& [name, value] : values)
        AppendValue(settings, name, value);
    m_album = AppendElement(AppendElement(gallery, L"albums"), L"album");
    for (LPCTSTR name : {L"icon", L"thumbnailsFolder", L"imagesFolder"})
        m_album.get_attribute_or_add(name);
    m_album.get_attribute_or_add(L"description").set_value(L"Schedule of ");
}

void CPrintExpGallery::AddImage(const CString& fileName)
{
    CDataXml::xml_node image = AppendElement(m_album, L"image");
    const CString name = AttributeText(fileName);
    image.append_attribute(L"name", name);
    image.append_attribute(L"description", AttributeText(GetPathFileTitle(fileName)));
    image.append_attribute(L"thumbnail", name);
}

bool CPrintExpGallery::Write(const CString& path) const
{
    try {
        CDataTextFileWrite file(path, textEncodingUtf8);
        m_document.document_node().write_to(file, L'\t', true);
        file.Close();
    } catch (CUtilFileException* failure) {
        failure->Delete();
        WriteLog2(g_logsFile, kLogError, CString(), L"The gallery cannot be written:", path);
        return false;
    }
    return true;
}
