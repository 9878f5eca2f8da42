/*
 * Holds the rich edit editors of cover, header and footer and draws them on output with their
 * bracketed tags filled in. Editors are kept as window handles in m_editors and reached through
 * GetEditor, which gives null for one that is gone. CreateEditors makes and loads them for drawing
 * without the page. For each drawing DrawTitle lets ReplaceMacros put in the values of that page,
 * draws the text and then restores the tags, so the same editor can serve the next page.
 */
#include "export/pages/PrintExpTitlesView.h"

#include "controls/views/CtrlRichEditView.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/SchedFilter.h"
#include "model/dates/DateTexts.h"
#include "model/dates/TimeOfDayText.h"
#include "options/export/OptExport.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/controls/RichEditCtrl.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// These numbers also stand in the inserted column of kTitlesTags; the two have to agree for an
// inserted tag to be replaced.
constexpr UINT kPhraseDate = 3867;
constexpr UINT kPhraseTime = 5244;
constexpr UINT kPhrasePage = 5272;
constexpr UINT kPhraseFile = 3821;
constexpr UINT kPhraseName = 1772;
constexpr UINT kPhraseCode = 1773;
constexpr UINT kPhraseNote = 3882;
constexpr UINT kPhraseDay = 3615;
constexpr UINT kPhraseWeek = 3671;
constexpr UINT kPhraseTerm = 3886;
// DrawRichText's placements.
constexpr int kAlignTop = 0;
constexpr int kAlignMiddle = 4;
constexpr int kAlignBottom = 8;

// Relies on AddOnce keeping empty texts out: the separator is added when something has already
// been joined.
CString Join(const CStringArray& texts, const wchar_t* separator)
{
    CString joined;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        if (!joined.IsEmpty())
            joined += separator;
        joined += texts[i];
    }
    return joined;
}

// Each text once, in the order met.
void AddOnce(CStringArray& texts, const CString& text)
{
    if (text.IsEmpty())
        return;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        if (texts[i] == text)
            return;
    texts.Add(text);
}

CString Property(CObj& object, int propId)
{
    CString text;
    object.GetPropertyText(text, propId);
    return text;
}

}  // namespace

CPrintExpTitlesView::CPrintExpTitlesView()
    : CCtrlBarSheetView(kTemplate)
    , m_clock([] { return COleDateTime::GetCurrentTime(); })
{
}

CPrintExpTitlesView::CPrintExpTitlesView(COptExports& sets)
    : CPrintExpTitlesView()
{
    m_sets = &sets;
}

// The windows may already have gone with their parent, hence the check of each handle.
CPrintExpTitlesView::~CPrintExpTitlesView()
{
    for (const HWND editor : m_editors)
        if (editor != nullptr && IsWindow(editor))
            ::DestroyWindow(editor);
}

bool CPrintExpTitlesView::CreateEditors(CWnd* parent, const COptExport& set)
{
    // In the order of the kinds, because the loop uses one index for files and editors.
    const std::array<CString, 3> files{set.GetCoverFile(false), set.GetHeaderFile(false), set.GetFooterFile(false)};
    for (std::size_t kind = 0; kind < m_editors.size(); ++kind) {
        auto* editor = static_cast<CCtrlRichEditView*>(RUNTIME_CLASS(CCtrlRichEditView)->CreateObject());
        if (!editor->Create(parent)) {
            delete editor;
            // Editors made before the failure stay in m_editors and are destroyed with this
            // object.
            return false;
        }
        editor->LoadRtf(files[kind]);
        m_editors[kind] = editor->GetSafeHwnd();
    }
    m_headerImageFile = set.m_headerImageFile;
    m_footerImageFile = set.m_footerImageFile;
    FreeImageCache();
    return true;
}

CCtrlRichEditView* CPrintExpTitlesView::GetEditor(int kind) const
{
    if (kind < 0 || kind >= static_cast<int>(m_editors.size()))
        return nullptr;
    const HWND editor = m_editors[static_cast<std::size_t>(kind)];
    // FromHandlePermanent returns an object only if one is attached to the window. The cast holds
    // because CreateEditors and CreateEditorPanes store handles of this class.
    return editor != nullptr && IsWindow(editor) ? static_cast<CCtrlRichEditView*>(CWnd::FromHandlePermanent(editor)) : nullptr;
}

// Page 3 of 12 gives "3/12"; with a count below 1 it is just "3".
CString CPrintExpTitlesView::FormatPage(int page, int pageCount)
{
    CString text;
    if (pageCount < 1)
        text.Format(L"%d", page);
    else
        text.Format(L"%d/%d", page, pageCount);
    return text;
}

// Drops the folder and the last extension: "C:\plans\week.v2.xml" becomes "week.v2". Without a
// backslash ReverseFind gives -1, so the name starts at 0.
CString CPrintExpTitlesView::FormatFile(const CString& path)
{
    CString name = path.Mid(path.ReverseFind(L'\\') + 1);
    const int dot = name.ReverseFind(L'.');
    return dot >= 0 ? name.Left(dot) : name;
}

