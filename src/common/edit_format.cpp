#include "common/edit_format.h"

#include <cctype>
#include <memory>
#include <unordered_map>

#include "common/error.h"

namespace kavo::edit {

namespace {

struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Equal {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

class Parser {
 public:
  explicit Parser(Format& f) : f_(f), s_(f.source) {}

  void run() {
    skip();
    if (!eat('(')) fail();
    group(1, 1);
    skip();
    if (p_ != s_.size()) fail();
  }

 private:
  [[noreturn]] void fail() {
    throw InputError("the format \"" + f_.source + "\" cannot be understood at \"" +
                     std::string(s_.substr(std::min(p_, s_.size()))) + "\"");
  }

  void skip() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
  }
  bool eat(char c) {
    skip();
    if (p_ < s_.size() && std::toupper(static_cast<unsigned char>(s_[p_])) == c) {
      ++p_;
      return true;
    }
    return false;
  }
  bool digit_next() {
    skip();
    return p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]));
  }
  // An unsigned number, or -1 when none follows.
  int32_t number() {
    if (!digit_next()) return -1;
    int64_t n = 0;
    while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == ' ')) {
      if (s_[p_] != ' ') n = n * 10 + (s_[p_] - '0');
      if (n > 1000000) fail();
      ++p_;
    }
    return static_cast<int32_t>(n);
  }
  int32_t need_number() {
    int32_t n = number();
    if (n < 0) fail();
    return n;
  }

  void add(Kind k, int32_t rep, int32_t w = 0, int32_t d = 0, int32_t e = 0) {
    Desc x;
    x.kind = k;
    x.rep = rep;
    x.w = w;
    x.d = d;
    x.e = e;
    f_.items.push_back(std::move(x));
  }

  // The items of a group up to its ")"; the "(" has just been read.
  void group(int32_t rep, int depth) {
    if (depth > kMaxDepth) fail();
    int32_t open = static_cast<int32_t>(f_.items.size());
    add(Kind::Open, rep);
    for (;;) {
      skip();
      if (p_ >= s_.size()) fail();
      if (eat(')')) break;
      if (eat(',')) continue;
      item(depth);
    }
    int32_t close = static_cast<int32_t>(f_.items.size());
    add(Kind::Close, 1);
    f_.items[open].match = close;
    f_.items[close].match = open;
    if (depth == 2) f_.revert = open;
  }

  void item(int depth) {
    int32_t n = number();
    skip();
    if (p_ >= s_.size()) fail();
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[p_])));
    if (c == '\'' || c == '"') {
      if (n >= 0) fail();
      ++p_;
      std::string text;
      for (;;) {
        if (p_ >= s_.size()) fail();
        if (s_[p_] == c) {
          if (p_ + 1 < s_.size() && s_[p_ + 1] == c) {
            text.push_back(c);
            p_ += 2;
            continue;
          }
          ++p_;
          break;
        }
        text.push_back(s_[p_++]);
      }
      add(Kind::Text, 1);
      f_.items.back().text = std::move(text);
      return;
    }
    ++p_;
    int32_t rep = n < 0 ? 1 : n;
    if (n == 0 && c != 'X') fail();
    switch (c) {
      case '(':
        group(rep, depth + 1);
        return;
      case '/':
        add(Kind::Slash, rep);
        return;
      case ':':
        if (n >= 0) fail();
        add(Kind::Colon, 1);
        return;
      case 'X':
        add(Kind::X, 1, n < 0 ? 1 : n);
        return;
      case 'H': {
        if (n <= 0 || p_ + n > s_.size()) fail();
        add(Kind::Text, 1);
        f_.items.back().text = std::string(s_.substr(p_, n));
        p_ += n;
        return;
      }
      case 'T': {
        if (n >= 0) fail();
        Kind k = eat('L') ? Kind::TL : eat('R') ? Kind::TR : Kind::T;
        int32_t w = need_number();
        if (k == Kind::T && w < 1) fail();
        add(k, 1, w);
        return;
      }
      case 'I': {
        int32_t w = need_number();
        int32_t m = eat('.') ? need_number() : -1;
        if (w < 1) fail();
        add(Kind::I, rep, w, m);
        return;
      }
      case 'A': {
        int32_t w = number();
        if (w == 0) fail();
        add(Kind::A, rep, w < 0 ? -1 : w);
        return;
      }
      case 'L': {
        int32_t w = need_number();
        if (w < 1) fail();
        add(Kind::L, rep, w);
        return;
      }
      case 'B':  // BN: blanks in numeric input fields are ignored, which is what they are anyway
        if (n >= 0 || !eat('N')) fail();
        return;
      case 'F':
      case 'E':
      case 'D':
      case 'G': {
        Kind k = c == 'F' ? Kind::F : c == 'D' ? Kind::D : c == 'G' ? Kind::G : Kind::E;
        if (c == 'E' && eat('S')) k = Kind::ES;
        int32_t w = need_number();
        if (!eat('.')) fail();
        int32_t d = need_number();
        int32_t e = 0;
        if ((k == Kind::E || k == Kind::ES || k == Kind::G) && eat('E')) e = need_number();
        if (w < 1) fail();
        add(k, rep, w, d, e);
        return;
      }
      default:
        fail();
    }
  }

  Format& f_;
  std::string_view s_;
  size_t p_ = 0;
};

