#include "drawing/dxf_reader.h"
#include "drawing/entity_memory.h"
#include "platform/mapped_file.h"
#include "platform/worker_pool.h"

#include "model/encoding.h"
#include "model/number_forms.h"
#include "platform/atomic_file.h"
#include "platform/messages.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <sstream>
#include <tuple>
#include <functional>

namespace zen {

namespace {

const char* const line_part = "Nastąpił błąd w lub w pobliżu linii numer ";
const char* const file_changed_message = "Plik zmienił się w czasie odczytu.";

// An error that ends the read wherever it happens: the groups of the file no
// longer make sense (a code that is not a number, a file that ends inside a
// section, a section that does not close) or the user cancelled.
class DXF_read_fatal : public DXF_read_exception {
public:
  using DXF_read_exception::DXF_read_exception;
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view file_name_part(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A reference to a layer or a block written as text in messages.
// A text from the file in a message: control characters and bytes that are
// not UTF-8 shown by their codes, a long text cut short.
std::string w_cudzyslowie(std::string_view s) { return "\"" + tekst_w_komunikacie(s) + "\""; }

constexpr std::int64_t vertex_limit = max_polyline_vertices;
constexpr std::int64_t face_limit = max_polyface_faces;
// The attribute records one reference may collect before it is refused.
constexpr std::size_t attribute_records_limit = 256;

// The parts a large ENTITIES section is read in: three for each hardware
// thread (2 to 8), taken in turn, so that a thread the system slows leaves
// its share to the others instead of holding up the read.
std::size_t default_pieces() {
  const unsigned threads = WorkerPool::hardware_threads();
  return std::clamp<std::size_t>(threads, 2, 8) * 3;
}

// The records at which a section may be split: each stands alone, with no
// VERTEX, ATTRIB or SEQEND records that belong to one before it.
bool starts_alone(std::string_view word) {
  static constexpr std::string_view kinds[] = {"LINE",   "TEXT",  "ARC",    "CIRCLE",   "INSERT",  "SOLID",
                                               "POINT",  "3DFACE", "ELLIPSE", "POLYLINE", "LWPOLYLINE"};
  return std::find(std::begin(kinds), std::end(kinds), word) != std::end(kinds);
}

// Header extents beyond this are placeholders of writers that did not compute
// them (some leave +-1e20), not a drawing's extents.
constexpr double absurd_coordinate = 1e15;

}  // namespace

// ---- DXF_read_exception ----

DXF_read_exception::DXF_read_exception(const std::string& message, std::int64_t line)
    : std::runtime_error(line >= 0 ? message + "\r\n" + line_part + std::to_string(line) : message),
      bare_(message),
      line_(line) {}

// ---- texts ----

std::string decode_unicode_escapes(std::string_view text) {
  std::string out;
  std::size_t from = 0;
  std::size_t at = text.find("\\U+");
  if (at == std::string_view::npos) return std::string(text);
  out.reserve(text.size());
  // The four hex digits of the escape at `p`, or nothing.
  const auto unit_at = [&](std::size_t p) -> std::optional<char32_t> {
    if (p + 7 > text.size() || text.compare(p, 3, "\\U+") != 0) return std::nullopt;
    char32_t cp = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int h = hex_value(text[p + 3 + k]);
      if (h < 0) return std::nullopt;
      cp = cp * 16 + static_cast<char32_t>(h);
    }
    return cp;
  };
  while (at != std::string_view::npos) {
    if (const auto unit = unit_at(at)) {
      char32_t cp = *unit;
      std::size_t end = at + 7;
      // A character beyond the first plane comes as the escapes of its two UTF-16 halves.
      if (cp >= 0xD800 && cp < 0xDC00)
        if (const auto low = unit_at(end); low && *low >= 0xDC00 && *low < 0xE000) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
          end += 7;
        }
      out.append(text.substr(from, at - from));
      append_utf8(out, cp);
      from = end;
      at = text.find("\\U+", from);
    } else {
      at = text.find("\\U+", at + 1);
    }
  }
  out.append(text.substr(from));
  return out;
}

std::string DXF_Reader::text_of(std::string_view raw) const {
  std::size_t high = 0;
  bool escape = false;
  for (char c : raw) {
    high += static_cast<unsigned char>(c) >= 0x80;
    escape |= c == '\\';
  }
  if (high == 0 && !escape) return std::string(raw);
  std::string text;
  if (high == 0) {
    text.assign(raw);
  } else if (utf8_) {
    text = valid_utf8(raw);
  } else {
    // Windows-1250: the plain runs as they stand, each other byte decoded.
    text.reserve(raw.size() + 2 * high);
    std::size_t from = 0;
    for (std::size_t i = 0; i < raw.size(); ++i)
      if (static_cast<unsigned char>(raw[i]) >= 0x80) {
        text.append(raw.substr(from, i - from));
        append_utf8(text, cp1250_code_point(static_cast<unsigned char>(raw[i])));
        from = i + 1;
      }
    text.append(raw.substr(from));
  }
  // Decoding makes no backslash: a text without one has no escapes.
  return escape ? decode_unicode_escapes(text) : text;
}

// ---- construction ----

// The text is followed by padding that lets the line search read whole words
// past its end.
constexpr std::size_t padding = 8;

DXF_Reader::DXF_Reader(std::string_view bytes)
    : bytes_(new char[bytes.size() + padding]), data_(bytes_.get()), size_(bytes.size()), pieces_(default_pieces()) {
  std::memcpy(bytes_.get(), bytes.data(), bytes.size());
  std::memset(bytes_.get() + size_, 0, padding);
}

DXF_Reader::DXF_Reader(std::unique_ptr<char[]> bytes, std::size_t size)
    : bytes_(std::move(bytes)), data_(bytes_.get()), size_(size), pieces_(default_pieces()) {}

DXF_Reader::DXF_Reader(const DXF_Reader& whole, std::size_t begin, std::size_t end, bool last)
    : data_(whole.data_),
      size_(whole.size_),
      pos_(begin),
      whole_(&whole),
      part_begin_(begin),
      part_end_(end),
      part_last_(last) {
  utf8_ = whole.utf8_;
  utf8_fixed_ = true;
  blocks_read_ = whole.blocks_read_;
  blocks_ = whole.blocks_;
  in_entities_ = true;
}

DXF_Reader::DXF_Reader(const DXF_Reader& whole, const char* data, std::size_t size, std::size_t begin,
                       std::size_t end, bool last)
    : DXF_Reader(whole, begin, end, last) {
  data_ = data;
  size_ = size;
}

DXF_Reader::DXF_Reader(const char* lent, std::size_t size) : data_(lent), size_(size), pieces_(default_pieces()) {}

char* DXF_Reader::buffer_for(std::size_t n, DXF_read_buffer* reuse, std::unique_ptr<char[]>& own) {
  if (!reuse) {
    own.reset(new char[n + padding]);
    return own.get();
  }
  if (reuse->capacity < n + padding) {
    // Grown with room, so that a drawing a little larger than the last
    // does not allocate again.
    reuse->bytes.reset();
    reuse->capacity = n + n / 8 + padding;
    reuse->bytes.reset(new char[reuse->capacity]);
  }
  return reuse->bytes.get();
}

DXF_Reader DXF_Reader::from_pieces(std::span<const std::string_view> pieces, DXF_read_buffer* reuse) {
  std::vector<std::size_t> at(pieces.size() + 1, 0);
  for (std::size_t k = 0; k < pieces.size(); ++k) at[k + 1] = at[k] + pieces[k].size();
  const std::size_t n = at.back();
  std::unique_ptr<char[]> own;
  char* const bytes = buffer_for(n, reuse, own);
  // A large text is joined on the pool's threads, piece by piece.
  const auto copy = [&](std::size_t k) {
    if (!pieces[k].empty()) std::memcpy(bytes + at[k], pieces[k].data(), pieces[k].size());
  };
  if (n >= (std::size_t{8} << 20) && pieces.size() > 1)
    WorkerPool::shared().run(pieces.size(), WorkerPool::shared().size(), copy);
  else
    for (std::size_t k = 0; k < pieces.size(); ++k) copy(k);
  std::memset(bytes + n, 0, padding);
  return reuse ? DXF_Reader(bytes, n) : DXF_Reader(std::move(own), n);
}

DXF_Reader DXF_Reader::from_file(const std::string& path) {
  // The file is read where the system keeps it, not copied: a large drawing
  // costs no buffer of its size, and the parts read at once hand their pages
  // back as they finish. Opening a FIFO waits for a writer, and a device
  // reads without end: only a regular file is opened at all.
  if (!platform::check_regular_file(path)) throw std::runtime_error("Nie można odczytać pliku " + path);
  platform::MappedFile::Failure failure{};
  std::unique_ptr<platform::MappedFile> mapped = platform::MappedFile::open(path, padding, failure);
  if (failure == platform::MappedFile::Failure::cannot_open)
    throw std::runtime_error("Nie można otworzyć pliku " + path);
  if (failure == platform::MappedFile::Failure::no_guard) {
    // Too many files mapped at once to guard one more: this one is copied.
    std::string bytes;
    if (!platform::read_file(path, bytes)) throw std::runtime_error("Nie można odczytać pliku " + path);
    return DXF_Reader(bytes);
  }
  if (!mapped) throw std::runtime_error("Nie można odczytać pliku " + path);
  DXF_Reader reader(mapped->data(), mapped->size());
  reader.mapped_ = std::move(mapped);
  return reader;
}

std::vector<std::unique_ptr<DXF_Layer>> DXF_Reader::release_control_of_layers() {
  std::vector<std::unique_ptr<DXF_Layer>> layers = std::move(DXF_Layers);
  DXF_Layers.clear();
  layer_index_.clear();
  recent_layers_.clear();
  blocks_ = nullptr;
  block_by_name_.clear();
  list_of_.clear();
  recent_lists_ = {};
  return layers;
}

bool DXF_Reader::remove_empty_layers() {
  for (std::size_t i = DXF_Layers.size(); i-- > 0;)
    if (DXF_Layers[i]->entity_lists.empty()) DXF_Layers.erase(DXF_Layers.begin() + static_cast<std::ptrdiff_t>(i));
  layer_index_.clear();
  recent_layers_.clear();
  list_of_.clear();
  recent_lists_ = {};
  return !DXF_Layers.empty();
}

int DXF_Reader::layer_num(const std::string& layername) const {
  for (std::size_t i = 0; i < DXF_Layers.size(); ++i)
    if (DXF_Layers[i]->layer_name == layername) return static_cast<int>(i);
  return -1;
}

Entity_List* DXF_Reader::block_list() const {
  for (const auto& layer : DXF_Layers)
    for (const auto& list : layer->entity_lists)
      if (list->list_name == "Block_") return list.get();
  return nullptr;
}

// ---- lines and groups ----

inline std::size_t DXF_Reader::line_end(std::size_t p) const {
  const char* const data = data_;
  const std::size_t size = size_;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time (the text is followed by padding): the lowest
    // byte that is LF or CR.
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    while (p < size) {
      std::uint64_t w;
      std::memcpy(&w, data + p, sizeof w);
      const std::uint64_t lf = w ^ (ones * '\n'), cr = w ^ (ones * '\r');
      const std::uint64_t found = ((lf - ones) & ~lf & highs) | ((cr - ones) & ~cr & highs);
      if (found) return std::min(size, p + static_cast<std::size_t>(std::countr_zero(found) / 8));
      p += sizeof w;
    }
    return size;
  } else {
    while (p < size && data[p] != '\n' && data[p] != '\r') ++p;
    return p;
  }
}

