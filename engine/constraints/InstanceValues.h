#pragma once
// The values of one constraint instance for one variant and item key: the minimum, maximum and
// desirable texts as the user typed them, the status text and flags of the last status update, and
// the score the user accepted. A plain value; the undo journal keeps copies.

#include "document/VantorDocPart.h"
#include "engine/patterns/AutoScore.h"
#include "engine/constraints/ConstraintValueTexts.h"
#include "platform/mfc/values/String.h"

#include <array>
#include <memory>

class CInstanceValues final : public CVantorInstanceValues {
public:
    enum StatusFlag : int {
        kFlagHard = 0,       // first- or second-level violations
        kFlagPlain = 1,      // third-level violations
        kFlagDesirable = 2,  // fourth-level deviations
        kFlagWeak = 3,       // fifth-level deviations
        kFlagAccepted = 4,   // the accepted score covers every violation
        kFlagCount = 5,
    };
    using CStatusFlags = std::array<int, kFlagCount>;

    // Which of the bounds a compiled constraint sees.
    enum Side : int {
        kBothSides = 0,
        kMinimumSide = 1,
        kMaximumSide = 2,
    };

    CInstanceValues() = default;
    CInstanceValues(const CString& minimum, const CString& maximum, const CString& desirable)
        : m_strMin(minimum), m_strMax(maximum), m_strDes(desirable)
    {
    }
    CInstanceValues(const CInstanceValues&) = default;
    CInstanceValues& operator=(const CInstanceValues&) = default;

    std::unique_ptr<CVantorInstanceValues> Clone() const override { return std::make_unique<CInstanceValues>(*this); }
    static const CInstanceValues& Of(const CVantorInstanceValues& values)
    {
        return static_cast<const CInstanceValues&>(values);
    }

    // Any of the three value texts set.
    bool HasValues() const { return !m_strMin.IsEmpty() || !m_strMax.IsEmpty() || !m_strDes.IsEmpty(); }
    // The minimum side validates without the maximum, the maximum side without the minimum.
    int BuildValueSets(int side, CConstraintValueSet& allowed, CConstraintValueSet& desired,
                       CConstraintValueFlags& flags) const;
    bool MinHasMarker() const;
    bool MaxHasMarker() const;
    bool DesHasMarker() const;

    bool operator==(const CInstanceValues& other) const
    {
        return m_strMin == other.m_strMin && m_strMax == other.m_strMax && m_strDes == other.m_strDes &&
               m_strStatus == other.m_strStatus && m_flags == other.m_flags && m_ignored == other.m_ignored;
    }

    CString m_strMin;
    CString m_strMax;
    CString m_strDes;
    CString m_strStatus;
    CStatusFlags m_flags{};
    CAutoScore m_ignored;
};
