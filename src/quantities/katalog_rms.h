#pragma once
// Unit codes and the labour, material and equipment catalogue: look-up, add,
// delete, the summaries of the estimates, and the catalogue file.
#include "model/kosztorysy.h"
#include "model/unit_codes.h"
#include "platform/messages.h"
#include "quantities/teksty_bledow.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {


// The entry of kind `typ` and index `idx`, or a placeholder ("Materiał",
// "Robocizna", "Sprzęt") with price 0 when the index is not in the catalogue.
koszt_material koszt_wyszukaj_rms(const kosztorysy& k, char16_t typ, std::int32_t idx);
// Updates both prices of the first entry with the record's index, or appends a copy.
void koszt_dodaj_material_do_katalogu(kosztorysy& k, stan_kosztow& stan, const koszt_material& nowy);
// Merges many records at once, in their order, as one call each of the above
// would: a known index gets the price, a new one is appended. `po_kazdym`
// hears the number of each record merged. Returns how many were appended.
std::size_t koszt_dodaj_materialy_do_katalogu(kosztorysy& k, stan_kosztow& stan,
                                              const std::vector<koszt_material>& nowe,
                                              const std::function<void(std::size_t)>& po_kazdym = {});
// Deletes the entry at `mat_idx`; false when there is none.
bool koszt_usun_material_z_katalogu(kosztorysy& k, stan_kosztow& stan, std::size_t mat_idx);
// Deletes the entries at the given places (in any order, repeats allowed) in one pass.
std::size_t koszt_usun_materialy_z_katalogu(kosztorysy& k, stan_kosztow& stan, const std::vector<std::size_t>& miejsca);
// Adds the item's quantity to the first catalogue entry with its index.
void koszt_dodaj_do_rms(kosztorysy& k, const koszt_material& m);
// Merges the item into the summary of its kind: summed quantity, highest price
// in `cena`, lowest in `cena_kat`.
void koszt_dodaj_do_koszt_rms(kosztorysy& k, const koszt_material& m);
// Rebuilds the three summaries and the catalogue quantities from the current
// estimate (print_OnlyActiveTab) or from all estimates.
void koszt_zestawienie_rms(kosztorysy& k, const stan_kosztow& stan);

// The summary of the kind 'r', 'm' or 's'; nullptr for another kind.
const std::vector<koszt_material>* zestawienie_rodzaju(const kosztorysy& k, char16_t rodzaj);
// The factor prices of the kind are shown with: CorM for materials, CorS for
// equipment, 1 for labour.
double korekta_ceny(const kosztorysy& k, char16_t rodzaj);

using postep_rms = std::function<void(int procent)>;

// The bytes of a catalogue file: "[rms]" and one line per entry, CR LF, in
// windows-1250, or in UTF-8 with a byte-order mark when a text cannot be encoded there.
std::string tekst_katalogu_rms(const std::vector<koszt_material>& katalog, const postep_rms& postep = {});
// Writes the catalogue atomically; on success the file becomes the catalogue's
// file and the changed mark is dropped.
bool koszt_zapisz_katalog_rms(const kosztorysy& k, stan_kosztow& stan, const std::string& plik,
                              const postep_rms& postep = {});

struct wynik_czytania_rms {
  bool ok = true;
  bool brak_pliku = false;
  // The file holds nothing of a catalogue: neither its "[rms]" heading nor an entry.
  bool nie_katalog = false;
  int linia = 0;  // the refused line, from 1
  std::string blad;
};
// Parses catalogue bytes into `wynik` (entries repeated by index update the
// price of the first). Stops at the first refused line.
wynik_czytania_rms czytaj_tekst_rms(std::string_view bytes, std::vector<koszt_material>& wynik,
                                    const postep_rms& postep = {}, const TekstyBledowKosztow& teksty = {});
// Reads the file into the catalogue: replacing it, or adding to it. Nothing
// changes unless the whole file is read.
wynik_czytania_rms koszt_czytaj_katalog_rms(kosztorysy& k, stan_kosztow& stan, const std::string& plik, bool dodaj,
                                            const postep_rms& postep = {}, const TekstyBledowKosztow& teksty = {});

// The caption of the catalogue tab: "Katalog [file]", with "*" while changed.
std::string podpis_katalogu(const stan_kosztow& stan, const std::string& napis = "Katalog");

// Asks whether to save a changed, non-empty catalogue: Yes runs `zapisz`.
// No when nothing was asked.
platform::Answer czy_zapis_katalog_rms(const kosztorysy& k, const stan_kosztow& stan, platform::Messages& m,
                                       const std::string& tytul, const std::string& pytanie,
                                       const std::function<void()>& zapisz);

}  // namespace zen
