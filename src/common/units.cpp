#include "common/units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/error.h"
#include "common/text.h"

namespace kavo {

namespace {

// Largest input file read [bytes]: every input file is held whole in memory while it is open.
// 1 GiB is some ten times the daily weather of 18 files of 18 gauges over 150 years, the
// largest series a basin study reads.
constexpr unsigned long long kMaxInputBytes = 1ull << 30;

// Output is written to the file in blocks of this many bytes [bytes], each at an offset of the
// file that is a multiple of it: the kernel then stores a block in a few large pages of its
// cache instead of many small ones (about 40 % less system time for a large file).
constexpr size_t kFlushBytes = 1 << 16;

// Past its first kReleaseFrom bytes, an output file is let go of from the kernel's page cache
// behind the writing, kReleaseBytes at a time [bytes]: the writing of each such window to the
// disk is started when the next one begins, and its pages are given back one window later, once
// they are on the disk. The pages given back are taken again for the next windows while they
// are still at hand. A file of gigabytes kept whole in the cache takes fresh memory for every
// page instead, which on a virtual machine that hands unused memory back to its host costs far
// more than the writing itself (the system time of a 4.6 GB daily run 14-18 s instead of 2-3 s).
// Files smaller than kReleaseFrom (nearly every output) are left to the kernel as they are.
constexpr off_t kReleaseBytes = off_t{4} << 20;
constexpr off_t kReleaseFrom = off_t{512} << 20;

// The one error of a file that cannot be read or written, with the system's reason.
InputError file_error(const char* what, const std::string& name, int err) {
  std::string why = err != 0 ? std::strerror(err) : "error of the file system";
  return InputError("cannot " + std::string(what) + " the file \"" + name + "\": " + why);
}

// One open unit. A file being read is held whole in memory with the start of every record; a
// file being written has its pending text. A written file that is rewound is read back the same
// way, and writing on turns it into a file being written again.
struct Unit {
  std::string name;
  // where the file is read from and written to (nullptr: the disk)
  FileSource* source = nullptr;
  bool output = false;  // being written: records go to `file`
  bool made = false;    // the unit's own output (opened for output or written on this unit)
  // Read: the file's text and the offset of each record; `next` is the record read next.
  std::string text;
  std::vector<size_t> starts;  // starts.size() - 1 records; starts.back() is the text's end
  size_t next = 0;
  bool absent = false;  // the file does not exist: it reads as an empty file
  // Written: the open file, the text not yet written and the records the file holds so far.
  std::FILE* file = nullptr;
  std::string pending;
  size_t pending_at = 0;  // the file offset where `pending` goes, modulo kFlushBytes
  off_t file_end = 0;     // the file offset where `pending` goes
  off_t released = 0;     // the file is let go of from the page cache up to here
  int written = 0;
  std::string memo;  // kept by the unit's writer (UnitTable::writer_memo)

