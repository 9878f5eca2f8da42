// The colours of grid cells: the background list and the readable text colour of a lesson, a chain of
// lessons, a blocked cell, a grid without object colours, and a list of objects for the panes.
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/theme/ThemeColors.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/Opts.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorCellCodes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// Equal bytes give a grey whichever way round red and blue are stored. GetCellColors uses it as
// the text of a display copy in a grid without colours.
constexpr COLORREF kLeftOutText = 0x787878;
constexpr COLORREF kPrintedBlocked = 0xDFDFDF;
// The limit is on the objects looked at, not on the colours found: ColorsOf stops after index 9,
// so an eleventh object stays out even if the first ten have no colour.
constexpr int kMaxColoredObjects = 10;
constexpr int kCurricularShown = 32;
constexpr int kExtracurricularShown = 64;
// After the format's order, the kinds whose objects colour a lesson.
constexpr std::array<int, 6> kKindOrder = {kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment};

// Serves as the test handed to GetObjectsWhere, so that the lists FindLessonColors gets hold
// coloured objects only.
bool Colored(CObj& obj)
{
    return obj.HasColor();
}

// The colours of the first objects that have one, in order.
CDataColors ColorsOf(const CDataObjs& objects)
{
    CDataColors colors;
    // Emptied explicitly, so that an empty result means that no object gave a colour. The callers
    // rely on IsEmpty to move on to the next source.
    colors.RemoveAll();
    for (int i = 0; i < objects.GetCount() && i < kMaxColoredObjects; ++i) {
        CObj* const obj = objects.GetPtrAt(i)->m_pObj;
        if (obj != nullptr && obj->HasColor())
            colors.Add(CDataColor(static_cast<COLORREF>(obj->m_color)));
    }
    return colors;
}

// kMark1 stands for "no colour of its own": GetCellsColors drops such entries as soon as another
// cell of the chain gives an unmarked one. The colour comes in by value, so the caller's copy
// stays unmarked.
CDataColor DefaultMarked(CDataColor color)
{
    color.SetFlag(CDataColor::kMark1, true);
    return color;
}

// The soft contrast flag travels with the white to the GetContrastColor call at the end of
// GetCellColors. There is no kMark1 on it, so a chain of lessons treats it as a real colour and
// not as the default.
CDataColor Faded()
{
    CDataColor white(kCellWhite);
    white.SetFlag(CDataColor::kSoftContrast, true);
    return white;
}

// Whether the body format gives the kind's objects the cell background.
bool ColorsBackground(const COptCellSettings* options, int kind)
{
    // Null options mean no kind colours the background, so callers can pass the result of
    // GetCellOptions unchecked.
    return options != nullptr &&
           options->GetFormat(COptCellSettings::kKeyCell).GetTextCellFormat(kind).m_colorEffect ==
               COptFormatTextCellObj::kColorEffectBackground;
}

}  // namespace

// Null when the view has no options at the moment; every user of the result has to allow for that.
const COptCellSettings* CVantorView::GetCellOptions(const CSchedBrowse& browse) const
{
    COpts* const opts = GetOpts();
    return opts != nullptr ? opts->GetCellOptions(browse) : nullptr;
}

// Looks are filed by the browse's owner. An owner without an entry gets a default look, and the
// lookup uses find so that asking never creates an entry.
CVantorGridLook CVantorView::GetGridLook(const CSchedBrowse& browse) const
{
    const auto found = m_gridLooks.find(browse.m_owner);
    return found != m_gridLooks.end() ? found->second : CVantorGridLook();
}

// Must be given the same pointer that browses carry in m_owner, or GetGridLook won't find the
// look. A second call for the same grid replaces the first.
void CVantorView::SetGridLook(const CSchedBrowseOwner* grid, const CVantorGridLook& look)
{
    m_gridLooks[grid] = look;
}

