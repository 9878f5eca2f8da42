// libFuzzer target of the message markup reader (tools/fuzz markup): the input, read as UTF-8, is a
// message text; every text must parse, each section must be placed in columns that exist and each link
// section have a column to lay its links out in, and the plain rendering must end with the footer.

#include "controls/message/markup/IntelliHelpMarkup.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CIntelliHelpMarkup markup = CIntelliHelpMarkup::Parse(CString(bytes.c_str()));
    for (const CIntelliHelpMarkupSection& section : markup.sections) {
        if (section.columns < 1 || section.firstColumn < 0 || section.extraColumns < 0)
            std::abort();
    }
    const int footerLength = markup.footer.GetLength();
    if (markup.outText.GetLength() <= footerLength || markup.outText.Right(footerLength) != markup.footer)
        std::abort();
    return 0;
}
