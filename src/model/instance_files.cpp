#include "model/instance_files.h"

#include "model/project_state.h"

#include <map>
#include <mutex>

namespace zen {

namespace {

struct Znaki {
  std::mutex mutex;
  std::map<const ProjectState*, std::string> znaki;
};

Znaki& znaki() {
  static Znaki z;
  return z;
}

}  // namespace

void ustaw_znak_instancji(const ProjectState& p, std::string znak) {
  Znaki& z = znaki();
  const std::lock_guard lock(z.mutex);
  z.znaki[&p] = std::move(znak);
}

void zapomnij_znak_instancji(const ProjectState& p) {
  Znaki& z = znaki();
  const std::lock_guard lock(z.mutex);
  z.znaki.erase(&p);
}

std::string znak_instancji(const ProjectState& p) {
  Znaki& z = znaki();
  const std::lock_guard lock(z.mutex);
  const auto it = z.znaki.find(&p);
  return it == z.znaki.end() ? std::string() : it->second;
}

std::string plik_rysunku(const ProjectState& p) {
  return p.katalog_konfiguracji + "rysunek" + znak_instancji(p) + ".dxf";
}

}  // namespace zen
