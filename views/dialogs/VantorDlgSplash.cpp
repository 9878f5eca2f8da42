#include "views/dialogs/VantorDlgSplash.h"

#include "app/VantorApp.h"
#include "controls/WindowPlacement.h"
#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxImageEffects.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/gdiplus/GdiplusText.h"
#include "platform/mfc/WaitCursor.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/LanguageNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <cstdlib>
#include <ctime>

BEGIN_MESSAGE_MAP(CVantorDlgSplash, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_CONTROL(CBN_DROPDOWN, CVantorDlgSplash::kLanguageId, &CVantorDlgSplash::OnLanguageDropOpen)
    ON_CONTROL(CBN_CLOSEUP, CVantorDlgSplash::kLanguageId, &CVantorDlgSplash::OnLanguageDropClose)
    ON_CBN_SELCHANGE(CVantorDlgSplash::kLanguageId, &CVantorDlgSplash::OnLanguageChosen)
    ON_COMMAND(100, &CVantorDlgSplash::OnIgnoredCommand)
    ON_COMMAND(101, &CVantorDlgSplash::OnIgnoredCommand)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kOptions[] = L"Options";
constexpr wchar_t kEnglish[] = L"English";
constexpr UINT kLanguagePhrase = 5209;
constexpr UINT kProductPhrase = 128;
constexpr UINT kColorsPhrase = 5214;
constexpr UINT kWelcomePhrase = 6158;
constexpr UINT kStyleQuestionPhrase = 6153;
constexpr UINT kStyleLaterPhrase = 6157;
constexpr int kImageSizeClass = 2;
constexpr int kDropHeight = 41;
constexpr int kDropBottomOffset = 45;
constexpr int kDropMargin = 4;
constexpr int kFrameWidth = 2;
constexpr int kTitleImageSize = 48;
constexpr int kReflectionRows = 30;
constexpr int kReflectionPercent = 30;
constexpr wchar_t kMakerName[] = L"Merova";
constexpr wchar_t kProductName[] = L"Quintara";
constexpr int kProductYear = 2024;
constexpr const wchar_t* kPreferredTitleFaces[] = {L"Trebuchet MS", L"Tahoma"};
constexpr wchar_t kFallbackTitleFace[] = L"Arial";
constexpr const wchar_t* kPreparedStrips[] = {L"Icons\\Functions.png", L"Icons\\Tree.png", L"Icons\\Time.png"};
constexpr wchar_t kStyleQuestion[] = L"|{[%s]}+{}+{%s}@{}+{>%s}+{%d}+{>%s}+{%d}+{>%s}+{%d}|{}+{}+{%s}";

CVantorDlgSplash* g_shownSplash = nullptr;

int ThemeOf(int answer)
{
    return answer & 0xFFFF;
}

int ImageStyleOf(int answer)
{
    return (answer >> 16) & 0xFFFF;
}

bool IsStyleChoice(int answer)
{
    for (const CVantorDlgSplash::StyleChoice& choice : CVantorDlgSplash::kStyleChoices) {
        if (choice.answer == answer)
            return true;
    }
    return false;
}

Gdiplus::Color OpaqueThemeColor(int slot)
{
    return {ArgbFromColorRef(GetThemeColor(slot), 255)};
}

}  // namespace

CVantorDlgSplash::CVantorDlgSplash() : CDialog(kTemplate, nullptr)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CVantorDlgSplash::~CVantorDlgSplash() = default;

CVantorDlgSplash* CVantorDlgSplash::GetShown()
{
    return g_shownSplash;
}

void CVantorDlgSplash::PrepareSplash()
{
    m_width = kWidth;
    m_height = kHeight;
    m_paused = false;
}

CString CVantorDlgSplash::ChooseTitleFace(const std::function<bool(const CString&)>& usable)
{
    for (const wchar_t* face : kPreferredTitleFaces) {
        if (usable(face))
            return face;
    }
    return kFallbackTitleFace;
}

void CVantorDlgSplash::CreateButton(CCtrlButton& button, UINT phrase, int id, int top, int bottom)
{
    button.Create(GetPhrase(phrase), WS_CHILD | BS_OWNERDRAW, CRect(270, top, 350, bottom), this, static_cast<UINT>(id));
    button.SetImage(GetPhraseImage(phrase, kImageSizeClass), 0);
}

