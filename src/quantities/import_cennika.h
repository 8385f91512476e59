#pragma once
// Price lists of fixed columns merged into the labour, material and equipment
// catalogue: a materials list (lines of 62 characters) or an equipment list
// (lines of 44 characters). Every other line is a header, a page break or a
// blank and is passed over.
#include "model/kosztorysy.h"
#include "model/number_forms.h"
#include "quantities/teksty_bledow.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct wynik_importu_cennika {
  bool ok = true;
  bool brak_pliku = false;  // the file does not exist: nothing imported, nothing said
  bool nie_cennik = false;  // the file holds no line of a price list
  int linia = 0;            // the refused line, from 1
  std::string blad;
  std::size_t dodane = 0;      // entries appended to the catalogue
  std::size_t zmienione = 0;   // entries of known indexes given the new price
  std::size_t linii = 0;       // lines of the file
};

// One item line of the list, in the order it merges.
struct pozycja_cennika {
  koszt_material material;
  int linia = 0;
};

// A price written with "." or "," in hundredths of the currency unit, computed
// from its digits: "1,10" is 110 exactly. Digits beyond the second decimal are
// rounded by `tryb` on their exact decimal value. Nothing for a text that is no
// plain decimal number, for a negative one and for one beyond 32 bits.
std::optional<std::uint32_t> cena_z_cennika(std::string_view tekst, RoundingMode tryb);

// Reads every item line of the list's bytes (a byte-order mark names UTF-8 or
// UTF-16, else windows-1250) for kind 'm' or 's'. The items come in the order
// they merge: a materials list from its last line up, an equipment list from
// its first line down. The first line that does not convert stops the reading
// with its number and reason; then `pozycje` is left empty.
wynik_importu_cennika czytaj_cennik(std::string_view bytes, char16_t rodzaj, RoundingMode tryb,
                                    std::vector<pozycja_cennika>& pozycje, const TekstyBledowKosztow& teksty = {});

// Gauge of the import: the whole per cent done.
using postep_cennika = std::function<void(int procent)>;

// Reads the price list `plik` and merges it into the catalogue: a known index
// gets only the new price (both `cena` and `cena_kat`), a new one is appended.
// The whole list is checked first; a refused line merges nothing.
wynik_importu_cennika koszt_import_sekocenbud(kosztorysy& k, stan_kosztow& stan, char16_t knr_typ_,
                                              const std::string& plik, RoundingMode tryb,
                                              const postep_cennika& postep = {},
                                              const TekstyBledowKosztow& teksty = {});

}  // namespace zen
