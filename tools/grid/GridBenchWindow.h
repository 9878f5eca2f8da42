#pragma once
// The timetable-shaped window the grid's paint benches share: a header column and a header band over
// 5 days of 8 periods, 50 body rows of which 25 are in view, so that a frame paints 1,000 body cells.

namespace bench {

constexpr int kDays = 5;
constexpr int kPeriods = 8;
constexpr int kColumns = kDays * kPeriods;
constexpr int kRows = 50;
constexpr int kShownRows = 25;
constexpr int kCellWidth = 60;
constexpr int kCellHeight = 36;
constexpr int kHeaderWidth = 80;
constexpr int kHeaderHeight = 40;
constexpr int kWidth = kHeaderWidth + kColumns * kCellWidth;
constexpr int kHeight = kHeaderHeight + kShownRows * kCellHeight;
constexpr int kRuns = 5;

}  // namespace bench
