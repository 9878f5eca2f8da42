#pragma once
// The IRichEditOle of one rich-edit control, which answers for the control while its window lives,
// and the sites it gives out for the objects to be inserted.

#include "platform/richedit/RichEditOle.h"
#include "platform/win/com/ComObject.h"

class RichEditControl;

class RichOleInterface final : public ComObject<IRichEditOle, IID_IRichEditOle> {
public:
    explicit RichOleInterface(RichEditControl& control) : m_control(&control) {}

    // The control's window has gone: every member answers E_POINTER from now on.
    void Detach() { m_control = nullptr; }

    HRESULT GetClientSite(IOleClientSite** site) override;
    LONG GetObjectCount() override;
    HRESULT GetObject(LONG index, REOBJECT* object, DWORD flags) override;
    HRESULT InsertObject(REOBJECT* object) override;

private:
    RichEditControl* m_control;
};

// A new site of an object in a rich edit, with one reference. Static objects ask nothing of it.
IOleClientSite* NewRichClientSite();
