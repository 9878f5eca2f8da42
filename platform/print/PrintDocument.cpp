#include "platform/print/PrintDocument.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/MulDiv.h"

PrintDocument::PrintDocument(int dotsPerInchX, int dotsPerInchY)
    : m_dotsPerInchX(dotsPerInchX)
    , m_dotsPerInchY(dotsPerInchY)
{
}

PrintDocument::~PrintDocument()
{
    End();
}

SIZE PrintDocument::PixelsOf(const PaperSize& paper) const
{
    return SIZE{MulDiv(paper.width, m_dotsPerInchX, 254), MulDiv(paper.height, m_dotsPerInchY, 254)};
}

HDC PrintDocument::NewPage(const PaperSize& paper)
{
    const SIZE pixels = PixelsOf(paper);
    if (paper.width <= 0 || paper.height <= 0 || pixels.cx <= 0 || pixels.cy <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    End();
    // The printer's device stands behind the recording without a page of pixels, which at 600 dpi
    // would be more than a hundred megabytes to fill and throw away.
    const DcDevice printer{m_dotsPerInchX, m_dotsPerInchY, pixels};
    // The frame is the whole sheet, in 0.01 mm.
    const RECT frame{0, 0, paper.width * 10, paper.height * 10};
    m_pageDc = static_cast<HDC>(GdiHandleTable::Open(
        DeviceContext::MakeRecording(printer, std::make_unique<MetafileRecorder>(printer, frame, L""))));
    m_pagePaper = paper;
    return m_pageDc;
}

void PrintDocument::End()
{
    if (!m_pageDc)
        return;
    const HENHMETAFILE recorded = CloseEnhMetaFile(m_pageDc);
    m_pageDc = nullptr;
    m_pages.push_back(Page{m_pagePaper, Metafile::Of(recorded)});
    DeleteEnhMetaFile(recorded);
}
