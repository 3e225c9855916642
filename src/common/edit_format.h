// Edit-descriptor formats of the model, parsed once and cached; the walk through a format
// with its repeat counts, groups and reversion. Used by read.cpp and write.cpp, and by the
// run-record reader and writer of the calibration tools for the columns of a record layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavo::edit {

enum class Kind : uint8_t {
  I,      // Iw, Iw.m
  F,      // Fw.d
  E,      // Ew.d, Ew.dEe
  ES,     // ESw.d, ESw.dEe
  D,      // Dw.d
  G,      // Gw.d, Gw.dEe
  A,      // A, Aw
  L,      // Lw
  X,      // nX
  T,      // Tn
  TL,     // TLn
  TR,     // TRn
  Slash,  // "/" (with a count, n records)
  Text,   // quoted text or nH text
  Colon,  // ":" stops the record when no item is left
  Open,   // "(" with a repeat count
  Close,  // ")"
};

inline bool is_data(Kind k) {
  return k <= Kind::L;
}
inline bool is_real(Kind k) {
  return k >= Kind::F && k <= Kind::G;
}

struct Desc {
  Kind kind = Kind::X;
  int32_t rep = 1;    // repeat count of a data descriptor, "/" or group
  int32_t w = 0;      // field width, or the count of X, T, TL, TR; -1 for a plain A
  int32_t d = 0;      // decimals (F, E, ES, D, G); least digits for Iw.m (-1 when absent)
  int32_t e = 0;      // exponent digits of Ew.dEe (0 when absent)
  int32_t match = 0;  // Open: index of its Close; Close: index of its Open
  std::string text;   // quoted text
};

// Deepest nesting of groups, the outer parentheses included.
constexpr int kMaxDepth = 32;

// One item of a format's walk up to its final ")" (Format::first_pass): the item, and for an
// X or TR the columns of it and of the X and TR items right after it, with the step of the
// data descriptor that follows them (-1 when something else follows).
struct Step {
  const Desc* desc = nullptr;  // in Format::items
  int32_t skip = 0;
  int32_t data = -1;
};

struct Format {
  Format() = default;
  // A copy's first_pass points into its own items.
  Format(const Format& o)
      : source(o.source),
        items(o.items),
        revert(o.revert),
        first_pass(o.first_pass),
        first_pass_known(o.first_pass_known) {
    for (Step& s : first_pass) s.desc = items.data() + (s.desc - o.items.data());
  }
  Format& operator=(const Format&) = delete;

  std::string source;
  std::vector<Desc> items;  // items.front() is the outer "(", items.back() the outer ")"
  int32_t revert = 0;       // where reversion starts again: the last top-level group's "("
  // The walk up to the final ")" with every group taken its repeat count of times, in the order
  // next() hands the items out (each data descriptor once, for all of its repeats); kept for a
  // format whose walk is at most kMaxFirstPass items (first_pass_known), a longer one is walked
  // through its groups.
  std::vector<Step> first_pass;
  bool first_pass_known = false;
};

// Most items of a format's walk up to its final ")" that are kept as Format::first_pass.
constexpr size_t kMaxFirstPass = 512;

// The parsed format of `source`, kept for the rest of the run. Raises InputError for a format
// this layer does not know.
const Format& parsed(std::string_view source);

// A walk through a format. next() hands out the descriptors to act on in order (data
// descriptors once per repeat, never "(" or ")"), and nullptr at the format's final ")".
class Cursor {
 public:
  explicit Cursor(const Format& f) : f_(&f) { reset(); }

  // The walk of another format, from its start.
  void rebind(const Format& f) {
    f_ = &f;
    reset();
  }

  void reset() {
    pc_ = 0;
    depth_ = 0;
    rep_left_ = 0;
    step_ = 0;
    steps_ = f_->first_pass_known ? static_cast<int32_t>(f_->first_pass.size()) : -1;
  }

  // The data descriptor again while the repeat count of the last one handed out lasts, else
  // nullptr (then next() goes on).
  const Desc* repeat() {
    if (rep_left_ <= 1) return nullptr;
    --rep_left_;
    return last_;
  }

  // How many more times repeat() hands out the last data descriptor, and taking k of them
  // (k <= repeats_left()) at once.
  int32_t repeats_left() const { return rep_left_ > 1 ? rep_left_ - 1 : 0; }
  void take_repeats(int32_t k) { rep_left_ -= k; }

