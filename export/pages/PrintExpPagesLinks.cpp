// The links text of an image: the links and web notes of the lessons that the image shows, for the
// messages that carry the image.

#include "export/pages/PrintExpPages.h"

#include "model/Obj.h"
#include "foundation/log/UtilLogs.h"
#include "grid/cell/GridMergedCells.h"
#include "grid/cells/GridCells.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "schedule/cells/SchedCell.h"

#include <fstream>

namespace {

bool HoldsWebAddress(const CString& text)
{
    CString lower = text;
    lower.MakeLower();
    return lower.Find(L"http") >= 0;
}

// The lesson's entry, or none when it carries neither a link nor a web note.
CString LinksEntry(const CSchedCell& lesson)
{
    CString link = lesson.GetLink();
    CString note = HoldsWebAddress(lesson.GetText()) ? lesson.GetText() : CString();
    if (link.IsEmpty() && note.IsEmpty())
        return CString();
    // A bar separates several entries in one field, and each goes on its own line: a|b becomes two
    // lines.
    link.Replace(L"|", L"\n");
    note.Replace(L"|", L"\n");
    CString entry;
    // The name, then link and note with a line break between them only when both exist, then an
    // empty line. The object is dereferenced here, so callers must first rule out a null activity.
    entry.Format(L"%s\n%s%s%s\n\n", LPCTSTR(lesson.m_activity.m_pObj->GetName()), LPCTSTR(link),
                 !link.IsEmpty() && !note.IsEmpty() ? L"\n" : L"", LPCTSTR(note));
    return entry;
}

}  // namespace

// Returns true only when a file was written. No file is made when no lesson has a link or web
// note.
bool CPrintExpPages::WriteCellLinksText(const CString& path)
{
    CGridCells* grid = GetExportGrid();
    if (grid == nullptr)
        return false;
    CString text;
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col) {
            // A merged block once, at its first cell.
            const CGridMergedCells block = grid->GetMergedRange(CGridRowCol(row, col));
            if (block.IsValid() && block.m_first != CGridRowCol(row, col))
                continue;
            const CGridTextCell* cell = grid->GetCell(row, col);
            if (cell == nullptr)
                continue;
            for (POSITION pos = cell->m_innerCells.GetHeadPosition(); pos != nullptr;) {
                const CGridInnerTextCell& inner = cell->m_innerCells.GetNext(pos);
                for (const CSchedCell* lesson = inner.m_cells.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
                    if (lesson->m_activity.IsNull() || lesson->IsDisplayCopy())
                        continue;
                    const CString entry = LinksEntry(*lesson);
                    // The whole entry is compared, so a lesson shown in several cells appears
                    // once, while the same name with another link or note gets its own entry.
                    if (!entry.IsEmpty() && text.Find(entry) < 0)
                        text += entry;
                }
            }
        }
    }
    // Drops the empty line that the last entry leaves at the end.
    text.Trim(L"\r\n");
    if (text.IsEmpty())
        return false;
    const std::optional<std::string> native = NativePathFromWindows(path);
    // A path that cannot be converted becomes an empty name; opening it fails, and the check of
    // good() below reports it. Binary mode keeps the line breaks as single \n characters.
    std::ofstream file(native.value_or(std::string()), std::ios::binary | std::ios::trunc);
    const std::string bytes = WideToUtf8(std::wstring(LPCTSTR(text)));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.good()) {
        WriteLog2(g_logsFile, kLogWarning, CString(), L"The links text could not be written:", path);
        return false;
    }
    return true;
}
