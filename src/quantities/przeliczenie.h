#pragma once
// Recomputation of every value of the cost estimates, the merge of the open
// estimates by description, and the negative and differential estimates.
#include "model/kosztorysy.h"
#include "model/number_forms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zen {

class StringList;

// Sets the eighteen components and the four totals of a value block to zero.
void wart_zero(koszt_wartosc& w);

// The position or element of the current estimate that the position dialog is
// editing while it shows (and was not cancelled): its data come from the
// working position `pozycja_robocza` instead of the stored record.
struct edytowana_pozycja {
  enum class Rodzaj { pozycja, element };
  Rodzaj rodzaj = Rodzaj::pozycja;
  std::uint16_t element = 0;
  std::uint16_t pozycja = 0;  // for Rodzaj::pozycja only
};

struct wynik_przeliczenia {
  bool ok = true;
  std::string blad;  // why the pass stopped; nothing was changed then
};

// Recomputes every position, element and estimate and the project totals, the
// merged elements and the list of catalogue references. A total that leaves the
// 32-bit range stops the pass before anything is stored: the values stay those
// of the last complete pass and the result says why.
wynik_przeliczenia przelicz(kosztorysy& k, stan_kosztow& stan, RoundingMode tryb,
                            const std::optional<edytowana_pozycja>& edycja = std::nullopt);

// The sum label of the estimate windows, in the language of `komunikaty`: the
// net and gross amounts put into its text. tekst_sumy gives it for amounts
// already written; etykieta_sumy for the project's totals, empty with no estimate.
std::string tekst_sumy(const StringList& komunikaty, const std::string& netto, const std::string& brutto);
std::string etykieta_sumy(const kosztorysy& k, const StringList& komunikaty, char separator = ',',
                          const std::string& waluta = "zł");

// Merges the elements of `lista` by description and their positions by
// description and unit, each estimate weighted by its sign. Raises
// std::range_error when an integer total leaves the 32-bit range.
std::vector<koszt_element> przelicz_super_eles(const std::vector<kosztorys>& lista, RoundingMode tryb);

// "Kosztorys ujemny": negates the sign of the current estimate. False when there is none.
bool a_NegativeValueCalcExecute(kosztorysy& k, const stan_kosztow& stan);
// The tab title of an estimate: "[-] " before the name of a negative one.
std::string tytul_zakladki(const kosztorys& e, const std::string& nazwa);

// "Utwórz różnicowy": appends an estimate made of every merged element, marks
// it modified, recomputes and makes it current. Gives the window caption
// "___%s___ - [%d/%d] %s", or nothing when there was nothing to merge or the
// recomputation failed (then `blad` says why and no estimate is added).
std::optional<std::string> a_CalcMakeDifferentialExecute(kosztorysy& k, stan_kosztow& stan, RoundingMode tryb,
                                                         const std::string& tytul_programu,
                                                         std::string* blad = nullptr);

// Case-blind order of the Polish alphabet (a ą b c ć ... ż); other characters
// before the letters, by code point.
bool mniejsze_po_polsku(const std::string& a, const std::string& b);

}  // namespace zen
