#pragma once
// The texts of dialog controls: a control's id is the id of the phrase it shows, and the program gives
// the phrases of its UI language. A control whose id has no phrase keeps its template's text, as every
// control does until the program installs its phrases.

#include <string>

// The text of the phrase of the id; empty for an id that has no phrase or whose phrase has no text.
using DialogPhraseSource = std::wstring (*)(int id);

// Installed by the program as it loads its language; null takes it away again.
void SetDialogPhraseSource(DialogPhraseSource source);

// The text that a control of the id shows: its phrase, else the template's.
std::wstring DialogItemText(int id, const std::wstring& templateText);
