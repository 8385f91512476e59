// The main window's routes from DXF files, and the automatic crossings and
// plot boundaries: their search and their removal.
#include "annotations/ttboundarydesc.h"
#include "annotations/ttkolizje.h"
#include "configuration/ttopcje.h"
#include "exchange/auto_crossings.h"
#include "exchange/dxf_route_import.h"
#include "exchange/ttdxfimport.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/exchange_folder.h"
#include "model/language_format.h"
#include "model/profile_list.h"
#include "model/recalc.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace zen {

namespace {

// Switches the options' automatic node names off for its lifetime.
class BezNazwWezlow {
public:
  // The setting lives in two places, the recalculation's own flag and the checkbox of the options
  // window. Both old values are kept before either is cleared, so the destructor can put back
  // exactly what was there, on or off.
  explicit BezNazwWezlow(MainContext& program) : program_(program), przeliczenie_(program.ustawienia_przeliczenia.cb_Node) {
    program_.ustawienia_przeliczenia.cb_Node = false;
    if (program_.okno_opcji) {
      Control& c = program_.okno_opcji->kontrolki.at("cb_Node");
      kontrolka_ = c.checked;
      c.checked = false;
    }
  }
  ~BezNazwWezlow() {
    program_.ustawienia_przeliczenia.cb_Node = przeliczenie_;
    if (program_.okno_opcji) program_.okno_opcji->kontrolki.at("cb_Node").checked = kontrolka_;
  }
  // A copy would have a destructor of its own and restore the setting a second time, perhaps while
  // the original still needs it off.
  BezNazwWezlow(const BezNazwWezlow&) = delete;
  BezNazwWezlow& operator=(const BezNazwWezlow&) = delete;

private:
  MainContext& program_;
  bool przeliczenie_;
  // Keeps this default when there is no options window at construction; the destructor writes it
  // only if a window exists by then.
  bool kontrolka_ = true;
};

// Hides the import's progress however the import ends.
class KoniecPostepu {
public:
  explicit KoniecPostepu(TtDXFImport& okno) : okno_(okno) {}
  // Being a destructor, this also runs when the import throws. The callback is optional, hence the
  // test before the call.
  ~KoniecPostepu() {
    if (okno_.ukryj_postep) okno_.ukryj_postep();
  }
  KoniecPostepu(const KoniecPostepu&) = delete;
  KoniecPostepu& operator=(const KoniecPostepu&) = delete;

private:
  TtDXFImport& okno_;
};

// None stands for a failed read only; an empty string from a successful read goes on to the DXF
// reader like other content.
std::optional<std::string> bajty_pliku(const std::string& sciezka) {
  std::string bajty;
  if (!platform::read_file(sciezka, bajty)) return std::nullopt;
  return bajty;
}

// Keeps the closing separator and accepts both kinds: "C:\rys\a.dxf" gives "C:\rys\". A bare file
// name gives an empty string, which the next import takes as no folder remembered.
std::string katalog(const std::string& sciezka) {
  const std::size_t k = sciezka.find_last_of("/\\");
  return k == std::string::npos ? std::string() : sciezka.substr(0, k + 1);
}

}  // namespace

