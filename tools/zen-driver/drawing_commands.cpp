// The drawing commands of the driver:
//   zen-driver dxf-sample OUT [in|out] [handles]
//       writes a drawing with every writer primitive, every library block,
//       vertical arcs and Polish texts to OUT, for the target "in" (default)
//       or "out"; "handles" runs the handle pass after it.
//   zen-driver draw [--view NAME [--index N]] IN OUT [LANGUAGE]
//       opens the project IN with the user's configuration folder (in the
//       interface language LANGUAGE when given), makes its
//       drawing as the "out" target does and copies its drawing file to OUT; on
//       failure the drawing's message goes to the error output and OUT is
//       left as it was. NAME "profile" (the default), "schematic" (the plan
//       schematic of the whole network), "cross-section" (its
//       cross-section N of the current profile) or "manhole" (project manhole N);
//       these two refuse, with exit status 1, an N the project does not have.
//       The warnings the drawing leaves in the project's list go to the
//       error output, one line each, in the list's order:
//         zen-driver: warning KIND: LABEL: MESSAGE
//   zen-driver dxf-info [--texts] FILE
// reads FILE with the DXF reader, answering OK to every question, and prints
//   entities N            the records of ENTITIES other than VERTEX, ATTRIB, SEQEND
//   type NAME COUNT       per record kind, sorted by name
//   layer NAME COUNT      per layer of those records, sorted by name
//   text VALUE            with --texts: every TEXT and ATTRIB in file order
//   complete | incomplete whether the read lost nothing
// Each message of the read goes to the error output with its line number. The
// exit status is 0 when the read reached its end, 1 when it stopped on an
// error or the file cannot be read (the refusal and its reason, in the user's
// language, go to the error output), 2 when the call is wrong.
#include "driver.h"

#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "drawing/block_library.h"
#include "drawing/dxf_reader.h"
#include "drawing/dxf_writer.h"
#include "drawing/text_metrics.h"
#include "mainwindow/tform1.h"
#include "model/language_format.h"
#include "model/number_forms.h"
#include "model/warnings.h"
#include "model/instance_files.h"
#include "model/records.h"
#include "platform/atomic_file.h"
#include "platform/fakes.h"
#include "program/draw.h"
#include "program/program.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace zen::driver {

namespace {

// Polish letters in every text kind that the sample writes.
constexpr const char* kPolskie = "Zażółć gęślą jaźń ŹĆŃĄŚŁĘÓŻ";

class ProbkaEncji : public PustePisarzEncji {
public:
  void write_entities(DXF_Writer& w) override {
    ByteSink& f = w.plik();
    write_text_group(f, 0, "SECTION");
    write_text_group(f, 2, "ENTITIES");
    const double K = w.stan().skale_rysunku.na_cm_x;
    w.linia({0, 0, 0}, {10 * K, 0, 0}, 3, "0");
    w.linia_rodzaju({0, K, 0}, {10 * K, K, 0}, 7);
    w.napis({0, 2 * K, 0}, kPolskie, 0.3 * K, 1, 5, 0, "Opisy");
    tekst t;
    t.tresc = kPolskie;
    t.x_pozycja = 5;
    for (const char* rodzaj : {"t_pro", "t_opi", "t_kom", "t_kol", "t_kolp", "t_osl", "t_terd", "t_sch"}) {
      const tekst r = w.teksty(t, rodzaj);
      w.napis({0, 3 * K + r.odstep_do * K, 0}, r.tresc, r.wysokosc * K, r.szerokosc, r.kolor, 0, r.warstwa, 1,
              w.wspl_a({0, 3 * K, 0}, 0, "x", r.tresc, r.szerokosc));
    }
    w.rect(0, 0, K, 2 * K, {0, 6 * K, 0}, 1, "0", "1111");
    w.rect(0, 3 * K, K, 2 * K, {0, 6 * K, 0}, 2, "0", "1010");
    w.arrow(0, 8 * K, 3 * K, 9 * K, true, 7);
    w.arrow(4 * K, 8 * K, 6 * K, 8 * K, false, 1);
    w.symb_rzedna(K, 10 * K, "123.45", true, true, false);
    w.symb_rzedna(4 * K, 10 * K, "98.70", true, false, true);
    w.podzialka({2 * K, 12 * K, 0}, 500);
    w.podzialka({6 * K, 12 * K, 0}, 250000);
    w.wymiar({0, 14 * K, 0}, 12.5, true, true, false, 100);
    w.wymiar({8 * K, 14 * K, 0}, -2, true, true, true, 100);
    w.wymiar({9 * K, 14 * K, 0}, 0.001, true, true, true, 100);
    w.wymiar({10 * K, 14 * K, 0}, 0, true, true, false, 100);
    const odcinek& p = w.wejscie().odcinki[0];
    const Point3D p1{0, 16 * K, 0};
    const Point3D p2{p.wezly[0].dlug * p.wezly[0].jedn_na_metr, 16 * K + 0.2 * w.stan().skale_rysunku.pion, 0};
    w.linia_jako_luk(p1, p2, 0, 1, true, true, true);
    w.linia_jako_luk(p1, p2, 0, 1, false, false, true);
    w.linia_jako_luk(p1, p2, 0, 14, true, false, false);
    const Point3D s{0.01 * p.skala_x, 0.01 * w.stan().skale_rysunku.pion, 0};
    double x = 0;
    for (const char* blok : {"SLRR", "SLRBOU", "SLRCOLV", "PIEZO"}) {
      w.wstaw(blok, {x, 20 * K, 0}, s, 7, "0");
      x += 2 * K;
    }
    w.wstaw("KOLIZJA", {x, 20 * K, 0}, {0.2 * K, 0.2 * K, 0}, 7, "0");
    write_text_group(f, 0, "ENDSEC");
  }
};

int polecenie_dxf_sample(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 3) return 2;
  const std::string cel = args.size() >= 2 ? args[1] : "in";
  const bool uchwyty = args.size() == 3 && args[2] == "handles";
  if ((cel != "in" && cel != "out") || (args.size() == 3 && !uchwyty)) return 2;

