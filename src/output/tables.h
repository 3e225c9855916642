// Pieces shared by the writers of the HRU, subbasin and impoundment tables: the period of a
// line, the day count of the day-averaged columns and the HRU key columns.
#pragma once

#include <cstdint>
#include <string>

namespace kavo::tables {

// The period a table line covers.
enum class Period { day, month, year, average };

// Days D over which the day-averaged columns of a period line are averaged: the whole
// calendar month `mo_chk` or year (`leapyr`), or 365.4 for the average annual.
float period_days(Period p);

// Land-cover code of the crop in HRU j's current schedule slot, "NOCR" when it holds none.
const std::string& lulc(int32_t j);

}  // namespace kavo::tables
