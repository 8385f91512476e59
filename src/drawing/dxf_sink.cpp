#include "drawing/dxf_sink.h"

#include "model/point3d.h"
#include "model/encoding.h"
#include "model/number_buffer.h"
#include "model/number_forms.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

namespace zen {

namespace {

// The most a line of each kind takes, its CR LF included.
constexpr std::size_t kCodeLine = 11 + 2;
constexpr std::size_t kIntLine = 20 + 2;
constexpr std::size_t kRealLine = kGeneralFormRoom + 2;
constexpr std::size_t kPointGroups = 3 * (kCodeLine + kRealLine);

char* line_end(char* p) {
  std::memcpy(p, "\r\n", 2);
  return p + 2;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The eight decimal digits of v < 10^8 as characters, the first in the lowest
// byte: split into halves, quarters and single digits, all lanes at once.
std::uint64_t eight_digits(std::uint32_t v) {
  const std::uint64_t x = (v / 10000) | (std::uint64_t{v % 10000} << 32);
  const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full;
  const std::uint64_t pairs = hundreds | ((x - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
  return (tens | ((pairs - tens * 10) << 8)) | 0x3030303030303030ull;
}

// The integer in decimal; up to eight more bytes than its digits may be
// written over (the room of every group holds them).
char* put_int(char* p, std::int64_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t u = static_cast<std::uint64_t>(v);
    if (v < 0) {
      *p++ = '-';
      u = 0 - u;
    }
    // Most integers of a drawing are a digit or two: a colour, a flag, a zero height.
    if (u < 10) {
      *p = static_cast<char>('0' + u);
      return p + 1;
    }
    if (u < 100) {
      std::memcpy(p, kDigitPairs + 2 * u, 2);
      return p + 2;
    }
    // Three or four digits, as most whole coordinates: two pairs.
    if (u < 10000) {
      const auto hi = static_cast<std::uint32_t>(u / 100), lo = static_cast<std::uint32_t>(u % 100);
      if (hi < 10) {
        *p = static_cast<char>('0' + hi);
        std::memcpy(p + 1, kDigitPairs + 2 * lo, 2);
        return p + 3;
      }
      std::memcpy(p, kDigitPairs + 2 * hi, 2);
      std::memcpy(p + 2, kDigitPairs + 2 * lo, 2);
      return p + 4;
    }
    if (u < 100000000) {
      int n = 1;
      for (const std::uint32_t limit : {10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u}) n += u >= limit;
      const std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(u)) >> (8 * (8 - n));
      std::memcpy(p, &digits, 8);
      return p + n;
    }
    return std::to_chars(p, p + 20, u).ptr;
  }
  return std::to_chars(p, p + 20, v).ptr;
}
// Group codes are nearly all below 100.
char* put_code(char* p, int code) {
  if (code >= 0 && code < 100) {
    if (code < 10) {
      *p = static_cast<char>('0' + code);
      return p + 1;
    }
    std::memcpy(p, kDigitPairs + 2 * code, 2);
    return p + 2;
  }
  return std::to_chars(p, p + 11, code).ptr;
}

// The general form with 15 digits and ".": a whole number below 10^15 is its
// own digits (as format_general_to writes it, which the rest goes through).
// With `later`, any other real gets room for its longest form and is noted
// there, to be formatted into it later.
char* put_real(char* p, double v, std::vector<ByteSink::DeferredReal>* later) {
  if (v > -1e15 && v < 1e15) {
    const auto whole = static_cast<std::int64_t>(v);
    if (static_cast<double>(whole) == v) return put_int(p, whole);
  }
  if (later) {
    later->push_back({p, v});
    return p + kGeneralFormRoom;
  }
  return format_general_to(p, v, 15, '.');
}

// n bytes without a library call for the short texts that most values are.
void copy_bytes(char* to, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    std::uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// A group of at most N bytes: formatted in the sink's room when it lends
// some, otherwise in a buffer handed to write().
template <std::size_t N, class Put>
void put_group(ByteSink& sink, Put put) {
  if (char* p = sink.room(N)) {
    sink.commit(put(p));
    return;
  }
  char buffer[N];
  sink.write({buffer, static_cast<std::size_t>(put(buffer) - buffer)});
}

// The code, then the value's bytes as they are.
void put_text(ByteSink& sink, int code, std::string_view bytes) {
  const auto put = [&](char* p) {
    p = line_end(put_code(p, code));
    copy_bytes(p, bytes.data(), bytes.size());
    return line_end(p + bytes.size());
  };
  const std::size_t n = kCodeLine + bytes.size() + 2;
  if (char* p = sink.room(n)) {
    sink.commit(put(p));
    return;
  }
  if (n <= 128) {
    char buffer[128];
    sink.write({buffer, static_cast<std::size_t>(put(buffer) - buffer)});
    return;
  }
  char buffer[kCodeLine];
  sink.write({buffer, static_cast<std::size_t>(line_end(put_code(buffer, code)) - buffer)});
  sink.write(bytes);
  sink.write("\r\n");
}

// Whether the first and the last sizeof(Word) of n bytes (n at least that)
// of a and b are the same: all n of them, as the two overlap.
template <class Word>
[[gnu::always_inline]] inline bool same_ends(const char* a, const char* b, std::size_t n) {
  Word a1, a2, b1, b2;
  std::memcpy(&a1, a, sizeof(Word));
  std::memcpy(&a2, a + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b1, b, sizeof(Word));
  std::memcpy(&b2, b + n - sizeof(Word), sizeof(Word));
  return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}

// Whether two texts are the same, without a library call for the short
// names and layers that are compared for every entity.
[[gnu::always_inline]] inline bool same_bytes(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
  if (n >= 8) return same_ends<std::uint64_t>(a.data(), b.data(), n);
  if (n >= 4) return same_ends<std::uint32_t>(a.data(), b.data(), n);
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

enum class TextKind { ascii, wide, control };

TextKind kind_of(std::string_view text) {
  bool wide = false;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return TextKind::control;
    wide |= u >= 0x80;
  }
  return wide ? TextKind::wide : TextKind::ascii;
}

// A point's three groups: code with x, code + 10 with y, code + 20 with z.
[[gnu::always_inline]] inline char* put_point(char* o, int code, double x, double y, double z,
                                            std::vector<ByteSink::DeferredReal>* later) {
  o = line_end(put_real(line_end(put_code(o, code)), x, later));
  o = line_end(put_real(line_end(put_code(o, code + 10)), y, later));
  return line_end(put_real(line_end(put_code(o, code + 20)), z, later));
}

// The colour's group unless it is 256 (by layer).
char* put_colour(char* o, std::int32_t colour) {
  return colour == 256 ? o : line_end(put_int(line_end(put_code(o, 62)), colour));
}

// The most an entity's colour group takes: a colour of up to four digits
// is its digits, any other has the room of every integer.
std::size_t colour_room(std::int32_t colour) {
  if (colour == 256) return 0;
  return colour > -10000 && colour < 10000 ? 4 + 5 + 2 : 4 + kIntLine;
}

}  // namespace

// ---- ChunkSink ----

ChunkSink::ChunkSink(std::size_t piece, std::size_t lane) : piece_(std::max<std::size_t>(piece, 1)), lane_(lane) {}

ChunkSink::ChunkSink(ChunkSink&& other) noexcept
    : piece_(other.piece_),
      lane_(other.lane_),
      deferring_(other.deferring_),
      here_(other.here_),
      last_taken_(other.last_taken_),
      listener_(other.listener_),
      chunks_(std::move(other.chunks_)),
      heads_(std::move(other.heads_)),
      heads_taken_(std::move(other.heads_taken_)),
      head_index_(std::move(other.head_index_)),
      lately_(std::move(other.lately_)) {
  // The pieces keep their places: what the pool formats in them is not moved.
  next_ = other.next_;
  limit_ = other.limit_;
  deferred_ = deferring_ && !chunks_.empty() ? &chunks_.back().reals : nullptr;
  other.next_ = other.limit_ = nullptr;
  other.deferred_ = nullptr;
  other.deferring_ = false;
  other.here_ = false;
  other.last_taken_ = false;
  other.listener_ = nullptr;
  other.chunks_.clear();
  other.lately_ = {};
}

// Kept for the process, not per thread: a drawing's parts are written on the
// pool's threads and their pieces go with the sink of the thread that joins them.
struct ChunkSink::Wolne {
  std::mutex zamek;
  std::vector<Chunk> kawalki;             // of the standard size
  std::vector<std::vector<Chunk>> pasy;  // of the part size, by lane
  // Under the lock: keeps a whole piece of either size (one of another size
  // is freed with its sink).
  void oddaj(Chunk& c) {
    if (!c.data) return;
    if (c.capacity == standard_piece) {
      kawalki.push_back(std::move(c));
    } else if (c.capacity == part_piece) {
      if (c.lane >= pasy.size()) pasy.resize(c.lane + 1);
      pasy[c.lane].push_back(std::move(c));
    }
  }
  // Under the lock: a kept piece of that size for a sink of that lane, its
  // own lane's first, else one the last lanes keep; none when none is kept.
  std::optional<Chunk> wez(std::size_t rozmiar, std::size_t pas) {
    std::vector<Chunk>* lista = nullptr;
    if (rozmiar == standard_piece) {
      lista = &kawalki;
    } else if (rozmiar == part_piece) {
      if (pas < pasy.size() && !pasy[pas].empty()) lista = &pasy[pas];
      for (auto it = pasy.rbegin(); !lista && it != pasy.rend(); ++it)
        if (!it->empty()) lista = &*it;
    }
    if (!lista || lista->empty()) return std::nullopt;
    std::optional<Chunk> c(std::move(lista->back()));
    lista->pop_back();
    return c;
  }
};

ChunkSink::Wolne& ChunkSink::wolne() {
  static Wolne w;
  return w;
}

ChunkSink::~ChunkSink() {
  // A drawing that stopped half way may leave pieces being formatted.
  czekaj_na_formatowanie();
  // Handed back last first, so that the next sink takes them in the same
  // order: each piece's list of reals then serves the same part of the next
  // drawing and does not grow to the largest any piece had.
  Wolne& w = wolne();
  const std::lock_guard zamek(w.zamek);
  for (auto it = chunks_.rbegin(); it != chunks_.rend(); ++it) {
    Chunk& c = *it;
    c.size = 0;
    c.reals.clear();
    c.entities.clear();
    c.written = false;
    c.formatting = std::future<void>();
    c.failed = false;
    w.oddaj(c);
  }
}

void ChunkSink::zamknij_ostatni() {
  Chunk& last = chunks_.back();
  last.size = static_cast<std::size_t>(next_ - last.data.get());
  // The piece is whole: its reals are formatted on the pool meanwhile,
  // and then it goes to the listener.
  const std::size_t index = chunks_.size() - 1;
  if (deferring_ && (!last.reals.empty() || !last.entities.empty())) {
    // Formatted by finish_deferred() alone.
    if (here_) return;
    // Ahead of the work a listener does on the side: the drawing waits for it.
    last.formatting = WorkerPool::shared().first([&last, index, listener = listener_] {
      try {
        wypelnij_kawalek(last);
      } catch (...) {
        last.failed = true;
        return;
      }
      if (listener) listener->piece(index, std::string_view(last.data.get(), last.size), false, last.entities);
    });
  } else if (listener_) {
    listener_->piece(index, std::string_view(last.data.get(), last.size), false, written_of(last));
  }
}

char* ChunkSink::make_room(std::size_t n) {
  if (!chunks_.empty() && !last_taken_) zamknij_ostatni();
  last_taken_ = false;
  Chunk c;
  if (n <= piece_) {
    Wolne& w = wolne();
    const std::lock_guard zamek(w.zamek);
    if (std::optional<Chunk> kept = w.wez(piece_, lane_)) c = std::move(*kept);
  }
  if (!c.data) {
    c.capacity = std::max(piece_, n);
    c.data = std::make_unique_for_overwrite<char[]>(c.capacity);
    // A kept piece is filled to different depths drawing after drawing
    // (whichever thread draws which profile, the parts joined between the
    // whole's own pieces): its memory is taken whole now, so that later
    // drawings do not grow into what this one left.
    if (c.capacity == standard_piece || c.capacity == part_piece) std::memset(c.data.get(), 0, c.capacity);
  }
  c.size = 0;
  c.lane = lane_;
  chunks_.push_back(std::move(c));
  next_ = chunks_.back().data.get();
  limit_ = next_ + chunks_.back().capacity;
  if (deferring_) deferred_ = &chunks_.back().reals;
  return next_;
}

void ChunkSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  char* p = room(bytes.size());
  std::memcpy(p, bytes.data(), bytes.size());
  commit(p + bytes.size());
}

std::vector<std::string_view> ChunkSink::chunks() const {
  std::vector<std::string_view> out;
  out.reserve(chunks_.size());
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    const Chunk& c = chunks_[i];
    const std::size_t size =
        i + 1 == chunks_.size() && !last_taken_ ? static_cast<std::size_t>(next_ - c.data.get()) : c.size;
    out.emplace_back(c.data.get(), size);
  }
  return out;
}

void ChunkSink::defer_reals_here() {
  here_ = true;
  defer_reals();
}

void ChunkSink::defer_reals() {
  if (deferring_) return;
  deferring_ = true;
  // Pieces begun before hold no deferred real; the first piece begun from
  // now on points the group writers at its own list.
  deferred_ = chunks_.empty() ? nullptr : &chunks_.back().reals;
}

void ChunkSink::czekaj_na_formatowanie() {
  for (Chunk& c : chunks_)
    if (c.formatting.valid()) c.formatting.wait();
}

void ChunkSink::finish_deferred() {
  if (!deferring_) return;
  deferring_ = false;
  deferred_ = nullptr;
  if (chunks_.empty()) {
    here_ = false;
    return;
  }
  // A last piece taken whole from another sink is written already.
  Chunk* const ostatni = last_taken_ ? nullptr : &chunks_.back();
  if (ostatni) ostatni->size = static_cast<std::size_t>(next_ - ostatni->data.get());
  // The last piece, the one never handed to the pool, is formatted here
  // while the pool finishes the others; so is every piece of a sink that
  // formats on its own thread.
  bool nieudany = false;
  for (Chunk& c : chunks_) {
    if (&c != ostatni && (!here_ || c.written || c.formatting.valid())) continue;
    try {
      wypelnij_kawalek(c);
    } catch (...) {
      nieudany = true;
    }
  }
  here_ = false;
  // A piece whose formatting failed leaves the drawing failed as a whole.
  for (Chunk& c : chunks_) {
    if (c.formatting.valid()) c.formatting.get();
    nieudany = nieudany || c.failed;
    c.failed = false;
  }
  if (ostatni) next_ = ostatni->data.get() + ostatni->size;
  if (nieudany) throw std::bad_alloc();
}

void ChunkSink::append(ChunkSink&& part) {
  if (part.chunks_.empty()) return;
  if (!chunks_.empty() && !last_taken_) zamknij_ostatni();
  part.czekaj_na_formatowanie();
  const std::size_t ostatni = part.chunks_.size() - 1;
  if (!part.last_taken_) part.chunks_[ostatni].size = static_cast<std::size_t>(part.next_ - part.chunks_[ostatni].data.get());
  for (Chunk& c : part.chunks_) {
    chunks_.push_back(std::move(c));
    const Chunk& nowy = chunks_.back();
    if (listener_)
      listener_->piece(chunks_.size() - 1, std::string_view(nowy.data.get(), nowy.size), false, written_of(nowy));
  }
  part.chunks_.clear();
  // The records of the pieces point at the heads: they move with them, in place.
  heads_taken_.push_back(std::move(part.heads_));
  for (std::deque<std::string>& h : part.heads_taken_) heads_taken_.push_back(std::move(h));
  part.heads_taken_.clear();
  part.head_index_.clear();
  part.lately_ = {};
  part.next_ = part.limit_ = nullptr;
  part.deferred_ = nullptr;
  part.last_taken_ = false;
  last_taken_ = true;
  next_ = limit_ = nullptr;
  deferred_ = nullptr;
}

void ChunkSink::close_pieces() {
  if (chunks_.empty() || !listener_) return;
  // The last piece taken whole has gone to the listener: an empty one ends the text.
  if (last_taken_) commit(room(1));
  Chunk& last = chunks_.back();
  last.size = static_cast<std::size_t>(next_ - last.data.get());
  PieceListener* const listener = std::exchange(listener_, nullptr);
  listener->piece(chunks_.size() - 1, std::string_view(last.data.get(), last.size), true, written_of(last));
}

void ChunkSink::wypelnij_kawalek(Chunk& c) {
  // In place, reals and entities in the order they lie: the bytes before
  // one move back over the gaps left so far, it is formatted where they end.
  // The writing never passes the room kept for it (each group of an entity
  // takes no more than its share of the room, so an entity's groups written
  // sooner than their room stay within it), and nothing not yet moved is
  // overwritten.
  char* const poczatek = c.data.get();
  char* w = poczatek;
  const char* r = poczatek;
  auto real = c.reals.cbegin();
  auto encja = c.entities.begin();
  const auto koniec_reals = c.reals.cend();
  const auto koniec_encji = c.entities.end();
  while (real != koniec_reals || encja != koniec_encji) {
    const bool to_real = encja == koniec_encji || (real != koniec_reals && real->at < encja->room_at);
    const char* const at = to_real ? real->at : encja->room_at;
    const auto przed = static_cast<std::size_t>(at - r);
    if (w != r) std::memmove(w, r, przed);
    w += przed;
    if (to_real) {
      w = format_general_to(w, real->value, 15, '.');
      r = at + kGeneralFormRoom;
      ++real;
    } else {
      DeferredEntity& e = *encja;
      char* const od = w;
      copy_bytes(w, e.head, e.head_size);
      w = put_colour(w + e.head_size, e.colour);
      for (std::size_t i = 0; i < e.count; ++i)
        w = put_point(w, e.codes[i], e.xyz[3 * i], e.xyz[3 * i + 1], e.xyz[3 * i + 2], nullptr);
      e.at = static_cast<std::uint32_t>(od - poczatek);
      e.size = static_cast<std::uint32_t>(w - od);
      r = at + e.room;
      ++encja;
    }
  }
  const auto reszta = static_cast<std::size_t>(poczatek + c.size - r);
  if (w != r) std::memmove(w, r, reszta);
  c.size = static_cast<std::size_t>(w - poczatek) + reszta;
  c.reals.clear();
  c.written = true;
}

std::span<const WrittenEntity> ChunkSink::written_of(const Chunk& c) {
  return c.written ? std::span<const WrittenEntity>(c.entities) : std::span<const WrittenEntity>();
}

std::string_view WrittenEntity::name() const {
  // "0" CR LF, the name, CR LF "8" CR LF, the layer, CR LF.
  const std::string_view h(head, head_size);
  const std::size_t end = h.find('\r', 3);
  return h.substr(3, end == std::string_view::npos ? 0 : end - 3);
}

std::string_view WrittenEntity::layer() const {
  const std::size_t from = 3 + name().size() + 5;
  return head_size >= from + 2 ? std::string_view(head + from, head_size - from - 2) : std::string_view();
}

inline const std::string* ChunkSink::head_of(std::string_view name, std::string_view layer) {
  // A slot for each of a few names and layers, told apart by their lengths and last letters.
  const std::size_t slot = (layer.size() * 5 + name.size() * 3 +
                            (layer.empty() ? 0u : static_cast<unsigned char>(layer.back())) +
                            (name.empty() ? 0u : static_cast<unsigned char>(name.back()))) %
                           lately_.size();
  LatelyFound& lately = lately_[slot];
  if (lately.filled && same_bytes(name, lately.name) && same_bytes(layer, lately.layer)) [[likely]]
    return lately.head;
  return head_found(name, layer, lately);
}

const std::string* ChunkSink::head_found(std::string_view name, std::string_view layer, LatelyFound& lately) {
  key_.assign(name);
  key_ += '\0';
  key_ += layer;
  auto it = head_index_.find(key_);
  if (it == head_index_.end()) {
    const std::string* head = nullptr;
    if (kind_of(name) == TextKind::ascii && kind_of(layer) == TextKind::ascii) {
      std::string& h = heads_.emplace_back();
      h.reserve(2 * (1 + 2 + 2) + name.size() + layer.size());
      h += "0\r\n";
      h += name;
      h += "\r\n8\r\n";
      h += layer;
      h += "\r\n";
      head = &h;
    }
    it = head_index_.emplace(key_, head).first;
  }
  lately.name.assign(name);
  lately.layer.assign(layer);
  lately.head = it->second;
  lately.filled = true;
  return it->second;
}

bool ChunkSink::defer_entity(std::string_view name, std::string_view layer, std::int32_t colour,
                             std::span<const CodedPoint> points) {
  // Codes of one or two digits whose y and z codes have two: room and record stay small.
  const std::size_t count = points.size();
  if (count == 0 || count > 2) return false;
  const auto code0 = static_cast<unsigned>(points[0].code);
  const auto code1 = count == 2 ? static_cast<unsigned>(points[1].code) : 10u;
  if (code0 >= 80 || code1 >= 80) return false;
  const std::string* head = head_of(name, layer);
  if (!head) return false;
  // Each point: its x code, two two-digit codes, three reals; each line
  // ended. A zero (as most heights of a plane drawing) is "0" and needs no
  // more room.
  std::size_t zeros = 0;
  for (const CodedPoint& p : points) zeros += (p.point.x == 0) + (p.point.y == 0) + (p.point.z == 0);
  const std::size_t n = head->size() + colour_room(colour) + count * (2 + 2 + 2 * (2 + 2) + 3 * kRealLine) -
                        (code0 < 10) - (code1 < 10) - zeros * (kGeneralFormRoom - 1);
  char* const at = room(n);
  DeferredEntity& e = chunks_.back().entities.emplace_back();
  e.room_at = at;
  e.head = head->data();
  e.head_size = static_cast<std::uint32_t>(head->size());
  e.room = static_cast<std::uint32_t>(n);
  e.colour = colour;
  e.count = static_cast<std::uint8_t>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    e.codes[i] = static_cast<std::uint8_t>(points[i].code);
    e.xyz[3 * i] = points[i].point.x;
    e.xyz[3 * i + 1] = points[i].point.y;
    e.xyz[3 * i + 2] = points[i].point.z;
  }
  commit(at + n);
  return true;
}

