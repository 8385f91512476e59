#include "drawing/draw_make.h"

#include "configuration/drawing_tables.h"
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/table_rows.h"
#include "drawing/drawing_preview.h"
#include "drawing/text_metrics.h"
#include "model/flows.h"
#include "configuration/controls.h"
#include "model/cell_codec.h"
#include "model/ini_text.h"
#include "model/instance_files.h"
#include "model/language_format.h"
#include "model/node_ops.h"
#include "model/object_kinds.h"
#include "model/number_forms.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/recalc.h"
#include "model/utils.h"
#include "model/value_ranges.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/derived_file.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <future>
#include <stdexcept>

namespace zen {

namespace {

constexpr std::uint8_t kWszystkieKolumny = 255;
constexpr std::string_view kOpisZbytMalegoPromienia =
    "wartość promienia gięcia musi być większa od połowy cięciwy odcinka (cięciwa ze spadkiem: %f m)";


// A scale denominator the options dialog would not take becomes "100".
void popraw_skale(OptionStore& o) {
  GridCells& g = o.grid("sag_DrawingProperties");
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 2; ++r)
      if (!skala_dopuszczalna(g.cell(c, r))) g.set_cell(c, r, "100");
}

void wlacz_auto(std::vector<dane_pod_profil>& wiersze, std::string_view id) {
  const std::uint8_t nr = TitleNr(wiersze, id, "");
  if (nr != brak_wiersza) wiersze[nr].pokaz_auto = true;
}

bool jest_w_profilu(const ProjectContext& p, std::string_view slowo) {
  for (std::size_t t = 0; t < p.odcinki.size(); ++t)
    if (czy_sa_dane(p, static_cast<std::uint16_t>(t), 0, slowo)) return true;
  return false;
}

}  // namespace

UstawieniaRysowania ustawienia_rysowania_z_opcji(const OptionStore& o) {
  UstawieniaRysowania u;
  u.auto_teren_proj = o.checked("cb_AutoProjGroundLevel");
  u.auto_opis_terenu = o.checked("cb_AutoTerrainDesc");
  u.auto_linia = o.checked("cb_AutoLine");
  u.auto_kat = o.checked("cb_AutoAngle");
  u.kolumna_przed_kazdym = o.checked("cb_TitleColumnBeforeEveryProfile");
  u.dopasuj = o.checked("cb_Fit2Page");
  u.krok_skali = krok_skali_z_tekstu(o.text("e_skala_krot")).value_or(50);
  u.jednostka = std::clamp(o.item_index("cb_jedn"), 0, 6);
  const GridCells& f = o.grid("sag_Fonts");
  u.wysokosc_t_pro = static_cast<int>(liczba_tekstow_do_rysunku(f.cell(1, 1), 1, 1));
  u.szerokosc_t_pro = liczba_tekstow_do_rysunku(f.cell(4, 1), 4, 1) / 100.0;
  return u;
}

float szerokosc_kolumny_tytulow(std::uint8_t opcja_mm, double szerokosc) {
  if (opcja_mm != 0) return static_cast<float>(opcja_mm) / 10;
  const double cm = szerokosc * 0.0125;
  return static_cast<float>(std::clamp(cm, 4.0, 12.0));
}

std::optional<double> dopasuj_skale(double stala, double strona, double krok,
                                    const std::function<double(double)>& szerokosc_przy) {
  if (!(strona > 0) || stala / strona >= 1) return std::nullopt;
  if (!(krok > 0) || !std::isfinite(krok)) krok = 50;
  for (double c = krok; c <= 5000; c += krok)
    if ((stala + szerokosc_przy(c)) / strona <= 1) return c;
  return 500.0;
}