BOOL CVantorDlgSplash::OnInitDialog()
{
    // No button on the task bar.
    ModifyStyleEx(0, WS_EX_TOOLWINDOW);
    CDialog::OnInitDialog();
    CRect area;
    GetMonitorWorkArea(&area, nullptr);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, area.left + (area.Width() - m_width) / 2, area.top + (area.Height() - m_height) / 2,
                   m_width, m_height, SWP_SHOWWINDOW);

    // Hidden: they only give Enter and Escape a button to reach.
    CreateButton(m_ok, IDOK, IDOK, m_height - 50, m_height - 30);
    CreateButton(m_cancel, IDCANCEL, IDCANCEL, m_height - 26, m_height - 6);

    auto* const tree = new CCtrlTreeDrop(kLanguageId);
    tree->m_fieldImage = GetPhraseImage(kLanguagePhrase, kImageSizeClass);
    m_language.CreateWithControl(m_width - 180, m_height - kDropBottomOffset, m_width - kDropMargin, m_height - kDropMargin,
                                 this, tree);
    CCtrlDropUp& field = m_language.GetField();
    field.m_bCaptionMode = true;
    field.m_button.m_textColor = GetThemeColor(THEME_TEXT);
    m_language.SetFont(GetPhrase(kPhraseUiFontFaces), GetPhraseInt(kPhraseUiFontSize));
    tree->m_nTreeLines = 0;
    tree->m_nHeaderHeight = 0;
    tree->m_bCheckListMode = true;
    tree->SetDataTree(&g_programLanguage.GetChoiceLists().GetLanguageList(), true, true, true);
    FillLanguages();
    LayoutLanguageDrop();

    if (g_bStyleMigrated)
        SetTimer(kQuestionTimer, kQuestionDelay, nullptr);
    else
        SetTimer(kCloseTimer, kCloseDelay, nullptr);
    return TRUE;
}

void CVantorDlgSplash::FillLanguages()
{
    CCtrlTree* const tree = m_language.GetDropTree();
    CWinApp* const app = AfxGetApp();
    const CString stored = app->GetProfileString(kOptions, L"Language", kEnglish);
    HTREEITEM chosen = nullptr;
    HTREEITEM english = nullptr;
    for (HTREEITEM item = tree->GetRootItem(); item != nullptr; item = CCtrlTree::GetNextSiblingItem(item, false)) {
        const CString key = GetLanguageBaseName(tree->GetItemText(item, 0));
        const bool matches = chosen == nullptr && key.CompareNoCase(stored) == 0;
        tree->SetCheck(item, matches, 1, false);
        if (matches)
            chosen = item;
        if (key.CompareNoCase(kEnglish) == 0)
            english = item;
    }
    tree->SortItems(0, TVI_ROOT, true, nullptr, false);
    if (chosen == nullptr) {
        chosen = english != nullptr ? english : tree->GetRootItem();
        if (chosen == nullptr)
            return;
        tree->SetCheck(chosen, true, 1, false);
        app->WriteProfileString(kOptions, L"Language", GetLanguageBaseName(tree->GetItemText(chosen, 0)));
    }
    m_language.UpdateText();
}

void CVantorDlgSplash::LayoutLanguageDrop()
{
    CCtrlDropUp& field = m_language.GetField();
    if (CCtrlDropCtrl* const page = m_language.GetCurCtrl())
        field.m_button.SetText(page->GetText());
    const int width = field.m_button.CalcSize(m_width, kDropHeight).cx;
    const int left = m_width - width - kDropMargin;
    const int top = m_height - kDropBottomOffset;
    m_language.MoveWindow(left, top, left + width, top + kDropHeight, true);
}

void CVantorDlgSplash::RepaintNow()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CVantorDlgSplash::OnTimer(UINT_PTR id)
{
    if (id == kQuestionTimer) {
        KillTimer(kQuestionTimer);
        AskStyle();
        return;
    }
    if (id != kCloseTimer)
        return;
    if (m_language.IsDropped()) {
        SetTimer(kCloseTimer, kDroppedDelay, nullptr);
        return;
    }
    KillTimer(kCloseTimer);
    EndDialog(IDOK);
}