inline bool DXF_Reader::read_line(std::string_view& line) {
  const std::size_t size = size_;
  if (pos_ >= size) return false;
  const char* const data = data_;
  std::size_t end = line_end(pos_);
  line = std::string_view(data + pos_, end - pos_);
  // LF, CR LF, and a CR alone (files of old systems) end a line.
  if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
  pos_ = end + 1;
  ++Line_num;
  return true;
}

bool DXF_Reader::read_group(Group& g) {
  if (backflag_) {
    backflag_ = false;
    g = back_;
    group_pos_ = back_pos_;
    group_line_ = back_line_;
    return true;
  }
  group_pos_ = pos_;
  group_line_ = Line_num;
  // The code line, read in place: blanks, an optional minus, digits, blanks.
  // Empty lines before it are passed over.
  const char* const data = data_;
  const std::size_t size = size_;
  std::size_t p = pos_;
  int value = 0;
  bool negative = false;
  std::size_t digits = 0;
  // The common form first: one to four digits, after up to two spaces (codes
  // written right-aligned in three places, as many programs write them), up
  // to the line's end (the padding after the text is no line end).
  std::size_t lead = p;
  while (lead - p < 2 && lead < size && data[lead] == ' ') ++lead;
  if (lead < size && static_cast<unsigned>(data[lead] - '0') < 10) {
    std::size_t k = lead;
    int v = 0;
    while (k - lead < 4 && static_cast<unsigned>(data[k] - '0') < 10) v = v * 10 + (data[k++] - '0');
    if (k < size && (data[k] == '\n' || data[k] == '\r')) {
      if (data[k] == '\r' && k + 1 < size && data[k + 1] == '\n') ++k;
      // The value line, as read_line reads it.
      const std::size_t start = k + 1;
      if (start >= size) {
        ++Line_num;
        pos_ = start;
        fail("Unexpected end of file after group code " + std::to_string(v));
      }
      std::size_t end = line_end(start);
      g.code = v;
      g.value = std::string_view(data + start, end - start);
      if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
      pos_ = end + 1;
      Line_num += 2;
      return true;
    }
  }
  while (true) {
    if (p >= size) {
      pos_ = p;
      return false;
    }
    const std::size_t start = p;
    while (p < size && (data[p] == ' ' || data[p] == '\t')) ++p;
    negative = p < size && data[p] == '-';
    if (negative) ++p;
    value = 0;
    digits = 0;
    for (; p < size && data[p] >= '0' && data[p] <= '9'; ++p, ++digits)
      if (digits < 9) value = value * 10 + (data[p] - '0');
    while (p < size && (data[p] == ' ' || data[p] == '\t')) ++p;
    const bool line_end = p >= size || data[p] == '\n' || data[p] == '\r';
    if (!line_end) {
      pos_ = start;
      std::string_view line;
      read_line(line);
      fail("Invalid group code " + w_cudzyslowie(trimmed(line)));
    }
    ++Line_num;
    if (p < size && data[p] == '\r' && p + 1 < size && data[p + 1] == '\n') ++p;
    ++p;
    if (digits > 0 && digits <= 6) break;
    if (digits > 0 || negative)
      fail("Invalid group code " + w_cudzyslowie(trimmed(std::string_view(data + start, p - start))));
  }
  pos_ = p;
  std::string_view line;
  if (!read_line(line)) fail("Unexpected end of file after group code " + std::to_string(negative ? -value : value));
  g.code = negative ? -value : value;
  g.value = line;
  return true;
}

void DXF_Reader::push_back_group(const Group& g) {
  back_ = g;
  backflag_ = true;
  back_pos_ = group_pos_;
  back_line_ = group_line_;
}

void DXF_Reader::fail(const std::string& message) const { throw DXF_read_fatal(message, Line_num); }

void DXF_Reader::fail_at(const std::string& message, std::int64_t line) const { throw DXF_read_fatal(message, line); }

double DXF_Reader::value_as_real(std::string_view v) const {
  if (double value = 0; parse_real_point_to(v, value)) return value;
  throw DXF_read_exception("Invalid Floating point conversion " + w_cudzyslowie(trimmed(v)), Line_num);
}

std::int32_t DXF_Reader::value_as_integer(std::string_view v) const {
  const std::string_view t = trimmed(v);
  // Most values are a few plain digits.
  if (!t.empty() && t.size() <= 9 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::int32_t n = 0;
    for (char c : t) n = n * 10 + (c - '0');
    return n;
  }
  if (const auto value = parse_int(t)) return *value;
  throw DXF_read_exception("Invalid Integer conversion " + w_cudzyslowie(t), Line_num);
}

// ---- messages ----

void DXF_Reader::message(const std::string& text, std::int64_t line, bool error) {
  if (whole_) throw PartGivenUp{};
  report_.messages.push_back({text, line, error});
  if (error) report_.complete = false;
}

bool DXF_Reader::ask_to_go_on(const DXF_read_exception& e) {
  if (whole_) throw PartGivenUp{};
  message(e.bare_message(), e.line(), true);
  if (continue_for_all_ || !messages_) return true;
  const platform::Answer answer =
      messages_->ask(e.what(), "DXF read error warning", platform::Buttons::OkAllCancel, platform::Icon::Warning);
  if (answer == platform::Answer::OkAll) continue_for_all_ = true;
  return answer != platform::Answer::Cancel;
}

// ---- the whole file ----

void DXF_Reader::read_bom() {
  // A UTF-8 byte-order mark names the texts' encoding.
  if (pos_ == 0 && size_ >= 3 && std::memcmp(data_, "\xEF\xBB\xBF", 3) == 0) {
    pos_ = 3;
    if (!utf8_fixed_) {
      utf8_ = true;
      utf8_fixed_ = true;
    }
  }
}

bool DXF_Reader::read_file() {
  read_bom();
  try {
    read_sections();
  } catch (const DXF_read_exception& e) {
    report_.stopped = true;
    // What a file cut short under the read leaves is no fault of the file's.
    if (!file_changed()) {
      message(e.bare_message(), e.line(), true);
      if (messages_) messages_->show(e.what(), "DXF Read Error", platform::Icon::Warning);
    }
  }
  if (file_changed()) {
    // Another program wrote to the file, or cut it short, while it was read:
    // what was read is not the file, and nothing of it is kept.
    report_ = DXF_read_report{};
    report_.complete = false;
    report_.stopped = true;
    message(file_changed_message, -1, true);
    if (messages_) messages_->show(file_changed_message, "DXF Read Error", platform::Icon::Warning);
    return false;
  }
  link_blocks();
  finish_extents();
  return !report_.stopped;
}

bool DXF_Reader::read_sections(std::string_view stop_before) {
  Group g;
  bool eof = false;
  while (true) {
    if (!read_group(g)) {
      // The text goes on in the next one, from a line's start.
      if (!next_data_ || backflag_) break;
      data_ = std::exchange(next_data_, nullptr);
      size_ = next_size_;
      pos_ = 0;
      continue;
    }
    if (g.code != 0) continue;  // comments (999) and stray groups between sections
    const std::string_view word = trimmed(g.value);
    if (word == "EOF") {
      eof = true;
      break;
    }
    if (word != "SECTION") continue;
    const std::size_t section_pos = group_pos_;
    const std::int64_t section_line = group_line_;
    if (!read_group(g)) fail("Unexpected end of file after SECTION");
    if (g.code != 2) fail("SECTION without its name");
    const std::string name(trimmed(g.value));
    if (!stop_before.empty() && name == stop_before) {
      pos_ = section_pos;
      Line_num = section_line;
      return true;
    }
    if (sink_) sink_->section(name);
    if (name == "HEADER")
      read_header();
    else if (name == "TABLES")
      read_tables();
    else if (name == "BLOCKS")
      read_blocks();
    else if (name == "ENTITIES")
      read_entities();
    else
      skip_section(name);
  }
  if (!eof) message("The file ends without EOF", Line_num, false);
  return false;
}

