// Printing from the main window: the drawing made for the printer, the print
// dialog, and the pages chosen in it.
#include "configuration/ttopcje.h"
#include "drawing/print_run.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/warnings.h"
#include "platform/file_dialogs.h"
#include "platform/folders.h"

#include <filesystem>

namespace zen {

void TForm1::pobierz_param_strony() {
  if (program_.tustawienia_wydruku) program_.tustawienia_wydruku->pobierz_param_strony();
}

void TForm1::mi_PrinterSetupClick() {
  if (program_.platform.printers == nullptr || !program_.platform.printers->installed()) return;
  program_.platform.printers->setup_dialog();
  pobierz_param_strony();
}

void TForm1::sb_printClick() {
  Ttustawienia_wydruku* d = program_.tustawienia_wydruku;
  platform::Printers* drukarki = program_.platform.printers;
  if (d == nullptr || drukarki == nullptr || !drukarki->installed()) {
    program_.messages().show(read_lang_msg(program_, "msg_PrinterLack", "Błąd: Brak zainstalowanej drukarki."), program_.tytul_programu, platform::Icon::Error);
    return;
  }
  // The printed drawing carries no page frames.
  program_.flagi_projektu[f_rysunek_podglad] = 0;
  if (draw_make("print")) podglad.database_loaded = false;
  d->pobierz_param_strony();
  d->odswiez_kartki();
  d->FormShow();
  d->ModalResult = platform::mrNone;
  const int wynik = d->ShowModal();
  // The choices as the user left them, before the margins are raised.
  const std::string blad = wynik == platform::mrOk ? d->blad_ustawien() : std::string();
  d->wymiary_strony();
  if (wynik != platform::mrOk) return;
  if (!blad.empty()) {
    program_.messages().show(blad, d->Caption, platform::Icon::Error);
    return;
  }
  ZlecenieWydruku z;
  z.tytul = std::filesystem::path(program_.plik_projektu).filename().string();
  // Files a printer writes go to the documents folder; printing to file asks
  // where, beside the project (or in the documents folder for a new one).
  platform::make_folder(program_.katalog_dokumentow);
  z.katalog = program_.katalog_dokumentow;
  if (d->cb_PrintToFile) {
    const std::filesystem::path projekt(program_.plik_projektu);
    const bool raster = d->cb_PrintMode == 1;
    platform::FileDialogRequest prosba;
    prosba.title = read_lang_msg(program_, "msg_PrintToFileTitle", "Drukuj do pliku");
    prosba.initial_dir = projekt.has_parent_path() ? projekt.parent_path().string() : program_.katalog_dokumentow;
    prosba.file_name = (projekt.has_stem() ? projekt.stem().string() : std::string("print")) + (raster ? ".bmp" : ".pdf");
    prosba.filter = raster ? "BMP (*.bmp)|*.bmp" : "PDF (*.pdf)|*.pdf";
    prosba.default_ext = raster ? "bmp" : "pdf";
    const auto plik = program_.platform.file_dialogs ? program_.platform.file_dialogs->save_file(prosba) : std::nullopt;
    if (!plik) return;
    // Raster pages are one file each, numbered in the folder chosen.
    if (raster) z.katalog = platform::with_trailing_slash(std::filesystem::path(*plik).parent_path().string());
    else z.plik_pdf = *plik;
  }
  z.jednostka = jednostka_rysunku();
  z.rounding = program_.ustawienia_modelu.forma.zaokraglanie;
  if (program_.okno_opcji) z.czcionka = program_.okno_opcji->kontrolki.text("cb_fonts");
  const WynikWydruku w = drukuj_strony(*d, podglad, *drukarki, z);
  if (!w.blad.empty())
    program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
  if (!w.pliki.empty())
    program_.messages().show(komunikat_zapisu(program_, w.pliki), program_.tytul_programu, platform::Icon::Information);
}

}  // namespace zen
