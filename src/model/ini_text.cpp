/*
 * Turns ini text into sections of lines and back, with encoding detection and file access around
 * that. On reading, decode_ini settles the encoding and hands the text to IniDocument::parse,
 * where classify sorts each line and add_section finds or makes the section. Look-ups by section
 * go through index_, which maps a lower-cased name to a position in sections_, so code that adds
 * or removes a section must keep the two in step. On writing, to_text quotes by the same
 * needs_quotes test that classify relies on to unquote, which keeps the two directions matched.
 */
#include "model/ini_text.h"

#include "model/number_forms.h"
#include "platform/atomic_file.h"

#include <algorithm>
#include <utility>

namespace zen {

namespace {

// The characters the reader trims off a value.
bool is_blank(char c) { return std::string_view(" \t\r\n\v\f").find(c) != std::string_view::npos; }

// A value the reader would change when written bare: it has an outer blank,
// or it is itself in quotes around such a text. Nested quotes are peeled in a
// loop, so that no text, however long, runs deep.
bool needs_quotes(std::string_view value) {
  // Given " a" with its quotes, the first round peels the pair and the second finds the leading
  // blank, so the answer is true. Given "a" with its quotes, a single letter is left and the
  // answer is false, as it is for a bare pair of quotes, which peels to nothing.
  while (!value.empty()) {
    if (is_blank(value.front()) || is_blank(value.back())) return true;
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
    value = value.substr(1, value.size() - 2);
  }
  return false;
}

// A value in double quotes that the writer quoted: its inner text needs them.
bool quoted(std::string_view value) {
  // The length test keeps a lone quote character from counting as both ends, and keeps size() - 2
  // from wrapping round.
  return value.size() >= 2 && value.front() == '"' && value.back() == '"' &&
         needs_quotes(value.substr(1, value.size() - 2));
}

std::string_view unquoted(std::string_view value) {
  return quoted(value) ? value.substr(1, value.size() - 2) : value;
}

// What one trimmed line is.
struct LineKind {
  enum { nothing, header, key } kind = nothing;
  std::string_view name;   // the section name of a header, the key of a key line
  std::string_view value;
  bool has_value = false;
};

LineKind classify(std::string_view raw) {
  const std::string_view line = trim_blanks(raw);
  LineKind result;
  if (line.empty() || line.front() == ';') return result;
  if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
    result.kind = LineKind::header;
    result.name = trim_blanks(line.substr(1, line.size() - 2));
    return result;
  }
  result.kind = LineKind::key;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) {
    result.name = line;
    return result;
  }
  result.name = trim_blanks(line.substr(0, eq));
  // Trimming comes before unquoting: the blanks outside the quotes go, those inside stay. In the
  // other order the inner blanks would be trimmed off too.
  result.value = unquoted(trim_blanks(line.substr(eq + 1)));
  result.has_value = true;
  return result;
}

std::string folded(std::string_view name) { return to_lower(name); }

std::string one_line(std::string_view text) {
  std::string out(text);
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return out;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument document;
  // Points into the vector that add_section may grow, which can move its elements. It is set anew
  // at each header and no section is added between headers, so it holds for the key lines that
  // follow.
  IniSection* current = nullptr;
  for_each_line(text, [&](std::string_view raw, int number) {
    const LineKind line = classify(raw);
    if (line.kind == LineKind::header) {
      current = &document.add_section(line.name);
      current->header_lines.push_back(number);
    } else if (line.kind == LineKind::key && current) {
      current->lines.push_back({std::string(line.name), std::string(line.value), line.has_value, number});
    }
  });
  return document;
}

