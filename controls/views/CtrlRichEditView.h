#pragma once
// The program's rich-text editor: the framework's rich-edit view in the program's font, with themed
// scroll bars, right-to-left paragraphs in a right-to-left language and embedded objects kept in
// memory. It loads and saves RTF files, offering to retry a failure; it replaces texts and puts them
// back; and it draws its whole text into any context without a background.

#include "controls/scroll/CtrlScrollBars.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/views/RichEditView.h"

class CDC;
class CFile;
class CFileException;

class CCtrlRichEditView : public CRichEditView {
    DECLARE_DYNCREATE(CCtrlRichEditView)

public:
    // One replacement made by Replace, for RestoreReplacements to undo.
    class CReplaceData {
    public:
        CString text;    // the text that was found, which restoring writes back
        LONG start = -1;
        LONG end = -1;   // just after the replacement
    };

    CCtrlRichEditView() = default;

    using CRichEditView::Create;
    // Hidden, and given its initial update at once: no frame will.
    BOOL Create(CWnd* parent);
    void OnInitialUpdate() override;

    // True when written, or when the user chose to ignore the failure. The text goes to a new file
    // beside the old one, which it replaces only once whole.
    bool SaveRtf(const CString& path);
    // A path that is not an existing file leaves the text as it is.
    void LoadRtf(const CString& path);

    // The first occurrence in the whole text, found without regard to case, is replaced and
    // recorded; the control's undo is not told.
    void Replace(const CString& find, const CString& replacement);
    // The last replacement first, so that the earlier ones' positions still hold.
    void RestoreReplacements();

    // The whole text laid out for the rectangle's width (dc's device units) and placed at its top (0),
    // middle (4) or bottom (8), never above the top of dc; another alignment draws nothing. dc's
    // state is as it was afterwards.
    void DrawRichText(CDC* dc, CRect rect, int alignment);

    // As a static object at the position; the bitmap is the routine's from then on.
    void InsertBitmap(HBITMAP bitmap, LONG position);
    // On opaque white, at the start of the text; nothing for a file that is not an image.
    void InsertPicture(const CString& path);

protected:
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    void OnSetFocus(CWnd* previous);
    UINT OnGetDlgCode();
    void OnNcPaint();

    DECLARE_MESSAGE_MAP()

private:
    // Each throws the file's failure, the path named in it.
    void WriteRtfReplacing(const CString& path);
    void ReadRtf(const CString& path);
    // The control's stream through the callback, which reads or writes the file.
    void StreamRtf(UINT message, CFile& file);
    // Shows the failure and answers the user's button.
    static int AskAfterFailure(const CFileException& failure, const CString& path);

    // Detached as the view goes.
    CCtrlScrollBars m_scrollBars;
    CList<CReplaceData> m_replacements{10};
};