double szerokosc_budynku_na_koncu(const ProjectContext& p, char separator) {
  if (p.odcinki.empty()) return 0;
  const auto tab = static_cast<std::uint16_t>(p.odcinki.size() - 1);
  const odcinek& o = p.odcinki.back();
  if (o.rysuj == 0 || o.wezly.empty()) return 0;
  const auto wez = static_cast<std::uint16_t>(o.wezly.size() - 1);
  const wezel& n = o.wezly.back();
  if (!jest_obiekt2(n.obiekt, "budynkopodobne")) return 0;
  const std::string t = wyciag_var(p, 2, tab, wez, false, 1, separator);
  auto v = parse_real(trim_blanks(t), separator);
  if (!v) v = parse_real_any(trim_blanks(t));
  if (!v || !std::isfinite(*v) || !(*v == -1.5 || *v > 0)) return 0;
  return std::fabs(*v) * n.jedn_na_metr;
}

bool przebieg_wstepny(ProjectContext& p, UslugiRysunku& uslugi, const ZakresWidoku* zakres) {
  // 4. The state of the project.
  p.flagi_projektu[f_rysunek] = 0;
  if (!uslugi.podglad_widoczny()) uslugi.kasowanie_pustych();
  if (zakres) uslugi.zeruj_studzienki(*zakres);
  else uslugi.zeruj_studzienki();

  // 5-7. The drawing's own warnings.
  for (char16_t typ : {u'l', u's', u'd', u'2', u'r', u'o'}) error_del(p, typ);
  for (std::size_t t = 0; t < p.odcinki.size(); ++t)
    if (p.odcinki[t].wezly.size() == 1)
      error_add(p, {u'2', read_lang_msg(p, "msg_NoValueError", "brak wartości"),
                    read_lang_msg(p, "msg_NoValueErrorDesc", "brak wartości w drugim węźle"),
                    static_cast<std::uint16_t>(t), 0, kolor_bledu});
  for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
    const auto& wz = p.odcinki[t].wezly;
    // A bend that does not fit its section is drawn straight: the one test of
    // the recalculation and the drawing tells which.
    // The warning names the chord that test measures, the fall included,
    // rounded up to the centimetre: a radius below half the true chord is
    // below half the one shown too, so the warning never reads as met.
    for (std::size_t i = 0; i + 1 < wz.size(); ++i)
      if (wz[i].rad != 0 && !arc_is_valid(p.odcinki[t], i, 'v')) {
        const double c = zaokraglij(2, cieciwa(p.odcinki[t], i).value_or(0), RoundingMode::upward);
        error_add(p, {u'r', read_lang_msg(p, "msg_RadiusTooSmallError", "zbyt mały promień gięcia"),
                      formatuj_jezyk(read_lang_msg(p, "msg_RadiusTooSmallErrorDesc", kOpisZbytMalegoPromienia),
                                     {format_fixed(c, 2, p.ustawienia_modelu.forma.separator)}),
                      static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(i), kolor_ostrzezenia});
      }
  }

  // 8-9. Flows and every profile.
  przelicz_przeplywy(p);
  IndeksOdgalezien indeks(p);
  for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
    if (p.odcinki[t].wezly.size() <= 1) continue;
    const auto tab = static_cast<std::uint16_t>(t);
    przelicz(p, tab, !uslugi.podglad_widoczny(), kWszystkieKolumny, &indeks);
    for (std::size_t i = 0; i < p.odcinki[t].wezly.size(); ++i)
      if (p.odcinki[t].wezly[i].obiekt == "sump") uslugi.odswiez_studzienke(tab, static_cast<std::uint16_t>(i));
    uslugi.odswiez_listy(tab);
  }
  // A view whose manholes were not all foreseen renews them all: it is
  // drawn as any other drawing.
  if (zakres && !uslugi.studzienki_widoku_policzone()) return przebieg_wstepny(p, uslugi);
  return zakres == nullptr;
}