void DXF_Reader::check_inside_section(const Group& g, std::string_view section) const {
  const std::string_view word = trimmed(g.value);
  if (word == "SECTION" || word == "EOF")
    fail("Section " + std::string(section) + " does not end with ENDSEC before " + std::string(word));
}

bool DXF_Reader::next_record(std::string_view section, std::string_view& word) {
  Group g;
  while (true) {
    if (!read_group(g)) fail("Section " + std::string(section) + " does not end with ENDSEC");
    if (g.code != 0) continue;
    word = trimmed(g.value);
    if (word == "ENDSEC") return false;
    check_inside_section(g, section);
    return true;
  }
}

void DXF_Reader::skip_section(std::string_view name) {
  std::string_view word;
  while (next_record(name, word)) {
  }
}

// ---- HEADER ----

void DXF_Reader::read_header() {
  Group g;
  bool have_min = false, have_max = false;
  Point3D hmin, hmax;
  while (true) {
    if (!read_group(g)) fail("Section HEADER does not end with ENDSEC");
    if (g.code == 0) {
      if (trimmed(g.value) == "ENDSEC") break;
      check_inside_section(g, "HEADER");
      continue;
    }
    if (g.code != 9) continue;
    const std::string_view variable = trimmed(g.value);
    if (variable == "$EXTMIN" || variable == "$EXTMAX") {
      Point3D p;
      while (read_group(g)) {
        if (g.code == 10)
          p.x = value_as_real(g.value);
        else if (g.code == 20)
          p.y = value_as_real(g.value);
        else if (g.code == 30)
          p.z = value_as_real(g.value);
        else {
          push_back_group(g);
          break;
        }
      }
      (variable == "$EXTMIN" ? hmin : hmax) = p;
      (variable == "$EXTMIN" ? have_min : have_max) = true;
    } else if (variable == "$ACADVER") {
      if (!read_group(g)) continue;
      if (g.code != 1) {
        push_back_group(g);
        continue;
      }
      // R2007 (AC1021) and later keep their texts in UTF-8.
      const std::string_view version = trimmed(g.value);
      int number = 0;
      if (version.size() == 6 && version.substr(0, 2) == "AC") number = parse_int(version.substr(2)).value_or(0);
      if (!utf8_fixed_) utf8_ = number >= 1021;
    }
  }
  const auto sensible = [](const Point3D& p) {
    return std::abs(p.x) < absurd_coordinate && std::abs(p.y) < absurd_coordinate && std::abs(p.z) < absurd_coordinate;
  };
  const Point3D zero{};
  if (have_min && have_max && sensible(hmin) && sensible(hmax) && hmin.x <= hmax.x && hmin.y <= hmax.y &&
      !(hmin == zero) && !(hmax == zero)) {
    min_extents_ = hmin;
    max_extents_ = hmax;
    header_extents_ = true;
  }
}

// ---- TABLES ----

void DXF_Reader::read_tables() {
  Group g;
  std::string_view word;
  while (next_record("TABLES", word)) {
    if (word != "TABLE") continue;
    if (!read_group(g)) fail("Section TABLES does not end with ENDSEC");
    if (g.code == 2 && trimmed(g.value) == "LAYER") {
      if (sink_) sink_->layer_table();
      read_layer_table();
    }
    else
      push_back_group(g);
  }
}

void DXF_Reader::read_layer_table() {
  // The groups of one entry come in any order (some writers put the name
  // last), so each entry is applied when the next record begins.
  struct Entry {
    bool open = false;
    std::optional<std::string> name;
    std::optional<std::int32_t> colour, thickness;
    std::optional<std::string> line_type;
  } entry;
  const auto apply = [&] {
    if (entry.open && entry.name) {
      if (sink_) sink_->layer_entry(text_of(*entry.name));
      DXF_Layer& layer = layer_for(*entry.name);
      if (entry.colour) layer.layer_colinx = *entry.colour;
      if (entry.line_type) layer.line_type = text_of(*entry.line_type);
      if (entry.thickness) layer.line_thickness = *entry.thickness;
    }
    entry = Entry{};
  };
  Group g;
  while (true) {
    if (!read_group(g)) fail("Section TABLES does not end with ENDSEC");
    if (g.code == 0) {
      apply();
      const std::string_view word = trimmed(g.value);
      if (word == "ENDTAB") return;
      check_inside_section(g, "TABLES");
      if (word == "ENDSEC" || word == "TABLE") {
        // A table left without ENDTAB: the next one, or the end of the section, closes it.
        push_back_group(g);
        return;
      }
      entry.open = word == "LAYER";
      continue;
    }
    if (!entry.open) continue;
    switch (g.code) {
      case 2: entry.name = std::string(g.value); break;
      case 62: entry.colour = value_as_integer(g.value); break;
      case 6: entry.line_type = std::string(trimmed(g.value)); break;
      case 39: {
        const double t = value_as_real(g.value);
        if (const auto rounded = round_to_int64(t); rounded && std::abs(*rounded) <= 1000)
          entry.thickness = static_cast<std::int32_t>(*rounded);
        else
          throw DXF_read_exception("Invalid Integer conversion " + w_cudzyslowie(trimmed(g.value)), Line_num);
        break;
      }
      default: break;
    }
  }
}

DXF_Layer& DXF_Reader::layer_for(const std::string& raw_name) {
  if (DXF_Layer* recent = recent_layers_.find(raw_name)) return *recent;
  DXF_Layer* layer = nullptr;
  if (whole_) {
    // A part reads the layer table of the whole reader and adds no layer to it.
    const auto at = whole_->layer_index_.find(raw_name);
    if (at != whole_->layer_index_.end()) {
      layer = whole_->DXF_Layers[at->second].get();
    } else {
      // A layer missing from the layer table (or one the blocks, read after
      // the part, bring): the part stands a layer of its own in for it, and
      // the join finds it in the whole reader or adds it there.
      DXF_Layer*& stand_in = stand_in_index_[raw_name];
      if (!stand_in)
        stand_in = stand_ins_.emplace_back(raw_name, std::make_unique<DXF_Layer>(text_of(raw_name))).second.get();
      layer = stand_in;
    }
  } else {
    auto it = layer_index_.find(raw_name);
    if (it == layer_index_.end()) {
      DXF_Layers.push_back(std::make_unique<DXF_Layer>(text_of(raw_name)));
      it = layer_index_.emplace(raw_name, DXF_Layers.size() - 1).first;
    }
    layer = DXF_Layers[it->second].get();
  }
  recent_layers_.put(raw_name, layer);
  return *layer;
}

// ---- records ----

DXF_Reader::RecordKind DXF_Reader::kind_of(std::string_view name) {
  switch (name.size()) {
    case 3:
      if (name == "ARC") return RecordKind::Arc;
      break;
    case 4:
      if (name == "LINE") return RecordKind::Line;
      if (name == "TEXT") return RecordKind::Text;
      break;
    case 5:
      if (name == "POINT") return RecordKind::Point;
      if (name == "SOLID") return RecordKind::Solid;
      break;
    case 6:
      if (name == "CIRCLE") return RecordKind::Circle;
      if (name == "3DFACE") return RecordKind::Face3D;
      if (name == "ATTDEF") return RecordKind::Attdef;
      if (name == "ATTRIB") return RecordKind::Attrib;
      if (name == "INSERT") return RecordKind::Insert;
      break;
    case 7:
      if (name == "ELLIPSE") return RecordKind::Ellipse;
      break;
    case 8:
      if (name == "POLYLINE") return RecordKind::Polyline;
      break;
    case 10:
      if (name == "LWPOLYLINE") return RecordKind::LwPolyline;
      break;
    default: break;
  }
  return RecordKind::Other;
}

void DXF_Reader::read_entity_groups(abstract_entity& rec) {
  rec.clear();
  // A bad number does not end the record at once: its groups are read to the
  // end, so that the next record starts where it should.
  std::optional<DXF_read_exception> bad;
  // The value, or 0 with the first error kept.
  const auto number = [&](auto convert, std::string_view v) {
    try {
      return (this->*convert)(v);
    } catch (const DXF_read_exception& e) {
      if (!bad) bad = e;
      return decltype((this->*convert)(v)){};
    }
  };
  const auto real = [&](std::string_view v) { return number(&DXF_Reader::value_as_real, v); };
  const auto integer = [&](std::string_view v) { return number(&DXF_Reader::value_as_integer, v); };
  if (!written_.empty()) take_written(rec);
  Group g;
  while (true) {
    if (!read_group(g)) fail("Unexpected end of file inside a record");
    switch (g.code) {
      case 0: push_back_group(g); goto done;
      case 1: rec.tagstr.assign(g.value); break;
      case 2: rec.namestr.assign(g.value); break;
      case 3: rec.promptstr.assign(g.value); break;
      case 8: rec.layer.assign(g.value); break;
      case 10: rec.p1.x = real(g.value); break;
      case 20: rec.p1.y = real(g.value); break;
      case 30: rec.p1.z = real(g.value); break;
      case 11: rec.p2.x = real(g.value); break;
      case 21: rec.p2.y = real(g.value); break;
      case 31: rec.p2.z = real(g.value); break;
      case 12: rec.p3.x = real(g.value); break;
      case 22: rec.p3.y = real(g.value); break;
      case 32: rec.p3.z = real(g.value); break;
      case 13: rec.p4.x = real(g.value); break;
      case 23: rec.p4.y = real(g.value); break;
      case 33: rec.p4.z = real(g.value); break;
      case 38: rec.elev = real(g.value); break;
      case 39: rec.thickness = real(g.value); break;
      case 40: rec.rad_hgt = real(g.value); break;
      case 41: rec.fv1 = real(g.value); break;
      case 42: rec.fv2 = real(g.value); break;
      case 43: rec.fv3 = real(g.value); break;
      case 50: rec.angle1 = real(g.value); break;
      case 51: rec.angle2 = real(g.value); break;
      case 62: rec.colour = integer(g.value); break;
      case 66: rec.attflag = integer(g.value); break;
      case 70: rec.flag_70 = integer(g.value); break;
      case 71: rec.flag_71 = integer(g.value); break;
      case 72: rec.flag_72 = integer(g.value); break;
      case 73: rec.flag_73 = integer(g.value); break;
      case 74: rec.flag_74 = integer(g.value); break;
      case 210: rec.OCS_Z.x = real(g.value); break;
      case 220: rec.OCS_Z.y = real(g.value); break;
      case 230: rec.OCS_Z.z = real(g.value); break;
      default: break;
    }
  }
done:
  if (bad && sink_ && in_entities_) sink_->bad_record(bad->what());
  const double length = std::sqrt(rec.OCS_Z.x * rec.OCS_Z.x + rec.OCS_Z.y * rec.OCS_Z.y + rec.OCS_Z.z * rec.OCS_Z.z);
  if (length > 0 && std::isfinite(length)) {
    if (length != 1) rec.OCS_Z = {rec.OCS_Z.x / length, rec.OCS_Z.y / length, rec.OCS_Z.z / length};
  } else {
    // No direction at all: the drawing's own z axis.
    rec.OCS_Z = {0, 0, 1};
  }
  if (bad) throw *bad;
}

