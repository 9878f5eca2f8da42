#pragma once

#include "foundation/data/DataTree.h"
#include "platform/mfc/values/String.h"

// The catalogue of everything an imported value can go into: every kind with its importable
// properties and their parts, the fields of a timetable cell and of a blocked cell, the value formats
// and the options of a field. Each row's data word is the code that CImpField::SetFromMappingItem reads.

class CObjPropertyInfo;

// Fills the empty tree from the current institution.
void BuildFieldMappingTree(CDataTree& tree);
// The options of the import as a whole, in the current and the default language, each row's data word
// its option's code.
void BuildImportOptionsList(CDataTree& tree);
// The four orders of a date's parts, as exclusive choices under the row.
void AddDateFormatChoices(CDataTree& tree, CDataTreeNode* parent);
bool IsImportableProperty(int kind, const CObjPropertyInfo& row);
// A kind's or cell group's row by its name, or by a kind's plural in the current language or English.
CDataTreeNode* FindMappingItemByText(CDataTree& tree, const CString& text);
// The row named by "kind:property" or, with a sub-row, "kind:property:part". With a new property
// allowed, a property the kind does not have gives the kind's "New Property" row, and its caption
// goes to newPropertyName when given.
CDataTreeNode* FindMappingItemByPath(CDataTree& tree, const CString& path, bool allowNewProperty,
                                     CString* newPropertyName, bool withSubRow);
