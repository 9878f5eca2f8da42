/*
 * Answers the COM calls by checking the control pointer and the caller's record, then handing the
 * work to the control. Once Detach has cleared the pointer, the object count becomes 0 and the
 * other calls fail without reaching the control.
 */
#include "platform/richedit/RichOleInterface.h"

#include "platform/richedit/RichEditControl.h"

namespace {

class RichClientSite final : public ComObject<IOleClientSite, IID_IOleClientSite> {};

}  // namespace

IOleClientSite* NewRichClientSite()
{
    return new RichClientSite;
}

HRESULT RichOleInterface::GetClientSite(IOleClientSite** site)
{
    if (!site)
        return E_INVALIDARG;
    *site = m_control ? NewRichClientSite() : nullptr;
    return m_control ? S_OK : E_POINTER;
}

LONG RichOleInterface::GetObjectCount()
{
    return m_control ? m_control->ObjectCount() : 0;
}

HRESULT RichOleInterface::GetObject(LONG index, REOBJECT* object, DWORD flags)
{
    if (!m_control)
        return E_POINTER;
    // The caller sets cbStruct first; a record of another size is refused before its other fields
    // are touched.
    if (!object || object->cbStruct != sizeof(REOBJECT))
        return E_INVALIDARG;
    return m_control->GetObject(index, *object, flags);
}

HRESULT RichOleInterface::InsertObject(REOBJECT* object)
{
    if (!m_control)
        return E_POINTER;
    if (!object || object->cbStruct != sizeof(REOBJECT) || !object->poleobj)
        return E_INVALIDARG;
    return m_control->InsertObject(*object);
}