std::string profile_poza_rysunkiem(ProjectContext& p, char separator) {
  std::vector<std::string> powody;
  bool narysowany = false;
  for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
    const odcinek& o = p.odcinki[t];
    if (o.wezly.empty()) continue;
    const std::string nazwa = o.nazwa.empty() ? "nr " + format_int(static_cast<std::int64_t>(t) + 1) : o.nazwa;
    if (o.rysuj == 0) {
      powody.push_back(formatuj_jezyk(
          read_lang_msg(p, "msg_ProfileNotDrawnOff", "Profil \"%s\" jest wyłączony z rysowania."), {nazwa}));
      continue;
    }
    if (o.dlugosc != 0) {
      narysowany = true;
      continue;
    }
    // A profile of one node has its own warning; one whose chainages come
    // back to where they began is named at the node where they do (the last
    // one when none goes back).
    if (o.wezly.size() < 2) continue;
    std::size_t wez = o.wezly.size() - 1;
    for (std::size_t i = 1; i < o.wezly.size(); ++i)
      if (o.wezly[i].odl < o.wezly[i - 1].odl) {
        wez = i;
        break;
      }
    const wezel& w = o.wezly[wez];
    const std::string opis = formatuj_jezyk(
        read_lang_msg(p, "msg_ProfileZeroLengthDesc",
                      "Profil \"%s\" ma długość 0 i nie został narysowany: węzeł \"%s\" ma odległość %s, "
                      "a węzeł przed nim %s."),
        {nazwa, w.wez.empty() ? "nr " + format_int(static_cast<std::int64_t>(wez) + 1) : w.wez,
         format_fixed(w.odl, 2, separator), format_fixed(o.wezly[wez - 1].odl, 2, separator)});
    error_add(p, {u'o', read_lang_msg(p, "msg_ProfileZeroLengthError", "profil o długości 0"), opis,
                  static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(wez), kolor_bledu});
    powody.push_back(opis);
  }
  if (narysowany || powody.empty()) return {};
  std::string tekst = read_lang_msg(p, "msg_DrawingEmpty", "Rysunek byłby pusty: nie ma w nim żadnego profilu.");
  for (const std::string& l : powody) tekst += "\n" + l;
  return tekst;
}

std::vector<std::string> opis_wartosci_poza_zakresem(const ProjectContext& p, const ZmienneOpcji& z, char separator) {
  const std::vector<WartoscPozaZakresem> poza = wartosci_poza_zakresem(p, 10);
  if (poza.empty()) return {};
  std::vector<std::string> linie{read_lang_msg(
      p, "msg_DrawingValuesOutOfRange", "Rysunku nie można wykonać: te wartości leżą poza zakresem swoich kolumn.")};
  for (const WartoscPozaZakresem& w : poza) linie.push_back(opis_wartosci_poza_zakresem(p, z, separator, w));
  return linie;
}

std::string opis_wartosci_poza_zakresem(const ProjectContext& p, const ZmienneOpcji& z, char separator,
                                        const WartoscPozaZakresem& w) {
  const std::string wzor = read_lang_msg(p, "msg_DrawingValueOutOfRange",
                                         "Profil \"%s\", węzeł \"%s\": %s = %s, dozwolone od %s do %s %s.");
  // The bounds are whole numbers, written without an exponent.
  const auto granica = [separator](double v) { return format_fixed(v, 0, separator); };
  const odcinek& o = p.odcinki[w.tab];
  const std::string& wez = o.wezly[w.wez].wez;
  const std::uint8_t rodzaj = rodzaj_kolumny_logicznej(w.kolumna);
  const std::string& tytul = z.nazwy_kolumn[rodzaj];
  const ZakresKolumny r = zakres_kolumny(w.kolumna);
  return wypelnij_komunikat(wzor, {o.nazwa.empty() ? "nr " + format_int(w.tab + 1) : o.nazwa,
                                   wez.empty() ? "nr " + format_int(w.wez + 1) : wez,
                                   tytul.empty() ? std::string(klucze_logiczne[w.kolumna]) : tytul,
                                   format_real(w.wartosc, separator), granica(r.od), granica(r.do_),
                                   z.jednostki_kolumn[rodzaj]});
}