// Walks the positions of the body format in order and returns the colours of the first kind that
// has some. The kinds are never mixed. The colours come through colorsOf, so the same search works
// for a schedule cell and for an activity's references.
CDataColors CVantorView::GetFormatOrderColors(const CSchedBrowse& browse, const COptCellSettings* options,
                                              const std::function<CDataColors(int kind)>& colorsOf) const
{
    if (options == nullptr)
        return CDataColors();
    const COptFormatTextCell& format = options->GetFormat(COptCellSettings::kKeyCell);
    // With hide-same-object-name the browse's own kind colours only when nothing else does.
    const bool twoRounds = options->m_switches.hideSameObjectName != 0;
    // Round 0 passes over the browse's own kind, round 1 takes every kind; without the switch only
    // round 1 runs. Example: in a teacher browse with the order teacher, subject, round 0 gives
    // the subject's colours, and the teacher's come in round 1 only if the subject has none.
    for (int round = twoRounds ? 0 : 1; round < 2; ++round) {
        for (int p = 0; p < COptFormatTextCellPart::kPositions; ++p) {
            for (const COptFormatTextCellProperty* item : format.GetPosition(p).m_formats) {
                const int kind = item->m_kind;
                // The range check has to come before colorsOf, because FindLessonColors uses the
                // kind as an index into an array of kKindLastResource + 1 entries.
                if (kind < 0 || kind > kKindLastResource || !ColorsBackground(options, kind) ||
                    (round == 0 && kind == BrowseKind(browse)))
                    continue;
                CDataColors colors = colorsOf(kind);
                if (!colors.IsEmpty())
                    return colors;
            }
        }
    }
    CDataColors none;
    none.RemoveAll();
    return none;
}

// Sets the default pair first and then lets the cases replace it in a fixed order: display copy,
// block, plain grid, lesson. Each early return therefore leaves a usable text colour and at least
// one background, which GetCellColor relies on when it reads entry 0.
void CVantorView::GetCellColors(const CSchedBrowse* browse, const CSchedCell& cell, CDataColor& text,
                                CDataColors& colors) const
{
    const CVantorGridLook look = browse != nullptr ? GetGridLook(*browse) : CVantorGridLook();
    // All bits of the mask have to be set; a cell with only some of the change marks keeps the
    // ordinary background.
    const bool allKindsChanged = (cell.GetChangeMarks() & kAllKindChangeMarks) == kAllKindChangeMarks;
    colors.SetSingle(DefaultMarked(CDataColor(allKindsChanged ? THEME_WINDOW_SOFT : THEME_PANE_BACK, look.theme)));
    text = CDataColor(THEME_EDIT_TEXT, look.theme);
    if (browse == nullptr)
        return;
    // Tested before the block case, so a display copy keeps this look whatever else the cell is.
    // It stays marked as default and gives way to real lessons in a chain.
    if (cell.IsDisplayCopy()) {
        const CDataColor background = look.noColor ? CDataColor(kCellWhite) : CDataColor(THEME_CELL_BACK, look.theme);
        text = look.noColor ? CDataColor(kLeftOutText) : background.GetSoftContrastColor();
        colors.SetSingle(DefaultMarked(background));
        return;
    }
    // These colours come back without kMark1, so in a chain a block counts as coloured.
    if (cell.IsBlocked()) {
        GetBlockedCellColors(browse, &cell, text, colors);
        return;
    }
    // Object colours are not looked up in such a grid, even when GetPlainCellColors returns false;
    // the default set above then stands. The two locals start from that default because the call
    // writes them only when it returns true.
    if (look.noColor || look.sameColor) {
        COLORREF background = colors[0].GetRgb();
        COLORREF plainText = text.GetRgb();
        if (GetPlainCellColors(browse, allKindsChanged, plainText, background)) {
            colors.SetSingle(DefaultMarked(CDataColor(background)));
            text = CDataColor(plainText);
        }
        return;
    }
    CObjActivity* const activity = cell.GetActivity();
    if (activity == nullptr)
        return;
    const COptCellSettings* const options = GetCellOptions(*browse);
    // An empty result leaves the marked default in place, so the list never becomes empty here.
    const CDataColors found = FindLessonColors(*browse, options, cell);
    if (!found.IsEmpty())
        colors = found;
    // Several backgrounds are kept only for a gradient. Otherwise the first one wins, also when
    // there are no options.
    if ((options == nullptr || options->m_switches.gradientColors == 0) && colors.GetSize() > 1)
        colors.SetSize(1);
    // Fading replaces the lesson's colours altogether, so it has to follow the lookup. A browse
    // with an empty subtitle fades nothing here.
    if (!browse->m_subtitle.IsEmpty() && !cell.IsInDepartment(browse->m_subtitle))
        colors.SetSingle(Faded());
    // Without the objects bar 127 applies, which has both the 32 and the 64 bit set, so
    // PassesActivitiesFilter lets every lesson through.
    const int filter = m_pObjectsBar != nullptr ? m_pObjectsBar->GetActivitiesTypeFilter() : 127;
    if (!PassesActivitiesFilter(filter, *activity))
        colors.SetSingle(Faded());
    // Marked after the fading, since SetSingle would replace the marked entries. GetCellsColors
    // uses the mark to let curricular lessons win.
    if (activity->IsExtracurricular())
        colors.SetMark2(true);
    // Worked out last, from the background that finally stands, so that the text stays readable on
    // a faded cell too.
    text = colors[0].GetContrastColor();
}