bool DXF_Reader::take_written(abstract_entity& rec) {
  // The group 0 just read began here; the entities are met in order.
  const std::size_t at = group_pos_;
  while (written_run_ < written_.size()) {
    const WrittenRun& run = written_[written_run_];
    while (written_next_ < run.entities.size() && run.base + run.entities[written_next_].at < at) ++written_next_;
    if (written_next_ < run.entities.size()) break;
    ++written_run_;
    written_next_ = 0;
  }
  if (written_run_ >= written_.size()) return false;
  const WrittenRun& run = written_[written_run_];
  const WrittenEntity& e = run.entities[written_next_];
  if (run.base + e.at != at || e.size == 0 || at + e.size > size_ || e.count > 2) return false;
  // Points of the first and second corner only; a value the text cannot
  // hold as a number ("NAN", "INF") is read back as the text has it.
  for (std::size_t i = 0; i < e.count; ++i) {
    if (e.codes[i] != 10 && e.codes[i] != 11) return false;
    for (std::size_t k = 0; k < 3; ++k)
      if (!std::isfinite(e.xyz[3 * i + k])) return false;
  }
  rec.layer.assign(e.layer());
  if (e.colour != 256) rec.colour = e.colour;
  for (std::size_t i = 0; i < e.count; ++i) {
    Point3D& p = e.codes[i] == 10 ? rec.p1 : rec.p2;
    p = {e.xyz[3 * i], e.xyz[3 * i + 1], e.xyz[3 * i + 2]};
  }
  // Its groups: the name's (read), the layer's, the colour's and three for each point.
  pos_ = at + e.size;
  Line_num = group_line_ + 2 * (2 + (e.colour != 256 ? 1 : 0) + 3 * static_cast<std::int64_t>(e.count));
  ++written_taken_;
  ++written_next_;
  return true;
}

void DXF_Reader::skip_record(std::string& raw_layer) {
  raw_layer.clear();
  Group g;
  while (true) {
    if (!read_group(g)) fail("Unexpected end of file inside a record");
    if (g.code == 0) {
      push_back_group(g);
      return;
    }
    if (g.code == 8) raw_layer.assign(g.value);
  }
}

void DXF_Reader::count_record(std::string_view kind, const std::string& raw_layer) {
  ++report_.entity_records;
  std::int64_t* by_kind = recent_kind_counts_.find(kind);
  if (!by_kind) {
    by_kind = &kind_counts_[std::string(kind)];
    recent_kind_counts_.put(kind, by_kind);
  }
  ++*by_kind;
  std::int64_t* by_layer = recent_layer_counts_.find(raw_layer);
  if (!by_layer) {
    by_layer = &layer_counts_[raw_layer];
    recent_layer_counts_.put(raw_layer, by_layer);
  }
  ++*by_layer;
}

void DXF_Reader::note_text(const std::string& raw) {
  if (collect_texts_) report_.texts.push_back(text_of(raw));
}

std::int32_t DXF_Reader::colour_for(const abstract_entity& rec, const DXF_Layer& layer) const {
  if (rec.colour != 0) return rec.colour;
  // A layer colour that is no colour index leaves the entity without one.
  return layer.layer_colinx >= -256 && layer.layer_colinx <= 256 ? layer.layer_colinx : 0;
}

std::unique_ptr<Attrib_> DXF_Reader::make_attrib(const abstract_entity& rec) const {
  // Group 1 holds the attribute's value, group 2 its tag.
  return std::make_unique<Attrib_>(rec.OCS_Z, rec.p1, rec.p2, text_of(rec.tagstr), text_of(rec.namestr), rec.flag_70,
                                   rec.flag_72, rec.rad_hgt, rec.colour);
}

EntityPtr DXF_Reader::make_simple_entity(RecordKind kind, const abstract_entity& rec, const DXF_Layer& layer) {
  const std::int32_t col = colour_for(rec, layer);
  const auto corners = [&] {
    std::vector<Point3D> c{rec.p1, rec.p2, rec.p3};
    if (!(rec.p3 == rec.p4)) c.push_back(rec.p4);
    return c;
  };
  EntityPtr e;
  switch (kind) {
    case RecordKind::Point: e = std::make_unique<Point_>(rec.OCS_Z, rec.p1, col); break;
    case RecordKind::Text: {
      auto text = std::make_unique<Text_>(rec.OCS_Z, rec.p1, rec.p2, std::string(), rec.rad_hgt, rec.fv1, col,
                                          rec.flag_72, round_to_int(rec.angle1));
      // The decoded text is moved in, not copied.
      text->textstr = text_of(rec.tagstr);
      e = std::move(text);
      break;
    }
    case RecordKind::Line: e = std::make_unique<Line_>(rec.p1, rec.p2, col); break;
    case RecordKind::Circle: e = std::make_unique<Circle_>(rec.OCS_Z, rec.p1, rec.rad_hgt, col); break;
    case RecordKind::Ellipse:
      e = std::make_unique<Ellipse_>(rec.OCS_Z, rec.p1, rec.p2, rec.rad_hgt, rec.fv1, rec.fv2, col);
      break;
    case RecordKind::Arc:
      e = std::make_unique<Arc_>(rec.OCS_Z, rec.p1, rec.rad_hgt, rec.angle1, rec.angle2, col);
      break;
    case RecordKind::Face3D: e = std::make_unique<Face3D_>(corners(), col, true); break;
    case RecordKind::Solid: e = std::make_unique<Solid_>(rec.OCS_Z, corners(), col, rec.thickness); break;
    case RecordKind::Attdef:
      e = std::make_unique<Attdef_>(rec.OCS_Z, rec.p1, rec.p2, text_of(rec.tagstr), text_of(rec.namestr),
                                    text_of(rec.promptstr), rec.flag_70, rec.flag_72, rec.rad_hgt, col);
      break;
    case RecordKind::Attrib:
      e = std::make_unique<Attrib_>(rec.OCS_Z, rec.p1, rec.p2, text_of(rec.tagstr), text_of(rec.namestr), rec.flag_70,
                                    rec.flag_72, rec.rad_hgt, col);
      break;
    default: return nullptr;
  }
  e->line_type_my = layer.line_type;
  e->line_thickness_my = layer.line_thickness;
  return e;
}

EntityPtr DXF_Reader::read_entity(std::string_view name, Block_* owner, DXF_Layer*& layer) {
  const RecordKind kind = kind_of(name);
  const std::int64_t line = Line_num;
  const bool counted = owner == nullptr && in_entities_;
  abstract_entity& rec = rec_;
  try {
    switch (kind) {
      case RecordKind::Other: {
        skip_record(skipped_layer_);
        if (counted && name != "VERTEX" && name != "SEQEND") count_record(name, skipped_layer_);
        return nullptr;
      }
      case RecordKind::Polyline: return read_polyline(rec, owner, layer, counted);
      case RecordKind::LwPolyline: return read_lwpolyline(rec, layer, counted);
      default: break;
    }
    try {
      read_entity_groups(rec);
    } catch (const DXF_read_fatal&) {
      throw;
    } catch (const DXF_read_exception&) {
      if (counted && kind != RecordKind::Attrib) count_record(name, rec.layer);
      throw;
    }
    if (counted && kind != RecordKind::Attrib) count_record(name, rec.layer);
    if (counted && (kind == RecordKind::Text || kind == RecordKind::Attrib)) note_text(rec.tagstr);
    layer = &layer_for(rec.layer);
    if (kind == RecordKind::Line && counted && sink_) sink_->line(layer->layer_name, rec.p1, rec.p2);
    if (kind == RecordKind::Insert) return read_insert(rec, *layer, owner, line, counted);
    return make_simple_entity(kind, rec, *layer);
  } catch (const DXF_read_exception&) {
    throw;
  } catch (const std::exception& e) {
    // An entity that its class refuses (a colour index out of range, too many
    // attributes, a rotation beyond any angle).
    throw DXF_read_exception("Error reading " + std::string(name) + " entity: " + e.what(), line);
  }
}

