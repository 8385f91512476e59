#include "mainwindow/cell_edit.h"
#include "model/pipe_systems.h"

#include "annotations/ttpipesystem.h"
#include "configuration/controls.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "mainwindow/undo.h"
#include "model/cell_codec.h"
#include "model/column_map.h"
#include "model/columns.h"
#include "model/encoding.h"
#include "model/flows.h"
#include "model/lowercase.h"
#include "model/node_names.h"
#include "model/node_ops.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/project.h"
#include "model/recalc.h"
#include "model/utils.h"
#include "model/value_ranges.h"
#include "model/warnings.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace zen {

namespace {

std::string_view bez_odstepow(std::string_view s) {
  const auto p = s.find_first_not_of(" \t\r\n");
  if (p == std::string_view::npos) return {};
  return s.substr(p, s.find_last_not_of(" \t\r\n") - p + 1);
}

// Columns whose cells show computed values: typing there stores nothing.
bool kolumna_wyliczana(std::uint8_t k) {
  return k == k_pipe || k == k_sflow || k == k_kol || k == k_osl || k == k_user1;
}

bool kolumna_tekstowa(std::uint8_t k) { return k == k_mat || k == k_obiekt || k == k_kom || k == k_wez; }

// The title of a column for hints: the options' title of its kind.
std::string tytul_kolumny(const MainContext& program, std::uint8_t k) {
  const std::uint8_t rodzaj = rodzaj_kolumny_logicznej(k);
  if (program.okno_opcji && rodzaj < liczba_kolumn) {
    const std::string& t = program.okno_opcji->zmienne.nazwy_kolumn[rodzaj];
    if (!t.empty()) return t;
  }
  return std::string(klucze_logiczne[k]);
}

// What the commit needs to know of the profile and the options.
struct kontekst {
  std::uint16_t tab = 0;
  std::uint16_t n = 0;
  double m = 0;       // pipe ordinate reference of the profile: 0 invert, 1 axis, 2 crown
  double k_dna = 0;   // reference at which the edited cell shows pipe ordinates
  double k_zag = 0;   // reference at which depths are shown
  double d_in = 0;    // diameter of the section before the node, mm
  double d_out = 0;   // diameter of the section after it, mm
};

kontekst przygotuj(const MainContext& program, std::uint16_t n, bool z_panelu) {
  kontekst c;
  c.tab = program.biezacy_odcinek;
  c.n = n;
  const odcinek& o = program.odcinki[c.tab];
  c.m = o.rzedna;
  const bool dno_zawsze = program.okno_opcji && program.okno_opcji->kontrolki.checked("cb_AlwaysShowBottomPipe");
  // The grid shows the bare invert while that option is on; the panel never does.
  c.k_dna = dno_zawsze && !z_panelu ? 0 : c.m;
  const bool zag_do_dna = !program.okno_opcji || program.okno_opcji->zmienne.zaglebienie_wg_rzednej == 0;
  c.k_zag = zag_do_dna ? 0 : c.m;
  c.d_in = fi(o, static_cast<long>(n) - 1, Strona::s1);
  c.d_out = fi(o, static_cast<long>(n), Strona::s1);
  return c;
}

void pokaz_blad_formatu(MainContext& program, std::string_view tekst) {
  program.messages().ask("Niepoprawny format danych: \n\" " + tekst_w_komunikacie(tekst) + " \"", program.tytul_programu,
                         platform::Buttons::Ok, platform::Icon::Error);
}

std::string liczba_zakresu(double v) {
  // Whole numbers of the bounds, with no exponent.
  return format_fixed(v, 0, ',');
}

// Why the typed pair `v` cannot be stored in logical column `k`; none when it can.
std::optional<std::string> poza_zakresem(const MainContext& program, std::uint8_t k, const dwie_wart& v,
                                         std::string_view tekst) {
  const ZakresKolumny z = zakres_kolumny(k);
  // A length below 0 has its own message.
  if (k == k_dlug && v.s1 < 0) return std::nullopt;
  if (z.obejmuje(v.s1) && z.obejmuje(v.s2)) return std::nullopt;
  const std::uint8_t rodzaj = rodzaj_kolumny_logicznej(k);
  const std::string jednostka = program.okno_opcji && rodzaj < liczba_kolumn
                                    ? program.okno_opcji->zmienne.jednostki_kolumn[rodzaj]
                                    : std::string();
  const std::string wzor = read_lang_msg(program, "msg_ValueOutOfRange",
                                         "Wartość \"%s\" jest poza zakresem kolumny \"%s\": od %s do %s %s.");
  std::string powod = wypelnij_komunikat(wzor, {tekst_w_komunikacie(bez_odstepow(tekst)), tytul_kolumny(program, k), liczba_zakresu(z.od),
                                                liczba_zakresu(z.do_), jednostka});
  // A unit that ends in a period ("m n.p.m.") closes the sentence itself.
  if (powod.ends_with("..") && !powod.ends_with("...")) powod.pop_back();
  return powod;
}

// Whether the cell of logical column `k` at node `n` is one the recalculation
// computes from the column that this profile takes as entered by hand
// (`rg_ManuallyValue`); that column, when it is.
std::optional<std::uint8_t> kolumna_wpisywana_zamiast(const MainContext& program, std::uint16_t tab, std::uint16_t n,
                                                      std::uint8_t k) {
  const odcinek& o = program.odcinki[tab];
  // A slope is computed for a section of some length only.
  const bool spadek_liczony = n + 1u < o.wezly.size() && o.wezly[n].dlug != 0;
  const bool teren_z_zaglebienia = program.okno_opcji && program.okno_opcji->kontrolki.checked(
                                                             {kOknoGlowne, "cb_CalculateTerrainFromDepth"});
  switch (o.stala) {
    case 0:  // inverts entered: depths and slopes follow
      if (k == k_zag || (k == k_spad && spadek_liczony)) return k_dno;
      break;
    case 1:  // depths entered: inverts (or the terrain) and slopes follow
      if ((k == k_dno && !teren_z_zaglebienia) || (k == k_spad && spadek_liczony) || (k == k_zag && o.rownol && n > 0))
        return k_zag;
      break;
    case 2:  // slopes entered: depths and every invert but the first follow
      if (k == k_zag || (k == k_dno && n > 0)) return k_spad;
      break;
    default: break;
  }
  return std::nullopt;
}

// The display slope mode of the grid: 0 per cent, 1 per mille, 2 the ratio 100 / slope.
int tryb_spadku(const MainContext& program) {
  return program.okno_opcji ? program.okno_opcji->kontrolki.item_index("cb_GradientMode") : 0;
}

// Stores a decoded value. False when the value cannot be stored (a scale
// beyond the integers).
bool zapisz_wartosc(MainContext& program, const kontekst& c, std::uint8_t k, const dwie_wart& v) {
  wezel& w = program.odcinki[c.tab].wezly[c.n];
  switch (k) {
    case k_ter:
    case k_terp: {
      dwie_wart& wpis = k == k_ter ? w.ter : w.terp;
      dwie_wart& obl = k == k_ter ? w.ter_obl : w.terp_obl;
      const dwie_wart dawny = obl;
      wpis = obl = v;
      if (v != dawny)
        zmien_wartosc_wezla(program, klucze_logiczne[k], tytul_kolumny(program, k), v, w.wez);
      break;
    }
    case k_dno:
      w.dno = {v.s1 - c.d_in * c.k_dna / 2000, v.s2 - c.d_out * c.k_dna / 2000};
      break;
    case k_zag:
      w.zag = {v.s1 + c.d_in * c.k_zag / 2000, v.s2 + c.d_out * c.k_zag / 2000};
      break;
    case k_fi: {
      const double dawna = w.fi.s1;
      w.fi = v;
      odswiez_idx_w_odc(program, c.tab, c.n);
      // A new diameter keeps the entered axis or crown ordinate where it was.
      if (w.fi.s1 != dawna) {
        const double delta = dawna - w.fi.s1;
        w.zag.s2 -= delta * c.k_zag / 2000;
        w.dno.s2 += delta * c.m / 2000;
      }
      if (c.n == 0) {
        w.zag.s1 = w.zag.s2;
        w.dno.s1 = w.dno.s2;
      }
      if (c.n + 1u == program.odcinki[c.tab].wezly.size()) w.dno.s2 = w.dno.s1;
      break;
    }
    case k_lin: w.lin = w.lin_obl = v; break;
    case k_lin2: w.lin2 = w.lin2_obl = v; break;
    case k_szer: w.szer = v; break;
    case k_dlug: w.dlug = v.s1; break;
    case k_rad: w.rad = v.s1; break;
    case k_rad_h: w.rad_h = v.s1; break;
    case k_odl: w.odl = v.s1; break;
    case k_kat: w.kat = v.s1; break;
    case k_spad:
      switch (tryb_spadku(program)) {
        case 1: w.spad = v.s1 / 10; break;
        case 2: w.spad = v.s1 == 0 ? 0 : 100 / v.s1; break;
        default: w.spad = v.s1; break;
      }
      break;
    case k_flow: {
      const double mnoznik = program.okno_opcji ? program.okno_opcji->zmienne.mnoznik_przeplywu : 1;
      if (mnoznik != 0) w.flow = v.s1 / mnoznik;
      break;
    }
    case k_scale: {
      const auto s = round_to_int64(v.s1);
      if (!s || *s < 0 || *s > std::numeric_limits<std::int32_t>::max()) return false;
      w.scale = static_cast<std::int32_t>(*s);
      break;
    }
    case k_wsplx:
    case k_wsply: {
      double& pole = k == k_wsplx ? w.wsplx : w.wsply;
      const double dawna = pole;
      pole = v.s1;
      if (v.s1 != dawna)
        zmien_wartosc_wezla(program, klucze_logiczne[k], tytul_kolumny(program, k), v, w.wez);
      break;
    }
    default: break;
  }
  return true;
}

// Empties a numeric cell.
void wyczysc_wartosc(MainContext& program, const kontekst& c, std::uint8_t k, std::uint8_t pozycja) {
  wezel& w = program.odcinki[c.tab].wezly[c.n];
  const double e = program.wartosc_pusta;
  switch (k) {
    case k_ter: w.ter = {e, e}; break;
    case k_terp: w.terp = {e, e}; break;
    case k_zag: w.zag = {e, e}; break;
    case k_lin: w.lin = {e, e}; break;
    case k_lin2: w.lin2 = {e, e}; break;
    case k_szer:
    case k_fi:
    case k_spad:
      if (k == k_szer) w.szer = {e, e};
      else if (k == k_fi) w.fi = {e, e};
      else w.spad = 0;
      autouzupelnianie(program, c.tab, c.n, pozycja, false);
      break;
    case k_dno:  // shows as 0 at the profile's reference
      w.dno = {-c.d_in * c.k_dna / 2000, -c.d_out * c.k_dna / 2000};
      break;
    case k_flow: w.flow = 0; break;
    case k_scale: w.scale = 0; break;
    case k_dlug: w.dlug = 0; break;
    case k_rad: w.rad = 0; break;
    case k_rad_h: w.rad_h = 0; break;
    case k_odl: w.odl = 0; break;
    case k_kat: w.kat = 0; break;
    case k_wsplx: w.wsplx = 0; break;
    case k_wsply: w.wsply = 0; break;
    default: break;
  }
}

bool pytanie(MainContext& program, const std::string& tekst) {
  return program.messages().ask(tekst, program.tytul_programu, platform::Buttons::YesNo,
                                platform::Icon::Question) == platform::Answer::Yes;
}

struct miejsce {
  std::uint16_t tab;
  std::uint16_t wez;
};

// Whether the manhole of a "sump" node named `stara` is copied for it once it
// is named `nowa`: nodes of the old name remain in other profiles and no node
// bears the new name there.
bool kopiuje_studzienke(MainContext& program, std::uint16_t tab, std::uint16_t n, const std::string& stara,
                        const std::string& nowa) {
  if (male_litery(program.odcinki[tab].wezly[n].obiekt) != "sump" || stara == nowa || stara.empty()) return false;
  if (znajdz_obiekt(program, tab, n) < 0) return false;
  return znajdz_wezel(program, stara, false, tab, n).first >= 0 &&
         (nowa.empty() || znajdz_wezel(program, nowa, false, tab, n).first < 0);
}

// The manhole of a "sump" node follows its new name, or the node gets a copy
// of its own (kopiuje_studzienke).
void nazwa_studzienki(MainContext& program, std::uint16_t tab, std::uint16_t n, const std::string& stara,
                      const std::string& nowa) {
  const wezel& w = program.odcinki[tab].wezly[n];
  if (male_litery(w.obiekt) != "sump" || stara == nowa) return;
  const int idx = znajdz_obiekt(program, tab, n);
  if (idx < 0) return;
  auto& studzienki = program.biezacy_projekt.studzienki_projektu;
  if (kopiuje_studzienke(program, tab, n, stara, nowa)) {
    mat_studzienka kopia = studzienki[static_cast<std::size_t>(idx)];
    kopia.adds.wezly = nowa;
    kopia.inlets = std::to_string(program.odcinki[tab].idp) + "|" + std::to_string(w.id) + "\x1E";
    studzienki.push_back(std::move(kopia));
  } else {
    studzienki[static_cast<std::size_t>(idx)].adds.wezly = nowa;
  }
}

// Copies the data of node `f` into node `cel` after a name change.
void kopiuj_z_wezla(MainContext& program, miejsce f, miejsce cel) {
  const odcinek& of = program.odcinki[f.tab];
  const odcinek& oc = program.odcinki[cel.tab];
  const wezel zrodlo = of.wezly[f.wez];
  wezel& w = program.odcinki[cel.tab].wezly[cel.wez];
  const double e = program.wartosc_pusta;
  w.ter = zrodlo.ter.s1 != e ? zrodlo.ter : zrodlo.ter_obl;
  w.ter_obl = zrodlo.ter_obl;
  w.terp = zrodlo.terp.s1 != e ? zrodlo.terp : zrodlo.terp_obl;
  w.terp_obl = zrodlo.terp_obl;
  if (of.rzedna == oc.rzedna && of.networktype == oc.networktype) {
    const double m = of.rzedna;
    const double d_f = fi(of, f.wez, Strona::s1);
    const double d_e = fi(oc, cel.wez, Strona::s1);
    if (oc.stala == 1) {
      w.zag.s1 = d_e * m / 2000 + (zrodlo.zag.s1 - d_f * m / 2000);
      w.zag.s2 = w.zag.s1;
    } else {
      w.dno.s1 = zrodlo.dno.s1 + d_f * m / 2000 - d_e * m / 2000;
      w.dno.s2 = w.dno.s1;
    }
  }
  w.lin = zrodlo.lin;
  w.lin_obl = zrodlo.lin_obl;
  w.lin2 = zrodlo.lin2;
  w.lin2_obl = zrodlo.lin2_obl;
  w.wez = zrodlo.wez;
  w.obiekt = zrodlo.obiekt;
  w.var = zrodlo.var;
  w.var2 = zrodlo.var2;
  w.kom = zrodlo.kom;
  w.wsplx = zrodlo.wsplx;
  w.wsply = zrodlo.wsply;
}

// A new name of node `n` of profile `tab`: its manhole, the nodes that bore
// the old name (same plan point: renamed silently; elsewhere: asked), and the
// offer to copy the data of a node that already bears the new name.
void nowa_nazwa(MainContext& program, std::uint16_t tab, std::uint16_t n, const std::string& nowa) {
  const std::string stara = program.odcinki[tab].wezly[n].wez;
  if (nowa == stara) return;
  nazwa_studzienki(program, tab, n, stara, nowa);

  std::optional<miejsce> f;
  if (!nowa.empty()) {
    const auto [ft, fw] = znajdz_wezel(program, nowa, true, tab, n);
    if (ft >= 0) f = miejsce{static_cast<std::uint16_t>(ft), static_cast<std::uint16_t>(fw)};
  }

  // The edited node is always one of the renamed nodes.
  std::vector<miejsce> lista{{tab, n}};
  program.odcinki[tab].wezly[n].wez = nowa;
  if (!stara.empty()) {
    const wezel edytowany = program.odcinki[tab].wezly[n];
    for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
      odcinek& o = program.odcinki[t];
      for (std::size_t i = 0; i < o.wezly.size(); ++i) {
        if (o.wezly[i].wez != stara) continue;
        bool zmien = czy_wezly_takie_same_wspl(o.wezly[i], edytowany);
        if (!zmien) {
          const std::string wzor = read_lang_msg(
              program, "msg_NodeWithOldNameFound",
              "Węzeł \"%s\" istnieje również w profilu \"%s\".%sCzy jego nazwę również zmienić na %s?");
          zmien = pytanie(program, wypelnij_komunikat(wzor, {stara, o.nazwa, "\r", nowa}));
        }
        if (zmien) {
          program.odcinki[t].wezly[i].wez = nowa;
          lista.push_back({static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(i)});
        }
      }
    }
    if (lista.size() > 1 && program.Form1) {
      const std::string wzor = read_lang_msg(program, "msg_NamesOfNodesRenamed", "Zmieniono nazwę %d węzłów.");
      program.Form1->show_hint(wypelnij_komunikat(wzor, {std::to_string(lista.size())}));
    }
  }

