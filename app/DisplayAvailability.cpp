#include "app/DisplayAvailability.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/display/HeadlessBackEnd.h"
#include "platform/win/NativeText.h"

#include <cstdlib>
#include <string_view>

bool IsDisplayShown()
{
    return dynamic_cast<HeadlessBackEnd*>(&BackEnd::Current()) == nullptr;
}

CString NoDisplayReason()
{
    const char* const asked = std::getenv("VANTOR_UI");
    if (asked != nullptr && std::string_view(asked) == "headless")
        return L"VANTOR_UI is headless";
    const char* const display = std::getenv("DISPLAY");
    if (display == nullptr)
        return L"DISPLAY is not set";
    if (*display == '\0')
        return L"DISPLAY is empty";
    return CString(L"the display ") + Utf8ToWide(display).c_str() + L" takes no connection";
}
