// The banner and title block at the top of every output file and of each section of the
// standard report.
#pragma once

namespace kavo::banner {

// Program title of the output banners, stored in prog (80 characters) by the main program and
// by every calibration re-run.
inline constexpr const char* kProgramTitle = "KAVO  May '02 VERSION2003";

// Banner (a line "1", then the program title, date and time) and the three lines of the
// project title after an empty line: the top of every output file and of the input summary.
void header_block(int unit);

// Banner of a section of the standard report: the line "1" and the program title alone (its
// format stops at the first date field), then the project title block.
void report_banner(int unit);

}  // namespace kavo::banner