  if (!f) return;
  bool wszystkie_w_miejscu = true;
  const wezel& wf = program.odcinki[f->tab].wezly[f->wez];
  for (const miejsce& x : lista)
    if (!czy_wezly_takie_same_wspl(program.odcinki[x.tab].wezly[x.wez], wf)) wszystkie_w_miejscu = false;
  if (!wszystkie_w_miejscu) {
    const std::string wzor =
        read_lang_msg(program, "msg_NodeFound",
                      "Węzeł \"%s\" istnieje również w profilu \"%s\".%sCzy skopiować z niego dane do obecnego węzła?");
    if (!pytanie(program, wypelnij_komunikat(wzor, {nowa, program.odcinki[f->tab].nazwa, "\r"}))) return;
  }
  for (const miejsce& x : lista) kopiuj_z_wezla(program, *f, x);
  przelicz(program, tab, false, brak_kolumny);
}

// Turns every line break of a comment into the drawing's paragraph mark.
std::string komentarz(std::string_view tekst) {
  std::string s = zamien_wszystkie("\r\n", "\\P", tekst);
  s = zamien_wszystkie("\n", "\\P", s);
  return zamien_wszystkie("\r", "\\P", s);
}

// A refused edit shows the stored values again; the panel, the node of the
// current row, whichever node the edit was for.
void odswiez_siatke(MainContext& program) {
  if (!program.Form1) return;
  TForm1& f = *program.Form1;
  f.odswiez_dane(program.biezacy_odcinek, program.biezacy_odcinek, false);
  f.odcinek_2_panel(static_cast<std::uint16_t>(std::max(f.sg1.Row - 2, 0)));
}

}  // namespace