  OptionStore opcje;
  opcje.set_item_index("cb_jedn", 1);  // centimetres
  GridCells& warstwy = opcje.grid("sag_Layers");
  warstwy.set_row_count(5);
  const std::vector<std::vector<std::string>> wiersze{
      {"2", "Opisy", "5", "—  —  —  —  —  —", "2", "¨"},
      {"3", "Rury żółte", "", "· · · · · · · · · · · · · ", "1", "ţ"},
      {"4", "Teren", "x7", "?", "1", "¨"},
  };
  for (std::size_t r = 0; r < wiersze.size(); ++r)
    for (std::size_t c = 0; c < wiersze[r].size(); ++c)
      warstwy.set_cell(static_cast<int>(c), static_cast<int>(r) + 2, wiersze[r][c]);
  opcje.grid("sag_Fonts").set_cell(2, 2, "256");  // node descriptions by layer
  opcje.grid("sag_Fonts").set_cell(5, 3, "Opisy");

  ZmienneOpcji zmienne;
  zmienne.definicje_linii[1].warstwa_linii = "Rury żółte";
  zmienne.definicje_linii[14].kolor_linii = 256;

  std::vector<odcinek> odcinki(2);
  for (odcinek& p : odcinki) {
    p.rysuj = 1;
    p.wezly.resize(3);
    p.dlugosc = 60;
    p.dlugosc_rys = 3000;
    p.poziom_wart = 100;
    for (wezel& w : p.wezly) {
      w.dlug = 30;
      w.jedn_na_metr = 50;
      w.rad = 200;
      w.rad_h = -80;
      w.luk_x = 15;
      w.luk_y = 199.44;
    }
  }
  odcinki[0].wezly[0].obiekt = "SL-RR 600";
  odcinki[0].wezly[1].obiekt = "sl-rbou 400";
  odcinki[0].wezly[2].obiekt = "sl-rcolv";
  odcinki[1].wezly[0].obiekt = "sump";
  odcinki[1].pskala = 1;
  odcinki[1].pskalax = 1000;

  TableTextMetrics miara;
  ProbkaEncji encje;
  StanRysunku stan;
  DXF_Writer w(WejscieRysunku{opcje, zmienne, odcinki, miara, encje, obiekty, cel, WidokRysunku::profil, 15, 4,
                              0x00FFFFFF, 0, true, {}, '.', RoundingMode::nearest_even},
               stan);
  std::string blad;
  try {
    w.write_file();
  } catch (const std::exception& e) {
    std::cerr << "zen-driver: " << e.what() << "\n";
    return 1;
  }
  if (!w.zapisz(args[0], blad) || (uchwyty && !handler(args[0], blad))) {
    std::cerr << "zen-driver: " << blad << "\n";
    return 1;
  }
  return 0;
}

