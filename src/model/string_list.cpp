/*
 * Stores plain lines and finds names and values by scanning and cutting them at every look-up, so
 * there is no index to keep in step when `lines` is edited directly. Text enters through
 * set_text(), which split() and load_from_file() also end in, and leaves through text(), which
 * save_to_file() encodes.
 */
#include "model/string_list.h"

#include "platform/atomic_file.h"

#include <algorithm>

namespace zen {

std::string StringList::name(std::size_t i) const {
  const std::string& line = lines.at(i);
  const std::size_t sep = line.find(name_value_separator);
  return sep == std::string::npos ? std::string() : line.substr(0, sep);
}

// Only the first separator cuts the line: "a=b=c" has the value "b=c".
std::string StringList::value_from_index(std::size_t i) const {
  const std::string& line = lines.at(i);
  const std::size_t sep = line.find(name_value_separator);
  return sep == std::string::npos ? std::string() : line.substr(sep + 1);
}

std::optional<std::size_t> StringList::index_of_name(std::string_view wanted) const {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t sep = line.find(name_value_separator);
    // Without the npos test, substr would give the whole line, and a plain line "abc" would pass
    // for the name "abc".
    if (sep != std::string_view::npos && equals_ignore_case(line.substr(0, sep), wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> StringList::index_of(std::string_view text) const {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (equals_ignore_case(lines[i], text)) return i;
  return std::nullopt;
}

std::string StringList::value(std::string_view wanted) const {
  const auto i = index_of_name(wanted);
  return i ? value_from_index(*i) : std::string();
}

void StringList::set_value(std::string_view wanted, std::string_view new_value) {
  std::string line(wanted);
  line += name_value_separator;
  line += new_value;
  // The whole line is replaced, so the name takes the letter case of `wanted`; later lines with
  // the same name stay as they are.
  if (const auto i = index_of_name(wanted)) lines[*i] = std::move(line);
  else lines.push_back(std::move(line));
}

std::string StringList::text() const {
  std::size_t size = 0;
  // The 2 is for the CR LF added to each line below.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string out;
  out.reserve(size);
  for (const std::string& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

void StringList::set_text(std::string_view text) {
  lines.clear();
  for_each_line(text, [this](std::string_view line, int) { lines.emplace_back(line); });
}

void StringList::split(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty()) {
    set_text(text);
    return;
  }
  // Delimiters become LF so that set_text() cuts at them and at real line breaks in one pass: with
  // ";", "a;b;" turns into "a\nb\n" and gives two lines.
  std::string joined;
  joined.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t pos; (pos = text.find(delimiter, start)) != std::string_view::npos;) {
    joined.append(text.substr(start, pos - start));
    joined += '\n';
    start = pos + delimiter.size();
  }
  joined.append(text.substr(start));
  set_text(joined);
}

void StringList::sort() {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::string& a, const std::string& b) { return compare_ignore_case(a, b) < 0; });
}

bool StringList::load_from_file(const std::string& path, TextEncoding fallback) {
  std::string bytes;
  // Reading into a local buffer first keeps the lines and `encoding` untouched on failure.
  if (!platform::read_file(path, bytes)) return false;
  set_text(decode_text(bytes, fallback, &encoding));
  return true;
}

bool StringList::save_to_file(const std::string& path, TextEncoding file_encoding) const {
  return platform::write_file_atomic(path, encode_text(text(), file_encoding, true));
}

}  // namespace zen
