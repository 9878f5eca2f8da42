#include "controls/views/CtrlRichEditView.h"

#include "controls/ControlMessages.h"
#include "controls/views/MyREOLECallback.h"
#include "controls/paint/StaticEdgeFrame.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilPath.h"
#include "graphics/GrfxFont.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/files/File.h"
#include "platform/mfc/files/FileException.h"
#include "platform/mfc/OleDataSource.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ole/StaticObject.h"
#include "platform/richedit/RichEditOle.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/shell/Clipboard.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/MulDiv.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr UINT kViewId = 100;
constexpr int kFontSize = 125;  // tenths of a point
constexpr int kTwipsPerInch = 1440;
// Deeper than any page: the text is never cut by the format rectangle.
constexpr LONG kFormatDepth = 100000;

// The file a stream goes through, and the failure that ended it: the control's stream cannot carry
// an exception.
struct FileStream {
    CFile& file;
    CFileException* failure = nullptr;
};

DWORD WriteBlock(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* handled)
{
    auto& stream = *reinterpret_cast<FileStream*>(cookie);
    try {
        stream.file.Write(buffer, static_cast<UINT>(count));
    } catch (CFileException* failure) {
        stream.failure = failure;
        *handled = 0;
        return 1;
    }
    *handled = count;
    return 0;
}

DWORD ReadBlock(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* handled)
{
    auto& stream = *reinterpret_cast<FileStream*>(cookie);
    try {
        *handled = static_cast<LONG>(stream.file.Read(buffer, static_cast<UINT>(count)));
    } catch (CFileException* failure) {
        stream.failure = failure;
        *handled = 0;
        return 1;
    }
    return 0;
}

[[noreturn]] void ThrowLastError(const CString& path)
{
    const auto error = static_cast<LONG>(GetLastError());
    AfxThrowFileException(CFileException::OsErrorToException(error), error, path);
}

// The text stands on whatever the context holds: no opaque text boxes, no background colours.
int PlayWithoutBackground(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM)
{
    if (record->iType == EMR_SETBKCOLOR)
        return 1;
    if (record->iType != EMR_EXTTEXTOUTW) {
        PlayEnhMetaFileRecord(dc, handles, record, static_cast<UINT>(count));
        return 1;
    }
    std::vector<DWORD> text(record->nSize / sizeof(DWORD));
    std::memcpy(text.data(), record, text.size() * sizeof(DWORD));
    reinterpret_cast<EMREXTTEXTOUTW*>(text.data())->emrtext.fOptions &= ~static_cast<DWORD>(ETO_OPAQUE);
    PlayEnhMetaFileRecord(dc, handles, reinterpret_cast<const ENHMETARECORD*>(text.data()), static_cast<UINT>(count));
    return 1;
}

// Where the text of the height is played: the rectangle moved, at its own scale, to the top, middle
// or bottom, never above the top of the context.
std::optional<CRect> PlayedAt(const CRect& rect, UINT alignment, int height)
{
    int top = 0;
    switch (alignment) {
    case DT_TOP: return rect;
    case DT_VCENTER: top = (rect.top + rect.bottom - height) / 2; break;
    case DT_BOTTOM: top = rect.bottom - height; break;
    default: return std::nullopt;
    }
    top = std::max(top, 0);
    return CRect(rect.left, top, rect.right, top + rect.Height());
}

}  // namespace

IMPLEMENT_DYNCREATE(CCtrlRichEditView, CRichEditView)

BEGIN_MESSAGE_MAP(CCtrlRichEditView, CRichEditView)
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

BOOL CCtrlRichEditView::Create(CWnd* parent)
{
    if (!CRichEditView::Create(nullptr, L"", WS_CHILD | ES_MULTILINE, CRect(), parent, kViewId))
        return FALSE;
    OnInitialUpdate();
    return TRUE;
}

