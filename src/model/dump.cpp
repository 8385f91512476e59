/*
 * Writes the whole project as plain text, one profile after another. Each profile gives its
 * heading, its nodes with every column, then its placed entries and tanks; the project's manholes
 * close the text. Node values pass through `czytaj_kolumne` and are formatted by the small helpers
 * here, while the other entries are read straight from their records.
 */
#include "model/dump.h"

#include "model/node_columns.h"
#include "model/project_context.h"

#include <charconv>

namespace zen {

namespace {

std::string liczba(double v) {
  char buf[64];
  // Without a precision `to_chars` writes the shortest text that reads back to the same double,
  // with "." in every locale: 0.1 gives "0.1". Such a text fits the buffer easily, so no error is
  // tested.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The sides are compared exactly, without the rounding of cell texts, so even a difference in the
// last bit shows as "a/b".
std::string para(const dwie_wart& p) { return p.s1 == p.s2 ? liczba(p.s1) : liczba(p.s1) + "/" + liczba(p.s2); }

// Without the test for 128 the cast would keep only the low byte, and U+0142 would come out as
// "B".
std::string siec(char16_t litera) {
  // Network-type letters are plain ASCII.
  return std::string(1, static_cast<char>(litera < 128 ? litera : u'?'));
}

// The value of a node column by its key, through the column-key read.
std::string wartosc(const ProjectContext& program, std::size_t tab, std::size_t wez, std::string_view key) {
  const auto v = czytaj_kolumne(program, static_cast<std::uint16_t>(tab), static_cast<std::uint16_t>(wez), key);
  // A column without a value leaves "key=" with nothing after it, so the node line keeps its full
  // set of keys.
  if (!v) return {};
  switch (v->typ) {
    case wartosc_kolumny::rodzaj::tekst: return v->tekst;
    case wartosc_kolumny::rodzaj::para: return para(v->para);
    case wartosc_kolumny::rodzaj::liczba: break;
  }
  // A single number travels in the left side of the pair.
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
      // The keys run in the order of the column kinds, so rearranging the grid does not reorder
      // the dump.
      for (std::string_view key : klucze_kolumn) {
        out += ' ';
        out += key;
        out += '=';
        out += wartosc(program, i, n, key);
      }
      out += '\n';
    }
    // What hangs from the nodes: the placed entries and the tanks.
    const auto wpis = [&out](const char* rodzaj, std::uint16_t wezel, double odl_wezla, double odleglosc) {
      // The line is left open here: each caller adds its own fields, if it has some, and the line
      // break.
      out += std::string(rodzaj) + " node=" + std::to_string(wezel) + " chain=" + liczba(odl_wezla) +
             " at=" + liczba(odleglosc);
    };
    for (const kolizja& e : o.kolizje) {
      wpis("crossing", e.wezel_id, e.odl_wezla, e.odleglosc);
      out += " link=" + std::to_string(e.profil_pol) + "|" + std::to_string(e.wezel_pol) + "\n";
    }
    for (const oslonowa& e : o.oslonowe) {
      wpis("casing", e.wezel_id, e.odl_wezla, e.odleglosc);
      out += " len=" + liczba(e.dlugosc) + "\n";
    }
    for (const przekroj& e : o.przekroje) {
      wpis("section", e.wezel_id, e.odl_wezla, e.odleglosc);
      out += "\n";
    }
    for (const teren_opis& e : o.opisy_terenu) {
      wpis("terrain", e.wezel_id, e.odl_wezla, e.odleglosc);
      out += " len=" + liczba(e.dlugosc) + "\n";
    }
    for (const granica_opis& e : o.granice) {
      wpis("boundary", e.wezel_id, e.odl_wezla, e.odleglosc);
      out += " left=" + e.opis_lewy + " right=" + e.opis_prawy + "\n";
    }
    for (const rzedne_npm& e : o.rzedne) {
      wpis("ordinate", e.wezel_id, e.odl_wezla, e.odleglosc);
      out += " value=" + para(e.para) + "\n";
    }
    for (const mat_osadnik& t : o.osadniki) out += "tank node=" + std::to_string(t.adds.id_wezla) + "\n";
  }
  // The project's manholes with their links "profile id|node id".
  const auto& studzienki = program.biezacy_projekt.studzienki_projektu;
  for (std::size_t i = 0; i < studzienki.size(); ++i) {
    // A copy, since the separators are replaced in place. Links "3|7" and "4|2", each followed by
    // the separator, become "3|7 4|2" once the trailing blank is dropped.
    std::string linki = studzienki[i].inlets;
    for (char& c : linki)
      if (c == '\x1E') c = ' ';
    while (!linki.empty() && linki.back() == ' ') linki.pop_back();
    out += "manhole " + std::to_string(i) + " links=" + linki + "\n";
  }
  return out;
}

}  // namespace zen
