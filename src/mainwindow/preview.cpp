// The drawing preview of the main window: making the drawing, reading it back,
// the kind and hide buttons, the zoom and the pointer over the panel.
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "drawing/ttpreview.h"
#include "model/object_kinds.h"
#include "model/instance_files.h"
#include "model/warnings.h"
#include "objects/ttsumps.h"
#include "platform/atomic_file.h"

namespace zen {

int TForm1::jednostka_rysunku() const {
  const int indeks = program_.okno_opcji ? program_.okno_opcji->kontrolki.item_index("cb_jedn") : 0;
  return indeks >= 0 && indeks <= 6 ? indeks : 0;
}

void TForm1::a_DrawMakeExecute() {
  if (draw_make("in")) podglad.database_loaded = false;
}

bool TForm1::wgraj_rysunek() {
  std::optional<PageFrameSettings> ramki;
  const bool bez_ramek =
      program_.okno_opcji && program_.okno_opcji->kontrolki.checked({kOknoGlowne, "tb_HidePageBorders"});
  if (program_.flagi_projektu[f_rysunek_podglad] && !bez_ramek && strona_wydruku)
    if ((ramki = strona_wydruku())) ramki->jednostka = jednostka_rysunku();
  const std::string plik = plik_rysunku(program_);
  const bool dostepny = platform::check_regular_file(plik);
  return podglad.wgraj_rysunek(plik, dostepny, ramki, &program_.messages());
}

namespace {

// The first project manhole whose first link names a node of the project: the
// one the manhole view can draw. -1 when there is none.
int pierwsza_podlaczona(const MainContext& program) {
  const auto& st = program.biezacy_projekt.studzienki_projektu;
  for (std::size_t i = 0; i < st.size(); ++i) {
    const std::string& linki = st[i].inlets;
    const auto link = czytaj_wpis_linku(std::string_view(linki).substr(0, linki.find('\x1E')));
    if (!link) continue;
    for (const odcinek& o : program.odcinki)
      if (o.idp == link->idp)
        for (const wezel& w : o.wezly)
          if (w.id == link->id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void TForm1::odswiez_liste_przekrojow(bool od_pierwszego) {
  std::vector<std::string> nazwy;
  if (program_.biezacy_odcinek < program_.odcinki.size())
    for (const auto& p : program_.odcinki[program_.biezacy_odcinek].przekroje) nazwy.push_back(p.nazwa);
  if (od_pierwszego || nazwy != cb_CrossSections_Items ||
      cb_CrossSections_ItemIndex >= static_cast<int>(nazwy.size()) ||
      (cb_CrossSections_ItemIndex < 0 && !nazwy.empty()))
    cb_CrossSections_ItemIndex = nazwy.empty() ? -1 : 0;
  cb_CrossSections_Items = std::move(nazwy);
  tb_PreviewCrossSection_Enabled = !cb_CrossSections_Items.empty();
  cb_CrossSections_Enabled = tb_PreviewCrossSection_Enabled;
  tb_PreviewSump_Enabled = !program_.biezacy_projekt.studzienki_projektu.empty();
}

void TForm1::ts_DrawingPreviewShow(bool z_nadawca) {
  // The lists follow the project and profile open before the view is drawn
  // from them.
  odswiez_liste_przekrojow(z_nadawca);
  rysuj_do_podgladu();
  zoombox_skok_reset();
  a_Zout_ShortCut = true;
}

void TForm1::rysuj_do_podgladu() {
  bool przesuniety = false;
  // The drawing shown is freed while the new one is made; should no drawing
  // be made, the last one made is read again from its file.
  const bool byl_rysunek = podglad.DXF_main != nullptr;
  podglad.zwolnij_przed_odczytem();
  // The drawing is read from its bytes while its file is saved, and taken
  // below; whatever happens, nothing read along outlives this showing.
  podglad.czytaj_przy_zapisie(&program_.messages());
  struct Porzuc {
    DrawingPreview& d;
    ~Porzuc() { d.porzuc_zapisywany(); }
  } porzuc{podglad};
  {
    // The shift lives only while the drawing is made; the project's
    // coordinates come back exactly, also when making it fails.
    SchematicShift przesuniecie(program_.odcinki, tb_PreviewScheme_Down);
    przesuniety = przesuniecie.shifted();
    program_.flagi_projektu[f_rysunek_podglad] = 1;
    // The manhole view shows the manhole chosen, or the first one it can
    // draw; a view with nothing to draw says so over the preview.
    brak_widoku.clear();
    if (tb_PreviewSump_Down) {
      const auto& st = program_.biezacy_projekt.studzienki_projektu;
      if (studzienka_podgladu < 0 || static_cast<std::size_t>(studzienka_podgladu) >= st.size())
        studzienka_podgladu = pierwsza_podlaczona(program_);
      if (studzienka_podgladu < 0)
        brak_widoku = read_lang_msg(program_, "msg_NoConnectedManholes", "Projekt nie ma podłączonych studzienek.");
    } else if (tb_PreviewCrossSection_Down && cb_CrossSections_ItemIndex < 0) {
      brak_widoku = read_lang_msg(program_, "msg_NoCrossSections", "Bieżący profil nie ma przekrojów.");
    }
    program_.widok_podgladu = tb_PreviewScheme_Down         ? WidokRysunku::schemat
                              : tb_PreviewCrossSection_Down ? WidokRysunku::przekroj
                              : tb_PreviewSump_Down         ? WidokRysunku::studzienka
                                                            : WidokRysunku::profil;
    program_.indeks_widoku = tb_PreviewCrossSection_Down ? cb_CrossSections_ItemIndex
                             : tb_PreviewSump_Down       ? studzienka_podgladu
                                                         : -1;
    struct Przerysowanie {
      MainContext& p;
      ~Przerysowanie() { p.przerysowanie_podgladu = false; }
    } przerysowanie{program_};
    program_.przerysowanie_podgladu = true;
    a_DrawMakeExecute();
  }
  // A view with nothing to draw shows no earlier drawing under its reason.
  if (!rysunek_pusty && (program_.flagi_projektu[f_rysunek] || byl_rysunek)) {
    if (!podglad.database_loaded) wgraj_rysunek();
    if (!Zoombox.My_Prev())
      Zoombox.set_parameters(podglad.emin.x, podglad.emax.x, podglad.emin.y, podglad.emax.y, 20, 20);
    if (Zoombox.repaint) Zoombox.repaint();
  }
  if (przesuniety) odswiez_dane(program_.biezacy_odcinek, program_.biezacy_odcinek, false);
}

void TForm1::tb_PreviewProfileClick(const std::string& przycisk) {
  ts_DrawingPreviewShow();
  const PreviewKind rodzaj = tb_PreviewScheme_Down ? PreviewKind::scheme
                             : (tb_PreviewCrossSection_Down || tb_PreviewSump_Down) ? PreviewKind::cross_section
                                                                                     : PreviewKind::profile;
  const bool caly = rodzaj_podgladu.clicked(przycisk, rodzaj);
  cb_CrossSections_Enabled = tb_PreviewCrossSection_Enabled;
  tb_TableContent_Visible = rodzaj == PreviewKind::profile;
  if (program_.okno_opcji) {
    // What only the schematic draws is edited only in its kind.
    OptionStore& k = program_.okno_opcji->kontrolki;
    for (const char* nazwa : {"e_StartAngle", "cb_NodeDescription", "cb_NodeWithSumpDescription", "cb_SectionDescription"})
      k.at({kOknoGlowne, nazwa}).enabled = rodzaj == PreviewKind::scheme;
  }
  przypisz_wartosci_z_odcinka_do_kontrolek();
  if (caly) zoomresetbuttonClick();
}

void TForm1::pokaz_projekt_w_podgladzie() {
  if (ts_DrawingPreview_Visible) {
    tb_PreviewProfile_Down = true;
    tb_PreviewScheme_Down = tb_PreviewCrossSection_Down = tb_PreviewSump_Down = false;
    odswiez_liste_przekrojow(true);
    tb_PreviewProfileClick("");
  } else if (tb_PreviewOnOff_Down) {
    ts_DrawingPreviewShow(true);
  }
}

void TForm1::a_SumpsExecute() {
  if (!program_.tSumps) return;
  program_.tSumps->FormStyle_StayOnTop = mi_StayOnTop_Checked;
  program_.tSumps->FormShow();
  program_.tSumps->ShowModal();
  program_.tSumps->FormClose();
}

void TForm1::pokaz_studzienke(int idx) {
  studzienka_podgladu = idx;
  tb_PreviewProfile_Down = tb_PreviewScheme_Down = tb_PreviewCrossSection_Down = false;
  tb_PreviewSump_Down = true;
  ts_DrawingPreviewShow();
  // Another sheet: shown whole, not at the zoom of the view before it.
  rodzaj_podgladu.clicked("tb_PreviewSump", PreviewKind::cross_section);
  zoomresetbuttonClick();
}

std::vector<TForm1::PozycjaTabeli> TForm1::pm_TableContent() const {
  std::vector<PozycjaTabeli> out;
  if (!program_.okno_opcji) return out;
  for (const dane_pod_profil& w : program_.okno_opcji->zmienne.wiersze_tabeli)
    out.push_back({w.id == "user" ? w.tytul : w.nazwa, w.pokaz});
  return out;
}

void TForm1::pm_TableContentClick(std::size_t wiersz) {
  if (!program_.okno_opcji) return;
  auto& wiersze = program_.okno_opcji->zmienne.wiersze_tabeli;
  if (wiersz >= wiersze.size()) return;
  wiersze[wiersz].pokaz = !wiersze[wiersz].pokaz;
  ts_DrawingPreviewShow();
  zapisz_opcje(plik_ustawien(program_), "close");
  // The project's file carries the rows too: the project is changed.
  po_edycji();
}

void TForm1::cb_CrossSectionsChange() {
  tb_PreviewProfile_Down = tb_PreviewScheme_Down = tb_PreviewSump_Down = false;
  tb_PreviewCrossSection_Down = true;
  ts_DrawingPreviewShow();
  // Another sheet: shown whole, not at the zoom of the view before it.
  rodzaj_podgladu.clicked("tb_PreviewCrossSection", PreviewKind::cross_section);
  zoomresetbuttonClick();
}

void TForm1::tb_PreviewOnOffClick(bool down) {
  tb_PreviewOnOff_Down = down;
  TtPreview* okno = program_.tPreview;
  if (okno == nullptr) return;
  if (down) {
    okno->otworz();
    // The drawing is made and read back at once, so the first edit in the
    // window costs no more than any other.
    ts_DrawingPreviewShow();
  } else {
    okno->FormClose();
  }
}

void TForm1::podglad_zamkniety() {
  tb_PreviewOnOff_Down = false;
  TtPreview_Active = false;
  a_Zout_ShortCut = ts_DrawingPreview_Visible;
}

void TForm1::podglad_aktywny(bool aktywny) {
  TtPreview_Active = aktywny;
  a_Zout_ShortCut = aktywny;
}

void TForm1::zoombox_skok_reset() {
  skok.X = Zoombox.client_width() / 2;
  skok.Y = Zoombox.client_height() / 2;
}

void TForm1::tb_zoom_inClick() {
  if (preview_zoom_in(Zoombox, jednostka_rysunku()))
    zoomresetbuttonClick();
  else
    zoombox_skok_reset();
}

void TForm1::tb_zoom_outClick() {
  if (!(ts_DrawingPreview_Visible || TtPreview_Active)) return;
  if (preview_zoom_out(Zoombox, jednostka_rysunku()))
    zoomresetbuttonClick();
  else
    zoombox_skok_reset();
}

bool TForm1::klawisz_zoomu(bool plus) {
  if (!(ts_DrawingPreview_Visible || TtPreview_Active) || (!plus && !a_Zout_ShortCut)) return false;
  if (plus) tb_zoom_inClick();
  else tb_zoom_outClick();
  return true;
}

void TForm1::tb_prevClick() {
  if (!(ts_DrawingPreview_Visible || TtPreview_Active)) return;
  Zoombox.Zoom_Prev();
  zoombox_skok_reset();
}

void TForm1::zoomresetbuttonClick() {
  Zoombox.set_parameters(podglad.emin.x, podglad.emax.x, podglad.emin.y, podglad.emax.y, 20, 20);
  // The whole drawing is now the view the user last set: the next redraw
  // keeps it, not a zoom from before.
  Zoombox.my_params = Zoombox.current_params;
  if (Zoombox.repaint) Zoombox.repaint();
  zoombox_skok_reset();
}

namespace {

bool przesuwa(const Ttopcje* opcje, TForm1::Przycisk przycisk, bool modyfikator) {
  if (modyfikator) return false;
  const bool srodkowym = opcje && opcje->kontrolki.checked("cb_PrintPreviewMovingByMiddleButton");
  return przycisk == (srodkowym ? TForm1::Przycisk::srodkowy : TForm1::Przycisk::prawy);
}

}  // namespace

void TForm1::ZoomboxMouseMove(int x, int y, Przycisk przycisk, bool modyfikator) {
  if (!Zoombox.initialized) return;
  e_xy = preview_coordinates_text(Zoombox.screen_to_real({x, y}), program_.ustawienia_modelu.forma.separator);
  if (!przesuwa(program_.okno_opcji, przycisk, modyfikator)) return;
  int u = 1;
  for (int i = 0; i < jednostka_rysunku(); ++i) u *= 10;
  Zoombox.pan(x, y, u);
  skok = {x, y};
}

void TForm1::ZoomboxMouseDown(int x, int y, Przycisk przycisk, bool modyfikator) {
  if (!przesuwa(program_.okno_opcji, przycisk, modyfikator)) return;
  Zoombox.previous_params = Zoombox.current_params;
  Zoombox.ReCentre(x, y, false);
}

void TForm1::ZoomboxMouseUp(Przycisk przycisk) {
  if (przycisk == Przycisk::lewy) zoombox_skok_reset();
}

}  // namespace zen