EntityPtr DXF_Reader::read_insert(abstract_entity& rec, DXF_Layer& layer, Block_* owner, std::int64_t line,
                                  bool counted) {
  std::vector<std::unique_ptr<Attrib_>> atts;
  bool ended = true;
  std::int64_t end_line = -1;
  if (rec.attflag == 1) {
    ended = false;
    abstract_entity arec;
    Group g;
    while (read_group(g)) {
      // Every group of a record is read with it, so a group 0 comes here.
      const std::string_view word = trimmed(g.value);
      if (word == "ATTRIB") {
        const std::int64_t attrib_line = Line_num;
        read_entity_groups(arec);
        if (counted) note_text(arec.tagstr);
        if (atts.size() >= attribute_records_limit)
          throw DXF_read_exception("INSERT contained more than " + std::to_string(attribute_records_limit) +
                                       " ATTRIB records",
                                   attrib_line);
        atts.push_back(make_attrib(arec));
      } else if (word == "SEQEND") {
        read_entity_groups(arec);
        ended = true;
        break;
      } else {
        push_back_group(g);
        end_line = Line_num;
        break;
      }
    }
    if (!ended && end_line < 0) fail("Unexpected end of file inside a record");
  }
  Point3D scale{rec.fv1 == 0 ? 1 : rec.fv1, rec.fv2 == 0 ? 1 : rec.fv2, rec.fv3 == 0 ? 1 : rec.fv3};
  const std::string block = text_of(rec.namestr);
  auto ins = std::make_unique<Insert_>(rec.OCS_Z, rec.p1, scale, rec.angle1, colour_for(rec, layer), std::move(atts),
                                       block);
  if (!ended) {
    const DXF_read_exception e("INSERT without SEQEND after its ATTRIB records", end_line);
    if (owner) throw DXF_read_fatal(e.bare_message(), e.line());
    if (!ask_to_go_on(e)) throw DXF_read_fatal("User aborted", -1);
  }
  // Nothing may throw once the reference waits for its block.
  if (owner == nullptr && blocks_read_) {
    Block_* b = find_block(block);
    if (!b)
      throw DXF_read_exception(
          "Cannot reference an undefined BLOCK\r\n\r\n(File may not have been saved with BLOCKs)\r\n" + block, line);
    ins->blocklist = blocks_;
    ins->blockptr = b;
  } else {
    pending_.push_back({ins.get(), owner, owner ? nullptr : &layer, line});
  }
  return ins;
}

EntityPtr DXF_Reader::read_polyline(abstract_entity& rec, Block_* owner, DXF_Layer*& layer, bool counted) {
  const std::int64_t line = Line_num;
  try {
    read_entity_groups(rec);
  } catch (const DXF_read_fatal&) {
    throw;
  } catch (const DXF_read_exception&) {
    if (counted) count_record("POLYLINE", rec.layer);
    throw;
  }
  if (counted) count_record("POLYLINE", rec.layer);
  layer = &layer_for(rec.layer);
  const std::int32_t flags = rec.flag_70;
  enum class Form { plain, mesh, faces } form = Form::plain;
  if (flags & 16)
    form = Form::mesh;
  else if (flags & 64)
    form = Form::faces;

  std::vector<Point3D> points;
  std::vector<std::array<std::int64_t, 4>> faces;
  std::int64_t vertex_records = 0;
  bool ended = false;
  std::int64_t end_line = -1;
  abstract_entity& v = vertex_;
  Group g;
  while (read_group(g)) {
    const std::string_view word = trimmed(g.value);
    if (word == "SEQEND") {
      read_entity_groups(v);
      ended = true;
      break;
    }
    if (word != "VERTEX") {
      push_back_group(g);
      end_line = Line_num;
      break;
    }
    const std::int64_t vertex_line = Line_num;
    read_entity_groups(v);
    ++vertex_records;
    const std::int32_t vf = v.flag_70;
    const bool is_face = form == Form::faces && (vf & 128) && !(vf & 64);
    if (is_face) {
      if (static_cast<std::int64_t>(faces.size()) >= face_limit)
        throw DXF_read_exception("Polyface mesh contained more than " + std::to_string(face_limit) + " faces",
                                 vertex_line);
      // Each face names its own corners: a corner it leaves out is none.
      const auto corner = [](std::int32_t index) { return std::abs(static_cast<std::int64_t>(index)) - 1; };
      faces.push_back({corner(v.flag_71), corner(v.flag_72), corner(v.flag_73), corner(v.flag_74)});
      continue;
    }
    if ((form == Form::mesh && !(vf & 64)) || (form == Form::faces && !((vf & 128) && (vf & 64))))
      throw DXF_read_exception("Error reading POLYLINE entity: a VERTEX of flags " + std::to_string(vf) +
                                   " does not belong to this mesh",
                               vertex_line);
    if (static_cast<std::int64_t>(points.size()) >= vertex_limit)
      throw DXF_read_exception("Polyline contained more than " + std::to_string(vertex_limit) + " vertices",
                               vertex_line);
    points.push_back(v.p1);
  }
  if (!ended && end_line < 0) fail("Unexpected end of file inside a record");
  if (form == Form::plain && counted && sink_) sink_->polyline(layer->layer_name, points, false);

  EntityPtr e;
  try {
    switch (form) {
      case Form::plain: e = std::make_unique<Polyline_>(rec.OCS_Z, points, rec.colour, (flags & 1) != 0); break;
      case Form::mesh: {
        const std::int64_t m = rec.flag_71, n = rec.flag_72;
        if (m < 0 || n < 0 || m * n != vertex_records)
          throw DXF_read_exception("Error reading POLYLINE entity: a polygon mesh of " + std::to_string(m) + " x " +
                                       std::to_string(n) + " vertices holds " + std::to_string(vertex_records),
                                   line);
        e = std::make_unique<Polygon_mesh_>(points, rec.flag_71, rec.flag_72, flags, rec.colour);
        break;
      }
      case Form::faces: {
        std::vector<polyface> list;
        list.reserve(faces.size());
        const auto count = static_cast<std::int64_t>(points.size());
        for (const auto& f : faces) {
          polyface face{-1, -1, -1, -1};
          for (std::size_t k = 0; k < 4; ++k) {
            if (f[k] < 0) break;
            if (f[k] >= count)
              throw DXF_read_exception("Error reading POLYLINE entity: a face names vertex " + std::to_string(f[k] + 1) +
                                           " of " + std::to_string(count),
                                       line);
            face[k] = static_cast<std::int32_t>(f[k]);
          }
          list.push_back(face);
        }
        e = std::make_unique<Polyface_mesh_>(points, list, rec.colour);
        break;
      }
    }
  } catch (const DXF_read_exception&) {
    throw;
  } catch (const std::exception& x) {
    throw DXF_read_exception(std::string("Error reading POLYLINE entity: ") + x.what(), line);
  }
  if (!ended) {
    const DXF_read_exception missing("POLYLINE without SEQEND", end_line);
    if (owner) throw DXF_read_fatal(missing.bare_message(), missing.line());
    if (!ask_to_go_on(missing)) throw DXF_read_fatal("User aborted", -1);
  }
  return e;
}

EntityPtr DXF_Reader::read_lwpolyline(abstract_entity& rec, DXF_Layer*& layer, bool counted) {
  const std::int64_t line = Line_num;
  rec.clear();
  // Each vertex is a group 10 followed by its 20; the record ends at the next
  // group 0, so nothing is read past it.
  std::vector<Point3D> points;
  std::optional<DXF_read_exception> bad;
  const auto real = [&](std::string_view v) {
    try {
      return value_as_real(v);
    } catch (const DXF_read_exception& e) {
      if (!bad) bad = e;
      return 0.0;
    }
  };
  Group g;
  while (true) {
    if (!read_group(g)) fail("Unexpected end of file inside a record");
    if (g.code == 0) {
      push_back_group(g);
      break;
    }
    switch (g.code) {
      case 8: rec.layer.assign(g.value); break;
      case 10: points.push_back({real(g.value), 0, 0}); break;
      case 20:
        if (!points.empty()) points.back().y = real(g.value);
        break;
      case 38: rec.elev = real(g.value); break;
      case 62:
        try {
          rec.colour = value_as_integer(g.value);
        } catch (const DXF_read_exception& e) {
          if (!bad) bad = e;
        }
        break;
      case 70:
        try {
          rec.flag_70 = value_as_integer(g.value);
        } catch (const DXF_read_exception& e) {
          if (!bad) bad = e;
        }
        break;
      case 210: rec.OCS_Z.x = real(g.value); break;
      case 220: rec.OCS_Z.y = real(g.value); break;
      case 230: rec.OCS_Z.z = real(g.value); break;
      default: break;
    }
  }
  if (counted) count_record("LWPOLYLINE", rec.layer);
  if (bad) {
    if (sink_ && in_entities_) sink_->bad_record(bad->what());
    throw *bad;
  }
  layer = &layer_for(rec.layer);
  if (counted && sink_) sink_->polyline(layer->layer_name, points, true);
  const double length = std::sqrt(rec.OCS_Z.x * rec.OCS_Z.x + rec.OCS_Z.y * rec.OCS_Z.y + rec.OCS_Z.z * rec.OCS_Z.z);
  if (length > 0 && std::isfinite(length))
    rec.OCS_Z = {rec.OCS_Z.x / length, rec.OCS_Z.y / length, rec.OCS_Z.z / length};
  else
    rec.OCS_Z = {0, 0, 1};
  if (static_cast<std::int64_t>(points.size()) > vertex_limit)
    throw DXF_read_exception("Polyline contained more than " + std::to_string(vertex_limit) + " vertices", line);
  for (Point3D& p : points) p.z = rec.elev;
  try {
    return std::make_unique<Polyline_>(rec.OCS_Z, points, rec.colour, (rec.flag_70 & 1) != 0);
  } catch (const std::exception& x) {
    throw DXF_read_exception(std::string("Error reading LWPOLYLINE entity: ") + x.what(), line);
  }
}

