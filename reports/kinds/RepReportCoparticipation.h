#pragma once
// Whom each student (or teacher) meets over the covered days: the students of the same lessons and of
// their groups, and everybody in the same room at the same time; counted once each, and split by the
// type of the room they were met in while the Type column shows.

#include "reports/RepReport.h"

#include <array>

class CRepReportCoparticipation : public CRepReport {
public:
    static constexpr int kReportType = 15;
    static constexpr int kCategory = 14;
    static constexpr int kColumnCount = 46;
    static constexpr int kColumnRoomType = 48;

    explicit CRepReportCoparticipation(CRepUserData* userData) : CRepReport(kReportType, kCategory, userData) {}

    void GetObjectKinds(std::map<int, int>& kinds) const override;
    void DefineColumns() override;
    bool Build() override;

private:
    // The people met in rooms of types 0 to 2, then everybody.
    static constexpr std::size_t kEverybody = 3;
    using MetLists = std::array<CDataObjs, kEverybody + 1>;

    void CollectMet(CObj& item, const CDataObj& day, bool byRoomType, MetLists& met) const;
    void AddMetRow(CObj& item, std::size_t index, const MetLists& met, bool byRoomType);
};
