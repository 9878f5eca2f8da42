#pragma once
// A move of the best-first search: a delta over the engine's current cells, never laid over another,
// with what the search keeps of it: its score, its depth, the enumerator that expands it and the
// choices already expanded from it. Queues, enumerators and workers share a move through its
// reference count, which is atomic; the release that reaches 0 deletes it.

#include "engine/AutoCellsDelAdd.h"
#include "engine/containers/AutoFlatSet.h"
#include "engine/AutoGroupPatterns.h"
#include "engine/containers/AutoKnownKeys.h"
#include "engine/patterns/AutoScore.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CAutoEngine;
class CAutoEnumPosition;
class CAutoScoredMove;

class CAutoMove final : public CAutoCellsDelAdd {
public:
    explicit CAutoMove(CAutoEngine* engine) : CAutoCellsDelAdd(nullptr), m_pEngine(engine) {}
    // Without the source's enumerator and references.
    CAutoMove(const CAutoMove& source);
    CAutoMove& operator=(const CAutoMove&) = delete;

    // Empty, at depth 0 and not failed; the score and the enumerator stay.
    void Reset();
    // Not made by a choice, whatever the source was.
    void CopyFrom(const CAutoMove& source);
    // The choice's delta replayed onto this move; false, and the move failed, at a stop bit.
    bool ApplyChoice(const CAutoCellsDelAdd& choice);
    // The text by which the queues know a move they have seen: per changed slot in key order, the
    // deleted and then the added records by number, as "day,lesson-number|" and "day,lesson+number|".
    // Neither the time scale nor the exclusive uses are in it. False for an empty text.
    bool GetKeyText(CString& out) const;
    // The digest of the key text, made without the text; false for an empty text.
    bool GetKeyDigest(CAutoKnownKeys::Digest& out) const;
    // Instance id in bits 0-19, day in 20-27, lesson in 28-35, value from 36 up.
    static uint64_t PackChoiceKey(int instanceId, int day, int lesson, int value);

    void AddRef();
    void Release();

    CAutoEngine* m_pEngine;
    CAutoGroupPatterns m_groupPatterns{1};
    CAutoEnumPosition* m_pEnumerator = nullptr;
    // Choices applied since the search's first move.
    int m_depth = 0;
    CAutoFlatSet<uint64_t> m_expandedChoices;
    // Replaying a choice onto the move hit a stop bit.
    int m_failed = 0;
    // For a move that an enumerator made from its base move with a choice: the base move's kept
    // scoring, which holds the base move, and the slots of the choice, in key order. A move changed
    // since it was made is made anew.
    std::shared_ptr<const CAutoScoredMove> m_pChoiceScores;
    std::vector<uint32_t> m_choiceSlots;
    CAutoScore m_score;

private:
    ~CAutoMove() override = default;

    volatile LONG m_references = 0;
};
