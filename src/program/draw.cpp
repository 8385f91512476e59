#include "program/draw.h"

#include "annotations/description_placeholders.h"
#include "annotations/ttkolizje.h"
#include "annotations/ttboundarydesc.h"
#include "annotations/ttordinates.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttprzekroje.h"
#include "annotations/ttterraindesc.h"
#include "configuration/ttopcje.h"
#include "documents/ttraport.h"
#include "drawing/block_library.h"
#include "drawing/entities.h"
#include "drawing/text_metrics.h"
#include "drawing/ttustawienia_wydruku.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/tform1.h"
#include "model/columns.h"
#include "model/manholes.h"
#include "model/profile_geometry.h"
#include "model/profile_reshape.h"
#include "profile_drawing/profile_drawing.h"
#include "program/program.h"
#include "quantities/katalog_rms.h"
#include "quantities/statystyka.h"
#include "quantities/ustawienia_ilosci.h"
#include "quantities/zestawienie.h"
#include "symbols/cross_section.h"
#include "symbols/symbols.h"

#include <algorithm>

namespace zen {

namespace {

// The profile drawing's services with the project's manholes recomputed by
// one pass (reset at the start, then each "sump" node as the driver visits
// it), with the cost summaries refreshed while estimates exist, and the
// printer's page for the fit to a page.
// The crossing and casing-pipe descriptions as their editors fill them.
class OpisyProgramu : public OpisyElementow {
public:
  explicit OpisyProgramu(const Program& program) : program_(program) {}
  std::string kolizji(std::string_view opis, std::uint16_t nr, std::uint16_t tab) override {
    return uzupelnij_opis_kolizji(program_, opis, nr, tab);
  }
  std::string oslonowej(std::string_view opis, std::uint16_t nr, std::uint16_t tab) override {
    return uzupelnij_opis_oslonowej(program_, opis, nr, tab);
  }
  std::string terenu(std::string_view opis, std::uint16_t nr, std::uint16_t tab) override {
    return uzupelnij_opis_terenu(program_, opis, nr, tab);
  }

private:
  const Program& program_;
};

class UslugiProgramu : public UslugiProfilu {
public:
  UslugiProgramu(Program& program, Ttopcje& o, char separator)
      : UslugiProfilu(program, o.kontrolki, o.zmienne, separator), program_(program) {}
  // Empty nodes go before the drawing is made, unless the floating preview is
  // open (the user is still typing the profile it shows).
  bool podglad_widoczny() const override { return program_.Form1 && program_.Form1->TtPreview_Active; }
  void kasowanie_pustych() override { zen::kasowanie_pustych(program_); }
  void zeruj_studzienki() override { przebieg_.emplace(program_); }
  void zeruj_studzienki(const ZakresWidoku& z) override { przebieg_.emplace(program_, z.profile, z.studzienka); }
  bool studzienki_widoku_policzone() const override { return !przebieg_ || !przebieg_->pominieta(); }
  void odswiez_studzienke(std::uint16_t tab, std::uint16_t wez) override {
    if (!przebieg_) przebieg_.emplace(program_);
    przebieg_->odswiez(tab, wez);
  }
  // The placed lists in the order the drawing relies on: every entry first
  // follows its node's chainage (in every profile, whatever an editor's
  // filter), then the additional ordinates are cleaned, then the plot
  // boundaries, then the crossings are cleaned and their clearance computed,
  // then the casing pipes drop their empty entries, then the cross-sections
  // and the terrain descriptions are cleaned.
  void odswiez_listy(std::uint16_t tab) override {
    odswiez_odl(program_, tab);
    if (program_.tOrdinates) program_.tOrdinates->odswiez_rzedne(tab);
    if (program_.tBoundaryDesc) program_.tBoundaryDesc->odswiez_wpisy(tab);
    if (program_.tkolizje) program_.tkolizje->odswiez_kolizje(tab);
    przelicz_kolizje(program_, tab);
    if (program_.toslonowe) program_.toslonowe->odswiez_oslonowe(tab, true);
    if (program_.tprzekroje) program_.tprzekroje->odswiez_przekroje(tab);
    if (program_.tTerrainDesc) program_.tTerrainDesc->odswiez_wpisy(tab);
  }
  void koszt_zestawienie() override {
    if (!program_.kosztorysy_projektu.lista_kosztorysow.empty())
      koszt_zestawienie_rms(program_.kosztorysy_projektu, program_.koszty);
  }
  // The statistics and volumes of the run; the statistics window's profile
  // list follows the profiles.
  void pro_stat() override {
    zen::pro_stat(program_, ustawienia_ilosci(program_));
    if (program_.traport) program_.traport->wypelnij_liste_profili();
  }
  void pro_stat(const ZakresWidoku& z) override {
    for (const std::uint16_t tab : z.profile) odswiez_linie_profilu(program_, tab);
    if (program_.traport) program_.traport->wypelnij_liste_profili();
  }
  // The compare level of a profile: the least of its points, as the statistics see them.
  std::optional<double> najmniejsza(int kolumna, std::uint16_t tab) override {
    if (tab >= program_.odcinki.size()) return std::nullopt;
    const odcinek& o = program_.odcinki[tab];
    const bool bez_punktow = kolumna == 0 ? o.linia_ter.empty() : kolumna == 18 ? o.linia_terp.empty() : o.wezly.empty();
    if (bez_punktow) return std::nullopt;
    return zen::min(program_, static_cast<kolumna_statystyki>(kolumna), tab);
  }
  // The main window's status bar; nothing without the window.
  void show_hint(const std::string& tekst) override {
    if (program_.Form1) program_.Form1->show_hint(tekst);
  }
  std::optional<Point3D> wymiary_strony() override {
    if (program_.tustawienia_wydruku == nullptr) return std::nullopt;
    const auto w = program_.tustawienia_wydruku->wymiary_strony();
    if (!w) return std::nullopt;
    return Point3D{w->rozmiar.x, w->rozmiar.y, 0};
  }

private:
  Program& program_;
  std::optional<PrzebiegStudzienek> przebieg_;
};

}  // namespace

void przebieg_wstepny_projektu(Program& program) {
  UslugiProgramu uslugi(program, *program.okno_opcji, program.ustawienia_modelu.forma.separator);
  przebieg_wstepny(program, uslugi);
}

WynikRysunku rysuj_projekt(Program& program, const std::string& cel, std::optional<WidokRysunku> widok) {
  Ttopcje& o = *program.okno_opcji;
  const char separator = program.ustawienia_modelu.forma.separator;
  TableTextMetrics miara;
  UslugiProgramu uslugi(program, o, separator);
  OpisyProgramu opisy(program);
  uslugi.opisy = &opisy;
  // Every drawing run (preview, file, print) draws the node objects' symbols.
  SymboleRysunku symbole(program);
  symbole.ustaw_koncowe_studzienki(ile_koncowych_studz(ustawienia_ilosci(program)));
  uslugi.symbole = &symbole;
  uslugi.plik_jezyka = o.plik_jezyka;
  if (program.Form1) {
    uslugi.miejsca_dna = program.Form1->dokladnosc_kolumn[k_dno];
    uslugi.metryka = &program.Form1->ts_InfoTable.metryka;
    uslugi.bez_metryki = program.Form1->ts_InfoTable.a_it_WithoutInfoTable;
  }
  KontekstRysunku k{program, o.kontrolki, o.zmienne, miara, uslugi,
                    [](std::string_view nazwa) { return obiekty(nazwa); }};
  k.separator = separator;
  if (program.tustawienia_wydruku) k.tryb_grubosci = static_cast<std::uint8_t>(program.tustawienia_wydruku->rg_PenWidth);
  // The preview, the file for the CAD program and the print draw the view
  // whose button is down; only the preview's black panel changes a colour.
  k.widok = wybrany_widok(program);
  if (cel == "in") {
    // Made for the preview panel's colour: on black, what is black on paper
    // is drawn white.
    k.kolor_tla_podgladu = o.kontrolki.colour(kTloPodgladu);
    if (program.Form1) k.podglad = &program.Form1->podglad;
  }
  if (widok) k.widok = *widok;
  // A drawing of a cross-section or manhole view renews what that view
  // shows: the current profile (whose nodes the user edits), and for a manhole
  // the manhole and the profiles its links name. That is the preview's redraw
  // of the view it shows, the file for the CAD program and the print; a
  // drawing for the preview made for any other reason (the documents'
  // drawing, the menu's Create) renews the whole project.
  std::optional<ZakresWidoku> zakres;
  if ((program.przerysowanie_podgladu || cel != "in") &&
      (k.widok == WidokRysunku::przekroj || k.widok == WidokRysunku::studzienka)) {
    zakres.emplace();
    if (program.biezacy_odcinek < program.odcinki.size()) zakres->profile.push_back(program.biezacy_odcinek);
    if (k.widok == WidokRysunku::studzienka) {
      zakres->studzienka = program.indeks_widoku;
      for (const std::uint16_t t : profile_linkow(program, program.indeks_widoku))
        if (std::find(zakres->profile.begin(), zakres->profile.end(), t) == zakres->profile.end())
          zakres->profile.push_back(t);
    }
    k.zakres = &*zakres;
  }
  // The cross-section or manhole that the preview or the manholes window asked for.
  PrzekrojRysunku przekroj(program, {k.widok, program.indeks_widoku});
  uslugi.przekroj = &przekroj;
  // The tags of the drawing's texts name the view drawn, for as long as it is drawn.
  struct Rysowany {
    Program& p;
    ~Rysowany() { p.widok_rysowany.reset(); }
  } rysowany{program};
  program.widok_rysowany = MainContext::WidokRysowany{k.widok, program.indeks_widoku};
  return draw_make(k, cel);
}

WidokRysunku wybrany_widok(const Program& program) {
  if (program.Form1 == nullptr) return program.widok_podgladu;
  const TForm1& f = *program.Form1;
  return f.tb_PreviewScheme_Down         ? WidokRysunku::schemat
         : f.tb_PreviewCrossSection_Down ? WidokRysunku::przekroj
         : f.tb_PreviewSump_Down         ? WidokRysunku::studzienka
                                         : WidokRysunku::profil;
}

std::string uklad_schematu(Program& program) {
  if (!program.okno_opcji) return "Brak opcji programu";
  Ttopcje& o = *program.okno_opcji;
  const char separator = program.ustawienia_modelu.forma.separator;
  try {
    TableTextMetrics miara;
    UslugiProgramu uslugi(program, o, separator);
    OpisyProgramu opisy(program);
    uslugi.opisy = &opisy;
    if (program.Form1) uslugi.miejsca_dna = program.Form1->dokladnosc_kolumn[k_dno];
    // The project as it stands (recalculated by every edit) with its
    // profiles' lengths; no file is written and no symbol drawn, only the
    // nodes' places are kept.
    oblicz_dlugosci(program, TrybDlugosci::dlugosci);
    std::unique_ptr<PisarzEncji> encje = uslugi.pisarz_encji();
    StanRysunku stan;
    DXF_Writer w(WejscieRysunku{o.kontrolki, o.zmienne, program.odcinki, miara, *encje,
                                [](std::string_view nazwa) { return obiekty(nazwa); }, "out",
                                WidokRysunku::schemat, 15, 4, 0x00FFFFFF, 0, false, {}, separator,
                                RoundingMode::nearest_even, nullptr},
                 stan);
    // The header sets the palette and pen mode of the preview's painting:
    // the preview keeps its own.
    const RGB siodmy = paleta_encji()[7];
    const std::uint8_t pioro = tryb_grubosci();
    w.write_header();
    paleta_encji()[7] = siodmy;
    set_tryb_grubosci(pioro);
    encje->write_entities_schemat(w);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace zen
