/*
 * Builds the timetable and report caption strips from static tables and keeps their icons, tips,
 * order and visibility in line with the vocabulary and the school. CreateCaptions walks a table
 * through AddElements once per strip, which places the elements and groups the kind buttons as a
 * radio group. UpdateCaptionVocabulary can then run any number of times; it finds the elements
 * again by id and passes over a strip that has no window. The ids therefore tie the tables, the
 * radio lists and the kind lists together and must agree among them.
 */
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorViewCommandIds.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>

#include <span>
#include <vector>

namespace {

// The kind decides which call creates the element. A separator has no id, so it cannot be looked
// up or changed later.
enum class ElementKind { kButton, kTreeDrop, kCalendarDrop, kSeparator };

// One element of a caption strip: the phrases of its image, text, tip title and tip description
// (0 for none) and the size of its drop-down page.
struct CaptionElement {
    ElementKind kind;
    UINT id = 0;
    // The picture is fetched through a phrase, so a change of vocabulary can change the icon as
    // well as the words.
    UINT image = 0;
    UINT text = 0;
    UINT tipTitle = 0;
    UINT tipText = 0;
    CSize page;
};

constexpr UINT kTimetableCaptionId = 21377;
constexpr UINT kReportCaptionId = 21748;
constexpr UINT kResourcesTip = 5638;
constexpr UINT kKindButtonsTip = 5636;
// The activities' drop, whose page is larger than the strip's smallest by this much.
constexpr UINT kActivitiesDrop = 33604;
// Added to the page size from the table: 1000 by 300 becomes 1200 by 400.
constexpr CSize kActivitiesPageExtra{200, 100};
constexpr CSize kDaysPage{167, 300};
constexpr CSize kResourcesPage{1000, 300};
constexpr CSize kReportPage{200, 300};
// Must equal the id of the days drop in the timetable table, as UpdateCaptionVocabulary reaches
// that element through it.
constexpr UINT kTimetableDaysDrop = 20999;

// Stands ahead of the tables that copy it, since objects of one source file are initialized in the
// order of their definitions.
const CaptionElement kSeparator{ElementKind::kSeparator, 0, 0, 0, 0, 0, {}};

// The order of the entries is the order on screen from left to right. The kind buttons start in
// this order and are rearranged later by UpdateKindButtons.
const CaptionElement kTimetableCaption[] = {
    {ElementKind::kTreeDrop, 29512, 3886, 3887, 3887, 5632, {180, 300}},
    {ElementKind::kButton, 33593, 5512, 0, 5633, 0, {}},
    {ElementKind::kButton, 33601, 3615, 0, 5634, 0, {}},
    {ElementKind::kTreeDrop, 20999, 0, 0, 3765, 5635, kDaysPage},
    {ElementKind::kCalendarDrop, 20998, 5513, 0, 5513, 5635, kDaysPage},
    kSeparator,
    {ElementKind::kButton, 29501, 2576, 0, 2576, kKindButtonsTip, {}},
    {ElementKind::kButton, 20405, 2575, 0, 2575, kKindButtonsTip, {}},
    {ElementKind::kButton, 20406, 3441, 0, 3441, kKindButtonsTip, {}},
    {ElementKind::kButton, 20404, 2577, 0, 2577, kKindButtonsTip, {}},
    {ElementKind::kButton, 20401, 2581, 0, 2581, kKindButtonsTip, {}},
    {ElementKind::kButton, 20402, 3843, 0, 3843, kKindButtonsTip, {}},
    {ElementKind::kButton, 33592, 3842, 0, 3842, 5637, {}},
    {ElementKind::kTreeDrop, 20410, 0, 2620, 0, 0, kResourcesPage},
    {ElementKind::kTreeDrop, 20411, 0, 2501, 2501, kResourcesTip, kResourcesPage},
    {ElementKind::kTreeDrop, 20414, 0, 2504, 2504, kResourcesTip, kResourcesPage},
    {ElementKind::kTreeDrop, 20413, 0, 2502, 2502, kResourcesTip, kResourcesPage},
    {ElementKind::kTreeDrop, 20415, 0, 2505, 2505, kResourcesTip, kResourcesPage},
    {ElementKind::kTreeDrop, 20412, 0, 2486, 2486, kResourcesTip, kResourcesPage},
    {ElementKind::kTreeDrop, 29502, 0, 2500, 2500, kResourcesTip, kResourcesPage},
    {ElementKind::kTreeDrop, kActivitiesDrop, 0, 2507, 0, 0, kResourcesPage},
};
// Names the same seven buttons as the kind entries of the table above and as kTimetableKindPlaces.
// A new kind button has to be added in all three places.
const std::vector<UINT> kTimetableKindButtons{29501, 20404, 20405, 20406, 20401, 20402, 33592};

const CaptionElement kReportCaption[] = {
    {ElementKind::kTreeDrop, 20429, 3646, 3422, 0, 0, kReportPage},
    kSeparator,
    {ElementKind::kTreeDrop, 29513, 3886, 3887, 0, 0, kReportPage},
    kSeparator,
    {ElementKind::kTreeDrop, 21851, 3615, 3765, 0, 0, kReportPage},
    {ElementKind::kCalendarDrop, 21852, 5513, 5513, 0, 0, kReportPage},
    kSeparator,
    {ElementKind::kTreeDrop, 20436, 3355, 2503, 0, 0, kReportPage},
    kSeparator,
    {ElementKind::kButton, 20428, 2576, 0, 0, 0, {}},
    {ElementKind::kButton, 20441, 2575, 0, 0, 0, {}},
    {ElementKind::kButton, 20425, 3441, 0, 0, 0, {}},
    {ElementKind::kButton, 20424, 2577, 0, 0, 0, {}},
    {ElementKind::kButton, 20426, 2581, 0, 0, 0, {}},
    {ElementKind::kButton, 20427, 3843, 0, 0, 0, {}},
    {ElementKind::kButton, 21856, 3842, 0, 0, 0, {}},
    kSeparator,
    {ElementKind::kTreeDrop, 20431, 0, 2501, 0, 0, kResourcesPage},
    {ElementKind::kTreeDrop, 20430, 0, 2504, 0, 0, kResourcesPage},
    {ElementKind::kTreeDrop, 20433, 0, 2502, 0, 0, kResourcesPage},
    {ElementKind::kTreeDrop, 20434, 0, 2505, 0, 0, kResourcesPage},
    {ElementKind::kTreeDrop, 20432, 0, 2486, 0, 0, kResourcesPage},
    {ElementKind::kTreeDrop, 20435, 0, 2500, 0, 0, kResourcesPage},
    kSeparator,
};
// As with the timetable strip, these ids have to match the report table and kReportKindPlaces.
const std::vector<UINT> kReportKindButtons{20424, 20441, 20425, 20426, 20427, 20428, 21856};

// Gives one of three forms: no tip without a title, the title alone without a description, or both
// with a carriage return between them. Element 33593 has title 5633 and no description, so it gets
// the title alone.
CDataStringID TipOf(const CaptionElement& element)
{
    if (element.tipTitle == 0)
        return CDataStringID();
    if (element.tipText == 0)
        return CDataStringID(static_cast<int>(element.tipTitle));
    return CDataStringID(static_cast<int>(element.tipTitle), L"\r", static_cast<int>(element.tipText));
}

// The elements from left to right at the top given, a gap apart; the radio group's buttons last.
void AddElements(CCtrlCaption& caption, std::span<const CaptionElement> elements, int top, const std::vector<UINT>& radio)
{
    const BOOL mirror = g_bRightToLeft ? TRUE : FALSE;
    // Runs along the strip as the next left edge. With buttons 24 wide and a gap of 4, the first
    // three start at 2, 30 and 58.
    int x = 2;
    for (const CaptionElement& element : elements) {
        RECT rect{x, top, x + UiBarButtonSize.cx, top + UiBarButtonSize.cy};
        const CGrfxImage image = element.image != 0 ? GetPhraseImage(element.image, UiIconSizeClass) : CGrfxImage();
        switch (element.kind) {
        case ElementKind::kSeparator:
            caption.AddSeparator(x, mirror, 0, 0);
            x += UiBarGap;
            // This continues the loop over the elements, not the switch, so a separator skips the
            // text and tip below and takes up one gap instead of a button's width.
            continue;
        case ElementKind::kButton:
            caption.AddButton(&rect, mirror, image, element.id, CString(), false);
            break;
        case ElementKind::kCalendarDrop:
            caption.AddCalendarDrop(rect, mirror, element.id, -1, image, element.page);
            break;
        case ElementKind::kTreeDrop: {
            const CSize page = element.id == kActivitiesDrop ? element.page + kActivitiesPageExtra : element.page;
            caption.AddTreeDrop(rect, mirror, element.id, -1, image, page, false);
            break;
        }
        }
        caption.SetElementText(element.id, element.text, TipOf(element));
        x = rect.right + UiBarGap;
    }
    caption.AddRadioText(CRect(), 0, radio);
}

// The kind buttons of a strip, the six resource kinds first: their kind's phrase, and the phrase of
// the kind's place in the institution's kind order.
struct KindButton {
    // The kind phrase does three jobs: it gives the icon, the tip's title and, through
    // GetKindFromPhrase, the kind itself. An order of 0 marks the activities button, which has no
    // place among the resource kinds.
    UINT id;
    UINT kind;
    UINT order;
};
using KindButtons = std::array<KindButton, 7>;
// The activities button has to stay last, because UpdateKindButtons arranges the first six entries
// and leaves the seventh where it is.
constexpr KindButtons kTimetableKindPlaces{{{29501, 2576, 235}, {20405, 2575, 231}, {20406, 3441, 234}, {20404, 2577, 230},
                                       {20401, 2581, 232}, {20402, 3843, 233}, {33592, 3842, 0}}};
constexpr KindButtons kReportKindPlaces{{{20428, 2576, 235}, {20441, 2575, 231}, {20425, 3441, 234}, {20424, 2577, 230},
                                    {20426, 2581, 232}, {20427, 3843, 233}, {21856, 3842, 0}}};
constexpr UINT kActivityKindTip = 5637;
constexpr UINT kDaysPhrase = 3765;
constexpr UINT kDaysTip = 5635;
constexpr UINT kDayPhrase = 3615;
constexpr UINT kPeriodsPhrase = 2503;
// Hidden in the changes mode.
constexpr std::array<UINT, 2> kChangesHiddenButtons{33593, 33601};
// The six resource kinds take the places 0 to 5.
constexpr int kLastKindPlace = 5;

// Icons and, with tips, the tips; the resource kinds' buttons stand in the kinds' order, and those of
// switched-off kinds are hidden.
void UpdateKindButtons(CCtrlCaption& caption, const KindButtons& buttons, bool tips, const CObjSchool* school)
{
    for (const KindButton& button : buttons) {
        caption.SetButtonImage(button.id, GetPhraseImage(button.kind, UiIconSizeClass));
        if (tips) {
            // The order phrase also tells the two tips apart: the button without a place gets the
            // activities' description.
            const UINT tip = button.order != 0 ? kKindButtonsTip : kActivityKindTip;
            caption.UpdateElementText(button.id, CString(), 0,
                                      CDataStringID(static_cast<int>(button.kind), L"\r", static_cast<int>(tip)));
        }
    }
    std::array<UINT, 6> ids{};
    std::ranges::transform(buttons.begin(), buttons.begin() + 6, ids.begin(), &KindButton::id);
    // Runs parallel to ids, so that entry i of both arrays describes the same button. The place is
    // read from a phrase and may be out of range: 7 is held to 5 and -1 to 0.
    std::array<int, 6> ranks{};
    std::ranges::transform(buttons.begin(), buttons.begin() + 6, ranks.begin(),
                           [](const KindButton& button) { return std::clamp(GetPhraseInt(button.order), 0, kLastKindPlace); });
    caption.ArrangeElements(ids, ranks);
    for (const KindButton& button : buttons) {
        const int kind = GetKindFromPhrase(button.kind);
        // Passing the state both ways also brings back the button of a kind that is switched on
        // again. Without a school, or for a phrase that names no kind, the button stays visible.
        caption.HideElement(button.id, school != nullptr && kind >= 0 && !school->IsKindUsed(kind), false);
    }
}

}  // namespace

