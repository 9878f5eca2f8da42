/*
 * Plans one cabinet at a time: Plan walks the pending blocks from a cursor and adds folder
 * records, file records and pieces of blocks until the limit is met or the content ends. The end
 * of one plan is the start of the next, until complete is set. When not even one byte of the next
 * piece fits, Cut takes a byte back so that the cabinet still ends inside a block.
 * AssignFolderIndices runs last, because it compares each file with the final end. The content is
 * held by reference and must outlive the layout.
 */
#include "platform/cab/CabinetLayout.h"

#include "platform/cab/CabinetCall.h"
#include "platform/cab/CabinetFormat.h"
#include "platform/cab/Fci.h"

#include <algorithm>

using namespace CabinetFormat;

CabinetLayout::CabinetLayout(const PendingContent& content, std::pmr::memory_resource* memory)
    : m_content(content), m_memory(memory)
{
}

CabinetPlan CabinetLayout::Plan(const LayoutCursor& start, ULONGLONG headerSize, ULONGLONG limit) const
{
    if (headerSize > limit)
        throw CabinetFailure{FCIERR_CAB_FORMAT_LIMIT};
    CabinetPlan plan(m_memory);
    plan.size = headerSize;
    const auto& files = m_content.files;
    LayoutCursor at = start;
    for (; at.folder < m_content.folders.size(); ++at.folder) {
        const PendingFolder& folder = m_content.folders[at.folder];
        // Only the starting folder keeps the cursor's block and done count; later folders begin at
        // their first block.
        if (at.folder != start.folder)
            at = {at.folder, folder.firstBlock, 0};
        const DWORD filesEnd = folder.firstFile + folder.fileCount;
        DWORD nextFile = FirstFileFrom(folder, at.block);
        bool listed = false;
        // A folder without blocks still gets one round, so that its record and its empty files are
        // listed. That round never touches the block list.
        const DWORD blocksEnd = folder.firstBlock + std::max<DWORD>(folder.blockCount, 1);
        for (; at.block < blocksEnd; ++at.block, at.done = 0) {
            // The files that first appear in this cabinet with this piece; an empty file only with
            // the start of its block.
            DWORD filesTo = nextFile;
            ULONGLONG records = 0;
            DWORD newFiles = 0;
            for (; filesTo < filesEnd && (folder.blockCount == 0 || FirstBlock(files[filesTo]) <= at.block); ++filesTo)
                if (files[filesTo].size > 0 || at.done == 0) {
                    records += RecordSize(files[filesTo]);
                    ++newFiles;
                }
            const DWORD remaining = folder.blockCount == 0 ? 0 : m_content.blocks[at.block].compressedSize - at.done;
            // Everything this step adds except compressed bytes: the folder record if it is new,
            // the new file records, and a data record if bytes remain.
            const ULONGLONG fixed = plan.size + (listed ? 0 : kFolderSize) + records + (remaining ? kDataSize : 0);
            const bool countsFit = plan.folders.size() + (listed ? 0 : 1) <= kMaxCount &&
                                   plan.files.size() + newFiles <= kMaxCount;
            // With no bytes, the records fit or not; with some, at least one must fit to start a piece.
            if (!countsFit || fixed + std::min<DWORD>(remaining, 1) > limit) {
                Cut(plan);
                AssignFolderIndices(plan, start);
                return plan;
            }
            if (!listed)
                plan.folders.push_back({at.folder, 0});
            listed = true;
            for (; nextFile < filesTo; ++nextFile)
                if (files[nextFile].size > 0 || at.done == 0)
                    plan.files.push_back({nextFile});
            if (remaining == 0) {
                plan.size = fixed;
                continue;
            }
            // With a limit of 1000, 900 fixed and 300 remaining, the piece takes 100 bytes and the
            // next cabinet starts at done = 100. The check above guarantees at least one byte
            // here.
            const DWORD length = static_cast<DWORD>(std::min<ULONGLONG>(remaining, limit - fixed));
            plan.pieces.push_back({at.block, at.done, length, length == remaining});
            ++plan.folders.back().pieceCount;
            plan.size = fixed + length;
            // A piece that fits exactly does not end the cabinet; the walk goes on, and if the
            // next step fails, Cut shortens this piece.
            if (length < remaining) {
                plan.end = {at.folder, at.block, at.done + length};
                AssignFolderIndices(plan, start);
                return plan;
            }
        }
    }
    plan.end = at;
    plan.complete = true;
    AssignFolderIndices(plan, start);
    return plan;
}