// Any sender other than the two named here imports routes as nodes. Every early return relies on
// the two guards below to restore the state, so a new exit needs no cleanup of its own.
void TForm1::mi_ImportFromDxfFileClick(std::string_view sender) {
  const TrybImportuDxf tryb = sender == "mi_ImportCrossingsFromDxfFile"    ? TrybImportuDxf::kolizje
                              : sender == "mi_ImportBoundariesFromDxfFile" ? TrybImportuDxf::granice
                                                                           : TrybImportuDxf::wezly;
  // While the import runs, its dialogs included, the automatic node names
  // are off, and the project's file would hold that: the import counts as
  // work in progress, which neither lights "Zapisz" nor is autosaved. What
  // the import adds lights "Zapisz" at its end; a cancel lights nothing.
  struct WToku {
    bool& flaga;
    bool przed;
    // Puts back the earlier value rather than false, so that a flag already raised when the import
    // began stays raised.
    ~WToku() { flaga = przed; }
  } const w_toku{w_toku_, w_toku_};
  w_toku_ = true;
  // Declared after w_toku and therefore destroyed before it: the node names setting is back before
  // the work in progress mark is lifted. Swapping the two would leave a moment in which the
  // project counts as idle with the setting still off.
  const BezNazwWezlow bez_nazw(program_);
  if (program_.tDXFImport == nullptr || program_.platform.file_dialogs == nullptr) return;
  const auto komunikat = [this](const std::string& tekst) {
    program_.messages().show(tekst, program_.tytul_programu, platform::Icon::Warning);
  };
  // Points into the options themselves, so the assignment further down changes the remembered
  // folder directly. It is null without an options window, and then nothing is remembered.
  std::string* katalog_dxf = program_.okno_opcji ? &program_.okno_opcji->zmienne.katalog_importu_dxf : nullptr;
  platform::FileDialogRequest prosba;
  prosba.default_ext = "dxf";
  prosba.filter = read_lang_msg(program_, "d_DxfFilter", "plik DXF|*.dxf");
  // The folder of the last DXF file read; until there is one (the setting's
  // default names the program's own folder), beside the project, as the
  // other imports start.
  const auto bez_ukosnika = [](std::string k) {
    while (k.size() > 1 && (k.back() == '/' || k.back() == '\\')) k.pop_back();
    return k;
  };
  // Both folders are compared without trailing separators, because katalog() leaves one on:
  // "/opt/zen/" and "/opt/zen" count as the same folder. A lone "/" is kept, since stripping stops
  // at one character.
  const bool ostatni = katalog_dxf && !katalog_dxf->empty() &&
                       bez_ukosnika(*katalog_dxf) != bez_ukosnika(program_.katalog_programu);
  prosba.initial_dir = ostatni ? *katalog_dxf : katalog_wymiany(program_);
  const auto plik = program_.platform.file_dialogs->open_file(prosba);
  if (!plik) return;
  const auto bajty = bajty_pliku(*plik);
  if (!bajty) {
    komunikat(komunikat_nieodczytanego_pliku(program_.komunikaty_jezyka, *plik));
    return;
  }
  const DaneDxf dane = czytaj_dxf(*bajty);
  const auto uszkodzony = [&](const std::string& powod) {
    komunikat(formatuj_jezyk(read_lang_msg(program_, "msg_FileCorrupted", "Uszkodzony plik: %s%s"), {"\r", *plik}) +
              "\r\n" + powod);
  };
  if (!dane.blad.empty()) {
    // A value that is no number, or one too large for its group, or a file
    // the reader gave up on: nothing is imported, and the reason is given in
    // the program's language.
    const std::int64_t linia = std::max<std::int64_t>(dane.linia_bledu, 0);
    // The number too large for its group is tested first, as its message says the most: the value,
    // the line and the group code. The last branch covers every other reason the reader gives for
    // stopping.
    if (dane.liczba_poza_grupa)
      uszkodzony(formatuj_jezyk(read_lang_msg(program_, "msg_DxfNumberTooLarge",
                                              "Liczba %s w linii %d jest poza zakresem swojej grupy (kod %s)."),
                                {tekst_w_komunikacie(dane.zla_wartosc), linia, tekst_w_komunikacie(dane.kod_grupy)}));
    else if (dane.zla_liczba)
      uszkodzony(formatuj_jezyk(read_lang_msg(program_, "msg_DxfNotANumber", "Wartość w linii %d nie jest liczbą."),
                                {linia}));
    else
      uszkodzony(formatuj_jezyk(
          read_lang_msg(program_, "msg_DxfUnreadable", "Pliku nie można odczytać dalej niż do linii %d."), {linia}));
    return;
  }
  if (dane.warstwy.empty()) {
    // What the file lacks: any section of a drawing, the table of layers, or
    // a layer in that table.
    if (!dane.sekcje)
      uszkodzony(read_lang_msg(program_, "msg_DxfNoSections", "Plik nie zawiera żadnej sekcji rysunku DXF."));
    else if (!dane.tabela_warstw)
      uszkodzony(read_lang_msg(program_, "msg_DxfNoLayerTable", "Plik nie zawiera tabeli warstw (LAYER)."));
    else
      uszkodzony(read_lang_msg(program_, "msg_DxfEmptyLayerTable", "Tabela warstw (LAYER) w pliku jest pusta."));
    return;
  }
  // Reached only once the file has been read and has layers, so an unreadable or damaged file does
  // not change the remembered folder. Cancelling the import window afterwards does not undo it.
  if (katalog_dxf) *katalog_dxf = katalog(*plik);
  TtDXFImport& okno = *program_.tDXFImport;
  // The mode and the layers of this file are handed over before FormShow and ShowModal, because
  // the window object is shared and may still hold those of an earlier import.
  okno.tryb = tryb;
  okno.warstwy = dane.warstwy;
  okno.FormShow();
  if (okno.ShowModal() != platform::mrOk) return;
  const OpcjeImportuDxf opcje = okno.opcje();
  if (okno.lb_Layers_ItemIndex < 0) {
    komunikat(read_lang_msg(program_, "msg_UnselectedLayerError", "Nie wybrano warstwy. Import anulowany."));
    return;
  }
  // The lambda is called on the spot to bound the life of the progress guard: the progress is
  // hidden as soon as the import returns, before any of the messages below appears.
  const WynikImportuDxf w = [&] {
    const KoniecPostepu koniec(okno);
    return importuj_trasy(program_, program_.uslugi_planu, tryb, dane, opcje, okno.pokaz_postep);
  }();
  // An interrupted import, a refusal and a project without a usable profile end here without
  // marking the project as modified. The later notices (limit, values out of range, skipped items)
  // do not return, since the import still counts as done.
  if (w.przerwany) return;
  if (!w.odmowa.empty()) {
    komunikat(w.odmowa);
    return;
  }
  if (w.brak_profilu) {
    komunikat(read_lang_msg(program_, "msg_DxfNothingToCross",
                            "Projekt nie zawiera profilu z co najmniej dwoma węzłami. Import anulowany."));
    return;
  }
  if (w.limit) {
    // With 12 routes of which 3 did not fit, the added sentence reports 3 of 12 left out and the
    // first 12 - 3 = 9 imported.
    std::string tekst = komunikat_limitu_profili(program_);
    if (w.pominiete_trasy > 0)
      tekst += "\n" + formatuj_jezyk(read_lang_msg(program_, "msg_DxfRoutesLeftOut",
                                                   "Pominięto tras: %d z %d; zaimportowano pierwsze %d."),
                                     {w.pominiete_trasy, w.wszystkie_trasy, w.wszystkie_trasy - w.pominiete_trasy});
    komunikat(tekst);
  }
  if (!w.poza_zakresem.empty()) komunikat(lista_powodow(w.poza_zakresem));
  if (!w.pominiete.empty()) komunikat(w.pominiete);
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  if (tryb == TrybImportuDxf::kolizje) {
    odswiez_kolizje_po_szukaniu(w.profile_z_kolizjami);
    show_hint(formatuj_jezyk(
        read_lang_msg(program_, "msg_CrossingsAdded", "Ilość kolizji dodanych we wszystkich profilach: %d"), {w.dodane}));
  } else if (tryb == TrybImportuDxf::granice) {
    show_hint(formatuj_jezyk(read_lang_msg(program_, "msg_BoundariesAdded",
                                           "Ilość granic działek dodanych we wszystkich profilach: %d"),
                             {w.dodane}));
  }
  // Runs while bez_nazw is still alive, so this recalculation too works with automatic node names
  // off. Moving it past the end of that guard would change its result.
  przelicz_projekt(program_);
  tabs_odswiez(0);
}

