// The layer check: reads the table of allowed include directions and every
// source file under <root>/src and <root>/tools, and names each include of a
// folder that the including file's folder may not reach, as file:line.
//
//   zen-layer-check <table> <root>
//
// Exit status 0 when every include keeps to the table, 1 when one does not,
// 2 when the table or the tree cannot be read.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Table = std::map<std::string, std::set<std::string>>;

bool read_table(const fs::path& path, Table& table) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream name_in(line.substr(0, colon));
    std::string folder;
    if (!(name_in >> folder)) continue;
    std::istringstream allowed_in(line.substr(colon + 1));
    auto& allowed = table[folder];
    for (std::string f; allowed_in >> f;) allowed.insert(f);
  }
  return !table.empty();
}

bool is_source(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

// The folder a quoted include names ("model/records.h" -> "model"); empty when
// the line is no quoted include of a path with a folder.
std::string included_folder(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return {};
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != '"') return {};
  const std::size_t end = line.find('"', i + 1);
  const std::size_t slash = line.find('/', i + 1);
  if (end == std::string::npos || slash == std::string::npos || slash > end) return {};
  return line.substr(i + 1, slash - i - 1);
}

// Checks the files under `dir`; `folder_of` gives the table folder of a file.
template <typename FolderOf>
int check_tree(const fs::path& root, const fs::path& dir, const Table& table, FolderOf folder_of) {
  int faults = 0;
  if (!fs::is_directory(dir)) return 0;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && is_source(entry.path())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string folder = folder_of(file);
    if (folder.empty()) continue;
    const std::string shown = fs::relative(file, root).generic_string();
    const auto row = table.find(folder);
    if (row == table.end()) {
      std::cout << shown << ":1: folder \"" << folder << "\" is not in the table of layers\n";
      ++faults;
      continue;
    }
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string target = included_folder(line);
      if (target.empty() || !table.contains(target) || row->second.contains(target)) continue;
      std::cout << shown << ":" << number << ": " << folder << "/ may not include " << target << "/ (" << line
                << ")\n";
      ++faults;
    }
  }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zen-layer-check <table> <root>\n";
    return 2;
  }
  Table table;
  if (!read_table(argv[1], table)) {
    std::cerr << "cannot read the table of layers " << argv[1] << "\n";
    return 2;
  }
  const fs::path root = argv[2];
  if (!fs::is_directory(root / "src")) {
    std::cerr << "no src folder under " << root << "\n";
    return 2;
  }
  const fs::path src = root / "src";
  int faults = check_tree(root, src, table, [&src](const fs::path& file) {
    const fs::path rel = fs::relative(file, src);
    return rel.has_parent_path() ? rel.begin()->string() : std::string();
  });
  faults += check_tree(root, root / "tools", table, [](const fs::path&) { return std::string("tools"); });
  if (faults > 0) {
    std::cout << faults << " include(s) against the layers\n";
    return 1;
  }
  std::cout << "every include keeps to the layers\n";
  return 0;
}
