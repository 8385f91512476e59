#pragma once
// The program's ini form: the reader and the writer of every settings, project,
// language and catalogue text.
//
// Reading: each line is trimmed; a line "[name]" opens a section (the name
// trimmed again); any other line of a section is a key line: the text before
// the first "=" (trimmed) is the key, the rest (trimmed) the value. Empty lines,
// lines beginning with ";" and lines before the first section carry nothing.
// A value whose first or last character is a blank is written inside double
// quotes, which the reader takes off again, so that its blanks survive.
// Section and key names compare without regard to letter case. A section name
// that occurs more than once forms one section: its blocks' lines in file order.
//
// Files: the key "utf" of [format] set to "1" means UTF-8, anything else (or no
// such key) windows-1250; a byte-order mark names the encoding whatever the key
// says. Files are written in UTF-8 with the mark, CR LF line ends and "utf=1".
#include "model/encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zen {

struct IniLine {
  std::string key;        // the whole line when it has no "="
  std::string value;
  bool has_value = true;  // false for a line without "=" (kept, never found by a key)
  int line_number = 0;    // 1-based line of the text read; 0 for a line set later
};

struct IniSection {
  std::string name;                // as first written
  std::vector<IniLine> lines;      // every block of the name, in file order
  std::vector<int> header_lines;   // line of each block's header in the text read (none when added later)
};

class IniDocument {
public:
  static IniDocument parse(std::string_view text);

  const std::vector<IniSection>& sections() const { return sections_; }
  const IniSection* section(std::string_view name) const;
  bool has_section(std::string_view name) const { return section(name) != nullptr; }

  // Look-ups: the last line of the key wins (settings), or the first where a
  // reader says so.
  const IniLine* find(std::string_view section, std::string_view key) const;
  const IniLine* find_first(std::string_view section, std::string_view key) const;
  bool has_key(std::string_view section, std::string_view key) const { return find(section, key) != nullptr; }
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::optional<std::string> first_value(std::string_view section, std::string_view key) const;
  std::string read(std::string_view section, std::string_view key, std::string_view fallback = {}) const;

  // The value forms of the settings. An integer or flag that is not an integer
  // gives the fallback; a flag is on for any integer but 0.
  std::int32_t read_int(std::string_view section, std::string_view key, std::int32_t fallback) const;
  bool read_flag(std::string_view section, std::string_view key, bool fallback) const;
  // A real: a missing key gives the fallback, a text that does not convert raises
  // ConversionError. `any_separator` takes "." and "," alike (the keys read after
  // the separator is put right).
  double read_real(std::string_view section, std::string_view key, double fallback, char separator,
                   bool any_separator = false) const;

  // Editing. An existing key (its last line) takes the new value in its place; a
  // new key goes to the end of its section, a new section to the end.
  void set(std::string_view section, std::string_view key, std::string_view value);
  IniSection& add_section(std::string_view name);
  bool erase_section(std::string_view name);
  bool erase_key(std::string_view section, std::string_view key);  // every line of the key

  // The document as text: "[name]", then "key=value" lines, sections in order.
  // Line breaks inside a key or value become spaces so that no line is split.
  std::string to_text(std::string_view line_end = "\r\n") const;

private:
  IniSection* find_section(std::string_view name);
  void rebuild_index();
  std::vector<IniSection> sections_;
  std::unordered_map<std::string, std::size_t> index_;  // folded name -> position
};

// A value as it stands after "=": in double quotes when reading it bare would
// change it (a leading or trailing blank, or a text that itself reads as quoted).
std::string ini_value_text(std::string_view value);

// The encoding a file's bytes name: a byte-order mark, else [format] "utf".
TextEncoding ini_encoding(std::string_view bytes);
// The file's bytes decoded with that encoding and read. `used` gets the encoding.
IniDocument decode_ini(std::string_view bytes, TextEncoding* used = nullptr);
// Reads an ini file; nothing when it cannot be read.
std::optional<IniDocument> read_ini_file(const std::string& path, TextEncoding* used = nullptr);
// Reads an ini file; a missing or unreadable file reads as an empty document.
IniDocument load_ini(const std::string& path, TextEncoding* used = nullptr);
// Writes the document over `path` (temporary file renamed over the old one), in
// UTF-8 with the byte-order mark and CR LF, after setting [format] "utf" to "1".
bool write_ini_file(const std::string& path, IniDocument document);

}  // namespace zen