namespace {

// The drawing in the configuration folder has a name the program makes
// itself: a link standing there is replaced, never written through. Written
// as DXF_Writer::zapisz and handler write a file the user chose.
bool zapisz_wlasny(const DXF_Writer& w, const std::string& plik, std::string& blad, const StringList& komunikaty) {
  std::string arcs;
  // The preview's drawing is made again on the next edit: no flush to disk.
  const auto trwalosc = w.wejscie().cel_rysunku == "in" ? platform::WriteDurability::scratch
                                                         : platform::WriteDurability::durable;
  if (platform::write_derived_file_atomic(plik, w.czesci(arcs), trwalosc)) return true;
  blad = read_lang_msg(komunikaty, "msg_FileWriteError", "Nie można zapisać pliku: ") + plik +
         opis_bledu_zapisu(komunikaty);
  return false;
}

bool uchwyty_wlasnego(const std::string& plik, std::string& blad, const StringList& komunikaty) {
  std::string bytes;
  if (!platform::read_file(plik, bytes)) {
    blad = read_lang_msg(komunikaty, "msg_FileCannotRead", "Nie można odczytać pliku: ") + plik;
    return false;
  }
  if (platform::write_derived_file_atomic(plik, nadaj_uchwyty(bytes))) return true;
  blad = read_lang_msg(komunikaty, "msg_FileWriteError", "Nie można zapisać pliku: ") + plik +
         opis_bledu_zapisu(komunikaty);
  return false;
}

}  // namespace

