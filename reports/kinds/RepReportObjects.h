#pragma once
// The objects of one kind, one row each, with whatever properties of the kind the stored formats show in
// the kind's column.

#include "reports/RepReport.h"

class CRepReportObjects : public CRepReport {
public:
    static constexpr int kReportType = 4;
    static constexpr int kCategory = 6;

    explicit CRepReportObjects(CRepUserData* userData) : CRepReport(kReportType, kCategory, userData) {}

    void GetObjectKinds(std::map<int, int>& kinds) const override;
    void DefineColumns() override;
    bool Build() override;
};