std::optional<dwie_wart> odczytaj_komorke(std::string_view tekst) {
  const std::string t = popraw_separator(bez_odstepow(tekst), '.');
  if (t.empty()) return std::nullopt;
  if (t.find('/') != std::string::npos) {
    const auto para = czytaj_pare(t, '.');
    if (!para) return std::nullopt;
    return dwie_wart{para->first, para->second};
  }
  const auto v = parse_real(t, '.');
  if (!v) return std::nullopt;
  return dwie_wart{*v, *v};
}

std::optional<std::string> odmowa_komorki(const MainContext& program, std::uint8_t pozycja_kolumny, std::uint16_t wiersz,
                                          std::string_view tekst) {
  const auto id = kolumna_logiczna(klucz_kolumny(program, pozycja_kolumny));
  if (!id || kolumna_tekstowa(*id) || kolumna_wyliczana(*id) || bez_odstepow(tekst).empty()) return std::nullopt;
  const auto v = odczytaj_komorke(tekst);
  // The text is quoted with what it holds made visible: a character that
  // shows nothing is named by its code, so the quote never looks valid.
  if (!v) return "Niepoprawny format danych: \n\" " + tekst_w_komunikacie(tekst) + " \"";
  if (*id == k_dlug && v->s1 < 0)
    return read_lang_msg(program, "msg_NegativeLength", "Długość odcinka nie może być ujemna:") + " \n\" " +
           tekst_w_komunikacie(tekst) + " \"";
  if (auto powod = poza_zakresem(program, *id, *v, tekst)) return powod;
  const std::uint16_t tab = program.biezacy_odcinek;
  if (tab < program.odcinki.size() && wiersz >= 2 && wiersz - 2u < program.odcinki[tab].wezly.size()) {
    if (const auto wpisywana = kolumna_wpisywana_zamiast(program, tab, static_cast<std::uint16_t>(wiersz - 2), *id)) {
      const std::string wzor = read_lang_msg(
          program, "msg_ComputedColumnTyped",
          "Kolumna \"%s\" jest w tym profilu wyliczana: ręcznie wprowadza się kolumnę \"%s\". Wpisaną wartość pominięto.");
      return wypelnij_komunikat(wzor, {tytul_kolumny(program, *id), tytul_kolumny(program, *wpisywana)});
    }
  }
  return std::nullopt;
}