void CVantorDlgSplash::AskStyle()
{
    // Every choice's icons made beforehand, so that trying one shows it at once.
    const int theme = CurrentThemeId;
    const int imageStyle = CurrentImageStyle;
    for (const StyleChoice& choice : kStyleChoices) {
        SetTheme(ThemeOf(choice.answer), ImageStyleOf(choice.answer));
        for (const wchar_t* strip : kPreparedStrips)
            GetImageListBySource(strip, 2, 4, 0, 0);
    }
    SetTheme(theme, imageStyle);

    const auto [dark, flat, colourful] = kStyleChoices;
    CString text;
    text.Format(kStyleQuestion, static_cast<LPCTSTR>(GetPhraseImage(kColorsPhrase, kImageSizeClass).GetKeyText()),
                static_cast<LPCTSTR>(GetPhrase(kStyleQuestionPhrase)), static_cast<LPCTSTR>(GetPhrase(dark.phrase)),
                dark.answer, static_cast<LPCTSTR>(GetPhrase(flat.phrase)), flat.answer,
                static_cast<LPCTSTR>(GetPhrase(colourful.phrase)), colourful.answer,
                static_cast<LPCTSTR>(GetPhrase(kStyleLaterPhrase)));
    CIntelliHelpParams params;
    params.width = 300;
    params.height = 50;
    GetWindowRect(&params.anchorRect);
    params.parentWnd = this;
    params.owner = this;
    ShowIntelliHelp(CDataStringID(text), CDataStringID(static_cast<int>(kWelcomePhrase)), &params);

    CWinApp* const app = AfxGetApp();
    app->WriteProfileInt(kOptions, L"Style", CurrentThemeId);
    app->WriteProfileInt(kOptions, L"ImageStyle", CurrentImageStyle);
    ReloadAllImageLists();
    SetTimer(kCloseTimer, kAfterQuestionDelay, nullptr);
}

void CVantorDlgSplash::OnHelpCommand(CIntelliHelpView* view, int answer)
{
    if (!IsStyleChoice(answer))
        return;
    OnStyleChosen(answer);
    auto* const message = view != nullptr ? dynamic_cast<CIntelliHelpDlg*>(view->GetParent()) : nullptr;
    if (message == nullptr)
        return;
    message->UpdateColors();
    message->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (CWnd* const parent = message->GetParent(); parent != nullptr && parent != this)
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CVantorDlgSplash::OnStyleChosen(int answer)
{
    if (answer == 0)
        return;
    SetTheme(ThemeOf(answer), ImageStyleOf(answer));
    m_title.reset();
    CGrfxButton& face = m_language.GetField().m_button;
    face.m_textColor = GetThemeColor(THEME_CAPTION_TEXT);
    face.m_backgroundColor = GetThemeColor(THEME_WHITE);
    RepaintNow();
}

void CVantorDlgSplash::TogglePause()
{
    m_paused = !m_paused;
    if (m_paused)
        KillTimer(kCloseTimer);
    else
        SetTimer(kCloseTimer, kResumeDelay, nullptr);
    RepaintNow();
}

void CVantorDlgSplash::OnOK()
{
    TogglePause();
}

void CVantorDlgSplash::OnCancel()
{
    TogglePause();
    EndDialog(IDOK);
}

void CVantorDlgSplash::OnLanguageDropOpen()
{
    KillTimer(kCloseTimer);
}

void CVantorDlgSplash::OnLanguageDropClose()
{
    SetTimer(kCloseTimer, kDroppedDelay, nullptr);
}

void CVantorDlgSplash::OnLanguageChosen()
{
    LayoutLanguageDrop();
    RepaintNow();
    CCtrlTree* const tree = m_language.GetDropTree();
    for (HTREEITEM item = tree->GetRootItem(); item != nullptr; item = CCtrlTree::GetNextSiblingItem(item, false)) {
        if (!tree->GetCheck(item))
            continue;
        AfxGetApp()->WriteProfileString(kOptions, L"Language", GetLanguageBaseName(tree->GetItemText(item, 0)));
        const CWaitCursor wait;
        g_programLanguage.LoadLanguage(*AfxGetApp());
        return;
    }
}

void CVantorDlgSplash::OnIgnoredCommand()
{
}

BOOL CVantorDlgSplash::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVantorDlgSplash::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    PaintSplash(dc, client);
}

