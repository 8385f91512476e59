#pragma once
// The texts of the cost subsystem's read errors (estimate files, calculation
// schemes, the position library, the RMS catalogue and price lists), "%s"
// standing for what fills them in order: built in Polish, in the language of
// the interface when taken from the program's messages.
#include <string>

namespace zen {

struct ProjectState;
class StringList;

struct TekstyBledowKosztow {
  std::string nie_liczba = "%s: to nie jest liczba: \"%s\"";
  std::string nie_calkowita = "%s: to nie jest liczba całkowita: \"%s\"";
  std::string poza_zakresem = "%s: wartość poza zakresem: %s";
  std::string za_malo_pol = "%s: za mało pól: \"%s\"";
  std::string norma = "%s: norma nie jest liczbą: \"%s\"";
  std::string nie_czyta_pliku = "Nie można odczytać pliku %s";
  std::string wzor = "%s: nie można obliczyć wzoru \"%s\": %s";
  std::string przed_elementem = "%s: pozycja przed pierwszym elementem została pominięta";
  std::string brak_jednostki = "%s: brak kodu jednostki po indeksie: %s";
  std::string indeks = "%s: indeks nie jest liczbą całkowitą: %s";
  std::string wiersz_katalogu = "Wiersz %s katalogu: %s";
  std::string wiersz_cennika = "Wiersz %s cennika: %s";
  std::string za_malo_pol_wiersza = "za mało pól";
  std::string brak_rodzaju = "brak rodzaju";
  std::string nieznany_rodzaj = "nieznany rodzaj";
  std::string liczba_calkowita = "'%s' nie jest liczbą całkowitą";
  std::string ujemny_indeks = "ujemny indeks";
  std::string indeks_cennika = "indeks '%s' nie jest liczbą całkowitą";
  std::string kod_jednostki = "kod jednostki '%s' poza zakresem 0-255";
  std::string ujemna_cena = "ujemna cena '%s'";
  std::string cena = "cena '%s' nie jest liczbą";
  std::string brak_pliku = "Pliku nie znaleziono: %s%s";
  // The program's messages the texts came from, for the reason of a refused
  // read; none: the built-in ones.
  const StringList* komunikaty = nullptr;
};

// The texts in the language of `program`'s messages.
TekstyBledowKosztow teksty_bledow_kosztow(const ProjectState& program);

// The refusal of `plik` that the calling thread's last read_file could not
// read: not found when it is missing, else the program's refusal with the
// reason (a FIFO, a folder or a device stands there).
std::string odmowa_odczytu(const TekstyBledowKosztow& teksty, const std::string& plik);

}  // namespace zen
