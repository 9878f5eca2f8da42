#include "options/dialog/OptPageContents.h"

#include "options/Opts.h"

IMPLEMENT_DYNCREATE(COptPageContents, CCtrlBarSheetView)

COptPageContents::COptPageContents()
    : COptPageContents(kScreen, nullptr)
{
}

COptPageContents::COptPageContents(int context, COpts* options)
    : CCtrlBarSheetView(kTemplate)
    , m_context(context)
    , m_options(options)
{
    if (const COptViewSettings* source = SourceRecords())
        m_cellOptions = *source;
}

const COptViewSettings* COptPageContents::SourceRecords() const
{
    if (m_options == nullptr)
        return nullptr;
    if (m_context != kScreen) {
        COptPrintSets* const sets = m_options->GetPrintSets();
        return sets != nullptr ? sets->GetCellOptions() : nullptr;
    }
    return &m_options->GetActiveView(COptView::kTypeTimetable)->m_viewSettings;
}

void COptPageContents::ReloadOptions()
{
    m_firstActivation = false;
    m_reloadPending = false;
    if (const COptViewSettings* source = SourceRecords())
        m_cellOptions = *source;
}

int COptPageContents::OnSetActive()
{
    if (m_firstActivation || m_reloadPending)
        ReloadOptions();
    return 1;
}