// ---- Group writers ----

std::string dxf_ansi_text(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  const auto escape = [&](char32_t unit) {
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
  };
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Step step = decode_utf8(utf8, pos);
    pos += step.length;
    const int byte = cp1250_byte(step.code_point);
    if (byte >= 0 && step.valid) {
      out += static_cast<char>(byte);
    } else if (step.code_point > 0xFFFF) {
      const char32_t v = step.code_point - 0x10000;
      escape(0xD800 + (v >> 10));
      escape(0xDC00 + (v & 0x3FF));
    } else {
      escape(step.code_point);
    }
  }
  return out;
}

void write_text_group(ByteSink& sink, int code, std::string_view utf8) {
  switch (kind_of(utf8)) {
    case TextKind::ascii:
      // ASCII is the same bytes in either encoding.
      put_text(sink, code, utf8);
      return;
    case TextKind::wide: put_text(sink, code, dxf_ansi_text(utf8)); return;
    case TextKind::control: {
      // A value is one line of the file and a name holds no control character:
      // a line break would start a group of its own, a NUL ends the name for
      // many readers. Names (layers, blocks, line types, styles) take "_" in
      // their place, texts a blank.
      const char zamiennik = code == 2 || code == 6 || code == 7 || code == 8 ? '_' : ' ';
      std::string czysty(utf8);
      std::replace_if(czysty.begin(), czysty.end(), is_control, zamiennik);
      write_text_group(sink, code, czysty);
      return;
    }
  }
}

