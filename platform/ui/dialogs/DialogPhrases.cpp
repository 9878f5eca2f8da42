#include "platform/ui/dialogs/DialogPhrases.h"

#include <atomic>

namespace {

std::atomic<DialogPhraseSource> g_dialogPhraseSource{nullptr};

}  // namespace

void SetDialogPhraseSource(DialogPhraseSource source)
{
    g_dialogPhraseSource.store(source);
}

std::wstring DialogItemText(int id, const std::wstring& templateText)
{
    const DialogPhraseSource source = g_dialogPhraseSource.load();
    std::wstring phrase = source ? source(id) : std::wstring();
    return phrase.empty() ? templateText : phrase;
}