int dxf_info(const std::vector<std::string>& args) {
  bool texts = false;
  std::string path;
  for (const std::string& a : args) {
    if (a == "--texts")
      texts = true;
    else if (path.empty())
      path = a;
    else
      return 2;
  }
  if (path.empty()) return 2;
  // A file that cannot be read is refused with the reason, in the user's language.
  const auto odmowa = [&path] {
    const platform::ReadFailure powod = platform::last_read_failure();
    Sesja s = sesja_wlasna();
    platform::set_last_read_failure(powod);
    return odmowa_odczytu(s.program.get(), path);
  };
  if (!platform::check_regular_file(path)) return odmowa();
  platform::FakeMessages messages;
  messages.default_answer = platform::Answer::Ok;
  DXF_read_report report;
  const std::unique_ptr<DXF_Object> drawing = create_from_file(path, &messages, &report, texts);
  if (report.unreadable) return odmowa();
  for (const DXF_read_message& m : report.messages) {
    if (m.line >= 0) std::cerr << "line " << m.line << ": ";
    std::cerr << (m.error ? "" : "warning: ") << m.text << "\n";
  }
  // A read the reader refused or gave up on has said why; what it counted
  // before it stopped is no count of the file.
  if (report.stopped) return 1;
  std::cout << "entities " << report.entity_records << "\n";
  for (const auto& [kind, n] : report.records_by_kind) std::cout << "type " << kind << " " << n << "\n";
  for (const auto& [layer, n] : report.records_by_layer) std::cout << "layer " << layer << " " << n << "\n";
  for (const std::string& t : report.texts) std::cout << "text " << t << "\n";
  std::cout << (report.complete ? "complete" : "incomplete") << "\n";
  return report.stopped ? 1 : 0;
}

// The warnings list as the drawing left it; a kind is its letter.
void wypisz_ostrzezenia(const Program& program) {
  for (const error_spec& e : program.lista_ostrzezen) {
    std::cerr << "zen-driver: warning ";
    if (e.kind > 32 && e.kind < 127)
      std::cerr << static_cast<char>(e.kind);
    else
      std::cerr << e.kind;
    std::cerr << ": " << e.label << ": " << e.message << "\n";
  }
}

// The views of "draw --view NAME".
std::optional<WidokRysunku> widok_z_nazwy(std::string_view nazwa) {
  static constexpr std::pair<std::string_view, WidokRysunku> kWidoki[] = {
      {"profile", WidokRysunku::profil},
      {"schematic", WidokRysunku::schemat},
      {"cross-section", WidokRysunku::przekroj},
      {"manhole", WidokRysunku::studzienka},
  };
  for (const auto& [n, w] : kWidoki)
    if (n == nazwa) return w;
  return std::nullopt;
}

// What the project lacks for the cross-section or manhole N that "draw" was
// asked for; empty when it has it (and for the other views).
std::string brak_widoku(const Program& program, std::optional<WidokRysunku> widok, int indeks) {
  if (widok != WidokRysunku::przekroj && widok != WidokRysunku::studzienka) return {};
  const bool przekroj = widok == WidokRysunku::przekroj;
  if (indeks < 0)
    return formatuj_jezyk(read_lang_msg(program, "msg_DriverViewNeedsIndex", "Widok %s wymaga numeru: --index N."),
                          {przekroj ? "cross-section" : "manhole"});
  std::size_t ile = program.biezacy_projekt.studzienki_projektu.size();
  if (przekroj)
    ile = program.biezacy_odcinek < program.odcinki.size() ? program.odcinki[program.biezacy_odcinek].przekroje.size()
                                                          : 0;
  if (static_cast<std::size_t>(indeks) < ile) return {};
  if (przekroj)
    return formatuj_jezyk(read_lang_msg(program, "msg_DriverNoCrossSection",
                                        "Przekrój %d nie istnieje: bieżący profil ma przekrojów: %d."),
                          {indeks, ile});
  return formatuj_jezyk(read_lang_msg(program, "msg_DriverNoManhole",
                                      "Studzienka %d nie istnieje: projekt ma studzienek: %d."),
                        {indeks, ile});
}

