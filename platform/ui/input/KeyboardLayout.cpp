/*
 * Makes the layout handle from the back end's language, repeated in both words: 0x0409 gives
 * 0x04090409.
 */
#include "platform/ui/input/KeyboardLayout.h"

#include "platform/ui/display/BackEnd.h"

#include <cstdint>

HKL GetKeyboardLayout(DWORD /*threadId*/)
{
    const LANGID language = BackEnd::Current().KeyboardLanguage();
    return reinterpret_cast<HKL>(static_cast<std::uintptr_t>(MAKELONG(language, language)));
}
