#pragma once
// How the properties of one object kind show in a kind of cell: a format per property, made when
// something first asks for it, and how the object's own colour shows.

#include "options/OptFormatTextCellProperty.h"

#include <map>
#include <memory>

class COptFormatTextCell;

class COptFormatTextCellObj {
public:
    static constexpr int kColorEffectBackground = 0;
    static constexpr int kColorEffectNone = 2;

    COptFormatTextCellObj() = default;
    COptFormatTextCellObj(const COptFormatTextCellObj& other) { CopyFrom(other); }
    COptFormatTextCellObj& operator=(const COptFormatTextCellObj& other);

    // The property formats and the colour effect; the owner and the kind stay.
    void CopyFrom(const COptFormatTextCellObj& other);
    // Null when there is none and none is to be made.
    COptFormatTextCellProperty* GetPropertyFormat(int propId, bool create);
    const COptFormatTextCellProperty* FindPropertyFormat(int propId) const;
    void RemoveAll();
    // Drops the formats of properties that the institution's schema of the kind does not have.
    void RemoveStaleProperties();
    // In id order; the object colour is passed over unless asked for.
    const COptFormatTextCellProperty* GetFirstVisibleProperty(bool includeColor) const;
    bool HasVisibleProperties() const { return GetFirstVisibleProperty(true) != nullptr; }
    void HideAllProperties();

    template <typename Visit>
    void ForEachProperty(Visit&& visit) const
    {
        for (const auto& [id, format] : m_properties)
            visit(*format);
    }
    template <typename Visit>
    void ForEachProperty(Visit&& visit)
    {
        for (auto& [id, format] : m_properties)
            visit(*format);
    }

    COptFormatTextCell* m_owner = nullptr;
    int m_kind = -1;
    int m_colorEffect = kColorEffectBackground;

private:
    std::map<int, std::unique_ptr<COptFormatTextCellProperty>> m_properties;
};
