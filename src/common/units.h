// The unit table: record-oriented text files opened on unit numbers.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kavo {

class InputError;

enum class FileMode { read, write, append };

// Where the unit table's files come from and go to. The unit table uses the real files unless
// a test or fuzz harness hands it a source of its own (files held in memory, say).
class FileSource {
 public:
  virtual ~FileSource() = default;
  // The whole text of input file `name` into `text`; false when there is no such file (it
  // reads as empty). A file that cannot be read raises InputError.
  virtual bool read(const std::string& name, std::string& text) = 0;
  // Output file `name` opened with fopen's mode `how` ("wb" or "ab"); nullptr when it cannot
  // be created.
  virtual std::FILE* create(const std::string& name, const char* how) = 0;
};

// Every file of the model is reached through a unit number (any int key; numbered file
// families use keys of their own so that they never collide with the fixed units).
// - Opening a file for output creates it or empties it; opening it for reading keeps its
//   records, and a file that does not exist reads as empty.
// - Missing files. A blank name opens an empty file: a blank name keeps its meaning (no such
//   file). A non-blank name of a file that does not exist opens an empty file too, and
//   missing() tells it apart, so that the reader says so: where the model gives an absent file
//   a meaning (its defaults) the reader warns once, naming the file and the line that names
//   it; where the file is needed, its first mandatory read ends the run with "found no such
//   file", and a file named by "file.cio" is named as missing when it is opened. Every other
//   file that cannot be read ends the run at open with the system's reason (InputError): no
//   permission, a loop of symbolic links, a folder, a named pipe, a device or a socket (never
//   waited on, never read as empty), or a file larger than 1 GiB, the most an input file may
//   hold.
// - Opening a unit already open on the same file keeps its position; opening it on another
//   file closes the first.
// - Closing a unit that is not open does nothing.
// - File names are taken without their leading and trailing blanks (13-character fields).
// - A file opened for reading is read whole at open; an output file that cannot be created
//   raises InputError, and so does a file that fails while it is read.
// - Output is buffered and written in blocks (64 KiB, each ending at a 64 KiB boundary of the
//   file), when the unit is closed, by flush_all() and by close_all(). A write, flush or close that
//   fails raises InputError naming the file
//   ("cannot write the file "output.rch": No space left on device").
// Sequential files (the calibration tools write a file, rewind it, read it back, write on):
// - A unit being written stands after its last record: a read there finds the end of the file.
// - A rewind positions a file at its first record; a file being written is written out first,
//   so the reads return every record written so far, pending output included.
// - A write after the last record appends; a write anywhere before it (after a rewind, or after
//   reading only some records) ends the file after the new record.
// - restart() empties the unit's own output instead (see there).
class UnitTable {
 public:
  UnitTable();
  // Flushes and closes whatever is still open; a failure there is not reported (the program
  // closes its units itself, with the check, before it ends).
  ~UnitTable();
  UnitTable(const UnitTable&) = delete;
  UnitTable& operator=(const UnitTable&) = delete;

  // The files of every unit opened from now on come from `source` (not owned; it outlives
  // its use); nullptr: the real files again.
  void set_source(FileSource* source);

  void open(int unit, std::string_view file_name, FileMode mode = FileMode::read);
  bool is_open(int unit) const;

  // Reads the next record (line, without its end-of-line) into `line`; false at end of file.
  bool read_line(int unit, std::string& line);
  // As read_line, without a copy: `line` views the record inside the unit's text and stays
  // valid until the unit is written, restarted, closed or opened on another file.
  bool read_view(int unit, std::string_view& line);
  // Steps back one record of a file being read, so that the next read_line returns the last
  // record again.
  void backspace(int unit);
  // Back to the first record (a file being written is written out first and read back; a file
  // that fails there raises InputError and its unit is closed).
  void rewind(int unit);
  // The rewind of a file that is to hold only what is written into it from now on: the unit's
  // own output (opened for output, or written on this unit) starts again, empty, and stays so
  // when nothing more is written; a file opened for reading and never written goes back to its
  // first record, as rewind. This is the calibration re-run's rewind of the model's output files
  // and the rewind of a tool's file that holds only the records of the tool's latest call. A
  // file that fails here raises InputError and its unit is closed.
  void restart(int unit);
  // restart() of every open unit from `first` to `last`, in increasing order.
  void restart_units(int first, int last);

  // Writes one record (see the sequential-file rules above). A unit never opened writes to
  // "fort.<unit>".
  void write_line(int unit, std::string_view text);

  // Bytes that the writer of an output unit keeps with it from one record to the next (its
  // memo of the fields that repeat from line to line); nullptr when the unit is not open for
  // output. Emptied whenever the file is created or written on again.
  std::string* writer_memo(int unit);

  // Writes what is pending and closes the unit; the unit is closed even when that fails.
  void close(int unit);
  // Writes the pending output of every open unit; the units stay open.
  void flush_all();
  // Flushes and closes every open unit (normal end and fatal-error path alike). Every unit is
  // closed even when some fail; the first failure is raised afterwards.
  void close_all();

  // A failure of an output file found where it cannot be thrown (a write statement ended by its
  // destructor): the first one kept is raised by the next flush_all() or close_all().
  void keep_error(const InputError& e) noexcept;

  // True when the unit is open for reading on a file that does not exist (a non-blank name).
  bool missing(int unit) const;

  // For messages: the file name the unit is open on ("" when not open) and the number of the
  // last record read (0 before the first) or, while the unit is written, of the last record
  // written.
  const std::string& file_name(int unit) const;
  int line_number(int unit) const;

  // The smallest unit other than `unit` that is open on the file (the name taken without its
  // leading and trailing blanks, as open does), if any: a file about to be created for writing
  // must not be one that another unit reads or writes.
  std::optional<int> other_unit_on(std::string_view file_name, int unit) const;

 private:
  struct Impl;
  Impl* impl_;
};

// The program's one unit table.
UnitTable& units();

// For messages: the name of the file open on `unit` in the program's unit table, or
// "unit <n>" when none is.
std::string file_of(int unit);

}  // namespace kavo
