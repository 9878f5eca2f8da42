#pragma once
// What the foundation's texts take from the vocabulary: the phrases of the UI language. The vocabulary
// installs its lookup as it starts, before any text is read; tests install small ones of their own.
// Until then every phrase reads as the empty text, as an id that no vocabulary defines does.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

struct CDataPhraseServices {
    // The phrase in the UI language and the orientation (-1: the calling thread's), with the
    // institution's own wording first.
    CString (*getPhrase)(UINT id, int orientation) = nullptr;
    // The English wording, whatever the UI language.
    CString (*getProgramPhrase)(UINT id, int orientation) = nullptr;
};

void SetDataPhraseServices(const CDataPhraseServices& services);

// The phrases for the calling thread's current orientation.
CString GetDataPhrase(UINT id);
CString GetDataProgramPhrase(UINT id);