void write_int_group(ByteSink& sink, int code, std::int64_t value) {
  put_group<kCodeLine + kIntLine>(sink, [&](char* p) { return line_end(put_int(line_end(put_code(p, code)), value)); });
}

// The list of deferred reals is asked for once the room is had: a new piece
// begun for it has a list of its own.
void write_real_group(ByteSink& sink, int code, double value) {
  put_group<kCodeLine + kRealLine>(
      sink, [&](char* p) { return line_end(put_real(line_end(put_code(p, code)), value, sink.deferred())); });
}

void write_point_groups(ByteSink& sink, int code, const Point3D& p) {
  // The three groups go to the sink together.
  put_group<kPointGroups>(sink, [&](char* o) {
    return put_point(o, code, p.x, p.y, p.z, sink.deferred());
  });
}

void write_entity_points(ByteSink& sink, std::string_view name, std::string_view layer, std::int32_t colour,
                         std::span<const CodedPoint> points) {
  if (sink.deferred() && sink.defer_entity(name, layer, colour, points)) return;
  const bool ascii = kind_of(name) == TextKind::ascii && kind_of(layer) == TextKind::ascii;
  const std::size_t n =
      2 * (kCodeLine + 2) + name.size() + layer.size() + kCodeLine + kIntLine + points.size() * kPointGroups;
  if (char* o = ascii ? sink.room(n) : nullptr) {
    // Asked for once the room is had: a piece begun for it has a list of its own.
    std::vector<ByteSink::DeferredReal>* const later = sink.deferred();
    o = line_end(put_code(o, 0));
    copy_bytes(o, name.data(), name.size());
    o = line_end(o + name.size());
    o = line_end(put_code(o, 8));
    copy_bytes(o, layer.data(), layer.size());
    o = line_end(o + layer.size());
    o = put_colour(o, colour);
    for (const CodedPoint& c : points) o = put_point(o, c.code, c.point.x, c.point.y, c.point.z, later);
    sink.commit(o);
    return;
  }
  write_text_group(sink, 0, name);
  write_text_group(sink, 8, layer);
  if (colour != 256) write_int_group(sink, 62, colour);
  for (const CodedPoint& c : points) write_point_groups(sink, c.code, c.point);
}

