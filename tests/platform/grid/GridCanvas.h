#pragma once

#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

#include <gtest/gtest.h>

// A 200 x 200 memory context of 32-bit pixels, first filled with one colour, that a cell control
// draws into; Ink finds what was drawn in a colour other than that one.
class GridCanvas {
public:
    explicit GridCanvas(COLORREF ground = RGB(255, 255, 255))
        : m_ground(ground)
    {
        EXPECT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        EXPECT_TRUE(m_bitmap.CreateBitmap(kSize, kSize, 1, 32, nullptr));
        m_before = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, kSize, kSize, ground);
    }
    ~GridCanvas() { m_dc.SelectObject(m_before); }
    GridCanvas(const GridCanvas&) = delete;
    GridCanvas& operator=(const GridCanvas&) = delete;

    CDC* Dc() { return &m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
    // The smallest rectangle around the pixels of the area that differ from the ground; empty
    // when none does.
    CRect Ink(const CRect& area = CRect(0, 0, kSize, kSize)) const
    {
        CRect ink(area.right, area.bottom, area.left, area.top);
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (At(x, y) == m_ground)
                    continue;
                ink.left = std::min<int>(ink.left, x);
                ink.top = std::min<int>(ink.top, y);
                ink.right = std::max<int>(ink.right, x + 1);
                ink.bottom = std::max<int>(ink.bottom, y + 1);
            }
        }
        return ink.IsRectEmpty() ? CRect() : ink;
    }

    static constexpr int kSize = 200;

private:
    COLORREF m_ground;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_before = nullptr;
};
