#include "platform/win/com/ComApartment.h"

namespace {

struct Apartment {
    int initialisations = 0;
    DWORD model = COINIT_MULTITHREADED;
};

thread_local Apartment t_apartment;

}  // namespace

HRESULT CoInitializeEx(LPVOID, DWORD model)
{
    const DWORD threading = model & COINIT_APARTMENTTHREADED;
    if (t_apartment.initialisations > 0 && t_apartment.model != threading)
        return RPC_E_CHANGED_MODE;
    t_apartment.model = threading;
    return t_apartment.initialisations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (t_apartment.initialisations > 0)
        --t_apartment.initialisations;
}

HRESULT OleInitialize(LPVOID)
{
    return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void OleUninitialize()
{
    CoUninitialize();
}
