#include "app/VantorAboutBox.h"

#include "app/ProgramVersion.h"
#include "controls/message/IntelliHelpParams.h"
#include "document/VantorAppThread.h"
#include "foundation/data/DataStringID.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kProductPhrase = 128;
constexpr UINT kVersionPhrase = 1765;
constexpr UINT kReleaseDatePhrase = 1766;
constexpr int kAboutIconSizeClass = 2;

// The acknowledgements that the libraries the program is built with ask for.
constexpr wchar_t kLibraryNotices[] =
    L"This product includes cryptographic software of the OpenSSL Project for use in the OpenSSL Toolkit "
    L"(https://www.openssl.org/).\n"
    L"This software is based in part on the work of the Independent JPEG Group.";
constexpr wchar_t kCopyingWarning[] =
    L"This program is protected by copyright law. Copying or distributing it, or any part of it, without "
    L"the permission of its makers is not allowed.";

}  // namespace

CString GetAboutText()
{
    const CString icon = GetPhraseImage(kProductPhrase, kAboutIconSizeClass).GetKeyText();
    CString text;
    text.Format(L"|{%s}+{}+{%s: %s\n%s: %s}", icon.IsEmpty() ? CString() : L"[" + icon + L"]", GetPhrase(kVersionPhrase),
                GetProgramVersion(false), GetPhrase(kReleaseDatePhrase), CString(__DATE__));
    text.AppendFormat(L"|{}+{}+{%s, the Vantor project. All rights reserved.\n\n%s}", GetPhrase(kProductPhrase), kLibraryNotices);
    text.AppendFormat(L"|{}+{Warning:}+{%s}", kCopyingWarning);
    return text;
}

void ShowAboutBox()
{
    CIntelliHelpParams request;
    request.parentWnd = CWnd::FromHandle(GetThreadMainWnd());
    ShowIntelliHelp(CDataStringID(GetAboutText()), CDataStringID(kProductPhrase), &request);
}
