/*
 * Builds the empty list's text: labels A and B give "A,\nB:\n" before the phrase, two empty labels
 * the phrase alone.
 */
#include "views/panes/lists/PaneListEmptyText.h"

#include "vocabulary/PhraseLookup.h"

CString ComposePaneListEmptyText(const CString& resourceLabel, const CString& timeLabel, UINT phrase)
{
    CString text = resourceLabel;
    if (!text.IsEmpty() && !timeLabel.IsEmpty())
        text += L",\n";
    text += timeLabel;
    if (!text.IsEmpty())
        text += L":\n";
    return text + GetPhrase(phrase);
}
