/*
 * Hands the typed texts to the shared parser and validator, keeping no parsed result, so each call
 * reflects the current texts.
 */
#include "engine/constraints/InstanceValues.h"

namespace {

CValueMarker MarkerOf(const CString& text)
{
    CString typed = text;
    // The marker is looked for at the very end, so "2-4 ! " must first become "2-4!".
    typed.Remove(L' ');
    CValueMarker marker;
    StripValueMarker(typed, marker);
    return marker;
}

}  // namespace

int CInstanceValues::BuildValueSets(int side, CConstraintValueSet& allowed, CConstraintValueSet& desired,
                                    CConstraintValueFlags& flags) const
{
    return ValidateConstraintValues(side == kMaximumSide ? CString() : m_strMin,
                                    side == kMinimumSide ? CString() : m_strMax, m_strDes, allowed, desired, flags);
}

bool CInstanceValues::MinHasMarker() const
{
    const CValueMarker marker = MarkerOf(m_strMin);
    // Both are tested because "!!" sets critical and leaves marked false.
    return marker.marked || marker.critical;
}

bool CInstanceValues::MaxHasMarker() const
{
    const CValueMarker marker = MarkerOf(m_strMax);
    return marker.marked || marker.critical;
}

bool CInstanceValues::DesHasMarker() const
{
    return MarkerOf(m_strDes).weak;
}