namespace {

// Writes the drawing of `profile` through `encje` into this instance's
// drawing file (plik_rysunku), with handles when the CAD program needs them;
// throws with the reason when the file cannot be written.
void zapisz_rysunek(KontekstRysunku& k, const std::string& cel, WynikRysunku& wynik, std::vector<odcinek>& profile,
                    PisarzEncji& encje, bool piezometr, std::uint8_t* skale_rozne) {
  ProjectContext& p = k.program;
  // The preview reads the bytes while they are written and saved, unless the
  // handles change the file after.
  DrawingPreview* podglad = cel == "in" && !k.zmienne.tryb_acad && k.podglad && k.podglad->czyta_przy_zapisie()
                                ? k.podglad
                                : nullptr;
  // Made before the writer, whose pieces it reads until it goes.
  std::unique_ptr<DXF_StreamRead> strumien = podglad ? podglad->czytaj_w_trakcie() : nullptr;
  StanRysunku stan;
  DXF_Writer w(WejscieRysunku{k.opcje, k.zmienne, profile, k.miara, encje, k.obiekty, cel, k.widok,
                              wynik.odstep_rysunku, wynik.kolumna_tytulow_cm, k.kolor_tla_podgladu,
                              k.tryb_grubosci, piezometr, {},
                              k.separator, RoundingMode::nearest_even, skale_rozne},
               stan);
  w.set_listener(strumien.get());
  // The reader's parts read what the writer holds: they stop before it goes,
  // however the drawing ends.
  struct Zatrzymanie {
    DXF_StreamRead* strumien;
    ~Zatrzymanie() {
      if (strumien) strumien->stop();
    }
  } zatrzymanie{strumien.get()};
  w.write_file();
  const std::string plik = plik_rysunku(p);
  std::string blad;
  if (podglad) {
    bool zapisany = false;
    std::future<void> zapis =
        WorkerPool::shared().later([&] { zapisany = zapisz_wlasny(w, plik, blad, p.komunikaty_jezyka); });
    std::string luki;
    try {
      podglad->czytaj_zapisywany(plik, w.czesci(luki), strumien.get());
    } catch (...) {
      zapis.wait();
      podglad->porzuc_zapisywany();
      throw;
    }
    zapis.wait();
    if (!zapisany) {
      podglad->porzuc_zapisywany();
      throw std::runtime_error(blad);
    }
  } else if (!zapisz_wlasny(w, plik, blad, p.komunikaty_jezyka)) {
    throw std::runtime_error(blad);
  }
  wynik.zapisany = true;
  // 19. Handles for the CAD programs that need them.
  if (k.zmienne.tryb_acad && !uchwyty_wlasnego(plik, blad, p.komunikaty_jezyka)) throw std::runtime_error(blad);
}

// Steps 1 to 19 of a drawing; throws with the reason it stopped.
void rysuj_do_pliku(KontekstRysunku& k, const std::string& cel, WynikRysunku& wynik) {
  ProjectContext& p = k.program;
  ZmienneOpcji& z = k.zmienne;
  // 1. The scales of the three views.
  popraw_skale(k.opcje);
  p.ustawienia_przeliczenia.domyslna_skala_x =
      skala_z_tekstu(k.opcje.grid("sag_DrawingProperties").cell(1, 1)).value_or(100);
  const UstawieniaRysowania u = ustawienia_rysowania_z_opcji(k.opcje);

  const bool caly = przebieg_wstepny(p, k.uslugi, k.zakres);
  // A value no drawing can place makes a drawing that names it instead.
  if (const auto opis = opis_wartosci_poza_zakresem(p, z, k.separator); !opis.empty()) {
    p.flagi_projektu[f_rysunek] = 1;
    for (const std::string& l : opis) wynik.poza_zakresem += l + "\n";
    PisarzKomunikatu komunikat(opis);
    std::vector<odcinek> bez_profili;
    zapisz_rysunek(k, cel, wynik, bez_profili, komunikat, false, nullptr);
    return;
  }
  // The cost summaries once per run: they cover all estimates, not a profile
  // (and so are not the concern of a view's redraw).
  if (caly) k.uslugi.koszt_zestawienie();
  if (!p.lista_ostrzezen.empty())
    k.uslugi.show_hint(read_lang_msg(p, "msg_ThereAreWarnings", "Istnieją ostrzeżenia. Sprawdź je."));
  p.flagi_projektu[f_rysunek] = 1;

  // 12. Lengths and statistics.
  oblicz_dlugosci(p, TrybDlugosci::all);
  // The profile and schematic views name each profile they leave out; one
  // left with none to draw is no drawing, and the file stays as it was.
  if (k.widok == WidokRysunku::profil || k.widok == WidokRysunku::schemat) {
    const std::size_t ostrzezen = p.lista_ostrzezen.size();
    const std::string powod = profile_poza_rysunkiem(p, k.separator);
    if (p.lista_ostrzezen.size() > ostrzezen)
      k.uslugi.show_hint(read_lang_msg(p, "msg_ThereAreWarnings", "Istnieją ostrzeżenia. Sprawdź je."));
    if (!powod.empty()) {
      wynik.pusty = true;
      throw std::runtime_error(powod);
    }
  }
  if (caly) k.uslugi.pro_stat();
  else k.uslugi.pro_stat(*k.zakres);

  // 13. Automatic rows, decided afresh for every drawing.
  std::vector<dane_pod_profil>& wiersze = z.wiersze_tabeli;
  for (dane_pod_profil& w : wiersze) w.pokaz_auto = false;
  if (!wiersze.empty()) {
    if (u.auto_teren_proj && jest_w_profilu(p, "teren_proj")) wlacz_auto(wiersze, "teren_proj");
    if (u.auto_opis_terenu &&
        std::any_of(p.odcinki.begin(), p.odcinki.end(), [](const odcinek& o) { return !o.opisy_terenu.empty(); }))
      wlacz_auto(wiersze, "teren_opis");
    if (u.auto_linia && jest_w_profilu(p, "linia")) wlacz_auto(wiersze, "linia");
    if (u.auto_linia && jest_w_profilu(p, "linia2")) wlacz_auto(wiersze, "linia2");
    if (u.auto_kat && jest_w_profilu(p, "kat")) wlacz_auto(wiersze, "kat");
    if (jest_w_profilu(p, "skala")) wlacz_auto(wiersze, "skala");
  }

  // 14. The title column.
  double najszerszy = 0;
  if (z.szerokosc_kolumny_tytulowej == 0) {
    k.miara.set_font(k.miara.face(), u.wysokosc_t_pro);
    for (const dane_pod_profil& w : wiersze)
      if ((w.pokaz || w.pokaz_auto) && w.id != "hekto")
        najszerszy = std::max(najszerszy, k.miara.text_width(w.tytul) * u.szerokosc_t_pro);
  }
  wynik.kolumna_tytulow_cm = szerokosc_kolumny_tytulow(z.szerokosc_kolumny_tytulowej, najszerszy);

  // 15. The gap between profiles.
  z.odstep_profili = std::min<std::uint8_t>(z.odstep_profili, 100);
  wynik.odstep_rysunku = static_cast<std::uint16_t>(
      z.odstep_profili +
      (u.kolumna_przed_kazdym ? round_to_int(static_cast<double>(wynik.kolumna_tytulow_cm) * 10) : 0));

  // 16. Fit to page.
  if (u.dopasuj && k.widok == WidokRysunku::profil) {
    if (const auto strona = k.uslugi.wymiary_strony(); strona && strona->x > 0) {
      std::size_t q = 0;
      for (const odcinek& o : p.odcinki)
        if (o.rysuj != 0 && !o.wezly.empty()) ++q;
      const double stala = static_cast<double>(wynik.kolumna_tytulow_cm) * 10 + 5 +
                           (q > 0 ? static_cast<double>(q - 1) : 0) * wynik.odstep_rysunku;
      const double mm_na_jednostke = 1 / (100 / std::pow(10.0, u.jednostka));
      auto ustaw = [&](double c) {
        k.opcje.grid("sag_DrawingProperties").set_cell(1, 1, format_general(c, 15, '.'));
        p.ustawienia_przeliczenia.domyslna_skala_x = static_cast<std::int32_t>(std::lround(c));
        oblicz_dlugosci(p, TrybDlugosci::dlugosci_ze_skala);
      };
      const auto c = dopasuj_skale(stala, strona->x, u.krok_skali, [&](double kand) {
        ustaw(kand);
        double s = 0;
        for (const odcinek& o : p.odcinki)
          if (o.rysuj != 0 && !o.wezly.empty()) s += o.dlugosc_rys * mm_na_jednostke;
        return s + szerokosc_budynku_na_koncu(p, k.separator) * mm_na_jednostke;
      });
      if (c) ustaw(*c);
    }
  }

  // 17. The file.
  std::unique_ptr<PisarzEncji> encje = k.uslugi.pisarz_encji();
  // The piezometer block is defined whenever the profile may insert it.
  const Control* piezo = k.opcje.find({kOknoGlowne, "cb_DrainagePiezometer"});
  const bool piezometr = piezo != nullptr && piezo->checked;
  // A scale row shown automatically also means the scales differ. The
  // profile drawing clears the row's flag once it is drawn: the project
  // keeps what it meant for the documents made after the drawing.
  const std::uint8_t skala = TitleNr(wiersze, "skala", "");
  const bool skala_auto = skala != brak_wiersza && wiersze[skala].pokaz_auto;
  zapisz_rysunek(k, cel, wynik, p.odcinki, *encje, piezometr, &p.biezacy_projekt.skale_rozne);
  if (skala_auto) p.biezacy_projekt.skale_rozne = 1;
}

}  // namespace