const IniSection* IniDocument::section(std::string_view name) const {
  const auto it = index_.find(folded(name));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

IniSection* IniDocument::find_section(std::string_view name) {
  return const_cast<IniSection*>(std::as_const(*this).section(name));
}

const IniLine* IniDocument::find(std::string_view section_name, std::string_view key) const {
  const IniSection* s = section(section_name);
  if (!s) return nullptr;
  // Walking from the end makes the last line win, also across repeated blocks of a section,
  // because parse appends them to one list.
  for (auto it = s->lines.rbegin(); it != s->lines.rend(); ++it)
    if (it->has_value && equals_ignore_case(it->key, key)) return &*it;
  return nullptr;
}

const IniLine* IniDocument::find_first(std::string_view section_name, std::string_view key) const {
  const IniSection* s = section(section_name);
  if (!s) return nullptr;
  for (const IniLine& line : s->lines)
    if (line.has_value && equals_ignore_case(line.key, key)) return &line;
  return nullptr;
}

std::optional<std::string> IniDocument::value(std::string_view section_name, std::string_view key) const {
  const IniLine* line = find(section_name, key);
  return line ? std::optional<std::string>(line->value) : std::nullopt;
}

std::optional<std::string> IniDocument::first_value(std::string_view section_name, std::string_view key) const {
  const IniLine* line = find_first(section_name, key);
  return line ? std::optional<std::string>(line->value) : std::nullopt;
}

std::string IniDocument::read(std::string_view section_name, std::string_view key, std::string_view fallback) const {
  const IniLine* line = find(section_name, key);
  return line ? line->value : std::string(fallback);
}

std::int32_t IniDocument::read_int(std::string_view section_name, std::string_view key, std::int32_t fallback) const {
  const IniLine* line = find(section_name, key);
  if (!line) return fallback;
  return parse_int(line->value).value_or(fallback);
}

bool IniDocument::read_flag(std::string_view section_name, std::string_view key, bool fallback) const {
  return read_int(section_name, key, fallback ? 1 : 0) != 0;
}

double IniDocument::read_real(std::string_view section_name, std::string_view key, double fallback, char separator,
                              bool any_separator) const {
  const IniLine* line = find(section_name, key);
  if (!line) return fallback;
  if (any_separator) {
    if (auto v = parse_real_any(line->value)) return *v;
    throw ConversionError("'" + line->value + "' nie jest poprawną liczbą");
  }
  return to_real(line->value, separator);
}

// The reference returned holds until a section is next added or erased. An existing section keeps
// the spelling it was first given.
IniSection& IniDocument::add_section(std::string_view name) {
  if (IniSection* existing = find_section(name)) return *existing;
  sections_.push_back({std::string(name), {}, {}});
  index_.emplace(folded(name), sections_.size() - 1);
  return sections_.back();
}

void IniDocument::set(std::string_view section_name, std::string_view key, std::string_view value) {
  IniSection& s = add_section(section_name);
  // Searches in the same direction as find, so the line changed is the one find returns. With a=1
  // and a=2, setting a to 3 leaves a=1 and a=3: find gives 3, find_first still 1.
  for (auto it = s.lines.rbegin(); it != s.lines.rend(); ++it) {
    if (it->has_value && equals_ignore_case(it->key, key)) {
      it->value = std::string(value);
      return;
    }
  }
  s.lines.push_back({std::string(key), std::string(value), true, 0});
}

bool IniDocument::erase_section(std::string_view name) {
  const auto it = index_.find(folded(name));
  if (it == index_.end()) return false;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Erasing shifts later sections down by one: of positions 0, 1 and 2, removing 1 makes the old 2
  // the new 1, so the stored positions no longer fit.
  rebuild_index();
  return true;
}

bool IniDocument::erase_key(std::string_view section_name, std::string_view key) {
  IniSection* s = find_section(section_name);
  if (!s) return false;
  const auto before = s->lines.size();
  std::erase_if(s->lines, [&](const IniLine& line) { return line.has_value && equals_ignore_case(line.key, key); });
  return s->lines.size() != before;
}

void IniDocument::rebuild_index() {
  index_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) index_.emplace(folded(sections_[i].name), i);
}

// Comment lines and empty lines are not kept by parse, so a text read and written again comes out
// without them.
std::string IniDocument::to_text(std::string_view line_end) const {
  std::string out;
  for (const IniSection& s : sections_) {
    out += '[';
    out += one_line(s.name);
    out += ']';
    out += line_end;
    for (const IniLine& line : s.lines) {
      out += one_line(line.key);
      if (line.has_value) {
        out += '=';
        out += ini_value_text(one_line(line.value));
      }
      out += line_end;
    }
  }
  return out;
}

std::string ini_value_text(std::string_view value) {
  // The text " a" with its quotes gets a second pair, of which the reader takes off one. The text
  // "a" with its quotes is written as it is, since the reader leaves such quotes in place.
  return needs_quotes(value) ? "\"" + std::string(value) + "\"" : std::string(value);
}

TextEncoding ini_encoding(std::string_view bytes) {
  TextEncoding named = TextEncoding::ansi;
  if (byte_order_mark(bytes, &named) > 0) return named;
  // The first reading: as ANSI text. Section and key names and the value looked
  // for are plain ASCII, so the bytes can be read as they are.
  bool in_format = false;
  // A view into the bytes, overwritten at each match, so the last utf line wins as in find, also
  // over several [format] blocks.
  std::string_view utf;
  for_each_line(bytes, [&](std::string_view raw, int) {
    const LineKind line = classify(raw);
    if (line.kind == LineKind::header) in_format = equals_ignore_case(line.name, "format");
    else if (in_format && line.kind == LineKind::key && line.has_value && equals_ignore_case(line.name, "utf"))
      utf = line.value;
  });
  return utf == "1" ? TextEncoding::utf8 : TextEncoding::ansi;
}

IniDocument decode_ini(std::string_view bytes, TextEncoding* used) {
  const TextEncoding fallback = ini_encoding(bytes);
  // Text that is already good UTF-8 is parsed where it lies, with no copy.
  TextEncoding encoding = fallback;
  const std::string_view text = bytes.substr(byte_order_mark(bytes, &encoding));
  if (encoding == TextEncoding::utf8 && is_valid_utf8(text)) {
    if (used) *used = encoding;
    return IniDocument::parse(text);
  }
  // ANSI text and UTF-8 with invalid bytes come here. decode_text gets the whole input, with any
  // mark still in front.
  return IniDocument::parse(decode_text(bytes, fallback, used));
}

std::optional<IniDocument> read_ini_file(const std::string& path, TextEncoding* used) {
  std::string bytes;
  // On failure `used` is left untouched; load_ini fills it in itself.
  if (!platform::read_file(path, bytes)) return std::nullopt;
  return decode_ini(bytes, used);
}

IniDocument load_ini(const std::string& path, TextEncoding* used) {
  if (auto document = read_ini_file(path, used)) return std::move(*document);
  if (used) *used = TextEncoding::ansi;
  return {};
}

// Takes the document by value, so the utf key is set in a copy and the caller's document stays as
// it was.
bool write_ini_file(const std::string& path, IniDocument document) {
  document.set("format", "utf", "1");
  return platform::write_file_atomic(path, encode_text(document.to_text(), TextEncoding::utf8, true));
}

}  // namespace zen