int polecenie_draw(const std::vector<std::string>& wszystkie) {
  // "--view NAME" and "--index N" may stand anywhere; the rest is positional.
  std::vector<std::string> args;
  std::optional<WidokRysunku> widok;
  int indeks = -1;
  for (std::size_t i = 0; i < wszystkie.size(); ++i) {
    const std::string& a = wszystkie[i];
    if (a == "--view" || a == "--index") {
      if (i + 1 >= wszystkie.size()) return 2;
      const std::string& v = wszystkie[++i];
      if (a == "--view") {
        if (!(widok = widok_z_nazwy(v))) return 2;
      } else {
        const auto n = parse_int64(v);
        if (!n || *n < 0 || *n > 65535) return 2;
        indeks = static_cast<int>(*n);
      }
    } else {
      args.push_back(a);
    }
  }
  if (args.size() != 2 && args.size() != 3) return 2;
  Sesja s = sesja_uzytkownika();
  Program& program = *s.program;
  // A number names a cross-section or a manhole: with another view, or none,
  // it would be ignored.
  if (indeks >= 0 && widok != WidokRysunku::przekroj && widok != WidokRysunku::studzienka) {
    std::cerr << "zen-driver: "
              << formatuj_jezyk(read_lang_msg(program, "msg_DriverIndexNeedsView",
                                              "Numer --index %d dotyczy tylko widoków cross-section i manhole: "
                                              "podaj --view cross-section albo --view manhole."),
                                {indeks})
              << "\n";
    return 1;
  }
  if (!otworz_w_sesji(s, args[0], args.size() == 3 ? args[2] : std::string())) return 1;
  if (const std::string brak = brak_widoku(program, widok, indeks); !brak.empty()) {
    std::cerr << "zen-driver: " << brak << "\n";
    return 1;
  }
  program.indeks_widoku = indeks;
  const WynikRysunku w = rysuj_projekt(program, "out", widok);
  wypisz_komunikaty(s.fakes->messages);
  if (!w.zapisany) {
    std::cerr << "zen-driver: " << w.blad << "\n";
    return 1;
  }
  std::string bajty;
  if (!platform::read_file(plik_rysunku(program), bajty) || !platform::write_file_atomic(args[1], bajty))
    return odmowa_zapisu(&program, args[1]);
  // OUT then holds the drawing that names the values it could not place.
  if (!w.poza_zakresem.empty()) {
    std::cerr << "zen-driver: " << w.poza_zakresem;
    return 1;
  }
  wypisz_ostrzezenia(program);
  return 0;
}

constexpr Command kPolecenia[] = {
    {"draw",
     "draw [--view profile|schematic|cross-section|manhole [--index N]] IN OUT [LANGUAGE]  makes the drawing of project IN\n"
     "                      as the \"out\" target and writes it to OUT; cross-section N of the current profile,\n"
     "                      or project manhole N (counted from 0)",
     polecenie_draw},
    {"dxf-sample", "dxf-sample OUT [in|out] [handles]  writes a drawing with every primitive and library block",
     polecenie_dxf_sample},
    {"dxf-info", "dxf-info [--texts] FILE  reads a DXF file and prints its records by kind and layer",
     dxf_info},
};

}  // namespace

bool otworz_w_sesji(Sesja& s, const std::string& plik, const std::string& jezyk) {
  Program& program = *s.program;
  program.Form1->FormShow();
  if (!jezyk.empty()) {
    program.okno_opcji->kontrolki.set_text("cb_Language", jezyk);
    program.okno_opcji->control_changed("cb_Language");
  }
  wypisz_komunikaty(s.fakes->messages);
  const bool otwarty = program.Form1->otworz(plik, false);
  wypisz_komunikaty(s.fakes->messages);
  return otwarty;
}

bool otworz_i_rysuj(Sesja& s, const std::string& plik, const std::string& jezyk) {
  Program& program = *s.program;
  if (!otworz_w_sesji(s, plik, jezyk)) return false;
  const WynikRysunku w = rysuj_projekt(program, "out");
  if (!w.zapisany) std::cerr << "zen-driver: " << w.blad << "\n";
  return w.zapisany;
}

std::span<const Command> drawing_commands() { return kPolecenia; }

}  // namespace zen::driver
