#include "controls/views/BaseFormView.h"

#include "controls/paint/BaseBrushes.h"
#include "controls/paint/DialogBackground.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DcMapping.h"
#include "platform/mfc/DC.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/WindowTranslation.h"

IMPLEMENT_DYNCREATE(CBaseFormView, CFormView)

BEGIN_MESSAGE_MAP(CBaseFormView, CFormView)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CBaseFormView::CBaseFormView()
    : CBaseFormView(0)
{
}

CBaseFormView::CBaseFormView(UINT templateId)
    : CFormView(templateId)
    , templateId(templateId)
{
}

void CBaseFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    ModifyStyle(0, WS_CLIPCHILDREN);
    SetScrollSizes(MM_TEXT, SIZE{}, SIZE{}, SIZE{});
    if (const HBRUSH brush = GetWindowBrush())
        ::SetClassLongPtr(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
    ApplyPhraseTexts(m_hWnd);
}

void CBaseFormView::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetThemeColor(THEME_WINDOW));
}

HBRUSH CBaseFormView::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (const HBRUSH brush = BaseControlColor(dc, control, kind, false))
        return brush;
    return CFormView::OnCtlColor(dc, control, kind);
}
