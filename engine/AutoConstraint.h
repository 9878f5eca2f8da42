#pragma once
// A compiled constraint kind as the groups read it: its type code (0 the scheduling kind), the scope
// its values are computed over, whether it measures days with breaks and blocked periods cut out,
// and which limit it watches.

class CAutoEngine;

class CAutoConstraint {
public:
    enum Scope : int {
        kScopeCells = 2,
        kScopeTotal = 4,
        kScopeDays = 8,
        kScopeWeightedDays = 16,
        kScopeDayPattern = 32,
        kScopeLessonPattern = 64,
        kScopeSlotNamePattern = 128,
        kScopeNone = 256,
    };

    CAutoConstraint(CAutoEngine* engine, int typeCode, int scope, int dayCompression, int side)
        : m_pEngine(engine), m_typeCode(typeCode), m_scope(scope), m_dayCompression(dayCompression), m_side(side)
    {
    }
    CAutoConstraint(const CAutoConstraint&) = delete;
    CAutoConstraint& operator=(const CAutoConstraint&) = delete;
    virtual ~CAutoConstraint() = default;

    // 1: days are measured closed up, as the gap and late-start kinds do.
    int GetMode() const { return m_dayCompression; }

    CAutoEngine* m_pEngine;
    int m_typeCode;
    int m_scope;
    int m_dayCompression;
    // 0 both limits, 1 a minimum, 2 a maximum.
    int m_side;
};