  // Reads the file whole into `text`. Only a regular file is read: a folder, a named pipe, a
  // device or a socket ends the run with what it is (a pipe or a device would be waited on or
  // read without end), and so does a file that cannot be opened for any reason other than not
  // existing (permission, a loop of symbolic links) or that is larger than kMaxInputBytes.
  void read_whole() {
    if (name.empty()) return;  // a blank name: nothing to read
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      const int err = errno;
      if (err != ENOENT) throw file_error("read", name, err);
      absent = true;
      return;
    }
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw file_error("read", name, errno);
    if (!S_ISREG(st.st_mode)) throw not_a_file(st.st_mode);
    if (static_cast<unsigned long long>(st.st_size) > kMaxInputBytes) throw too_large();
    // The descriptor was opened without blocking (so that a pipe is never waited on); a regular
    // file reads the same either way. A read short of what it asked for that ends at the size
    // the file has has met the file's end: no further read to find it (a file that had grown
    // by then goes on being read until its end; what is appended after that read is not read,
    // as what is appended after the last read never was).
    const size_t size = static_cast<size_t>(st.st_size);
    text.reserve(size);
    char buf[1 << 15];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        throw file_error("read", name, errno);  // a device error part-way would cut it short
      }
      text.append(buf, static_cast<size_t>(n));
      if (text.size() > kMaxInputBytes) throw too_large();
      if (static_cast<size_t>(n) < sizeof buf && text.size() == size) break;
    }
  }

  InputError not_a_file(mode_t mode) const {
    if (S_ISDIR(mode)) return file_error("read", name, EISDIR);
    const char* what = S_ISFIFO(mode)                   ? "it is a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "it is a device"
                       : S_ISSOCK(mode)                 ? "it is a socket"
                                                        : "it is not a regular file";
    return InputError("cannot read the file \"" + name + "\": " + what + ", not a regular file");
  }
  InputError too_large() const {
    return InputError("cannot read the file \"" + name + "\": it is larger than " +
                      std::to_string(kMaxInputBytes >> 20) +
                      " MiB, the most an input file may hold");
  }

  size_t records() const { return starts.empty() ? 0 : starts.size() - 1; }

  // The text of record k (0-based), without its end-of-line (LF or CR LF).
  std::string_view record(size_t k) const {
    size_t b = starts[k], e = starts[k + 1];
    if (e > b && text[e - 1] == '\n') --e;
    if (e > b && text[e - 1] == '\r') --e;
    return std::string_view(text).substr(b, e - b);
  }

  void load() {
    text.clear();
    starts.clear();
    next = 0;
    absent = false;
    if (source)
      absent = !source->read(name, text);
    else
      read_whole();
    starts.push_back(0);
    const char* b = text.data();
    const char* e = b + text.size();
    for (const char* p = b; (p = static_cast<const char*>(std::memchr(p, '\n', e - p))); ++p)
      starts.push_back(static_cast<size_t>(p - b) + 1);
    if (starts.back() != text.size()) starts.push_back(text.size());
  }

  // The file is unbuffered: the unit's own pending text is the buffer, so a write that fails
  // (a full disk) is seen when the text is handed over, not later.
  void create(const char* how) {
    if (name.empty())
      file = nullptr;
    else
      file = source ? source->create(name, how) : std::fopen(name.c_str(), how);
    if (!file) throw InputError("cannot open the file \"" + name + "\" for writing");
    std::setvbuf(file, nullptr, _IONBF, 0);
    output = true;
    made = true;
    written = 0;
    memo.clear();
    pending.clear();
    pending_at = 0;
    file_end = 0;
    if (how[0] == 'a') {  // appended after what the file holds
      const off_t at = ftello(file);
      if (at > 0) {
        pending_at = static_cast<size_t>(at) % kFlushBytes;
        file_end = at;
      }
    }
    released = std::max(file_end, kReleaseFrom);
  }

  // The text read is no longer needed once the file is written again.
  void drop_text() {
    text.clear();
    text.shrink_to_fit();
    starts.clear();
    starts.shrink_to_fit();
    next = 0;
  }

  // Writes the first n characters of the pending text; 0 when they reached the file, else the
  // error number.
  int put(size_t n) {
    errno = 0;
    if (std::fwrite(pending.data(), 1, n, file) != n || std::fflush(file) != 0)
      return errno != 0 ? errno : EIO;
    pending_at = (pending_at + n) % kFlushBytes;
    file_end += static_cast<off_t>(n);
    return 0;
  }

  // Lets go of the file's pages behind the writing (see kReleaseBytes) once two windows past
  // `released` are written: the pages of the first, sent to the disk at the call before, are
  // given back (those still being written stay in the cache), and the second is sent on its way
  // to the disk (the advice starts the writing of pages not yet written). Advice only: a file
  // that takes none is written all the same.
  void release_written() {
#if defined(POSIX_FADV_DONTNEED)
    if (file_end < released || file_end - released < 2 * kReleaseBytes) return;
    const int fd = ::fileno(file);
    if (fd < 0) return;
    ::posix_fadvise(fd, released, kReleaseBytes, POSIX_FADV_DONTNEED);
    ::posix_fadvise(fd, released + kReleaseBytes, kReleaseBytes, POSIX_FADV_DONTNEED);
    released += kReleaseBytes;
#endif
  }

  // Writes the pending text; 0 when it reached the file, else the error number.
  int write_pending() {
    const int err = pending.empty() ? 0 : put(pending.size());
    pending.clear();
    return err;
  }

  void flush() {
    if (!file) return;
    if (int err = write_pending()) throw file_error("write", name, err);
  }

  // Writes the pending text (at least kFlushBytes) up to the file's last block boundary it
  // reaches; the rest stays pending. A failure drops it all, as flush() does.
  void write_blocks() {
    const size_t end = pending_at + pending.size();
    const size_t n = end - end % kFlushBytes - pending_at;
    if (int err = put(n)) {
      pending.clear();
      throw file_error("write", name, err);
    }
    pending.erase(0, n);
    release_written();
  }

  // Writes what is pending and closes the file; the file is closed even when the write fails.
  void close() {
    if (!file) return;
    int err = write_pending();
    errno = 0;
    if (std::fclose(file) != 0 && err == 0) err = errno != 0 ? errno : EIO;
    file = nullptr;
    output = false;
    if (err) throw file_error("write", name, err);
  }

  // Writing on a file being read: the file keeps the records before the current one and ends
  // after the new ones. After the last record the file is appended to as it stands.
  void write_on() {
    const size_t keep = next;
    if (keep == records()) {
      const bool open_line = !text.empty() && text.back() != '\n';
      create("ab");
      if (open_line) pending.push_back('\n');
    } else {
      std::string head = text.substr(0, starts[keep]);
      create("wb");
      pending = std::move(head);
      if (!pending.empty() && pending.back() != '\n') pending.push_back('\n');
    }
    written = static_cast<int>(keep);
    drop_text();
  }
};

}  // namespace

