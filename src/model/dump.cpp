#include "model/dump.h"

#include "model/program.h"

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

// The value of a node column by its key; columns with nothing to show yet are empty.
std::string wartosc(const wezel& w, std::string_view key) {
  if (key == "ter") return para(w.ter);
  if (key == "dno") return para(w.dno);
  if (key == "zag") return para(w.zag);
  if (key == "dlug") return liczba(w.dlug);
  if (key == "spad") return liczba(w.spad);
  if (key == "pipe") return std::to_string(w.tidx);
  if (key == "mat") return w.mat;
  if (key == "fi") return para(w.fi);
  if (key == "odl") return liczba(w.odl);
  if (key == "obiekt") return w.obiekt;
  if (key == "kom") return w.kom;
  if (key == "wez") return w.wez;
  if (key == "terp") return para(w.terp);
  if (key == "kat") return liczba(w.kat);
  if (key == "lin") return para(w.lin);
  if (key == "lin2") return para(w.lin2);
  if (key == "szer") return para(w.szer);
  if (key == "flow") return liczba(w.flow);
  if (key == "sflow") return liczba(w.sflow);
  if (key == "scale") return std::to_string(w.scale);
  if (key == "wsplx") return liczba(w.wsplx);
  if (key == "wsply") return liczba(w.wsply);
  if (key == "user1") return liczba(w.oblicz);
  if (key == "rad") return liczba(w.rad);
  if (key == "rad_h") return liczba(w.rad_h);
  return {};
}

}  // namespace

std::string zrzut_projektu(const Program& program) {
  std::string out;
  for (std::size_t i = 0; i < program.odcinki.size(); ++i) {
    const odcinek& o = program.odcinki[i];
    out += "profile " + std::to_string(i) + " id=" + std::to_string(o.idp) + " name=" + o.nazwa +
           " type=" + siec(o.networktype) + " nodes=" + std::to_string(o.wezly.size()) + "\n";
    for (const wezel& w : o.wezly) {
      out += "node id=" + std::to_string(w.id);
      for (std::string_view key : klucze_kolumn_zrzutu) {
        out += ' ';
        out += key;
        out += '=';
        out += wartosc(w, key);
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace zen