void CCtrlRichEditView::OnInitialUpdate()
{
    CRichEditView::OnInitialUpdate();
    if (g_bRightToLeft) {
        PARAFORMAT2 rightToLeft;
        rightToLeft.dwMask = PFM_RTLPARA;
        rightToLeft.wEffects = PFE_RTLPARA;
        SetParaFormat(rightToLeft);
    }
    m_scrollBars.Attach(this, CCtrlScrollBars::kBoth, true);
    CGrfxFontDesc font;
    font.size = kFontSize;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetGrfxFontByDesc(font)->GetFontForDC(nullptr)->GetSafeHandle()),
        TRUE);
    CRichEditCtrl& control = GetRichEditCtrl();
    control.SetEventMask(static_cast<DWORD>(control.GetEventMask()) | ENM_SELCHANGE);
    // The control holds the callback's only references.
    SendMessage(EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(static_cast<IRichEditOleCallback*>(new MyREOLECallback)));
}

bool CCtrlRichEditView::SaveRtf(const CString& path)
{
    for (;;) {
        try {
            WriteRtfReplacing(path);
            return true;
        } catch (CFileException* failure) {
            const int answer = AskAfterFailure(*failure, path);
            failure->Delete();
            if (answer != IDRETRY)
                return answer == IDIGNORE;
        }
    }
}

void CCtrlRichEditView::LoadRtf(const CString& path)
{
    if (!FileExistsMinSize(path, 0))
        return;
    for (;;) {
        try {
            ReadRtf(path);
            return;
        } catch (CFileException* failure) {
            const int answer = AskAfterFailure(*failure, path);
            failure->Delete();
            if (answer != IDRETRY)
                return;
        }
    }
}

void CCtrlRichEditView::WriteRtfReplacing(const CString& path)
{
    CString temporary;
    const UINT made = GetTempFileName(ChangePathFileName(path, CString()), L"rtf", 0, temporary.GetBuffer(MAX_PATH));
    temporary.ReleaseBuffer();
    if (made == 0)
        ThrowLastError(path);
    try {
        CFile file(temporary, CFile::modeCreate | CFile::modeWrite);
        StreamRtf(EM_STREAMOUT, file);
        file.Flush();
        file.Close();
        if (!MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING))
            ThrowLastError(path);
    } catch (CFileException* failure) {
        DeleteFile(temporary);
        // The user knows the file, not the temporary one.
        failure->m_strFileName = path;
        throw;
    }
}

void CCtrlRichEditView::ReadRtf(const CString& path)
{
    CFile file(path, CFile::modeRead);
    StreamRtf(EM_STREAMIN, file);
}

void CCtrlRichEditView::StreamRtf(UINT message, CFile& file)
{
    FileStream stream{file};
    EDITSTREAM callback;
    callback.dwCookie = reinterpret_cast<DWORD_PTR>(&stream);
    callback.pfnCallback = message == EM_STREAMOUT ? WriteBlock : ReadBlock;
    SendMessage(message, SF_RTF, reinterpret_cast<LPARAM>(&callback));
    if (stream.failure)
        throw stream.failure;
}

int CCtrlRichEditView::AskAfterFailure(const CFileException& failure, const CString& path)
{
    return ShowMessageDlg(GetFileErrorText(failure), CDataStringID(path), MB_ABORTRETRYIGNORE | kMessageIconWarning);
}

void CCtrlRichEditView::Replace(const CString& find, const CString& replacement)
{
    // A fresh search from the start of the text, not on from the last one.
    AfxGetRichEditState().bFirstSearch = TRUE;
    CRichEditCtrl& control = GetRichEditCtrl();
    control.SetSel(0, 0);
    if (!FindText(find, FALSE, FALSE, TRUE))
        return;
    CHARRANGE found;
    control.GetSel(found);
    CReplaceData record;
    // As typed, so that restoring gives back its case.
    record.text = control.GetSelText();
    record.start = found.cpMin;
    record.end = found.cpMin + replacement.GetLength();
    control.ReplaceSel(replacement, FALSE);
    m_replacements.AddTail(record);
}

void CCtrlRichEditView::RestoreReplacements()
{
    CRichEditCtrl& control = GetRichEditCtrl();
    for (POSITION at = m_replacements.GetTailPosition(); at != nullptr;) {
        const CReplaceData& record = m_replacements.GetPrev(at);
        control.SetSel(record.start, record.end);
        control.ReplaceSel(record.text, FALSE);
    }
    m_replacements.RemoveAll();
}

