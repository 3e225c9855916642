// Pieces shared by the writers of the HRU, subbasin, reach and impoundment tables: the period
// of a line, the sums it is taken from, the day count of the day-averaged columns, the key
// columns and the selected values.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/array.h"
#include "common/write.h"

namespace kavo::tables {

// The period a table line covers.
enum class Period { day, month, year, average };

// Days D over which the day-averaged columns of a period line are averaged: the whole
// calendar month `mo_chk` or year (`leapyr`), or 365.4 for the average annual.
float period_days(Period p);

// The sums a period line is taken from: those of the month, of the year or of the average
// annual.
const Array<float, 2>& period_sums(Period p, const Array<float, 2>& month,
                                   const Array<float, 2>& year, const Array<float, 2>& average);

// Writes the period column of a line, the number of years `years` on an average-annual line and
// `mon` (day, month or year) on the others, then the `area` [km2].
void period_columns(FormatWrite& w, Period p, int32_t mon, float years, float area);

// Writes the key columns of HRU j of subbasin `sub`: land cover, HRU, GIS code, subbasin,
// management schedule, then the period columns with the HRU's area.
void hru_key(FormatWrite& w, Period p, int32_t j, int32_t sub, int32_t mon, float years);

// Writes the selected values v[list(k)] of a line, k = 1..n, in list order.
void selected_values(FormatWrite& w, const float* v, const Array<int32_t, 1>& list, int32_t n);

// Land-cover code of the crop in HRU j's current schedule slot, "NOCR" when it holds none.
std::string_view lulc(int32_t j);

}  // namespace kavo::tables