// ---- ENTITIES ----

void DXF_Reader::read_entities() {
  in_entities_ = true;
  parallel_pieces_ = 0;
  // The parts read while the file was written stand for the section when
  // they began where it does.
  if (streamed_.parts && data_ == streamed_.data && pos_ == streamed_.begin && !backflag_) {
    std::vector<std::unique_ptr<DXF_Reader>>& parts = *std::exchange(streamed_.parts, nullptr);
    if (take_parts(parts)) {
      took_streamed_ = true;
      in_entities_ = false;
      return;
    }
  }
  if (read_entities_in_parts()) {
    in_entities_ = false;
    return;
  }
  std::string_view word;
  while (next_record("ENTITIES", word)) {
    // A bad record is dropped when the user goes on; the groups left of it
    // are passed over up to the next record.
    try {
      DXF_Layer* layer = nullptr;
      EntityPtr e = read_entity(word, nullptr, layer);
      if (e && layer) add_to_layer(*layer, std::move(e));
    } catch (const DXF_read_fatal&) {
      throw;
    } catch (const DXF_read_exception& e) {
      if (!ask_to_go_on(e)) throw DXF_read_fatal("User aborted", -1);
    }
  }
  in_entities_ = false;
}

Entity_List& DXF_Reader::list_for(DXF_Layer& layer, std::string_view kind) {
  // The list of each kind in each layer is looked up once; a kind is known by
  // the address of its class's name.
  for (const RecentList& r : recent_lists_)
    if (r.list && r.layer == &layer && r.kind == kind.data()) return *r.list;
  Entity_List*& list = list_of_[{&layer, kind.data()}];
  if (!list) list = layer.create_or_find_list_type(std::string(kind));
  recent_lists_[next_recent_list_] = {&layer, kind.data(), list, nullptr};
  next_recent_list_ = (next_recent_list_ + 1) % recent_lists_.size();
  return *list;
}

PartEntities& DXF_Reader::part_list_for(DXF_Layer& layer, std::string_view kind) {
  for (const RecentList& r : recent_lists_)
    if (r.part && r.layer == &layer && r.kind == kind.data()) return *r.part;
  PartEntities*& part = part_list_of_[{&layer, kind.data()}];
  if (!part) part = part_lists_.emplace_back(PartList{&layer, kind, std::make_unique<PartEntities>()}).list.get();
  recent_lists_[next_recent_list_] = {&layer, kind.data(), nullptr, part};
  next_recent_list_ = (next_recent_list_ + 1) % recent_lists_.size();
  return *part;
}

void DXF_Reader::add_to_layer(DXF_Layer& layer, EntityPtr e) {
  if ((e->colour == 0 || e->colour == 256) && layer.layer_colinx >= -256 && layer.layer_colinx <= 256)
    e->setcolour_index(layer.layer_colinx);
  // A part measures its entities while they are at hand, on its own thread.
  if (whole_)
    part_list_for(layer, e->class_name()).add(std::move(e));
  else
    list_for(layer, e->class_name()).add_entity_to_list(std::move(e));
}

// ---- ENTITIES in parts ----

std::optional<std::size_t> DXF_Reader::record_start_from(std::size_t p) const {
  // From the start of the next whole line.
  const auto next_line = [&](std::size_t end) {
    if (end < size_ && data_[end] == '\r' && end + 1 < size_ && data_[end + 1] == '\n') ++end;
    return end + 1;
  };
  std::size_t q = next_line(line_end(p));
  // A record starts a part within this much of where it was wanted, or never.
  const std::size_t limit = std::min(size_, q + (std::size_t{1} << 20));
  while (q < limit) {
    const std::size_t e = line_end(q);
    const std::string_view text = trimmed(std::string_view(data_ + q, e - q));
    if (text == "ENDSEC") return std::nullopt;
    const std::size_t q2 = next_line(e);
    if (q2 >= size_) return std::nullopt;
    if (text == "0") {
      const std::size_t e2 = line_end(q2);
      // The word's line must end in the text: one cut off at its end may read
      // as another word.
      if (e2 < size_ && starts_alone(trimmed(std::string_view(data_ + q2, e2 - q2)))) return q;
    }
    q = q2;
  }
  return std::nullopt;
}

std::vector<std::size_t> DXF_Reader::split_points(std::size_t start, std::size_t parts) const {
  std::vector<std::size_t> points;
  const std::size_t span = size_ - start;
  std::size_t last = start;
  for (std::size_t k = 1; k < parts; ++k) {
    const std::size_t wanted = std::max(last, start + span / parts * k);
    const std::optional<std::size_t> at = record_start_from(wanted);
    if (!at) break;
    if (*at <= last) continue;
    points.push_back(*at);
    last = *at;
  }
  return points;
}

void DXF_Reader::read_part() {
  // The file's pages the part has read go back to the system as it goes: the
  // entities hold what they need, and the parts read at once then hold a
  // little of the file each instead of all of their shares.
  const platform::MappedFile* const file = whole_->mapped_ && data_ == whole_->data_ ? whole_->mapped_.get() : nullptr;
  constexpr std::size_t release_step = std::size_t{1} << 20;
  std::size_t released = part_begin_;
  Group g;
  while (true) {
    // Every record put back the group 0 of the next one: it must begin the next part.
    const std::size_t at = backflag_ ? back_pos_ : pos_;
    if (file && at - released >= release_step) {
      // Up to the record about to be read; a page read again after all is
      // read from the file again.
      file->release(released, at);
      released = at;
    }
    if (!part_last_ && at >= part_end_) {
      if (at != part_end_) throw PartGivenUp{};
      return;
    }
    if (!read_group(g)) throw PartGivenUp{};
    if (g.code != 0) continue;
    const std::string_view word = trimmed(g.value);
    if (word == "ENDSEC") {
      if (!part_last_) throw PartGivenUp{};
      return;
    }
    if (word == "SECTION" || word == "EOF") throw PartGivenUp{};
    DXF_Layer* layer = nullptr;
    EntityPtr e = read_entity(word, nullptr, layer);
    if (e && layer) add_to_layer(*layer, std::move(e));
  }
}

bool DXF_Reader::read_entities_in_parts() {
  if (whole_ || pieces_ < 2 || sink_ || collect_texts_ || backflag_) return false;
  const std::size_t start = pos_;
  if (start >= size_ || size_ - start < parallel_min_bytes_) return false;
  const std::vector<std::size_t> splits = split_points(start, pieces_);
  if (splits.empty()) return false;
  std::vector<std::unique_ptr<DXF_Reader>> parts;
  for (std::size_t k = 0; k <= splits.size(); ++k) {
    const std::size_t begin = k == 0 ? start : splits[k - 1];
    const bool last = k == splits.size();
    parts.push_back(std::unique_ptr<DXF_Reader>(new DXF_Reader(*this, begin, last ? size_ : splits[k], last)));
  }
  // The parts are read on the pool's threads: each then allocates from an
  // arena of its own, none from the one this thread grows and gives back.
  WorkerPool::shared().run(parts.size(), WorkerPool::shared().size(),
                           [&](std::size_t k) { read_part_here(*parts[k]); });
  return take_parts(parts);
}

void DXF_Reader::read_part_here(DXF_Reader& part) {
  // The part's entities keep their blocks once the part is read.
  EntityMemory memory;
  const EntityMemory::OnThisThread in_blocks(memory);
  try {
    part.read_part();
    // Measured here, while the entities just made are at hand: the join then
    // only copies their bounds.
    for (PartList& l : part.part_lists_) l.list->measure_here();
    part.part_read_ = true;
  } catch (...) {
    part.part_read_ = false;
  }
  // A file's pages of the part go back to the system: the entities hold what
  // they need, and a read in one after all finds them in the file again.
  if (part.whole_ && part.whole_->mapped_ && part.data_ == part.whole_->data_)
    part.whole_->mapped_->release(part.part_begin_, part.part_last_ ? part.size_ : part.part_end_);
}

