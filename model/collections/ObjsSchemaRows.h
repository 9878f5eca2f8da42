#pragma once
// A kind's schema rows written as a table, one entry a row, and appended to its collection's schema
// in table order. What a row needs beyond its columns the collection sets on it afterwards.

#include <span>

class CObjs;

struct CObjsSchemaRow {
    int propId;
    const wchar_t* key;
    int caption;
    // A kind's phrase after the caption and a space ("Max. Students"); 0 for none.
    int captionKind;
    int tip;  // 0: none
    const wchar_t* attr;  // empty: never stored
    int refKind;          // -1: none
    int flags;            // 0: by the value type
    const wchar_t* width;
};

void AddSchemaRows(CObjs& objs, std::span<const CObjsSchemaRow> rows);
