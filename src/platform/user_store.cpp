#include "platform/user_store.h"

#include "platform/atomic_file.h"

#include <sstream>
#include <vector>

namespace zen::platform {

namespace {

struct Line {
  std::string text;
};

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

const std::string& section_header() {
  static const std::string header = std::string("[") + IniUserStore::key + "]";
  return header;
}

}  // namespace

IniUserStore::IniUserStore(std::string path) : path_(std::move(path)) {}

std::optional<std::string> IniUserStore::read(const std::string& name) const {
  std::string text;
  if (!read_file(path_, text)) return std::nullopt;
  bool in_section = false;
  for (const std::string& raw : split_lines(text)) {
    const std::string line = trim(raw);
    if (!line.empty() && line.front() == '[') {
      in_section = line == section_header();
      continue;
    }
    if (!in_section) continue;
    const auto eq = line.find('=');
    if (eq != std::string::npos && trim(line.substr(0, eq)) == name) return line.substr(eq + 1);
  }
  return std::nullopt;
}

bool IniUserStore::write(const std::string& name, const std::string& value) {
  std::string text;
  read_file(path_, text);  // a missing file starts empty
  std::vector<std::string> lines = split_lines(text);
  bool in_section = false;
  bool found_section = false;
  std::size_t insert_at = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = trim(lines[i]);
    if (!line.empty() && line.front() == '[') {
      if (in_section) {
        insert_at = i;
        in_section = false;
      }
      if (line == section_header()) {
        in_section = found_section = true;
        insert_at = lines.size();
      }
      continue;
    }
    if (!in_section) continue;
    const auto eq = line.find('=');
    if (eq != std::string::npos && trim(line.substr(0, eq)) == name) {
      lines[i] = name + "=" + value;
      found_section = true;
      insert_at = std::string::npos;
      break;
    }
  }
  if (!found_section) {
    lines.push_back(section_header());
    insert_at = lines.size();
  }
  if (insert_at != std::string::npos)
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), name + "=" + value);
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return write_file_atomic(path_, out);
}

}  // namespace zen::platform
