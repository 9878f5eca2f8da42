#pragma once
// A document of printed pages, each recorded at the printer's resolution while it is drawn: a page's
// context answers GetDeviceCaps as a printer's page of its paper would, and what is drawn on it is
// kept as a metafile that the writers play once the document is done.

#include "platform/gdi/handles/GdiTypes.h"

#include <memory>
#include <vector>

class Metafile;

// A sheet as it lies on the page, in tenths of a millimetre: landscape is the wider way.
struct PaperSize {
    int width = 2100;
    int height = 2970;
};

class PrintDocument {
public:
    struct Page {
        PaperSize paper;
        std::shared_ptr<const Metafile> records;
    };

    // Of the printer's resolution, which must be positive.
    PrintDocument(int dotsPerInchX, int dotsPerInchY);
    ~PrintDocument();
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    int DotsPerInchX() const { return m_dotsPerInchX; }
    int DotsPerInchY() const { return m_dotsPerInchY; }
    // The paper's size in the printer's pixels.
    SIZE PixelsOf(const PaperSize& paper) const;

    // Ends the page being drawn and starts another on that paper; its context lasts until the next
    // page or the end. Null for a paper of no area (ERROR_INVALID_PARAMETER).
    HDC NewPage(const PaperSize& paper);
    // The context of the page being drawn; null before the first page and after the end.
    HDC PageDc() const { return m_pageDc; }
    // Ends the page being drawn, if any.
    void End();
    // The pages ended, in order.
    const std::vector<Page>& Pages() const { return m_pages; }

private:
    const int m_dotsPerInchX;
    const int m_dotsPerInchY;
    HDC m_pageDc = nullptr;
    PaperSize m_pagePaper;
    std::vector<Page> m_pages;
};