struct UnitTable::Impl {
  std::unordered_map<int, Unit> units;
  FileSource* source = nullptr;    // nullptr: the real files
  std::optional<InputError> kept;  // a failure kept by keep_error(), not yet raised

  // Raises the failure kept, once.
  void raise_kept() {
    if (!kept) return;
    InputError e = *kept;
    kept.reset();
    throw e;
  }

  // The units found last, so that the records of the few files written in turn (a daily HRU
  // line, then its impoundment line) look each up once (the map's elements stay where they are
  // until erased; every erase forgets them all).
  static constexpr int kRecent = 4;
  int recent_key[kRecent] = {};
  Unit* recent[kRecent] = {};
  int next_slot = 0;

  Unit* find(int unit) {
    for (int k = 0; k < kRecent; ++k)
      if (recent[k] && recent_key[k] == unit) return recent[k];
    auto it = units.find(unit);
    if (it == units.end()) return nullptr;
    recent_key[next_slot] = unit;
    recent[next_slot] = &it->second;
    next_slot = (next_slot + 1) % kRecent;
    return &it->second;
  }
  void forget() {
    for (Unit*& u : recent) u = nullptr;
  }
  void erase(int unit) {
    forget();
    units.erase(unit);
  }
  void erase(std::unordered_map<int, Unit>::iterator it) {
    forget();
    units.erase(it);
  }
  void clear() {
    forget();
    units.clear();
  }
  const Unit* find(int unit) const {
    auto it = units.find(unit);
    return it == units.end() ? nullptr : &it->second;
  }
};

UnitTable::UnitTable() : impl_(new Impl) {}

UnitTable::~UnitTable() {
  // At the end of the process nothing can report a failure any more; the program closes its
  // units itself before that.
  try {
    close_all();
  } catch (const InputError&) {
  }
  delete impl_;
}

void UnitTable::set_source(FileSource* source) {
  impl_->source = source;
}

UnitTable& units() {
  static UnitTable table;
  return table;
}

void UnitTable::open(int unit, std::string_view file_name, FileMode mode) {
  std::string_view name = trim(file_name);
  if (Unit* u = impl_->find(unit)) {
    if (u->name == name) return;  // already open on this file: keep the position
    close(unit);
  }
  Unit u;
  u.name = std::string(name);
  u.source = impl_->source;
  if (mode == FileMode::read) {
    u.load();
  } else {
    u.create(mode == FileMode::write ? "wb" : "ab");
  }
  impl_->units.emplace(unit, std::move(u));
}