// Takes profile indices, not ids; one that is past the end of the project is skipped. Without the
// crossings window there is nothing to refresh.
void TForm1::odswiez_kolizje_po_szukaniu(const std::vector<std::uint16_t>& profile) {
  if (!program_.tkolizje) return;
  for (const std::uint16_t t : profile) {
    if (t >= program_.odcinki.size()) continue;
    // Signed on purpose: the last node index is n - 1, so 5 nodes give the range 0 to 4, and a
    // profile without nodes gives -1 instead of wrapping to a huge number.
    const int n = static_cast<int>(program_.odcinki[t].wezly.size());
    program_.tkolizje->odswiez_kolizje(t, 0, n - 1);
  }
}

void TForm1::mi_SearchAndAddCrossingsClick() {
  const WynikSzukania w = auto_dodaj_kolizje(program_, program_.uslugi_planu, false);
  if (!w.limit.empty()) program_.messages().show(w.limit, program_.tytul_programu, platform::Icon::Warning);
  // A limit message does not end the method: what was added is still marked and refreshed. With
  // nothing added the project stays unmodified, yet the hint below still reports 0.
  if (w.dodane > 0) {
    program_.flagi_projektu[f_zmodyfikowany] = 1;
    a_ProjectSave_Enabled = true;
    odswiez_kolizje_po_szukaniu(w.profile_z_kolizjami);
  }
  show_hint(formatuj_jezyk(
      read_lang_msg(program_, "msg_CrossingsAdded", "Ilość kolizji dodanych we wszystkich profilach: %d"), {w.dodane}));
}

namespace {

// Only an explicit Yes counts as consent; any other answer leaves the data alone.
bool zapytaj(MainContext& program, const std::string& pytanie) {
  return program.messages().ask(pytanie, program.tytul_programu, platform::Buttons::YesNo,
                                platform::Icon::Question) == platform::Answer::Yes;
}

}  // namespace