// Appends to `out` the walk through the group that opens at items[open], `rep` times; false when
// it passes kMaxFirstPass items or takes more than `turns` rounds of groups (empty groups
// repeated, say).
bool walk_group(const Format& f, int32_t open, int32_t rep, std::vector<Step>& out, size_t& turns) {
  const int32_t close = f.items[open].match;
  for (int32_t r = 0; r < rep; ++r) {
    if (turns-- == 0) return false;
    for (int32_t i = open + 1; i < close;) {
      const Desc& d = f.items[i];
      if (d.kind == Kind::Open) {
        if (d.rep > 0 && !walk_group(f, i, d.rep, out, turns)) return false;
        i = d.match + 1;
        continue;
      }
      Step s;
      s.desc = &d;
      out.push_back(s);
      if (out.size() > kMaxFirstPass) return false;
      ++i;
    }
  }
  return true;
}

// Sets the format's first_pass, when it is short enough, with the columns of each run of X
// and TR items and the data descriptor after it.
void set_first_pass(Format& f) {
  std::vector<Step> steps;
  size_t turns = kMaxFirstPass;
  if (!walk_group(f, 0, 1, steps, turns)) return;
  const auto skips = [](Kind k) { return k == Kind::X || k == Kind::TR; };
  for (size_t k = steps.size(); k-- > 0;) {
    Step& s = steps[k];
    if (!skips(s.desc->kind)) continue;
    s.skip = s.desc->w;
    if (k + 1 < steps.size()) {
      const Step& after = steps[k + 1];
      if (is_data(after.desc->kind)) {
        s.data = static_cast<int32_t>(k + 1);
      } else if (skips(after.desc->kind) && after.data >= 0) {
        s.skip += after.skip;
        s.data = after.data;
      }
    }
  }
  f.first_pass = std::move(steps);
  f.first_pass_known = true;
}

// The parsed format of `source` from the cache of every format parsed so far, parsed and kept
// there when it is new.
[[gnu::noinline]] const Format* parse_and_keep(std::string_view source) {
  static std::unordered_map<std::string, std::unique_ptr<Format>, Hash, Equal> cache;
  auto it = cache.find(source);
  if (it != cache.end()) return it->second.get();
  auto f = std::make_unique<Format>();
  f->source = std::string(source);
  Parser(*f).run();
  set_first_pass(*f);
  const Format* found = f.get();
  cache.emplace(f->source, std::move(f));
  return found;
}

}  // namespace

const Format& parsed(std::string_view source) {
  // The formats found last, by where their text lies: a table's write statements hand the
  // same constant text over record after record. The text itself is compared too, so that a
  // format built in a buffer that is reused for another one is never mistaken for it.
  struct Recent {
    const char* data = nullptr;
    const Format* format = nullptr;
  };
  static Recent recent[8];
  static unsigned next = 0;
  for (const Recent& r : recent)
    if (r.format && r.data == source.data() && r.format->source == source) return *r.format;
  const Format* found = parse_and_keep(source);
  recent[next++ % 8] = {source.data(), found};
  return *found;
}

}  // namespace kavo::edit