void CCtrlRichEditView::DrawRichText(CDC* dc, CRect rect, int alignment)
{
    const auto placement = static_cast<UINT>(alignment);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(0, placement != DT_TOP ? rect.top : 0, rect.right, rect.bottom);

    CSize frameSize = rect.Size();
    dc->DPtoHIMETRIC(&frameSize);
    const CRect frame(CPoint(0, 0), frameSize);
    // Measured as dc measures, so that the text breaks where it will be drawn.
    const HDC metafile = CreateEnhMetaFileW(dc->m_hDC, nullptr, &frame, nullptr);
    SetBkMode(metafile, TRANSPARENT);
    const int pixelsX = dc->GetDeviceCaps(LOGPIXELSX);
    const int pixelsY = dc->GetDeviceCaps(LOGPIXELSY);
    const LONG width = MulDiv(rect.Width(), kTwipsPerInch, pixelsX);
    FORMATRANGE range;
    range.hdc = metafile;
    range.hdcTarget = metafile;
    range.rc = RECT{0, 0, width, kFormatDepth};
    range.rcPage = range.rc;
    range.chrg = CHARRANGE{0, -1};
    SendMessage(EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    RECT band{0, 0, width, kFormatDepth};
    SendMessage(EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(&band));
    SendMessage(EM_FORMATRANGE, FALSE, 0);
    const HENHMETAFILE text = CloseEnhMetaFile(metafile);

    dc->SetBkMode(TRANSPARENT);
    const int height = MulDiv(range.rc.bottom, pixelsY, kTwipsPerInch) - MulDiv(range.rc.top, pixelsY, kTwipsPerInch);
    if (const std::optional<CRect> target = PlayedAt(rect, placement, height))
        EnumEnhMetaFile(dc->m_hDC, text, PlayWithoutBackground, nullptr, &*target);
    DeleteEnhMetaFile(text);
    dc->RestoreDC(saved);
}

void CCtrlRichEditView::InsertBitmap(HBITMAP bitmap, LONG position)
{
    COleDataSource source;
    STGMEDIUM medium;
    medium.tymed = TYMED_GDI;
    medium.hBitmap = bitmap;
    source.CacheData(CF_BITMAP, &medium);
    auto* const data = static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject));
    IRichEditOle* ole = nullptr;
    if (OleQueryCreateFromData(data) != OLE_S_STATIC || !SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole))
        || ole == nullptr)
        return;
    IOleClientSite* site = nullptr;
    IStorage* storage = nullptr;
    IOleObject* object = nullptr;
    FORMATETC format{.cfFormat = CF_BITMAP, .ptd = nullptr, .dwAspect = DVASPECT_CONTENT, .lindex = -1, .tymed = TYMED_GDI};
    REOBJECT record;
    if (SUCCEEDED(ole->GetClientSite(&site)) && SUCCEEDED(MyREOLECallback::NewMemoryStorage(&storage))
        && SUCCEEDED(OleCreateStaticFromData(
            data, IID_IOleObject, OLERENDER_FORMAT, &format, site, storage, reinterpret_cast<void**>(&object)))
        && SUCCEEDED(object->GetUserClassID(&record.clsid))) {
        record.cp = position;
        record.poleobj = object;
        record.pstg = storage;
        record.polesite = site;
        record.sizel = SIZEL{0, 0};
        record.dvaspect = DVASPECT_CONTENT;
        record.dwFlags = REO_RESIZABLE;
        record.dwUser = 0;
        ole->InsertObject(&record);
    }
    for (IUnknown* const held : std::initializer_list<IUnknown*>{object, storage, site, ole}) {
        if (held)
            held->Release();
    }
}

void CCtrlRichEditView::InsertPicture(const CString& path)
{
    const std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(path));
    HBITMAP bitmap = nullptr;
    if (image && image->GetHBITMAP(Gdiplus::Color(255, 255, 255, 255), &bitmap) == Gdiplus::Ok && bitmap)
        InsertBitmap(bitmap, 0);
}

int CCtrlRichEditView::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_ACTIVATE;
}

void CCtrlRichEditView::OnSetFocus(CWnd* previous)
{
    CWnd::OnSetFocus(previous);
    if (CWnd* const owner = GetOwner())
        owner->SendMessage(WM_APP_RICHEDIT_FOCUS, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

UINT CCtrlRichEditView::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

void CCtrlRichEditView::OnNcPaint()
{
    PaintStaticEdgeFrame(*this);
}