  // The next data descriptor for a writer, when it follows at once or after X and TR items
  // only: their columns are added to `pos`. nullptr (nothing taken) in every other case, where
  // next() goes on.
  const Desc* next_data(size_t& pos) {
    if (steps_ < 0 || step_ == steps_) return nullptr;
    if (rep_left_ != 0) {
      if (rep_left_ != 1 || !is_data(last_->kind)) return nullptr;
      // the last repeat of the data descriptor handed out last
      rep_left_ = 0;
      ++step_;
      return last_;
    }
    const Step* s = &f_->first_pass[step_];
    if (!is_data(s->desc->kind)) {
      if (s->data < 0) return nullptr;
      pos += s->skip;
      step_ = s->data;
      s = &f_->first_pass[step_];
    }
    const Desc& d = *s->desc;
    last_ = &d;
    if (d.rep > 1)
      rep_left_ = d.rep - 1;
    else
      ++step_;
    return &d;
  }

  // Where a walk up to the final ")" stands: what is needed to take it up again at the same
  // place of the same format (restore()). Only a walk that has not reverted has one.
  struct Mark {
    const Desc* last = nullptr;
    int32_t step = 0;
    int32_t rep_left = 0;
  };
  bool has_mark() const { return steps_ >= 0; }
  // At the start of the format: nothing handed out yet.
  bool at_start() const { return steps_ >= 0 && step_ == 0 && rep_left_ == 0; }
  Mark mark() const { return Mark{last_, step_, rep_left_}; }
  void restore(const Mark& m) {
    last_ = m.last;
    step_ = m.step;
    rep_left_ = m.rep_left;
  }

  const Desc* next() {
    const std::vector<Desc>& it = f_->items;
    if (steps_ >= 0) {
      // up to the final ")": the items of the walk in their order
      if (step_ == steps_) return nullptr;
      const Desc& d = *f_->first_pass[step_].desc;
      if (hand_out(d)) ++step_;
      return &d;
    }
    for (;;) {
      const Desc& d = it[pc_];
      switch (d.kind) {
        case Kind::Open:
          if (d.rep <= 0) {
            pc_ = d.match + 1;
          } else {
            open_[depth_] = pc_;
            left_[depth_] = d.rep;
            ++depth_;
            ++pc_;
          }
          continue;
        case Kind::Close:
          if (depth_ <= 1) return nullptr;
          if (--left_[depth_ - 1] > 0) {
            pc_ = open_[depth_ - 1] + 1;
          } else {
            --depth_;
            ++pc_;
          }
          continue;
        default:
          if (hand_out(d)) ++pc_;
          return &d;
      }
    }
  }

  // Format reversion after the final ")": on again from the last top-level group (with its
  // repeat count), or from the start when the format has no group.
  void revert() {
    steps_ = -1;
    depth_ = 1;
    rep_left_ = 0;
    pc_ = f_->revert == 0 ? 1 : f_->revert;
  }

 private:
  // Hands out d: a data descriptor or "/" once for each of its repeats. True when the walk
  // moves on past it.
  bool hand_out(const Desc& d) {
    if (!is_data(d.kind) && d.kind != Kind::Slash) return true;
    last_ = &d;
    if (rep_left_ == 0) rep_left_ = d.rep;
    if (--rep_left_ > 0) return false;
    rep_left_ = 0;
    return true;
  }

  const Format* f_;
  const Desc* last_ = nullptr;  // the data descriptor handed out last
  int32_t pc_ = 0;
  int32_t depth_ = 0;
  int32_t rep_left_ = 0;
  int32_t step_ = 0;    // the next item of first_pass
  int32_t steps_ = -1;  // the items of first_pass; -1: walking the groups (pc_, depth_)
  int32_t open_[kMaxDepth] = {};
  int32_t left_[kMaxDepth] = {};
};

// Objects reused from one statement to the next, so that reading and writing in the day loop
// allocate nothing once the buffers have grown.
template <class T>
class Pool {
 public:
  ~Pool() {
    for (T* p : free_) delete p;
  }
  T* get() {
    if (free_.empty()) return new T;
    T* p = free_.back();
    free_.pop_back();
    return p;
  }
  void put(T* p) { free_.push_back(p); }

 private:
  std::vector<T*> free_;
};

// An object from the one pool of its type, with its `pool` member set to that pool so that it
// can be given back.
template <class T>
T* pooled() {
  static Pool<T> pool;
  T* p = pool.get();
  p->pool = &pool;
  return p;
}

}  // namespace kavo::edit
