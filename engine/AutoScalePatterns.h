#pragma once
// A group's pattern per time scale of the engine, made on the first write: most of the thousands of
// groups the builder makes are never blocked nor hold a fixed lesson, and until then each scale reads
// as the engine's empty days. Reads change nothing, so workers may read while the model's thread does
// not write.

#include "engine/patterns/AutoPattern.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CAutoEngine;

class CAutoScalePatterns {
public:
    explicit CAutoScalePatterns(const CAutoEngine* engine) : m_pEngine(engine) {}

    // Every scale's pattern is made at the first of these; throw std::out_of_range past the scales.
    CAutoPattern& operator[](size_t scale) { return at(scale); }
    CAutoPattern& at(size_t scale);
    const CAutoPattern& operator[](size_t scale) const { return at(scale); }
    const CAutoPattern& at(size_t scale) const;
    // The day's bits of a scale in range; none before the first write, as the engine's empty days hold
    // none. Inline: the workers read a group's blocked lessons for every day they score.
    uint32_t GetDayBits(size_t scale, int day) const
    {
        if (m_patterns.empty())
            return 0;
        const CAutoLesPattern* bits = m_patterns.at(scale).GetDay(day);
        return bits ? bits->m_bits : 0;
    }

private:
    const CAutoEngine* m_pEngine;
    std::vector<CAutoPattern> m_patterns;
};
