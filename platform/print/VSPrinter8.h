#pragma once
// The print and preview control: a document laid out page by page on a printer of the list
// (PrinterList.h), then printed, written to the output file by a file printer, or handed to the PDF
// control (VSPdf.h). Its window previews the ended pages one below another, each zoomed to the
// window's width, through its own vertical scroll bar. Lengths are the control's units, twips; the device units are the printer's
// pixels. A call that cannot do what it is asked raises COleDispatchException with the reason.

#include "platform/mfc/Wnd.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PrintOutput.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CVSPrinter8 : public CWnd {
public:
    // The paper codes that SetPaperSize takes besides the printers' own sizes.
    static constexpr long kCustomPaper = 256;

    CVSPrinter8();
    ~CVSPrinter8() override;

    // Drops the document and takes the settings of a new control, on the system's default printer.
    void Reset();
    // The control clears nothing between documents: every value is taken.
    void SetClearOption(long) {}

    void SetDocName(const std::wstring& name) { m_settings.docName = name; }
    const std::wstring& GetDocName() const { return m_settings.docName; }

    // A name not in the list leaves the printer as it was, which GetDevice then tells.
    void SetDevice(const std::wstring& name);
    const std::wstring& GetDevice() const { return m_settings.device; }
    long GetNDevices() const;
    // Empty outside the list.
    std::wstring GetDevices(long index) const;

    // 0 portrait, 1 landscape.
    void SetOrientation(long orientation);
    // The printers' paper numbers (9 is A4), or kCustomPaper for the custom width and height.
    void SetPaperSize(long code);
    // In millimetres.
    void SetPaperWidth(double millimetres);
    void SetPaperHeight(double millimetres);

    // Texts of centimetres, "1.5cm" or "1.5 cm".
    void SetMarginTop(const std::wstring& length) { m_settings.margins.top = ParseCentimetres(length); }
    void SetMarginBottom(const std::wstring& length) { m_settings.margins.bottom = ParseCentimetres(length); }
    void SetMarginLeft(const std::wstring& length) { m_settings.margins.left = ParseCentimetres(length); }
    void SetMarginRight(const std::wstring& length) { m_settings.margins.right = ParseCentimetres(length); }
    void SetMarginHeader(const std::wstring& length) { m_settings.margins.header = ParseCentimetres(length); }
    void SetMarginFooter(const std::wstring& length) { m_settings.margins.footer = ParseCentimetres(length); }
    double GetMarginTop() const { return m_settings.margins.top; }
    double GetMarginBottom() const { return m_settings.margins.bottom; }
    double GetMarginLeft() const { return m_settings.margins.left; }
    double GetMarginRight() const { return m_settings.margins.right; }
    double GetMarginHeader() const { return m_settings.margins.header; }
    double GetMarginFooter() const { return m_settings.margins.footer; }

    // Drops the document before and starts a new one on page 1 of the paper set.
    void StartDoc();
    // The paper of the document, in twips, the orientation applied.
    double GetPageWidth() const;
    double GetPageHeight() const;
    // Twips per printer pixel, across and down.
    double GetScaleX() const;
    double GetScaleY() const;
    // The page being drawn; null outside a document.
    HDC GetHdc() const { return m_document ? m_document->PageDc() : nullptr; }
    void NewPage();
    void EndDoc();

    void SetOutputFile(const std::filesystem::path& file) { m_settings.outputFile = file; }
    const std::filesystem::path& GetOutputFile() const { return m_settings.outputFile; }
    // ERROR_SUCCESS once the document, or its pages from first to last, went to the printer (Printing.h);
    // else the code, its reason on the standard error. The control has no print dialog to show.
    DWORD PrintDoc(BOOL showDialog, std::optional<PageRange> range = std::nullopt);

    // What the PDF control writes: the pages ended so far; null before the first document.
    const PrintDocument* GetDispatch() const { return m_document.get(); }

    using CWnd::Create;
    // The preview window, a child of the parent.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // What the preview shows around and between the pages; the system's button shadow until set.
    void SetBackColor(COLORREF colour);
    COLORREF GetBackColor() const;

protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);

    DECLARE_MESSAGE_MAP()

private:
    // Twips.
    struct Margins {
        double top = 1440;
        double bottom = 1440;
        double left = 1440;
        double right = 1440;
        double header = 720;
        double footer = 720;
    };

    static double ParseCentimetres(const std::wstring& length);
    PaperSize Paper() const;
    // The resolution that zooms the page to the window's width.
    int PreviewDotsPerInch(const PrintDocument::Page& page) const;
    // Each ended page's top in the preview, unscrolled, then the preview's whole height.
    std::vector<int> PreviewTops() const;
    // The scroll bar's range after a change of the pages or the window's size.
    void UpdatePreview();
    void ScrollPreviewTo(int position);

    // What Reset restores.
    struct Settings {
        std::wstring docName;
        std::wstring device;
        int dotsPerInch = 600;  // the printer's
        bool landscape = false;
        PaperSize paper;  // portrait
        bool custom = false;
        PaperSize customPaper;
        Margins margins;
        std::filesystem::path outputFile;
    };

    Settings m_settings;
    std::unique_ptr<PrintDocument> m_document;
    std::optional<COLORREF> m_backColor;
};
