#pragma once
// What a font of the user interface is made from: size in tenths of a point, face, four style flags
// and an angle in degrees. The options keep their fonts in its XML form.

#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

class CGrfxFontDesc {
public:
    // The UI language's size and face (phrases 264 and 258), no style, no angle.
    CGrfxFontDesc();
    CGrfxFontDesc(int size, const CString& face, bool bold, bool underline, bool italic, bool strikeout, int angle);

    // "size\nface\nBUIS\nangle", the flags as 0 or 1: the font cache's key.
    CString GetKey() const;
    // Seven child elements of the element, one per field.
    void WriteXml(CDataXml::xml_node element) const;
    // A missing or empty element takes that field's default.
    void ReadXml(CDataXml::xml_node element);

    int size;
    CString face;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool strikeout = false;
    int angle = 0;
};