std::string odmowa_klawisza(const MainContext& program, std::uint8_t pozycja_kolumny, char32_t znak, bool drugi) {
  const auto id = kolumna_logiczna(klucz_kolumny(program, pozycja_kolumny));
  const std::string tytul = id ? tytul_kolumny(program, *id) : std::string();
  if (drugi) {
    if (znak == U'/')
      return wypelnij_komunikat(read_lang_msg(program, "msg_KeySecondSlash",
                                              "Kolumna \"%s\": para wartości ma już znak \"/\"."),
                                {tytul});
    return wypelnij_komunikat(read_lang_msg(program, "msg_KeySecondSeparator",
                                            "Kolumna \"%s\": liczba ma już separator dziesiętny."),
                              {tytul});
  }
  std::string z;
  append_utf8(z, znak);
  // A key whose character shows nothing (a control character) is named by its code.
  return wypelnij_komunikat(read_lang_msg(program, "msg_KeyNotInNumber",
                                          "Kolumna \"%s\" przyjmuje liczby: znaku \"%s\" nie wpisano."),
                            {tytul, tekst_w_komunikacie(z)});
}

bool komorka_przyjmie(const MainContext& program, std::uint8_t pozycja_kolumny, std::string_view tekst) {
  const auto id = kolumna_logiczna(klucz_kolumny(program, pozycja_kolumny));
  if (!id || kolumna_tekstowa(*id) || kolumna_wyliczana(*id) || bez_odstepow(tekst).empty()) return true;
  const auto v = odczytaj_komorke(tekst);
  return v && !(*id == k_dlug && v->s1 < 0) && !poza_zakresem(program, *id, *v, tekst);
}