WynikRysunku draw_make(KontekstRysunku& k, const std::string& cel) {
  ProjectContext& p = k.program;
  ZmienneOpcji& z = k.zmienne;
  WynikRysunku wynik;
  try {
    rysuj_do_pliku(k, cel, wynik);
  } catch (const std::exception& e) {
    wynik.blad = e.what();
  }
  for (dane_pod_profil& w : z.wiersze_tabeli) w.pokaz_auto = false;

  // 20. The drawing unit of the last drawing.
  if (!p.katalog_konfiguracji.empty()) {
    // A settings file that does not exist yet is begun with it; one that
    // exists but cannot be read is left alone rather than replaced.
    const std::string ini = p.katalog_konfiguracji + "zentaril.ini";
    std::error_code ec;
    TextEncoding kodowanie = TextEncoding::utf8;
    std::optional<IniDocument> doc = read_ini_file(ini, &kodowanie);
    const bool nowy = !doc && !std::filesystem::exists(ini, ec) && !ec;
    if (nowy) doc.emplace();
    if (doc) {
      // A file that already holds this unit, in the form it would be written
      // in, is left as it is: drawing after drawing rewrites nothing.
      const std::string jednostka = format_int(k.opcje.item_index("cb_jedn"));
      const bool bez_zmian = !nowy && doc->value("rysunek", "jednostka_last") == jednostka &&
                             doc->value("format", "utf") == "1" && kodowanie == TextEncoding::utf8;
      if (!bez_zmian) {
        doc->set("rysunek", "jednostka_last", jednostka);
        write_ini_file(ini, std::move(*doc));
      }
    }
  }
  return wynik;
}

}  // namespace zen
