#include "model/dump.h"

#include "model/node_columns.h"
#include "model/project_context.h"

#include <charconv>

namespace zen {

namespace {

std::string liczba(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string para(const dwie_wart& p) { return p.s1 == p.s2 ? liczba(p.s1) : liczba(p.s1) + "/" + liczba(p.s2); }

std::string siec(char16_t litera) {
  // Network-type letters are plain ASCII.
  return std::string(1, static_cast<char>(litera < 128 ? litera : u'?'));
}

// The value of a node column by its key, through the column-key read.
std::string wartosc(const ProjectContext& program, std::size_t tab, std::size_t wez, std::string_view key) {
  const auto v = czytaj_kolumne(program, static_cast<std::uint16_t>(tab), static_cast<std::uint16_t>(wez), key);
  if (!v) return {};
  switch (v->typ) {
    case wartosc_kolumny::rodzaj::tekst: return v->tekst;
    case wartosc_kolumny::rodzaj::para: return para(v->para);
    case wartosc_kolumny::rodzaj::liczba: break;
  }
  return liczba(v->para.s1);
}

}  // namespace

std::string zrzut_projektu(const ProjectContext& program) {
  std::string out;
  for (std::size_t i = 0; i < program.odcinki.size(); ++i) {
    const odcinek& o = program.odcinki[i];
    out += "profile " + std::to_string(i) + " id=" + std::to_string(o.idp) + " name=" + o.nazwa +
           " type=" + siec(o.networktype) + " nodes=" + std::to_string(o.wezly.size()) + "\n";
    for (std::size_t n = 0; n < o.wezly.size(); ++n) {
      out += "node id=" + std::to_string(o.wezly[n].id);
      for (std::string_view key : klucze_kolumn) {
        out += ' ';
        out += key;
        out += '=';
        out += wartosc(program, i, n, key);
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace zen
