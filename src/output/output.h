// What the rest of the program may call of the output writers.
#pragma once

#include <cstdint>

namespace kavo {

// Input summary, first part.
void std1();
// Input summary, second part.
void std2();
// Heading of the yearly basin table.
void std3();
// Fills the column-label tables (heds, hedb, hedr, hedrsv, hedwtr) and the column-position
// tables (icols, icolb, icolr, icolrsv).
void header();
// Headings of the output tables and the column-position files.
void headout();
// Daily output and accumulation.
void writed();
// Monthly closing: the month's lines and sums when the day just simulated ends its month or the
// run; then the yearly closing.
void writem();
// Yearly closing: the year's lines and sums when the month just closed ends its year or the run.
void writea();
// Final balance of the standard report.
void finalbal();
// Average-annual closing after a run: averages, average-annual lines, "hyd.out", the standard
// report's closing part and the forecast line.
void writeaa();
// Closing part of the standard report: the average-annual basin summaries.
void stdaa();
// Pesticide report.
void pestw();

// HRU table ("output.hru", or "output2.hru" in a project's second scenario): the day's line
// of HRU ihru, the month's, the year's and the average-annual lines (over `years` years) of
// the listed HRUs.
void hruday();
void hrumon();
void hruyr();
void hruaa(float years);
// Subbasin table ("output.sub"): the day's line of the subbasin of HRU ihru, the month's, the
// year's and the average-annual lines of every subbasin.
void subday();
void submon();
void subyr();
void subaa(float years);
// Impoundment table ("output.wtr"): the day's line of HRU ihru, the month's, the year's and
// the average-annual lines of every HRU with a pond, a wetland or its subbasin's pothole.
void impndday();
void impndmon();
void impndyr();
void impndaa(float years);
// Reach table ("output.rch", or "output2.rch" in a project's second scenario): the day's lines,
// the month's over its `days` simulated days, the year's (which first turn the year's day-mean
// sums into means in place and set idlast) and the average-annual lines over `years` years,
// of reaches 1..subtot.
void rchday();
void rchmon(int32_t days);
void rchyr();
void rchaa(float years);
}  // namespace kavo
