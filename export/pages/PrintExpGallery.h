#pragma once
// "gallery.xml" of the slideshow: the settings that the gallery player reads and its one album of the
// run's images, in the order the player shows them.

#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

class CPrintExpGallery {
public:
    // background: the colour as six hexadecimal digits; delay: the seconds of each slide.
    CPrintExpGallery(const CString& background, int delay);

    // The image file's name in the export folder; its title describes it.
    void AddImage(const CString& fileName);
    // Tab-indented, without a declaration; false, logged, when the file cannot be written.
    bool Write(const CString& path) const;

private:
    CDataXml::xml_parser m_document;
    CDataXml::xml_node m_album;
};