// Returns how many entries were really removed, which the callers use to decide whether to show a
// hint.
int TForm1::usun_automatyczne(bool kolizje, bool caly_projekt) {
  int usuniete = 0;
  const std::size_t od = caly_projekt ? 0 : program_.biezacy_odcinek;
  // The range is half open: current profile 2 gives 2 to 3, the whole project gives 0 to the
  // number of profiles. The second test in the loop covers a current index that lies beyond the
  // list.
  const std::size_t do_ = caly_projekt ? program_.odcinki.size() : program_.biezacy_odcinek + std::size_t{1};
  for (std::size_t t = od; t < do_ && t < program_.odcinki.size(); ++t) {
    const auto tab = static_cast<std::uint16_t>(t);
    // The indices are fetched once per profile and not adjusted after a removal, so they have to
    // come highest first. In ascending order, removing 1 and then 3 would take out the entry that
    // used to be 4.
    for (const std::uint16_t i : kolizje ? automatyczne_kolizje(program_, tab) : automatyczne_granice(program_, tab)) {
      bool usunieta = false;
      if (kolizje && program_.tkolizje) {
        // The window does the removal when it exists, and its answer decides whether the entry is
        // counted.
        usunieta = program_.tkolizje->usun(tab, i, true);
      } else if (!kolizje && program_.tBoundaryDesc) {
        usunieta = program_.tBoundaryDesc->usun(tab, i, true);
      } else {
        // Without the matching window the entry is erased straight from the profile's list.
        auto& o = program_.odcinki[t];
        if (kolizje) o.kolizje.erase(o.kolizje.begin() + i);
        else o.granice.erase(o.granice.begin() + i);
        usunieta = true;
      }
      if (usunieta) ++usuniete;
    }
  }
  if (usuniete > 0) {
    program_.flagi_projektu[f_zmodyfikowany] = 1;
    a_ProjectSave_Enabled = true;
    // Only the current profile is refreshed, even after a removal from the whole project.
    if (kolizje && program_.tkolizje) program_.tkolizje->odswiez_kolizje(program_.biezacy_odcinek);
    if (!kolizje && program_.tBoundaryDesc) program_.tBoundaryDesc->odswiez_wpisy(program_.biezacy_odcinek);
  }
  return usuniete;
}

void TForm1::mi_RemoveAutoCrossingsFromCurrentProfileClick() {
  if (!zapytaj(program_, read_lang_msg(program_, "msg_AutoCrossingsDeleteFromProfileQuestion",
                                       "Czy na pewno usunąć wszystkie automatycznie dodane kolizje z bieżącego profilu?")))
    return;
  // The arguments choose crossings or boundaries, then the whole project or the current profile.
  // When nothing was removed no hint appears.
  if (const int n = usun_automatyczne(true, false); n > 0)
    show_hint(formatuj_jezyk(
        read_lang_msg(program_, "msg_CurrentProfileCrossingsDeleted", "Ilość kolizji usuniętych z bieżącego profilu: %d"),
        {n}));
}

void TForm1::mi_RemoveAutoCrossingsFromProjectClick() {
  if (!zapytaj(program_, read_lang_msg(program_, "msg_AutoCrossingsDeleteQuestion",
                                       "Czy na pewno usunąć wszystkie automatycznie dodane kolizje?")))
    return;
  if (const int n = usun_automatyczne(true, true); n > 0)
    show_hint(formatuj_jezyk(
        read_lang_msg(program_, "msg_CrossingsDeleted", "Ilość kolizji usuniętych we wszystkich profilach: %d"), {n}));
}

void TForm1::mi_RemoveAutoBoundariesFromCurrentProfileClick() {
  if (!zapytaj(program_,
               read_lang_msg(program_, "msg_AutoBoundariesDeleteFromCurrentProfileQuestion",
                             "Czy na pewno usunąć z bieżącego profilu automatycznie dodane granice działek?")))
    return;
  if (const int n = usun_automatyczne(false, false); n > 0)
    show_hint(formatuj_jezyk(read_lang_msg(program_, "msg_CurrentProfileBoundariessDeleted",
                                           "Ilość granic działek usuniętych w bieżącym profilu: %d"),
                             {n}));
}

void TForm1::mi_RemoveAutoBoundariesFromProjectClick() {
  if (!zapytaj(program_, read_lang_msg(program_, "msg_AutoBoundariesDeleteQuestion",
                                       "Czy na pewno usunąć wszystkie automatycznie dodane granice działek?")))
    return;
  if (const int n = usun_automatyczne(false, true); n > 0)
    show_hint(formatuj_jezyk(read_lang_msg(program_, "msg_BoundariesDeleted",
                                           "Ilość granic działek usuniętych we wszystkich profilach: %d"),
                             {n}));
}

}  // namespace zen
