#include "platform/ui/KeyboardLayout.h"

#include "platform/ui/BackEnd.h"

#include <cstdint>

HKL GetKeyboardLayout(DWORD /*threadId*/)
{
    const LANGID language = BackEnd::Current().KeyboardLanguage();
    return reinterpret_cast<HKL>(static_cast<std::uintptr_t>(MAKELONG(language, language)));
}
