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

// Daily line of HRU ihru in "output.hru".
void hruday();
// Daily line of subbasin inum1 in "output.sub".
void subday();
// Daily line of the impoundments of HRU ihru in "output.wtr".
void impndday();
}  // namespace kavo
