/*
 * Keeps the print settings, records a document under them and shows its ended pages in a scrolling
 * window. StartDoc opens the first page, NewPage ends it and opens the next, and EndDoc closes the
 * last; an open page, seen through GetHdc, is what marks a document as unfinished. Paper and
 * orientation are read whenever a page starts, so they may change between pages, while the
 * resolution is fixed at StartDoc. The scroll range, the scroll steps and the painting all take
 * their positions from PreviewTops, so they agree on where each page lies.
 */
#include "platform/print/VSPrinter8.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/runtime/OleDispatchException.h"
#include "platform/print/PageImage.h"
#include "platform/print/PrinterList.h"
#include "platform/print/Printing.h"
#include "platform/win/ErrorCodes.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/MulDiv.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <regex>
#include <utility>

namespace {

constexpr double kTwipsPerInchOfPage = 1440;
// An inch is 254 tenths of a millimetre, so a tenth is about 5.67 twips.
constexpr double kTwipsPerTenthMillimetre = kTwipsPerInchOfPage / 254;
// The limit of the settings' custom paper.
constexpr double kLargestPaperMillimetres = 10000;

struct PaperCode {
    long code;
    PaperSize paper;
};

// Portrait, in tenths of a millimetre.
constexpr PaperCode kPapers[] = {
    {1, {2159, 2794}},   // Letter
    {5, {2159, 3556}},   // Legal
    {6, {1397, 2159}},   // Statement
    {7, {1842, 2667}},   // Executive
    {8, {2970, 4200}},   // A3
    {9, {2100, 2970}},   // A4
    {11, {1480, 2100}},  // A5
    {12, {2500, 3540}},  // B4
    {13, {1820, 2570}},  // B5
};

[[noreturn]] void Raise(DWORD code, const std::wstring& why)
{
    // The exception takes a 16-bit code, so only codes that fit a WORD come through whole.
    AfxThrowOleDispatchException(static_cast<WORD>(code), why.c_str());
}

int TenthsOf(double millimetres)
{
    // Written as a negated test so that a NaN, which fails every comparison, is refused too.
    if (!(millimetres > 0 && millimetres <= kLargestPaperMillimetres))
        Raise(ERROR_INVALID_PARAMETER, L"A paper's side must be more than 0 and at most 10000 mm, not "
                + std::to_wstring(millimetres) + L".");
    // Adding 0.5 rounds to the nearest tenth: 215.9 mm gives 2159.
    return static_cast<int>(millimetres * 10 + 0.5);
}

// Around and between the pages of the preview, in the window's pixels, and a line's scroll.
constexpr int kPreviewGap = 8;
constexpr int kPreviewLine = 20;

}  // namespace