void CVantorView::UpdateCaptionVocabulary()
{
    const CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    if (m_caption.m_hWnd != nullptr) {
        // Tips are renewed for this strip only; the entries of the report table carry none.
        UpdateKindButtons(m_caption, kTimetableKindPlaces, true, school);
        m_caption.UpdateElementText(kTimetableDaysDrop, CString(), 0,
                                    CDataStringID(static_cast<int>(kDaysPhrase), L"\r", static_cast<int>(kDaysTip)));
        m_caption.SetButtonImage(kTimetableDaysDrop, GetPhraseImage(kDayPhrase, UiIconSizeClass));
        // Set on every pass, so the buttons return once the changes mode is left.
        for (const UINT id : kChangesHiddenButtons)
            m_caption.HideElement(id, GetScheduleMode() == kModeChanges, false);
        // Layout comes after the icons, the order and the visibility have been set, so that the
        // positions reflect them together.
        m_caption.RecalcLayout();
        m_caption.Invalidate();
    }
    if (m_reportCaption.m_hWnd != nullptr) {
        UpdateKindButtons(m_reportCaption, kReportKindPlaces, false, school);
        // Here the phrase is shown as text on the element, while the timetable's days drop gets it
        // as the title of its tip.
        m_reportCaption.SetElementText(kReportDaysDrop, kDaysPhrase, CDataStringID());
        m_reportCaption.SetButtonImage(kReportDaysDrop, GetPhraseImage(kDayPhrase, UiIconSizeClass));
        m_reportCaption.SetElementText(kReportPeriodsDrop, kPeriodsPhrase, CDataStringID());
        m_reportCaption.RecalcLayout();
        m_reportCaption.Invalidate();
    }
}

// Both strips start as child windows with an empty rectangle and without the visible style, so
// they take up no space until they are sized and shown.
void CVantorView::CreateCaptions()
{
    // If creation fails, the elements are skipped and the window handle stays null, which
    // UpdateCaptionVocabulary tests.
    if (m_caption.Create(WS_CHILD, CRect(), this, kTimetableCaptionId)) {
        m_caption.InitTip();
        AddElements(m_caption, kTimetableCaption, 2, kTimetableKindButtons);
    }
    if (m_reportCaption.Create(WS_CHILD, CRect(), this, kReportCaptionId)) {
        m_reportCaption.InitTip();
        AddElements(m_reportCaption, kReportCaption, 3, kReportKindButtons);
    }
}