void write_text_groups(ByteSink& sink, double height, std::int32_t rotation, std::string_view utf8, double width,
                       std::int32_t alignment, const Point3D& align_point) {
  const std::size_t n = 3 * (kCodeLine + kRealLine) + 2 * (kCodeLine + kIntLine) + kCodeLine + utf8.size() + 2 +
                        kPointGroups;
  if (char* o = kind_of(utf8) == TextKind::ascii ? sink.room(n) : nullptr) {
    std::vector<ByteSink::DeferredReal>* const later = sink.deferred();
    o = line_end(put_real(line_end(put_code(o, 40)), height, later));
    o = line_end(put_int(line_end(put_code(o, 50)), rotation));
    o = line_end(put_code(o, 1));
    copy_bytes(o, utf8.data(), utf8.size());
    o = line_end(o + utf8.size());
    o = line_end(put_real(line_end(put_code(o, 41)), width, later));
    if (alignment != 0) {
      o = line_end(put_real(line_end(put_code(o, 11)), align_point.x, later));
      o = line_end(put_real(line_end(put_code(o, 21)), align_point.y, later));
      o = line_end(put_real(line_end(put_code(o, 31)), align_point.z, later));
      o = line_end(put_int(line_end(put_code(o, 72)), alignment));
    }
    sink.commit(o);
    return;
  }
  write_real_group(sink, 40, height);
  write_int_group(sink, 50, rotation);
  write_text_group(sink, 1, utf8);
  write_real_group(sink, 41, width);
  if (alignment != 0) {
    write_point_groups(sink, 11, align_point);
    write_int_group(sink, 72, alignment);
  }
}

std::string fixed_scientific_text(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 14);
  if (ec != std::errc()) return "NAN";
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const auto e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  std::string out;
  out += std::signbit(value) && value != 0 ? '-' : ' ';
  out += mantissa;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(std::abs(exponent));
  out += std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
  return out;
}

}  // namespace zen
