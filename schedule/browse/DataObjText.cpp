/*
 * Holds either an object or a text; the object's text is formatted on each call, so no cached copy
 * can go stale.
 */
#include "schedule/browse/DataObjText.h"

#include "foundation/data/ObjTextFormat.h"

void CDataObjText::SetObject(const CDataObj& obj)
{
    m_obj = obj;
    m_text.Empty();
}

void CDataObjText::SetText(const CString& text)
{
    m_text = text;
    m_obj = CDataObj();
}

CString CDataObjText::GetText() const
{
    return m_obj.IsNull() ? m_text : m_obj.Format(CObjTextFormat());
}

int CDataObjText::Compare(const CDataObjText& other) const
{
    // Objects that order as equal fall through to the texts.
    if (m_obj.IsOtherObj(other.m_obj)) {
        if (const int order = m_obj.ThreeWayCompare(other.m_obj); order != 0)
            return order;
    }
    return m_text.Compare(other.m_text);
}
