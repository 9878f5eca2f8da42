#pragma once
// An item that is either an object or a free text, as an export's settings name a recipient: setting
// one empties the other. A plain value.

#include "foundation/data/DataObj.h"
#include "platform/mfc/values/String.h"

class CDataObjText {
public:
    void SetObject(const CDataObj& obj);
    void SetText(const CString& text);
    bool IsEmpty() const { return m_obj.IsNull() && m_text.IsEmpty(); }
    // The text without an object, else the object's display text.
    CString GetText() const;

    bool operator==(const CDataObjText& other) const { return m_obj.IsSame(other.m_obj) && m_text == other.m_text; }
    // Negative, 0 or positive: references to different objects by their order, else the texts ordinally.
    int Compare(const CDataObjText& other) const;

    CDataObj m_obj;
    CString m_text;
};