void oproznij_komorke(MainContext& program, std::uint16_t wez, std::uint8_t id) {
  if (program.biezacy_odcinek >= program.odcinki.size() || wez >= program.odcinki[program.biezacy_odcinek].wezly.size() ||
      id >= liczba_kolumn)
    return;
  wyczysc_wartosc(program, przygotuj(program, wez, false), id, pozycja_kolumny(program, klucze_logiczne[id]));
}

bool czy_wezly_takie_same_wspl(const wezel& a, const wezel& b) {
  return a.wsplx != 0 && a.wsply != 0 && b.wsplx != 0 && b.wsply != 0 && a.wsplx == b.wsplx && a.wsply == b.wsply;
}

wynik_edycji zatwierdz_komorke(MainContext& program, std::uint8_t pozycja_kolumny, std::uint16_t wiersz,
                               std::string tekst, bool z_panelu) {
  if (program.biezacy_odcinek >= program.odcinki.size()) return wynik_edycji::pominieta;
  const std::uint16_t tab = program.biezacy_odcinek;
  if (program.odcinki[tab].wezly.empty() || program.flagi_projektu[f_anulowana_edycja] != 0)
    return wynik_edycji::pominieta;
  if (wiersz < 2 || wiersz - 2u >= program.odcinki[tab].wezly.size()) return wynik_edycji::pominieta;
  const auto n = static_cast<std::uint16_t>(wiersz - 2);
  const auto id = kolumna_logiczna(klucz_kolumny(program, pozycja_kolumny));
  if (!id) return wynik_edycji::pominieta;
  const std::uint8_t k = *id;
  const kontekst c = przygotuj(program, n, z_panelu);

  const bool tekstowa = kolumna_tekstowa(k);
  const bool pusta = !tekstowa && bez_odstepow(tekst).empty();
  // A text that is no number, a value out of the column's range (a negative
  // length would run the chainage backwards) or a value typed into a cell
  // the recalculation computes is refused with one message saying why; the
  // node keeps its value.
  if (const auto powod = odmowa_komorki(program, pozycja_kolumny, wiersz, tekst)) {
    program.messages().ask(*powod, program.tytul_programu, platform::Buttons::Ok, platform::Icon::Error);
    odswiez_siatke(program);
    return wynik_edycji::odrzucona;
  }
  std::optional<dwie_wart> v;
  if (!tekstowa && !pusta && !kolumna_wyliczana(k)) v = odczytaj_komorke(tekst);

  const std::optional<tundo> przed = stan_komorki(program, tab, n, k);
  const std::uint16_t id_wezla = program.odcinki[tab].wezly[n].id;
  if (pusta) {
    wyczysc_wartosc(program, c, k, pozycja_kolumny);
  } else if (v) {
    if (!zapisz_wartosc(program, c, k, *v)) {
      pokaz_blad_formatu(program, tekst);
      odswiez_siatke(program);
      return wynik_edycji::odrzucona;
    }
  } else if (k == k_mat) {
    program.odcinki[tab].wezly[n].mat = tekst;
  } else if (k == k_kom) {
    program.odcinki[tab].wezly[n].kom = komentarz(tekst);
  } else if (k == k_obiekt) {
    if (!tekst.empty()) program.odcinki[tab].wezly[n].obiekt = nazwa2obiekt(program, tekst);
  } else if (k == k_wez) {
    // A name that copies the node's manhole is refused while the manholes
    // fill what the project file holds; nothing has changed yet.
    if (kopiuje_studzienke(program, tab, n, program.odcinki[tab].wezly[n].wez, tekst) &&
        !miejsce_na_studzienki(program, 1)) {
      odswiez_siatke(program);
      return wynik_edycji::odrzucona;
    }
    nowa_nazwa(program, tab, n, tekst);
  }

  if (przed && program.Form1) {
    if (zapamietaj_edycje(program, program.Form1->lista_cofnij, *przed, pozycja_kolumny))
      program.Form1->akcje_cofania();
  }

  if (k == k_flow) przelicz_przeplywy_tylko_suma(program, tab);
  // The renaming may have recalculated; the node stays where it was.
  const std::uint16_t wez = node_id2idx(program, tab, id_wezla);
  przelicz(program, tab, false, pozycja_kolumny);
  program.flagi_projektu[f_zmodyfikowany] = 1;
  if (program.Form1) {
    program.Form1->a_ProjectSave_Enabled = true;
    program.Form1->koloruj_komorki(wez, wez);
    program.Form1->odswiez_podglad_plywajacy();
  }
  return wynik_edycji::zapisana;
}

}  // namespace zen
