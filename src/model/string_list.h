#pragma once
// An in-memory list of text lines with "name=value" look-ups: the program's
// shared work list and the language messages are of this kind.
#include "model/encoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class StringList {
public:
  std::vector<std::string> lines;
  // Separates a line's name from its value.
  char name_value_separator = '=';
  // The encoding with which the list last read a file (ANSI when it has read none);
  // save_to_file() without an encoding writes in it.
  TextEncoding encoding = TextEncoding::ansi;

  std::size_t size() const { return lines.size(); }
  bool empty() const { return lines.empty(); }
  const std::string& operator[](std::size_t i) const { return lines.at(i); }
  std::string& operator[](std::size_t i) { return lines.at(i); }
  void add(std::string line) { lines.push_back(std::move(line)); }
  void clear() { lines.clear(); }

  // The text before the first separator of line i (empty when it has none), and the text after it.
  std::string name(std::size_t i) const;
  std::string value_from_index(std::size_t i) const;
  // The first line whose name is `name`, without regard to letter case.
  std::optional<std::size_t> index_of_name(std::string_view name) const;
  // The first line equal to `text`, without regard to letter case.
  std::optional<std::size_t> index_of(std::string_view text) const;
  // The value of the first line named `name`; empty when there is none.
  std::string value(std::string_view name) const;
  // Sets the value of the first line named `name`, or appends "name=value".
  void set_value(std::string_view name, std::string_view value);

  // Lines joined, each ended by CR LF.
  std::string text() const;
  // Replaces the lines by those of `text` (split at CR LF, LF or CR; a final line
  // break adds no empty line).
  void set_text(std::string_view text);
  // Replaces the lines by the parts of `text` split at `delimiter` and at line
  // breaks; a final delimiter adds no empty line.
  void split(std::string_view text, std::string_view delimiter);
  // Sorts the lines without regard to letter case (stable).
  void sort();

  // Reads a file: a byte-order mark names its encoding, otherwise `fallback`.
  // False when the file cannot be read (the list is then left as it was).
  bool load_from_file(const std::string& path, TextEncoding fallback = TextEncoding::ansi);
  // Writes the lines (CR LF) over `path`; UTF-8 and UTF-16 with their byte-order mark.
  bool save_to_file(const std::string& path) const { return save_to_file(path, encoding); }
  bool save_to_file(const std::string& path, TextEncoding file_encoding) const;
};

}  // namespace zen
