#include "foundation/text/JoinTexts.h"

CString JoinTextsWith(const wchar_t* separator, std::initializer_list<CString> texts)
{
    CString joined;
    for (const CString& text : texts) {
        if (text.IsEmpty())
            continue;
        if (!joined.IsEmpty())
            joined += separator;
        joined += text;
    }
    return joined;
}

CString JoinTexts(std::initializer_list<CString> texts)
{
    return JoinTextsWith(L", ", texts);
}
