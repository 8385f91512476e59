// The main window's data exchange: nodes in from a text file, the network and
// the node table out to files and the clipboard.
#include "exchange/network_export.h"
#include "exchange/table_export.h"
#include "exchange/ttimport.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/exchange_folder.h"
#include "model/encoding.h"
#include "model/flows.h"
#include "model/language_format.h"
#include "model/recalc.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"

#include <string>

namespace zen {

void TForm1::mi_ImportClick() {
  if (program_.tImport == nullptr || program_.platform.file_dialogs == nullptr) return;
  platform::FileDialogRequest prosba;
  prosba.initial_dir = katalog_wymiany(program_);
  const auto plik = program_.platform.file_dialogs->open_file(prosba);
  if (!plik) return;
  if (!program_.tImport->wczytaj(*plik)) return;
  program_.tImport->FormShow();
  program_.tImport->ShowModal();
  pokaz_profil();
}

void TForm1::sb_CopyToClipboardClick() {
  if (program_.platform.clipboard) program_.platform.clipboard->set_text(tabela_tsv(obraz_siatki(sg1)));
}

void TForm1::mi_ExportClick() {
  if (program_.platform.file_dialogs == nullptr) return;
  platform::FileDialogRequest prosba;
  prosba.title = read_lang_msg(program_, "d_Export", "Eksportuj...");
  prosba.filter = read_lang_msg(program_, "d_ExportFilter",
                                "EPANET (*.inp)|*.inp|EPA SWMM (*.inp)|*.inp|Tabela Dane - strona www HTML "
                                "(*.htm)|*.htm|Tabela Dane - arkusz kalkulacyjny CSV (*.csv)|*.csv");
  prosba.initial_dir = katalog_wymiany(program_);
  // No default extension: a name typed bare takes that of the type chosen.
  const auto wybor = program_.platform.file_dialogs->save_file_typed(prosba);
  if (!wybor) return;
  const std::string& plik = wybor->path;
  std::string blad;
  switch (wybor->filter_index) {
    case 0:
    case 1: {
      // The files carry computed values (terrain in force, summed flows): the
      // profiles are recalculated as a drawing would.
      przelicz_projekt(program_);
      const WynikEksportu w = wybor->filter_index == 0
                                  ? create_epa_water(program_, program_.uslugi_eksportu, plik)
                                  : create_epa_swmm(program_, program_.uslugi_eksportu, plik);
      blad = w.blad;
      break;
    }
    default: {
      // Table files carry a byte-order mark, so a spreadsheet reads them as UTF-8.
      const ObrazSiatki obraz = obraz_siatki(sg1);
      const std::string tekst = wybor->filter_index == 2 ? Contents2HTML(obraz) : tabela_tsv(obraz);
      if (!platform::write_file_atomic(plik, encode_text(tekst, TextEncoding::utf8, true)))
        blad = read_lang_msg(program_, "msg_FileWriteError", "Nie można zapisać pliku: ") + plik +
               opis_bledu_zapisu(program_.komunikaty_jezyka);
    }
  }
  if (!blad.empty()) {
    program_.messages().show(blad, program_.tytul_programu, platform::Icon::Warning);
    return;
  }
  Bar_SimpleText = formatuj_jezyk(
      read_lang_msg(program_, "msg_FileExportSuccess", "Dane zostały wyeksportowane pomyślnie do pliku: %s%s"),
      {"\r", plik});
  if (zmieniono) zmieniono(ZmianaOkna::pasek);
}

}  // namespace zen