BEGIN_MESSAGE_MAP(CVSPrinter8, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CVSPrinter8::CVSPrinter8()
{
    Reset();
}

CVSPrinter8::~CVSPrinter8() = default;

// The settings are replaced before SetDevice, which writes the printer and its resolution into
// them. The background colour is not among the settings and survives. Called from the constructor,
// before there is a window, the preview update does nothing.
void CVSPrinter8::Reset()
{
    m_document.reset();
    const PrinterList printers = ListPrinters();
    m_settings = Settings{};
    SetDevice(printers.systemDefault.value_or(printers.names.front()));
    UpdatePreview();
}

void CVSPrinter8::SetDevice(const std::wstring& name)
{
    const std::vector<std::wstring> names = ListPrinters().names;
    if (std::find(names.begin(), names.end(), name) == names.end())
        return;
    m_settings.device = name;
    // Only the resolution is taken from the printer; the paper stays as set. A document already
    // started keeps the resolution it was made with.
    m_settings.dotsPerInch = DefaultPageOf(name).dotsPerInch;
}

long CVSPrinter8::GetNDevices() const
{
    return static_cast<long>(ListPrinters().names.size());
}

std::wstring CVSPrinter8::GetDevices(long index) const
{
    const std::vector<std::wstring> names = ListPrinters().names;
    return index >= 0 && index < static_cast<long>(names.size()) ? names[static_cast<size_t>(index)] : std::wstring();
}

void CVSPrinter8::SetOrientation(long orientation)
{
    if (orientation != 0 && orientation != 1)
        Raise(ERROR_INVALID_PARAMETER, L"The orientation " + std::to_wstring(orientation)
                + L" is neither 0 (portrait) nor 1 (landscape).");
    m_settings.landscape = orientation == 1;
}

void CVSPrinter8::SetPaperSize(long code)
{
    if (code == kCustomPaper) {
        // The listed paper and the custom one are stored apart, so switching between them loses
        // neither.
        m_settings.custom = true;
        return;
    }
    const auto* const known = std::find_if(
        std::begin(kPapers), std::end(kPapers), [code](const PaperCode& paper) { return paper.code == code; });
    if (known == std::end(kPapers))
        Raise(ERROR_INVALID_PARAMETER, L"The paper size " + std::to_wstring(code) + L" is not one the control knows.");
    m_settings.custom = false;
    m_settings.paper = known->paper;
}

void CVSPrinter8::SetPaperWidth(double millimetres)
{
    m_settings.customPaper.width = TenthsOf(millimetres);
}

void CVSPrinter8::SetPaperHeight(double millimetres)
{
    m_settings.customPaper.height = TenthsOf(millimetres);
}

double CVSPrinter8::ParseCentimetres(const std::wstring& length)
{
    static const std::wregex centimetres(LR"(\s*(\d+(\.\d*)?)\s*cm\s*)");
    std::wsmatch number;
    if (!std::regex_match(length, number, centimetres))
        Raise(ERROR_INVALID_PARAMETER, L"The margin \"" + length + L"\" is not a length in centimetres such as \"1.5cm\".");
    // 1.5cm becomes 1.5 / 2.54 * 1440, about 850.4 twips.
    return std::stod(number[1].str()) / 2.54 * kTwipsPerInchOfPage;
}

// Both stored papers count as portrait and are turned only here: Letter, 2159 by 2794, becomes
// 2794 by 2159 in landscape. A custom paper is swapped in the same way.
PaperSize CVSPrinter8::Paper() const
{
    const PaperSize portrait = m_settings.custom ? m_settings.customPaper : m_settings.paper;
    return m_settings.landscape ? PaperSize{portrait.height, portrait.width} : portrait;
}

void CVSPrinter8::StartDoc()
{
    m_document = std::make_unique<PrintDocument>(m_settings.dotsPerInch, m_settings.dotsPerInch);
    m_document->NewPage(Paper());
    UpdatePreview();
}

double CVSPrinter8::GetPageWidth() const
{
    // A4 upright is 2100 tenths of a millimetre, about 11905.5 twips.
    return Paper().width * kTwipsPerTenthMillimetre;
}

double CVSPrinter8::GetPageHeight() const
{
    return Paper().height * kTwipsPerTenthMillimetre;
}

double CVSPrinter8::GetScaleX() const
{
    // At 600 dpi a pixel is 2.4 twips. The document's own resolution goes first, since SetDevice
    // may have changed the setting after StartDoc.
    return kTwipsPerInchOfPage / (m_document ? m_document->DotsPerInchX() : m_settings.dotsPerInch);
}

double CVSPrinter8::GetScaleY() const
{
    return kTwipsPerInchOfPage / (m_document ? m_document->DotsPerInchY() : m_settings.dotsPerInch);
}

void CVSPrinter8::NewPage()
{
    // GetHdc is null both without a document and after its end, so this one test also guards the
    // pointer used below.
    if (!GetHdc())
        Raise(ERROR_INVALID_FUNCTION, L"A page is added only to a document started and not yet ended.");
    m_document->NewPage(Paper());
}

void CVSPrinter8::EndDoc()
{
    if (!GetHdc())
        Raise(ERROR_INVALID_FUNCTION, L"Only a document started and not yet ended can end.");
    m_document->End();
    UpdatePreview();
}

DWORD CVSPrinter8::PrintDoc(BOOL showDialog, std::optional<PageRange> range)
{
    const std::string document = "\"" + WideToUtf8(m_settings.docName) + "\"";
    if (showDialog)
        return OutputFailed("document", document, ERROR_NOT_SUPPORTED, "the control has no print dialog");
    // Refuses a document with a page still open, because that page is not yet among Pages() and
    // would be left out.
    if (!m_document || GetHdc())
        return OutputFailed("document", document, ERROR_INVALID_FUNCTION, "the document is not ended");
    return PrintOn(m_settings.device, *m_document, range, m_settings.outputFile, m_settings.docName);
}

BOOL CVSPrinter8::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Registered once for all previews, with no background brush; OnPaint fills the whole client
    // area itself.
    static const LPCTSTR previewClass = AfxRegisterWndClass(0);
    if (!CWnd::Create(previewClass, nullptr, style | WS_CHILD | WS_VSCROLL, rect, parent, id))
        return FALSE;
    UpdatePreview();
    return TRUE;
}