void CPrintExpTitlesView::ReplaceMacros(CCtrlRichEditView& editor, int page, int pageCount,
                                        const CSchedBrowsesArrMap& pageTables) const
{
    // Read once, so that date and time come from the same moment.
    const COleDateTime now = m_clock();
    const CString date = FormatDate(now, true, false, false, nullptr);
    // Minutes since midnight: 14:05 is 845.
    const CString time = FormatTimeOfDay(now.GetHour() * 60 + now.GetMinute());
    const CString pageText = FormatPage(page, pageCount);
    const CString file = FormatFile(m_documentPath);
    const struct {
        const wchar_t* macro;
        UINT phrase;
        const CString& value;
    } fixed[] = {{L"[date]", kPhraseDate, date}, {L"[time]", kPhraseTime, time}, {L"[page]", kPhrasePage, pageText},
                 {L"[file]", kPhraseFile, file}};
    // Each tag is replaced in its fixed English form and then in the program's current language,
    // so files written with either one work.
    for (const auto& macro : fixed)
        editor.Replace(macro.macro, macro.value);
    for (const auto& macro : fixed)
        editor.Replace(L"[" + GetPhrase(macro.phrase) + L"]", macro.value);

    CStringArray objectNames;
    CStringArray codes;
    CStringArray notes;
    CSchedFilter filter;
    bool anyTable = false;
    for (int t = 0; t < pageTables.GetCount(); ++t) {
        const CSchedBrowse& table = *pageTables.GetAt(t);
        const CDataObjs& objects = table.m_objects;
        for (int o = 0; o < objects.GetCount(); ++o) {
            CObj& object = *objects.GetPtrAt(o)->m_pObj;
            AddOnce(objectNames, Property(object, kPropName));
            AddOnce(codes, Property(object, kPropShortName));
            const CString note = Property(object, kPropNote);
            // Where a table shows one object the note stands alone; with several, each note is
            // preceded by its object's name.
            if (objects.GetCount() == 1)
                AddOnce(notes, note);
            else if (!note.IsEmpty())
                AddOnce(notes, Property(object, kPropName) + L": " + note);
        }
        // The first table's filter is copied and later ones are merged into it, so nothing of the
        // default filter gets in.
        if (anyTable)
            filter.Merge(table.m_filter);
        else
            filter = table.m_filter;
        anyTable = true;
    }
    const CString lists[] = {Join(objectNames, L", "), Join(codes, L", "), Join(notes, L"\n")};
    const wchar_t* listMacros[] = {L"[name]", L"[code]", L"[note]"};
    const UINT listPhrases[] = {kPhraseName, kPhraseCode, kPhraseNote};
    for (std::size_t i = 0; i < 3; ++i)
        editor.Replace(listMacros[i], lists[i]);
    for (std::size_t i = 0; i < 3; ++i)
        editor.Replace(L"[" + GetPhrase(listPhrases[i]) + L"]", lists[i]);

    CStringArray terms;
    // Without any table the list stays empty, and the period tags are replaced with nothing.
    for (int i = 0; anyTable && i < filter.m_terms.GetCount(); ++i)
        AddOnce(terms, filter.m_terms.GetPtrAt(i)->m_pObj->GetName());
    const CString periods[] = {anyTable ? filter.FormatObjects(false, false, 0) : CString(),
                               anyTable ? filter.FormatWeeks() : CString(), Join(terms, L", ")};
    const wchar_t* periodMacros[] = {L"[day]", L"[week]", L"[term]"};
    const UINT periodPhrases[] = {kPhraseDay, kPhraseWeek, kPhraseTerm};
    for (std::size_t i = 0; i < 3; ++i)
        editor.Replace(periodMacros[i], periods[i]);
    for (std::size_t i = 0; i < 3; ++i)
        editor.Replace(L"[" + GetPhrase(periodPhrases[i]) + L"]", periods[i]);
}

void CPrintExpTitlesView::DrawTitle(int kind, CDC* dc, const CRect& rect, int page, int pageCount,
                                    const CSchedBrowsesArrMap& pageTables, COLORREF background)
{
    CCtrlRichEditView* editor = GetEditor(kind);
    if (editor == nullptr || dc == nullptr)
        return;
    // Redrawing is off until the tags are back, so that the replaced text doesn't flash in a
    // visible editor.
    editor->SetRedraw(FALSE);
    ReplaceMacros(*editor, page, pageCount, pageTables);
    CRichEditCtrl& control = editor->GetRichEditCtrl();
    control.SetBackgroundColor(FALSE, background);
    // The header sits at the bottom of its band, the footer at the top and the cover in the
    // middle. An empty rect skips just the drawing.
    if (!rect.IsRectEmpty())
        editor->DrawRichText(dc, rect, kind == kHeader ? kAlignBottom : kind == kFooter ? kAlignTop : kAlignMiddle);
    control.SetBackgroundColor(TRUE, 0);
    // Has to follow every ReplaceMacros: otherwise the next page would find no tags, and
    // StoreSettings would save the values in their place.
    editor->RestoreReplacements();
    editor->SetRedraw(TRUE);
}
