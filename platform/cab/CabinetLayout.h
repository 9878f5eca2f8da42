#pragma once
// How what a writer has gathered is laid out into the cabinets of a set. The gathered content is
// folders of blocks, compressed into the temporary file, and the files in them; a cabinet plan says
// which pieces of which blocks, and which folder and file records, one cabinet holds within its size
// limit, and where the next cabinet starts.
//
// A cabinet that is followed by another always ends inside a block, cut between the two cabinets, so
// that a file listed in both carries the folder across: readers join a folder's parts by that file.
// A file is listed in every cabinet that holds a piece of a block with some of its bytes, an empty
// file in the cabinet holding the start of the block it stands in. Where content may be cut, the
// writer gives each file a folder of its own, so that a folder going on carries its one file.

#include "platform/cab/CabinetTypes.h"

#include <memory_resource>
#include <string>
#include <vector>

struct PendingBlock {
    ULONGLONG tempOffset = 0;  // of its compressed bytes in the temporary file
    DWORD compressedSize = 0;
    DWORD size = 0;  // before compression
};

struct PendingFolder {
    TCOMP type = tcompTYPE_NONE;
    DWORD firstBlock = 0;
    DWORD blockCount = 0;
    DWORD firstFile = 0;
    DWORD fileCount = 0;
    ULONGLONG compressedSize = 0;
};

struct PendingFile {
    std::pmr::string name;
    DWORD size = 0;
    DWORD offset = 0;  // in its folder's data before compression
    DWORD folder = 0;
    USHORT date = 0;
    USHORT time = 0;
    USHORT attribs = 0;
};

struct PendingContent {
    explicit PendingContent(std::pmr::memory_resource* memory) : folders(memory), blocks(memory), files(memory) {}

    std::pmr::vector<PendingFolder> folders;
    std::pmr::vector<PendingBlock> blocks;  // of every folder, in order
    std::pmr::vector<PendingFile> files;    // in folder order
};

// Where a cabinet starts in the content: a folder, the block (an index into all blocks) and the
// compressed bytes of that block that went into earlier cabinets.
struct LayoutCursor {
    DWORD folder = 0;
    DWORD block = 0;
    DWORD done = 0;
};

struct PlannedFolder {
    DWORD folder = 0;
    DWORD pieceCount = 0;
};

// Part or all of a block's compressed bytes; endsBlock is false when the block goes on in the next
// cabinet.
struct PlannedPiece {
    DWORD block = 0;
    DWORD from = 0;
    DWORD length = 0;
    bool endsBlock = true;
};

struct PlannedFile {
    DWORD file = 0;
    USHORT folderIndex = 0;  // as the file record stores it, continuation values included
    bool continued = false;  // begun in an earlier cabinet
};

struct CabinetPlan {
    explicit CabinetPlan(std::pmr::memory_resource* memory) : folders(memory), pieces(memory), files(memory) {}

    std::pmr::vector<PlannedFolder> folders;
    std::pmr::vector<PlannedPiece> pieces;
    std::pmr::vector<PlannedFile> files;
    ULONGLONG size = 0;   // of the whole cabinet, the header given to Plan included
    LayoutCursor end;     // where the next cabinet starts
    bool complete = false;  // the content ends in this cabinet
};

class CabinetLayout {
public:
    CabinetLayout(const PendingContent& content, std::pmr::memory_resource* memory);

    // The cabinet that starts at the cursor, with a header of the given size. Throws a CabinetFailure
    // with FCIERR_CAB_FORMAT_LIMIT when the limit cannot hold the header, or the next piece of content
    // even with nothing before it.
    CabinetPlan Plan(const LayoutCursor& start, ULONGLONG headerSize, ULONGLONG limit) const;

private:
    DWORD FirstBlock(const PendingFile& file) const;
    DWORD LastBlock(const PendingFile& file) const;
    static ULONGLONG RecordSize(const PendingFile& file);
    // The first file of the folder with data in the block or after it.
    DWORD FirstFileFrom(const PendingFolder& folder, DWORD block) const;
    // Ends a cabinet that cannot take the next piece of content: its last piece gives its last byte to
    // the next cabinet, so that the folder goes on there.
    void Cut(CabinetPlan& plan) const;
    void AssignFolderIndices(CabinetPlan& plan, const LayoutCursor& start) const;

    const PendingContent& m_content;
    std::pmr::memory_resource* m_memory;
};