// Both bits set or both clear mean no restriction. Example: 96 holds 32 and 64 and passes
// everything, 64 alone passes only extracurricular lessons, 32 alone only the others.
bool CVantorView::PassesActivitiesFilter(int filter, CObjActivity& activity)
{
    const bool curricular = (filter & kCurricularShown) != 0;
    const bool extracurricular = (filter & kExtracurricularShown) != 0;
    if (curricular == extracurricular)
        return true;
    return activity.IsExtracurricular() == extracurricular;
}

// Tries the sources from the most specific to the most general and stops at the first with a
// colour: owner of a block in the bottom pane, activity set, kinds in format order, kinds in
// kKindOrder, periods. An empty list tells GetCellColors to keep its default.
CDataColors CVantorView::FindLessonColors(const CSchedBrowse& browse, const COptCellSettings* options,
                                          const CSchedCell& cell) const
{
    // The bottom pane colours a block by the object it belongs to.
    if (BrowseHost(browse) == kBrowseHostBottomPane) {
        const CDataObj owner = cell.GetBlockedFor();
        if (owner.m_pObj != nullptr && owner.m_pObj->HasColor())
            return CDataColors(CDataColor(static_cast<COLORREF>(owner.m_pObj->m_color)));
    }
    // The set's colour beats every single kind, but only if the body format lets sets colour the
    // background.
    if (CObj* const set = cell.GetActivitySet(); set != nullptr && set->HasColor() && ColorsBackground(options, kKindSet))
        return CDataColors(CDataColor(static_cast<COLORREF>(set->m_color)));
    // Each kind's objects are asked for once.
    std::array<std::optional<CDataColors>, kKindLastResource + 1> byKind;
    // The optional tells "not asked yet" from "asked, and none found", so kinds without colours
    // are not searched again in the second round or in the kKindOrder loop below.
    const auto colorsOf = [&](int kind) {
        std::optional<CDataColors>& colors = byKind[static_cast<size_t>(kind)];
        if (!colors)
            colors = ColorsOf(cell.GetObjectsWhere(CellObjectsCode(kind), Colored));
        return *colors;
    };
    CDataColors colors = GetFormatOrderColors(browse, options, colorsOf);
    // Runs only while nothing was found. It reaches kinds that the format lets colour the
    // background but that have no entry in its positions.
    for (auto kind = kKindOrder.begin(); colors.IsEmpty() && kind != kKindOrder.end(); ++kind) {
        if (ColorsBackground(options, *kind))
            colors = colorsOf(*kind);
    }
    // A colour that is the default one is none: the periods may still give theirs.
    if (colors.IsEmpty() || colors[0].EqualsRgb(GetThemeColor(THEME_PANE_BACK, GetGridLook(browse).theme))) {
        // Unlike the other kinds, periods are used without asking the format. If they have no
        // colour either, what was found before is returned, even when it equals the default.
        if (CDataColors periods = ColorsOf(cell.GetObjectsWhere(kKindPeriod, Colored)); !periods.IsEmpty())
            return periods;
    }
    return colors;
}

// The active browse may be null; GetCellColors then answers with the default colours.
CDataColor CVantorView::GetCellColor(const CSchedCell& cell)
{
    CDataColor text;
    CDataColors colors;
    GetCellColors(m_pActiveBrowse, cell, text, colors);
    return colors[0];
}

// Collects the backgrounds of all cells linked through m_next, thins them out by their marks and
// takes the text colour from the first one left.
void CVantorView::GetCellsColors(const CSchedBrowse* browse, const CSchedCell& first, CDataColor& text,
                                 CDataColors& colors) const
{
    colors.RemoveAll();
    std::vector<const CSchedCell*> done;
    for (const CSchedCell* cell = &first; cell != nullptr; cell = cell->m_next) {
        // Cells with the same times, flags and activity would only repeat their colours, so one of
        // them is enough.
        const bool seen = std::any_of(done.begin(), done.end(), [cell](const CSchedCell* other) {
            return other->m_time.HasSameTimes(cell->m_time) && other->m_flags == cell->m_flags &&
                   other->m_activity == cell->m_activity;
        });
        if (seen)
            continue;
        CDataColor cellText;
        CDataColors cellColors;
        GetCellColors(browse, *cell, cellText, cellColors);
        colors.Append(cellColors);
        done.push_back(cell);
    }
    // Curricular lessons win over extracurricular ones, coloured ones over the default.
    if (colors.HasEntryWithoutMark2())
        colors.RemoveMarked2();
    // Has to follow the kMark2 step. Example: an uncoloured curricular lesson beside a coloured
    // extracurricular one leaves only the default, because the colour goes first. The checks
    // before both removals keep them from emptying the list.
    if (colors.HasEntryWithoutMark1())
        colors.RemoveMarked1();
    const CVantorGridLook look = browse != nullptr ? GetGridLook(*browse) : CVantorGridLook();
    // Entry 0 is read below, so the list must hold something.
    if (colors.IsEmpty())
        colors.Add(CDataColor(THEME_CELL_BACK, look.theme));
    const COptCellSettings* const options = browse != nullptr ? GetCellOptions(*browse) : nullptr;
    // Each cell was already cut to one colour, but the chain can have gathered several. Cutting
    // after the marks are dealt with keeps the winning colour.
    if ((options == nullptr || options->m_switches.gradientColors == 0) && colors.GetSize() > 1)
        colors.SetSize(1);
    text = colors[0].GetContrastColor();
}

