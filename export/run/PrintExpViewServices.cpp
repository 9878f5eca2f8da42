/*
 * Supplies lesson texts and view answers to an export run, whether or not a view has installed its
 * own services. Callers go through Get, which hands out the installed services or a built-in
 * default object. The defaults build a lesson's text from its cell and decline the requests that
 * need a pane.
 */
#include "export/run/PrintExpViewServices.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "schedule/cells/SchedCell.h"

#include <atomic>
#include <vector>

namespace {

const CPrintExpViewServices g_defaults;
// Atomic, so that installing and reading may happen on different threads. It does not own the
// services.
std::atomic<const CPrintExpViewServices*> g_installed{nullptr};

}  // namespace

CString CPrintExpViewServices::GetLessonText(const CSchedCell& cell, const CSchedBrowse&) const
{
    std::vector<CString> parts;
    if (CObjActivity* activity = cell.GetActivity())
        parts.push_back(activity->GetName());
    for (const int kind : {kKindSubject, kKindGroup, kKindTeacher})
        parts.push_back(cell.GetPropertyText(kind, kPropName));
    CString text;
    for (const CString& part : parts) {
        // Empty names are skipped before the separator is added: "Algebra", "" and "Group 2" give
        // "Algebra, Group 2".
        if (part.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += L", ";
        text += part;
    }
    return text;
}

CPrintExpViewState CPrintExpViewServices::GetViewState() const
{
    return {};
}

bool CPrintExpViewServices::SelectPaneObject(int, const std::function<bool(const CObj&)>&) const
{
    return false;
}

bool CPrintExpViewServices::PointAtPropertyRow(int, const CString&, int) const
{
    return false;
}

const CPrintExpViewServices& CPrintExpViewServices::Get()
{
    // Read once into a local, so the null test and the use see the same pointer even if Install
    // runs in between.
    const CPrintExpViewServices* installed = g_installed.load();
    return installed != nullptr ? *installed : g_defaults;
}

void CPrintExpViewServices::Install(const CPrintExpViewServices* services)
{
    g_installed = services;
}