void CVantorDlgSplash::PaintSplash(CGrfxDC& dc, const CRect& client)
{
    const int width = client.Width();
    const int height = client.Height();
    dc.FillSolidRect(0, 0, width, height, GetThemeColor(THEME_WINDOW));
    dc.FillSolidRect(0, 0, width, height / 2, GetThemeColor(THEME_FRAME));
    dc.FillSolidRect(0, height / 2, width, 1, GetThemeColor(THEME_ACCENT));
    Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
    Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
    dc.DrawWave(0, 0, width, height, height / 3, GetThemeColor(THEME_LINK), 65, 10);
    if (m_title == nullptr)
        RenderSplashTitle(width, height);
    dc.DrawImage(m_title.get(), 0, 0);
    dc.RestoreGraphics(previous);
    dc.DrawFrame(client, GetThemeColor(THEME_LINE), kFrameWidth);
}

void CVantorDlgSplash::RenderSplashTitle(int width, int height)
{
    const int middle = height / 2;
    m_title = std::make_unique<Gdiplus::Bitmap>(width, 2 * middle, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(m_title.get());
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    m_titleFace = ChooseTitleFace(&IsFontUsable);
    const Gdiplus::Font maker(m_titleFace, 14);
    const Gdiplus::Font year(m_titleFace, 24);
    const Gdiplus::Font product(m_titleFace, 26, Gdiplus::FontStyleBold);
    const Gdiplus::SolidBrush light(OpaqueThemeColor(THEME_LINK));
    const Gdiplus::SolidBrush strong(OpaqueThemeColor(THEME_TEXT));
    Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
    format.SetLineAlignment(Gdiplus::StringAlignmentFar);

    CString yearText;
    yearText.Format(L"%d", kProductYear);
    const Gdiplus::RectF unbounded(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
    Gdiplus::RectF productBox;
    graphics.MeasureString(kProductName, -1, &product, unbounded, &format, &productBox);
    Gdiplus::RectF yearBox;
    graphics.MeasureString(yearText, -1, &year, unbounded, &format, &yearBox);
    const int productWidth = static_cast<int>(productBox.Width);
    const int productHeight = static_cast<int>(productBox.Height);
    const int span = productWidth + static_cast<int>(yearBox.Width) - 15 + 60;
    const int x0 = width / 2 - span / 2;

    const CGrfxImage picture = GetPhraseImage(kProductPhrase, kImageSizeClass);
    if (CGrfxImageList* const strip = picture.GetImageList())
        strip->Draw(nullptr, &graphics, picture.GetIndex(), x0 + 3, middle - 49, kTitleImageSize, false,
                    static_cast<COLORREF>(-1), false, 0);
    const auto box = [](int left, int boxWidth, int boxHeight) {
        return Gdiplus::RectF(static_cast<Gdiplus::REAL>(left), 0, static_cast<Gdiplus::REAL>(boxWidth),
                              static_cast<Gdiplus::REAL>(boxHeight));
    };
    graphics.DrawString(kMakerName, -1, &maker, box(x0 + 57, width, middle - productHeight + 16), &format, &light);
    graphics.DrawString(kProductName, -1, &product, box(x0 + 53, span, middle + 9), &format, &strong);
    format.SetAlignment(Gdiplus::StringAlignmentFar);
    graphics.DrawString(yearText, -1, &year, box(x0 + 4, span, middle + 9), &format, &light);
    AddReflection(m_title.get(), 0, middle - kReflectionRows, width, middle, kReflectionPercent);
}

void ShowVantorDlgSplash()
{
    if (g_shownSplash != nullptr)
        return;
    CVantorDlgSplash splash;
    splash.PrepareSplash();
    g_shownSplash = &splash;
    splash.DoModal();
    g_shownSplash = nullptr;
}