DWORD CabinetLayout::FirstBlock(const PendingFile& file) const
{
    const PendingFolder& folder = m_content.folders[file.folder];
    // An empty file at the end of a folder can stand one past the last block: offset 65536 with
    // two blocks gives 2, held to 1. Without blocks the subtraction wraps to the largest DWORD and
    // the quotient stands.
    return folder.firstBlock + std::min(file.offset / kBlockSize, folder.blockCount - 1);
}

DWORD CabinetLayout::LastBlock(const PendingFile& file) const
{
    if (file.size == 0)
        return FirstBlock(file);
    // Takes the file's last byte, not the one after it: 32768 bytes from offset 0 end at 32767,
    // still in block 0. The sum is 64-bit so that it cannot wrap.
    const ULONGLONG last = static_cast<ULONGLONG>(file.offset) + file.size - 1;
    return m_content.folders[file.folder].firstBlock + static_cast<DWORD>(last / kBlockSize);
}

ULONGLONG CabinetLayout::RecordSize(const PendingFile& file)
{
    return kFileSize + file.name.size() + 1;
}

DWORD CabinetLayout::FirstFileFrom(const PendingFolder& folder, DWORD block) const
{
    // Stops at the first match, so it relies on the folder's files being in order of offset. If
    // none qualifies, the result is one past the folder's last file.
    DWORD file = folder.firstFile;
    if (folder.blockCount > 0)
        while (file < folder.firstFile + folder.fileCount && LastBlock(m_content.files[file]) < block)
            ++file;
    return file;
}

void CabinetLayout::Cut(CabinetPlan& plan) const
{
    // Folders without data after the last piece move to the next cabinet with their files, so that the
    // folder that goes on is the last one here.
    while (!plan.folders.empty() && plan.folders.back().pieceCount == 0) {
        const DWORD folder = plan.folders.back().folder;
        // Files were added in folder order, so those of the dropped folder are at the tail. Their
        // record sizes come off the total just as Plan added them.
        for (; !plan.files.empty() && m_content.files[plan.files.back().file].folder == folder; plan.files.pop_back())
            plan.size -= RecordSize(m_content.files[plan.files.back().file]);
        plan.folders.pop_back();
        plan.size -= kFolderSize;
    }
    // The piece must keep a byte after giving one away, so a length of 1 cannot be cut.
    if (plan.pieces.empty() || plan.pieces.back().length < 2)
        throw CabinetFailure{FCIERR_CAB_FORMAT_LIMIT};
    PlannedPiece& last = plan.pieces.back();
    // A piece of 500 bytes from 0 becomes 499, and the next cabinet starts at done = 499 with that
    // one byte left in the block.
    --last.length;
    last.endsBlock = false;
    --plan.size;
    plan.end = {plan.folders.back().folder, last.block, last.from + last.length};
}

void CabinetLayout::AssignFolderIndices(CabinetPlan& plan, const LayoutCursor& start) const
{
    std::size_t position = 0;
    for (PlannedFile& planned : plan.files) {
        const PendingFile& file = m_content.files[planned.file];
        // The position only moves forward, which works because files and folders are planned in
        // the same order and each planned file's folder is listed.
        while (plan.folders[position].folder != file.folder)
            ++position;
        const DWORD first = FirstBlock(file);
        // Starting at block 7 with 100 bytes done, a file first found in block 7 or earlier is
        // continued; with 0 done, only one from before block 7 is.
        const bool fromPrevious = file.size > 0 && file.folder == start.folder &&
                                  (first < start.block || (first == start.block && start.done > 0));
        // Depends on end and complete being set already. Empty files have no bytes to carry over,
        // so they keep a plain index.
        const bool toNext = file.size > 0 && !plan.complete && file.folder == plan.end.folder &&
                            LastBlock(file) >= plan.end.block;
        planned.continued = fromPrevious;
        planned.folderIndex = fromPrevious && toNext ? kContinuedBoth
                              : fromPrevious         ? kContinuedFromPrevious
                              : toNext               ? kContinuedToNext
                                                     : static_cast<USHORT>(position);
    }
}
