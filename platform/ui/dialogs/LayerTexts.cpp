/*
 * Maps each text id to a literal and fills a value into the texts that have a place for one. The
 * views point at string literals, so they stay valid for the whole run.
 */
#include "platform/ui/dialogs/LayerTexts.h"

std::wstring_view LayerTextOf(LayerText text)
{
    switch (text) {
    case LayerText::Ok: return L"OK";
    case LayerText::Cancel: return L"Cancel";
    case LayerText::Abort: return L"&Abort";
    case LayerText::Retry: return L"&Retry";
    case LayerText::Ignore: return L"&Ignore";
    case LayerText::Yes: return L"&Yes";
    case LayerText::No: return L"&No";
    case LayerText::Error: return L"Error";
    case LayerText::Sample: return L"AaBbYyZz";
    case LayerText::Regular: return L"Regular";
    case LayerText::Italic: return L"Italic";
    case LayerText::Bold: return L"Bold";
    case LayerText::BoldItalic: return L"Bold Italic";
    case LayerText::Open: return L"Open";
    case LayerText::SaveAs: return L"Save As";
    case LayerText::OpenButton: return L"&Open";
    case LayerText::SaveButton: return L"&Save";
    case LayerText::ReplacePrompt: return L"%1 already exists.\nDo you want to replace it?";
    case LayerText::HomePlace: return L"Home";
    case LayerText::DesktopPlace: return L"Desktop";
    }
    // Reached only by a value outside the enumeration, which gives an empty view.
    return {};
}

std::wstring LayerTextWith(LayerText text, std::wstring_view value)
{
    std::wstring made(LayerTextOf(text));
    // Only the first "%1" is replaced and the value is not searched again, so a file named
    // "a%1.txt" keeps its own "%1". A text without the mark comes back unchanged.
    if (const size_t at = made.find(L"%1"); at != std::wstring::npos)
        made.replace(at, 2, value);
    return made;
}