bool UnitTable::is_open(int unit) const {
  return impl_->find(unit) != nullptr;
}

bool UnitTable::read_view(int unit, std::string_view& line) {
  Unit* u = impl_->find(unit);
  if (!u || u->output || u->next >= u->records()) {
    line = {};
    return false;
  }
  line = u->record(u->next++);
  return true;
}

bool UnitTable::read_line(int unit, std::string& line) {
  std::string_view v;
  bool ok = read_view(unit, v);
  line.assign(v);
  return ok;
}

void UnitTable::backspace(int unit) {
  Unit* u = impl_->find(unit);
  if (u && !u->output && u->next > 0) --u->next;
}

void UnitTable::rewind(int unit) {
  Unit* u = impl_->find(unit);
  if (!u) return;
  // A file being written is written out and read back from its first record; a unit whose
  // file fails here is closed.
  if (u->output) {
    try {
      u->close();
      u->load();
    } catch (const InputError&) {
      impl_->erase(unit);
      throw;
    }
  }
  u->next = 0;
}

void UnitTable::restart(int unit) {
  Unit* u = impl_->find(unit);
  if (!u) return;
  if (!u->made) {
    u->next = 0;
    return;
  }
  // The unit's own output starts again, empty; a unit whose file fails here is closed.
  try {
    u->close();
    u->drop_text();
    u->create("wb");
  } catch (const InputError&) {
    impl_->erase(unit);
    throw;
  }
}

void UnitTable::restart_units(int first, int last) {
  std::vector<int> keys;
  for (const auto& [key, u] : impl_->units)
    if (key >= first && key <= last) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  for (int key : keys) restart(key);
}

void UnitTable::write_line(int unit, std::string_view text) {
  Unit* u = impl_->find(unit);
  if (!u) {
    open(unit, "fort." + std::to_string(unit), FileMode::write);
    u = impl_->find(unit);
  } else if (!u->output) {
    try {
      u->write_on();
    } catch (const InputError&) {
      impl_->erase(unit);
      throw;
    }
  }
  u->pending.append(text);
  u->pending.push_back('\n');
  ++u->written;
  if (u->pending.size() >= kFlushBytes) u->write_blocks();
}

std::string* UnitTable::writer_memo(int unit) {
  Unit* u = impl_->find(unit);
  return u && u->output ? &u->memo : nullptr;
}

void UnitTable::close(int unit) {
  auto it = impl_->units.find(unit);
  if (it == impl_->units.end()) return;
  Unit u = std::move(it->second);
  impl_->erase(it);
  u.close();
}

void UnitTable::flush_all() {
  impl_->raise_kept();
  for (auto& [k, u] : impl_->units) u.flush();
}

void UnitTable::keep_error(const InputError& e) noexcept {
  try {
    if (!impl_->kept) impl_->kept = e;
  } catch (...) {  // no memory left for the copy: the run is ending on that failure anyway
  }
}

void UnitTable::close_all() {
  std::optional<InputError> first = std::move(impl_->kept);
  impl_->kept.reset();
  for (auto& [k, u] : impl_->units) {
    try {
      u.close();
    } catch (const InputError& e) {
      if (!first) first = e;
    }
  }
  impl_->clear();
  if (first) throw *first;
}

std::optional<int> UnitTable::other_unit_on(std::string_view file_name, int unit) const {
  const std::string_view name = trim(file_name);
  std::optional<int> found;
  for (const auto& [key, u] : impl_->units)
    if (key != unit && u.name == name && (!found || key < *found)) found = key;
  return found;
}

bool UnitTable::missing(int unit) const {
  const Unit* u = impl_->find(unit);
  return u && !u->output && u->absent;
}

const std::string& UnitTable::file_name(int unit) const {
  static const std::string none;
  const Unit* u = impl_->find(unit);
  return u ? u->name : none;
}

int UnitTable::line_number(int unit) const {
  const Unit* u = impl_->find(unit);
  if (!u) return 0;
  return u->output ? u->written : static_cast<int>(u->next);
}

std::string file_of(int unit) {
  const std::string& name = units().file_name(unit);
  return name.empty() ? "unit " + std::to_string(unit) : name;
}

}  // namespace kavo