bool DXF_Reader::take_parts(std::vector<std::unique_ptr<DXF_Reader>>& parts) {
  if (parts.empty()) return false;
  for (const auto& part : parts)
    if (!part->part_read_) return false;
  // Parts read before the blocks were left their references to link. With
  // the blocks read now, a read in one would have linked each at once, or
  // asked about one whose block is missing.
  if (blocks_read_)
    for (const auto& part : parts)
      for (const PendingInsert& p : part->pending_)
        if (!find_block(p.insert->blockname)) return false;
  // A layer a part stood in for that this reader has now (the blocks, read
  // after the part, brought it) must look as the stand-in the part gave the
  // entities on it.
  const auto same_look = [](const DXF_Layer& a, const DXF_Layer& b) {
    return a.layer_colinx == b.layer_colinx && a.line_type == b.line_type && a.line_thickness == b.line_thickness;
  };
  for (const auto& part : parts)
    for (const auto& [raw, stand_in] : part->stand_ins_) {
      const auto at = layer_index_.find(raw);
      if (at != layer_index_.end() && !same_look(*DXF_Layers[at->second], *stand_in)) return false;
    }
  // The others are added as the read in one would have added them: in the
  // order the parts, one after the other, first met them.
  std::unordered_map<const DXF_Layer*, DXF_Layer*> stood_for;
  for (const auto& part : parts)
    for (const auto& [raw, stand_in] : part->stand_ins_) stood_for.emplace(stand_in.get(), &layer_for(raw));
  const auto own = [&](DXF_Layer* layer) {
    const auto at = stood_for.find(layer);
    return at == stood_for.end() ? layer : at->second;
  };
  for (const auto& part : parts) {
    for (PartList& l : part->part_lists_) l.layer = own(l.layer);
    for (PendingInsert& p : part->pending_) p.layer = own(p.layer);
  }

  // Each part's lists in the order it made them, found or made in this reader
  // as the read in one would have made them.
  std::int64_t line = Line_num;
  // Every list grows once to what all parts bring it, and each part's list
  // is handed back as soon as it is moved, so that the join holds little
  // more than the entities themselves. The parts' entities are measured on
  // the pool's threads first, their bounds straight into the lists' places.
  {
    struct Join {
      Entity_List* list;
      std::size_t more = 0;
      PlanBounds* bounds = nullptr;
    };
    std::vector<Join> joins;
    std::unordered_map<const Entity_List*, std::size_t> join_of;
    std::vector<std::tuple<PartEntities*, std::size_t, std::size_t>> pieces;  // the part, its join, its place
    for (const auto& part : parts)
      for (PartList& l : part->part_lists_) {
        Entity_List* const cel = &list_for(*l.layer, l.kind);
        const auto [at, added] = join_of.emplace(cel, joins.size());
        if (added) joins.push_back(Join{cel});
        Join& j = joins[at->second];
        pieces.emplace_back(l.list.get(), at->second, j.more);
        j.more += l.list->size();
      }
    for (Join& j : joins) j.bounds = j.list->open_join(j.more);
    WorkerPool::shared().run(pieces.size(), WorkerPool::shared().size(), [&](std::size_t i) {
      const auto& [part, join, at] = pieces[i];
      // A part that cannot be measured (memory ran out) leaves its list to
      // be measured when first painted.
      try {
        part->measure(joins[join].bounds ? joins[join].bounds + at : nullptr);
      } catch (...) {
      }
    });
  }
  for (const auto& part : parts) {
    for (PartList& l : part->part_lists_) {
      list_for(*l.layer, l.kind).append_part(*l.list);
    }
    report_.entity_records += part->report_.entity_records;
    for (const auto& [kind, n] : part->kind_counts_) kind_counts_[kind] += n;
    for (const auto& [raw, n] : part->layer_counts_) layer_counts_[raw] += n;
    for (PendingInsert p : part->pending_) {
      if (blocks_read_) {
        p.insert->blocklist = blocks_;
        p.insert->blockptr = find_block(p.insert->blockname);
        continue;
      }
      p.line += line;
      pending_.push_back(p);
    }
    part->pending_.clear();
    line += part->part_last_ ? part->Line_num : part->backflag_ ? part->back_line_ : part->Line_num;
  }
  pos_ = parts.back()->pos_;
  Line_num = line;
  parallel_pieces_ = parts.size();
  return true;
}

// ---- BLOCKS ----

void DXF_Reader::read_blocks() {
  std::string_view word;
  while (next_record("BLOCKS", word))
    if (word == "BLOCK") read_block();
  blocks_read_ = true;
}

void DXF_Reader::read_block() {
  read_entity_groups(rec_);
  layer_for(rec_.layer);
  DXF_Layer& layer0 = layer_for("0");
  const std::string name = text_of(rec_.namestr);
  auto owned = std::make_unique<Block_>(name, rec_.p1);
  Block_* block = owned.get();
  if (!blocks_) blocks_ = layer0.create_or_find_list_type("Block_");
  blocks_->add_entity_to_list(std::move(owned));
  block_by_name_.emplace(name, block);  // the first definition of a name is the one used

  Group g;
  while (true) {
    if (!read_group(g)) fail("BLOCK " + w_cudzyslowie(name) + " does not end with ENDBLK");
    if (g.code != 0) continue;
    const std::string_view word = trimmed(g.value);
    if (word == "ENDBLK") {
      read_entity_groups(rec_);
      return;
    }
    if (word == "SECTION" || word == "ENDSEC" || word == "EOF" || word == "BLOCK")
      fail("BLOCK " + w_cudzyslowie(name) + " does not end with ENDBLK before " + std::string(word));
    DXF_Layer* layer = nullptr;
    if (EntityPtr e = read_entity(word, block, layer)) block->entities.push_back(std::move(e));
  }
}

Block_* DXF_Reader::find_block(const std::string& name) const {
  const auto& blocks = whole_ ? whole_->block_by_name_ : block_by_name_;
  const auto it = blocks.find(name);
  return it == blocks.end() ? nullptr : it->second;
}

void DXF_Reader::drop_insert(const PendingInsert& p) {
  if (p.owner) {
    auto& list = p.owner->entities;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const EntityPtr& e) { return e.get() == p.insert; }),
               list.end());
    p.owner->invalidate_bounds();
  } else if (p.layer) {
    if (Entity_List* list = p.layer->find_list("Insert_")) list->remove_entity(p.insert);
  }
}

void DXF_Reader::link_blocks() {
  // References read before the definitions they name.
  for (const PendingInsert& p : pending_) {
    Block_* b = find_block(p.insert->blockname);
    if (!b) {
      message("Cannot reference an undefined BLOCK " + w_cudzyslowie(p.insert->blockname), p.line, true);
      drop_insert(p);
      continue;
    }
    p.insert->blocklist = blocks_;
    p.insert->blockptr = b;
  }
  // A block that inserts itself, directly or through others, would be entered
  // without end: the reference that closes the cycle is left out.
  std::unordered_map<const Block_*, int> state;  // 1 on the path, 2 done
  struct Frame {
    Block_* block;
    std::size_t next;
  };
  std::vector<PendingInsert> cyclic;
  std::vector<Block_*> in_file_order;
  if (blocks_)
    for (const auto& e : blocks_->entities)
      if (auto* b = dynamic_cast<Block_*>(e.get())) in_file_order.push_back(b);
  for (Block_* root : in_file_order) {
    if (state[root] != 0) continue;
    std::vector<Frame> path{{root, 0}};
    state[root] = 1;
    while (!path.empty()) {
      Frame& top = path.back();
      if (top.next >= top.block->entities.size()) {
        state[top.block] = 2;
        path.pop_back();
        continue;
      }
      auto* ins = dynamic_cast<Insert_*>(top.block->entities[top.next++].get());
      if (!ins || !ins->blockptr) continue;
      Block_* child = ins->blockptr;
      const int s = state[child];
      if (s == 1) {
        std::int64_t line = -1;
        for (const PendingInsert& p : pending_)
          if (p.insert == ins) line = p.line;
        cyclic.push_back({ins, top.block, nullptr, line});
      } else if (s == 0) {
        state[child] = 1;
        path.push_back({child, 0});
      }
    }
  }
  for (const PendingInsert& p : cyclic) {
    const std::string text = "BLOCK " + w_cudzyslowie(p.owner->name) + " inserts " + w_cudzyslowie(p.insert->blockname) +
                             ", which inserts it again: the reference is left out";
    message(text, p.line, true);
    if (messages_)
      messages_->show(DXF_read_exception(text, p.line).what(), "DXF read error warning", platform::Icon::Warning);
    drop_insert(p);
  }
  pending_.clear();
}

// ---- extents ----

void DXF_Reader::finish_extents() {
  if (header_extents_) return;
  constexpr double far = std::numeric_limits<double>::max();
  Point3D emax{-far, -far, -far}, emin{far, far, far};
  for (const auto& layer : DXF_Layers) layer->max_min_extents(emax, emin);
  if (emin.x > emax.x || emin.y > emax.y) {
    min_extents_ = {};
    max_extents_ = {};
    return;
  }
  if (emin.z > emax.z) emin.z = emax.z = 0;
  min_extents_ = emin;
  max_extents_ = emax;
}

// ---- the report ----

const DXF_read_report& DXF_Reader::report() {
  report_.records_by_kind.clear();
  report_.records_by_layer.clear();
  for (const auto& [kind, n] : kind_counts_) report_.records_by_kind[kind] += n;
  for (const auto& [raw, n] : layer_counts_) report_.records_by_layer[text_of(raw)] += n;
  report_.entity_parts = parallel_pieces_;
  return report_;
}

namespace {

// The drawing a finished read made, named after the file's name.
std::unique_ptr<DXF_Object> drawing_of(DXF_Reader& reader, const std::string& path) {
  auto drawing = std::make_unique<DXF_Object>(std::string(file_name_part(path)));
  drawing->emin = reader.get_min_extent();
  drawing->emax = reader.get_max_extent();
  drawing->layer_lists = reader.release_control_of_layers();
  return drawing;
}

}  // namespace

// ---- reading while written ----

DXF_StreamRead::DXF_StreamRead(DXF_read_buffer& buffer, std::size_t part_bytes)
    : buffer_(buffer),
      part_bytes_(std::max<std::size_t>(part_bytes, 1)),
      threads_(WorkerPool::shared().size() > 2 ? WorkerPool::shared().size() - 2 : 1) {}

DXF_StreamRead::~DXF_StreamRead() {
  // The jobs running read the writer's pieces and this reader's parts.
  stop();
}

void DXF_StreamRead::head_written(std::string_view head) {
  reader_ = std::make_unique<DXF_Reader>(head);
  // Read without messages: one met here leaves the file to the read in one,
  // which shows it.
  try {
    reader_->read_bom();
    head_read_ = reader_->read_sections("BLOCKS");
  } catch (const DXF_read_exception&) {
    head_read_ = false;
  }
  head_read_ = head_read_ && reader_->report_.messages.empty() && !reader_->backflag_;
  if (!head_read_) {
    std::lock_guard lock(mutex_);
    broken_ = true;
  }
}