// A grid without colours ignores the block's own colour. Otherwise a cell colour of -1 or 0 counts
// as none and gives the theme's list colours, as does a null cell.
void CVantorView::GetBlockedCellColors(const CSchedBrowse* browse, const CSchedCell* cell, CDataColor& text,
                                       CDataColors& colors) const
{
    const CVantorGridLook look = browse != nullptr ? GetGridLook(*browse) : CVantorGridLook();
    if (look.noColor) {
        colors.SetSingle(CDataColor(kPrintedBlocked));
        text = CDataColor(static_cast<COLORREF>(0));
    } else if (cell != nullptr && cell->GetColor() != -1 && cell->GetColor() != 0) {
        colors.SetSingle(CDataColor(static_cast<COLORREF>(cell->GetColor())));
        text = colors[0].GetContrastColor();
    } else {
        colors.SetSingle(CDataColor(THEME_LIST_BACK, look.theme));
        text = CDataColor(THEME_TEXT, look.theme);
    }
}

// Returns true only when it has written both colours; on false the caller's values are untouched.
bool CVantorView::GetPlainCellColors(const CSchedBrowse* browse, bool highlight, COLORREF& text,
                                     COLORREF& background) const
{
    const CVantorGridLook look = browse != nullptr ? GetGridLook(*browse) : CVantorGridLook();
    if (look.noColor) {
        // Example: a changed cell gets 0xE6E6E6 with sameColor and 0xD2D2D2 without, an unchanged
        // one 0xFFFFFF or 0xF0F0F0. The text is derived from the chosen grey.
        if (look.sameColor)
            background = highlight ? 0xE6E6E6 : 0xFFFFFF;
        else
            background = highlight ? 0xD2D2D2 : 0xF0F0F0;
        text = CDataColor(background).GetContrastColor().GetRgb();
        return true;
    }
    // With sameColor alone only changed cells are recoloured; the others return false and keep the
    // default.
    if (look.sameColor && highlight) {
        background = GetThemeColor(THEME_WINDOW_SOFT, look.theme);
        text = GetThemeColor(THEME_EDIT_TEXT, look.theme);
        return true;
    }
    return false;
}

// Gathers the colours of all objects in the list, without the cut to one colour that cells get
// when gradients are off. Objects without an object pointer are passed over.
void CVantorView::GetObjectsColors(const CSchedBrowse& browse, const CDataObjs& objects, CDataColor& text,
                                   CDataColors& colors) const
{
    const COptCellSettings* const options = GetCellOptions(browse);
    colors.RemoveAll();
    for (int i = 0; i < objects.GetCount(); ++i) {
        CObj* const obj = objects.GetPtrAt(i)->m_pObj;
        if (obj == nullptr)
            continue;
        if (objects.GetPtrAt(i)->GetKind() != kKindActivity) {
            if (obj->HasColor())
                colors.Add(CDataColor(static_cast<COLORREF>(obj->m_color)));
            continue;
        }
        // The kind was checked just above, which is what allows the static cast.
        auto* const activity = static_cast<CObjActivity*>(obj);
        CObj* const set = activity->GetParent().m_pObj;
        if (set != nullptr && set->HasColor() && ColorsBackground(options, kKindSet)) {
            colors.Add(CDataColor(static_cast<COLORREF>(set->m_color)));
            continue;
        }
        // Only kinds in the body format's positions count here; there is no fallback to kKindOrder
        // or to periods. The references are not filtered beforehand, so colourless ones use up
        // places among the ten that ColorsOf looks at.
        colors.Append(GetFormatOrderColors(browse, options, [activity](int kind) { return ColorsOf(activity->GetRefs(kind)); }));
    }
    if (colors.IsEmpty())
        colors.Add(CDataColor(THEME_CELL_BACK, GetGridLook(browse).theme));
    text = colors[0].GetContrastColor();
}