int CVSPrinter8::PreviewDotsPerInch(const PrintDocument::Page& page) const
{
    CRect client;
    GetClientRect(client);
    // A client 816 pixels wide leaves 800 between the gaps, so A4 upright is shown at 800 * 254 /
    // 2100, rounded to 97 dpi. The floor of 1 covers a window narrower than its gaps.
    return std::max(1, MulDiv(client.Width() - 2 * kPreviewGap, 254, page.paper.width));
}

// Holds one entry more than there are pages. Two A4 pages at 97 dpi are 1134 pixels high each,
// giving 8, 1150 and 2292: two tops, then the total height. Without a document the single gap is
// the height.
std::vector<int> CVSPrinter8::PreviewTops() const
{
    std::vector<int> tops{kPreviewGap};
    if (!m_document)
        return tops;
    for (const PrintDocument::Page& page : m_document->Pages())
        tops.push_back(tops.back() + MulDiv(page.paper.height, PreviewDotsPerInch(page), 254) + kPreviewGap);
    return tops;
}

void CVSPrinter8::UpdatePreview()
{
    // Settings and documents may change before the window exists; Create calls this again once it
    // does.
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(client);
    // A scroll range includes its maximum, hence the height less one. The page size makes the last
    // position show the preview's bottom at the window's bottom.
    SCROLLINFO range{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_RANGE | SIF_PAGE, .nMin = 0,
        .nMax = PreviewTops().back() - 1, .nPage = static_cast<UINT>(client.Height())};
    SetScrollInfo(SB_VERT, &range);
    Invalidate();
}

void CVSPrinter8::ScrollPreviewTo(int position)
{
    SetScrollPos(SB_VERT, std::clamp(position, 0, GetScrollLimit(SB_VERT)));
    Invalidate();
}

void CVSPrinter8::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The zoom follows the width, so a new size moves every page's top as well as the range.
    UpdatePreview();
}

void CVSPrinter8::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    const int now = GetScrollPos(SB_VERT);
    // A page's step stops where a page shows at the window's top, below its gap.
    std::vector<int> stops = PreviewTops();
    // The last entry is the total height, not a page, and must not become a stop.
    stops.pop_back();
    for (int& stop : stops)
        stop -= kPreviewGap;
    // The first stop beyond the current position; the one before it, if any, is at or above the
    // window's top.
    const auto after = std::upper_bound(stops.begin(), stops.end(), now);
    switch (code) {
    case SB_LINEUP:
        return ScrollPreviewTo(now - kPreviewLine);
    case SB_LINEDOWN:
        return ScrollPreviewTo(now + kPreviewLine);
    case SB_PAGEUP:
        if (after == stops.begin())
            return;
        // From inside a page this goes back to that page's top, and from exactly its top to the
        // page before. With stops 0 and 1142, position 1500 goes to 1142, and 1142 goes to 0.
        return ScrollPreviewTo(*(after - 1) == now && after - 1 != stops.begin() ? *(after - 2) : *(after - 1));
    case SB_PAGEDOWN:
        // Past the last stop there is no further page, so the position stays.
        return ScrollPreviewTo(after == stops.end() ? now : *after);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return ScrollPreviewTo(static_cast<int>(position));
    case SB_TOP:
        return ScrollPreviewTo(0);
    case SB_BOTTOM:
        return ScrollPreviewTo(GetScrollLimit(SB_VERT));
    default:
        return;
    }
}

void CVSPrinter8::SetBackColor(COLORREF colour)
{
    m_backColor = colour;
    if (m_hWnd)
        Invalidate();
}

COLORREF CVSPrinter8::GetBackColor() const
{
    return m_backColor.value_or(GetSysColor(COLOR_BTNSHADOW));
}

void CVSPrinter8::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillSolidRect(client, GetBackColor());
    if (!m_document)
        return;
    const std::vector<int> tops = PreviewTops();
    const int scrolled = GetScrollPos(SB_VERT);
    for (std::size_t index = 0; index < m_document->Pages().size(); ++index) {
        const int top = tops[index] - scrolled;
        // The next entry less its gap is this page's bottom, which the extra last entry also
        // provides for the last page.
        const int bottom = tops[index + 1] - kPreviewGap - scrolled;
        // Pages out of view are skipped, since a page's image is rendered anew at every paint.
        if (bottom <= client.top || top >= client.bottom)
            continue;
        const PrintDocument::Page& page = m_document->Pages()[index];
        const ArgbImage image = PageImage(*m_document, page, PreviewDotsPerInch(page));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = image.width;
        // A negative height tells GDI that the rows run from the top down.
        info.bmiHeader.biHeight = -image.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        ::StretchDIBits(dc.GetSafeHdc(), kPreviewGap, top, image.width, image.height, 0, 0, image.width, image.height,
            image.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
}
