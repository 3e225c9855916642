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
// Monthly and yearly output.
void writem();
// Final balance of the standard report.
void finalbal();
// Average-annual output.
void writeaa();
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
}  // namespace kavo
