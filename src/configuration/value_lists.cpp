#include "configuration/value_lists.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/utils.h"

namespace zen {

namespace {
constexpr const char* kDostosuj = "            dostosuj listę...";
}  // namespace

std::vector<std::string> pozycje_listy_opcji(const OptionsContext& program, std::size_t lista) {
  std::vector<std::string> w;
  if (program.okno_opcji == nullptr || lista >= program.okno_opcji->zmienne.listy_autouzupelniania.size()) return w;
  for (std::string& p : elementy_listy(program.okno_opcji->zmienne.listy_autouzupelniania[lista], "¤"))
    if (!p.empty()) w.push_back(std::move(p));
  return w;
}

std::string muv_CustomizeList(const OptionsContext& program) {
  const std::string& plik = program.okno_opcji != nullptr ? program.okno_opcji->plik_jezyka : std::string();
  return plik.empty() ? std::string(kDostosuj) : ini_czytaj_zapisz(plik, "MostUsedValues", "muv_CustomizeList", kDostosuj);
}

}  // namespace zen