void DXF_StreamRead::piece(std::size_t index, std::string_view bytes, bool last,
                           std::span<const WrittenEntity> written) {
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard lock(mutex_);
    // A drawing of one piece has nothing to be read while it is written.
    single_ = single_ || (last && index == 0);
    if (index >= pieces_.size()) pieces_.resize(index + 1);
    Piece& p = pieces_[index];
    if (p.arrived) broken_ = true;  // told twice: not a text this reader follows
    p.bytes = bytes;
    p.written = written;
    p.arrived = true;
    place(jobs);
  }
  launch(jobs);
}

void DXF_StreamRead::place(std::vector<std::function<void()>>& jobs) {
  while (!broken_ && placed_ < pieces_.size() && pieces_[placed_].arrived) {
    Piece& p = pieces_[placed_];
    // The buffer kept from the last drawing must hold this one: it cannot
    // grow while parts read it.
    if (placed_end_ + p.bytes.size() + padding > buffer_.capacity || !buffer_.bytes) {
      broken_ = true;
      return;
    }
    p.at = placed_end_;
    placed_end_ += p.bytes.size();
    const std::size_t index = placed_++;
    jobs.push_back([this, index, to = buffer_.bytes.get() + p.at, from = p.bytes] {
      if (!from.empty()) std::memcpy(to, from.data(), from.size());
      copied(index);
    });
  }
}

void DXF_StreamRead::copied(std::size_t index) {
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard lock(mutex_);
    pieces_[index].copied = true;
    while (copied_ < placed_ && pieces_[copied_].copied) {
      available_ = pieces_[copied_].at + pieces_[copied_].bytes.size();
      ++copied_;
    }
    begin_parts(jobs);
  }
  launch(jobs);
}

std::optional<std::size_t> DXF_StreamRead::entities_start(std::size_t n) const {
  // The section's first two groups, as the writer writes them.
  DXF_Reader head(buffer_.bytes.get(), n);
  try {
    DXF_Reader::Group g;
    if (!head.read_group(g) || g.code != 0 || trimmed(g.value) != "SECTION") return std::nullopt;
    if (!head.read_group(g) || g.code != 2 || trimmed(g.value) != "ENTITIES") return std::nullopt;
  } catch (const DXF_read_exception&) {
    return std::nullopt;
  }
  return head.pos_;
}

void DXF_StreamRead::begin_parts(std::vector<std::function<void()>>& jobs) {
  if (broken_ || single_ || available_ <= padding) return;
  // What a part reads lies in what is copied, its last word's padding too:
  // the copies after it go on beside the reading.
  const std::size_t readable = available_ - padding;
  if (!first_) {
    first_ = entities_start(readable);
    if (!first_) {
      // The section's start is in the first piece, unless the piece is tiny.
      if (available_ >= part_bytes_) broken_ = true;
      return;
    }
    next_begin_ = *first_;
  }
  if (readable <= next_begin_ || readable - next_begin_ <= part_bytes_) return;
  const DXF_Reader view(buffer_.bytes.get(), readable);
  while (readable - next_begin_ > part_bytes_) {
    const std::optional<std::size_t> end = view.record_start_from(next_begin_ + part_bytes_);
    if (!end || *end <= next_begin_) return;
    parts_.push_back(std::unique_ptr<DXF_Reader>(
        new DXF_Reader(*reader_, buffer_.bytes.get(), readable, next_begin_, *end, false)));
    give_written(*parts_.back());
    jobs.push_back([part = parts_.back().get()] { DXF_Reader::read_part_here(*part); });
    next_begin_ = *end;
  }
}

void DXF_StreamRead::launch(std::vector<std::function<void()>>& jobs) {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(mutex_);
    for (std::function<void()>& job : jobs) waiting_.push_back(std::move(job));
    while (!waiting_.empty() && running_ < threads_) {
      now.push_back(std::move(waiting_.front()));
      waiting_.pop_front();
      ++running_;
    }
  }
  jobs.clear();
  for (std::function<void()>& job : now) run_job(std::move(job));
}

void DXF_StreamRead::run_job(std::function<void()> job) {
  WorkerPool::shared().later([this, job = std::move(job)]() mutable {
    while (job) {
      bool failed = false;
      try {
        job();
      } catch (...) {
        failed = true;  // memory ran out: the file is read anew at the end
      }
      // The thread goes on with the next job waiting, if any.
      std::lock_guard lock(mutex_);
      broken_ = broken_ || failed;
      job = nullptr;
      if (!waiting_.empty()) {
        job = std::move(waiting_.front());
        waiting_.pop_front();
      } else if (--running_ == 0) {
        idle_.notify_all();
      }
    }
  });
}

void DXF_StreamRead::give_written(DXF_Reader& part) const {
  // The pieces placed that hold written entities and reach into the part.
  for (std::size_t k = 0; k < placed_; ++k) {
    const Piece& p = pieces_[k];
    if (p.written.empty() || p.at + p.bytes.size() <= part.part_begin_) continue;
    if (!part.part_last_ && p.at >= part.part_end_) break;
    part.written_.push_back({p.at, p.written});
  }
}

void DXF_StreamRead::stop() {
  {
    std::lock_guard lock(mutex_);
    broken_ = true;
    waiting_.clear();
  }
  wait_all();
}

void DXF_StreamRead::wait_all() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0 && waiting_.empty(); });
}

std::unique_ptr<DXF_Object> DXF_StreamRead::finish(const std::string& path, std::span<const std::string_view> pieces,
                                                   std::size_t head_pieces, platform::Messages* messages) {
  wait_all();
  streamed_ = false;
  written_taken_ = 0;
  // Every piece of the file came, where it was told of, and was copied.
  bool whole = !broken_ && head_read_ && head_pieces >= 1 && pieces.size() >= head_pieces &&
               pieces.size() - head_pieces == pieces_.size() && copied_ == pieces_.size() &&
               pieces[0] == std::string_view(reader_->bytes_.get(), reader_->size_);
  for (std::size_t k = 0; whole && k < pieces_.size(); ++k) {
    const std::string_view given = pieces[head_pieces + k];
    whole = given.data() == pieces_[k].bytes.data() && given.size() == pieces_[k].bytes.size();
  }
  // A drawing of one piece is read as a whole file, in parts at once.
  whole = whole && !single_;
  std::string front;
  if (whole) {
    for (std::size_t k = 0; k < head_pieces; ++k) front += pieces[k];
    // The entities begin a line of their own.
    whole = !front.empty() && front.back() == '\n';
  }
  if (whole) {
    const std::size_t total = placed_end_;
    char* const bytes = buffer_.bytes.get();
    std::memset(bytes + total, 0, padding);
    if (!first_) first_ = entities_start(total);
    if (first_) {
      if (parts_.empty()) next_begin_ = *first_;
      // What is left is read in parts of its own at once, the last one to
      // the section's end: the drawing waits for them.
      std::vector<std::function<void()>> jobs;
      const DXF_Reader view(bytes, total);
      for (std::size_t end = next_begin_;; next_begin_ = end) {
        const std::optional<std::size_t> at =
            total - next_begin_ > 2 * part_bytes_ ? view.record_start_from(next_begin_ + part_bytes_) : std::nullopt;
        const bool last = !at || *at <= next_begin_;
        end = last ? total : *at;
        parts_.push_back(
            std::unique_ptr<DXF_Reader>(new DXF_Reader(*reader_, bytes, total, next_begin_, end, last)));
        give_written(*parts_.back());
        jobs.push_back([part = parts_.back().get()] { DXF_Reader::read_part_here(*part); });
        if (last) break;
      }
      launch(jobs);
      wait_all();
      // The rest of the file: the blocks from where the head's read stopped
      // (the head begins the front), then the entities.
      DXF_Reader& r = *reader_;
      r.bytes_.reset(new char[front.size() + padding]);
      std::memcpy(r.bytes_.get(), front.data(), front.size());
      std::memset(r.bytes_.get() + front.size(), 0, padding);
      r.data_ = r.bytes_.get();
      r.size_ = front.size();
      r.next_data_ = bytes;
      r.next_size_ = total;
      r.streamed_ = {bytes, *first_, &parts_};
      r.read_file();
      r.streamed_ = {};
      if (r.report_.messages.empty() && !r.report_.stopped) {
        streamed_ = r.took_streamed_;
        if (streamed_)
          for (const auto& part : parts_) written_taken_ += part->written_taken_;
        parts_.clear();
        return drawing_of(r, path);
      }
    }
  }
  // The parts and what they hold go before the file is read anew.
  parts_.clear();
  reader_.reset();
  return create_from_pieces(path, pieces, messages, &buffer_);
}

std::unique_ptr<DXF_Object> create_from_pieces(const std::string& path, std::span<const std::string_view> pieces,
                                               platform::Messages* messages, DXF_read_buffer* reuse) {
  DXF_Reader reader = DXF_Reader::from_pieces(pieces, reuse);
  reader.set_messages(messages);
  reader.read_file();
  return drawing_of(reader, path);
}

std::unique_ptr<DXF_Object> create_from_file(const std::string& path, platform::Messages* messages,
                                             DXF_read_report* report, bool collect_texts) {
  std::optional<DXF_Reader> reader;
  try {
    reader.emplace(DXF_Reader::from_file(path));
  } catch (const std::exception& e) {
    if (messages) messages->show(e.what(), "DXF Read Error", platform::Icon::Warning);
    if (report) {
      *report = DXF_read_report{};
      report->complete = false;
      report->stopped = true;
      report->unreadable = true;
      report->messages.push_back({e.what(), -1, true});
    }
    return std::make_unique<DXF_Object>(path);
  }
  reader->set_messages(messages);
  reader->set_collect_texts(collect_texts);
  const bool read = reader->read_file();
  if (report) *report = reader->report();
  if (!read && reader->file_changed()) return std::make_unique<DXF_Object>(path);
  return drawing_of(*reader, path);
}

}  // namespace zen
