// Free-format and fixed-column reading of input records from a unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavo {

// How a reader treats the end of its file and a bad value:
// mandatory: end of file or a bad value raises InputError;
// optional:  end of file ends the reading quietly (ok() turns false, later items are left
//            unchanged), a bad value raises InputError;
// tolerant:  end of file as optional; a bad value leaves the item unchanged and reading goes on.
enum class ReadMode { mandatory, optional, tolerant };

// One free-format (list-directed) read: starts on a new record and takes the items in order,
// separated by blanks or commas, going on to following records when one holds too few and
// passing over empty records. The rest of the record after the last item is ignored; "/" ends
// the read and leaves the remaining items unchanged; repeat counts ("3*0.5") and null values
// (",,") are understood. A text item is one blank-delimited word.
//   FreeRead r(unit, ReadMode::mandatory);
//   r >> parm.sftmp >> parm.smtmp;
class FreeRead {
 public:
  FreeRead(int unit, ReadMode mode);
  // Reads from one record given as text; `file` and `line` name it in messages, and the end of
  // the record is the end of the input ("end of line").
  FreeRead(std::string_view record, std::string_view file, int line, ReadMode mode);
  ~FreeRead();
  FreeRead(const FreeRead&) = delete;
  FreeRead& operator=(const FreeRead&) = delete;

  FreeRead& operator>>(float& v);
  FreeRead& operator>>(double& v);
  FreeRead& operator>>(int32_t& v);
  // The word as it stands (no padding); cut or pad it with fixed_width where a field width
  // is wanted.
  FreeRead& operator>>(std::string& v);

  // False once the file ended before every item was read (optional and tolerant modes).
  bool ok() const;

 private:
  struct Impl;
  Impl* impl_;
};

// Reads items free-format in one read; returns false when an optional read met end of file.
template <class... T>
bool read_free(int unit, ReadMode mode, T&... items) {
  FreeRead r(unit, mode);
  ((r >> items), ...);
  return r.ok();
}

// One fixed-column read driven by a format string of the model, e.g. "(27X,10F12.2)":
// Iw, Fw.d (d implied decimals when the field holds no point), Ew.d, Dw.d, Aw and A, nX, Tn,
// "/", repeat counts and groups. Blanks inside a numeric field are ignored, an all-blank field
// reads 0, a short record reads as if padded with blanks; when the format runs out before the
// items do, reading goes on from the format's last group on the next record.
// The format is parsed once and cached.
//   FixedRead r(unit, "(27X,10F12.2)", ReadMode::mandatory);
//   for (int j = 1; j <= nly; ++j) r >> parm.sol_z(j, ihru);
class FixedRead {
 public:
  FixedRead(int unit, std::string_view format, ReadMode mode);
  // Reads from one record given as text (see FreeRead); a "/" or reversion ends the input.
  FixedRead(std::string_view record, std::string_view format, std::string_view file, int line,
            ReadMode mode);
  ~FixedRead();
  FixedRead(const FixedRead&) = delete;
  FixedRead& operator=(const FixedRead&) = delete;

  FixedRead& operator>>(float& v);
  FixedRead& operator>>(double& v);
  FixedRead& operator>>(int32_t& v);
  // A: the field's characters (width of the descriptor, or of the string's current size for
  // a plain "A", or the rest of the record for a plain "A" and an empty string), the string
  // keeps the field width.
  FixedRead& operator>>(std::string& v);

  bool ok() const;

 private:
  struct Impl;
  Impl* impl_;
};

template <class... T>
bool read_fixed(int unit, std::string_view format, ReadMode mode, T&... items) {
  FixedRead r(unit, format, mode);
  ((r >> items), ...);
  return r.ok();
}

// One fixed-column numeric field as FixedRead reads it: blanks inside the field are ignored,
// an all-blank field reads 0, a real written without a point takes `implied` decimals. False
// (and v unchanged) when the field is not a number.
bool read_number_field(std::string_view field, int32_t& v);
bool read_number_field(std::string_view field, int implied, float& v);
bool read_number_field(std::string_view field, int implied, double& v);

// Reads one record as text, whole (a heading or title line); mandatory raises at end of file.
// Returns false at end of file in the optional modes.
bool read_text(int unit, std::string& line, ReadMode mode = ReadMode::mandatory);
// Skips n records (headings); mandatory raises at end of file.
bool skip_records(int unit, int n, ReadMode mode = ReadMode::mandatory);

}  // namespace kavo
