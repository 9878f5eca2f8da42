#pragma once
// Delete All, Unblock All and Move All on the stored day parts of the timetable file, for a document
// without a sharing server: the cells of many days are changed as the XML of their parts, without the
// schedules, and the document reads the file again afterwards. Cells are known by their attributes
// "a" (the activity), "b" and "f" (blocked and fixated when 1); the activities part "A" holds the
// activities ("a") and the sets ("Z", of "a"), each identified by "i".

#include "platform/mfc/values/List.h"
#include "platform/mfc/values/String.h"

#include <map>
#include <set>
#include <string>

class CDataContainerFile;
class CMoveAllSettings;
struct CSchedFilter;

class CSchedPartsBulk {
public:
    // What Delete All removes: lesson cells (those that are neither fixated nor blocked), fixated
    // cells and blocked cells, and from the activities part the activities of the removed cells or
    // every one without a cell left.
    struct CDeleteChoices {
        bool lessons = false;
        bool fixated = false;
        bool blocked = false;
        bool deletedActivities = false;
        bool unscheduledActivities = false;
    };

    explicit CSchedPartsBulk(CDataContainerFile& container);

    // On the days the filter selects (every day for none), planned and changes days alike; parts left
    // without cells go. Each pass steps the calling thread's progress over its whole bar.
    void DeleteCellsInParts(const CDeleteChoices& choices, const CSchedFilter* filter);
    // Copies the planned parts of the source days onto their target days, which are emptied first; a
    // target that several source days map onto gets the cells of all of them. In move mode the
    // sources that are not targets go.
    void MoveCellsInParts(CMoveAllSettings& settings);

private:
    using CIdSet = std::set<std::wstring>;
    using CIdMap = std::map<std::wstring, std::wstring>;

    // The part's title read as a day of the kind, and the filter's verdict on it.
    static bool IsSelectedDay(const CString& title, int kind, const CSchedFilter* filter);
    bool DeletesCell(const CDeleteChoices& choices, bool blocked, bool fixated) const;
    void DeleteInPlannedPart(const CString& name, const CDeleteChoices& choices, CIdSet& touched, CIdSet& kept);
    void DeleteInChangesPart(const CString& name, const CDeleteChoices& choices);
    // Drops from "A" the activities that lost cells, or with unscheduled all, unless they kept some.
    void RemoveActivities(const CIdSet& touched, const CIdSet& kept, bool unscheduled);
    // The cells of the part added at the end of the other part.
    void AppendCells(const CString& from, const CString& to);
    // Gives the part's cells the activity identifiers of the map, making an entry for each new one.
    void FixActivityIds(const CString& name, const CMoveAllSettings& settings, CIdMap& ids);
    void CopyActivities(const CMoveAllSettings& settings, const CIdMap& ids);
    // Within one term the activities' terms are shown; from a list of days onto dates, quantities
    // planned per term are planned per week. The schemas changed are written into "properties".
    void UpdateSchemasForMove(bool sameTerm, bool listToRange);
    // The term's dates become the target range's, and the planned days, which keep the terms, are
    // written again.
    void SetTermDates(const CMoveAllSettings& settings);

    CDataContainerFile& m_container;
};
