#include "quantities/przeliczenie.h"

#include "model/encoding.h"
#include "model/language_format.h"
#include "model/warnings.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace zen {

namespace {

using Skladnik = long double koszt_wartosc::*;

// The components that sum from positions into elements, and the twelve of them
// that a position being edited adds (without the additions).
constexpr std::array<Skladnik, 15> skladniki_pozycji = {
    &koszt_wartosc::nettor, &koszt_wartosc::nettom, &koszt_wartosc::nettos, &koszt_wartosc::skpr,
    &koszt_wartosc::skzm,   &koszt_wartosc::skps,   &koszt_wartosc::szkpr,  &koszt_wartosc::szkzm,
    &koszt_wartosc::szkps,  &koszt_wartosc::szr,    &koszt_wartosc::szm,    &koszt_wartosc::szs,
    &koszt_wartosc::spomr,  &koszt_wartosc::spomm,  &koszt_wartosc::spoms};

constexpr std::array<Skladnik, 18> wszystkie_skladniki = {
    &koszt_wartosc::nettor,    &koszt_wartosc::nettom,    &koszt_wartosc::nettos, &koszt_wartosc::net_narzr,
    &koszt_wartosc::net_narzm, &koszt_wartosc::net_narzs, &koszt_wartosc::skpr,   &koszt_wartosc::skzm,
    &koszt_wartosc::skps,      &koszt_wartosc::szr,       &koszt_wartosc::szm,    &koszt_wartosc::szs,
    &koszt_wartosc::szkpr,     &koszt_wartosc::szkzm,     &koszt_wartosc::szkps,  &koszt_wartosc::spomr,
    &koszt_wartosc::spomm,     &koszt_wartosc::spoms};

// The components that the merge adds: all but the additions.
constexpr std::array<Skladnik, 15> skladniki_scalane = {
    &koszt_wartosc::nettor,    &koszt_wartosc::nettom, &koszt_wartosc::nettos, &koszt_wartosc::net_narzr,
    &koszt_wartosc::net_narzm, &koszt_wartosc::net_narzs, &koszt_wartosc::skpr, &koszt_wartosc::skzm,
    &koszt_wartosc::skps,      &koszt_wartosc::szr,    &koszt_wartosc::szm,    &koszt_wartosc::szs,
    &koszt_wartosc::szkpr,     &koszt_wartosc::szkzm,  &koszt_wartosc::szkps};

constexpr long double dzielnik_groszy = 100.0L;

class Liczenie {
public:
  explicit Liczenie(RoundingMode tryb) : tryb_(tryb) {}

  long double round(long double x) const {
    const auto r = round_to_int64(x, tryb_);
    if (!r) throw std::range_error("wartość poza zakresem");
    return static_cast<long double>(*r);
  }
  std::int32_t round32(long double x) const { return do32(round(x)); }
  long double r100(long double x) const { return round(x * dzielnik_groszy) / dzielnik_groszy; }

  static std::int32_t do32(long double x) {
    if (x > static_cast<long double>(std::numeric_limits<std::int32_t>::max()) ||
        x < static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
      throw std::range_error("kwota poza zakresem liczb 32-bitowych");
    return static_cast<std::int32_t>(x);
  }
  static std::int32_t suma(std::int32_t a, std::int64_t b) { return do32(static_cast<long double>(a) + static_cast<long double>(b)); }

  void vat_brutto(koszt_wartosc& w, std::uint8_t n_vat) const {
    const long double stawka = static_cast<long double>(n_vat) / 100.0L;
    w.vat = round32(stawka * w.netto);
    w.brutto = round32((stawka + 1.0L) * w.netto);
  }

private:
  RoundingMode tryb_;
};

void narzuty(koszt_wartosc& w, bool z_dodatkami) {
  const long double r = z_dodatkami ? w.spomr : 0.0L;
  const long double m = z_dodatkami ? w.spomm : 0.0L;
  const long double s = z_dodatkami ? w.spoms : 0.0L;
  w.net_narzr = w.nettor + w.skpr + w.szr + w.szkpr + r;
  w.net_narzm = w.nettom + w.skzm + w.szm + w.szkzm + m;
  w.net_narzs = w.nettos + w.skps + w.szs + w.szkps + s;
}

// Upper-cases only the letters a to z: references compare so.
std::string klucz_odwolania(std::string_view t) {
  std::string k(t);
  for (char& c : k)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return k;
}

// Per-unit components and the net value of a computed position.
void wycen(koszt_pozycja& P, const koszt_pozycja& S, const koszt_parametry& p, const kosztorysy& k,
           const Liczenie& L) {
  const std::int32_t stala = P.wartosc.wart_netto;
  wart_zero(P.wartosc);
  P.wartosc.wart_netto = stala;
  koszt_wartosc& w = P.wartosc;
  for (const koszt_material& M : S.materialy) {
    const long double iloczyn = static_cast<long double>(M.cena) * M.norma;
    switch (M.rodzaj) {
      case u'r': w.nettor += L.r100(iloczyn); break;
      case u'm': w.nettom += L.r100(iloczyn * k.CorM); break;
      case u's': w.nettos += L.r100(iloczyn * k.CorS); break;
      default: break;  // other kinds take no part
    }
  }
  w.spomr = L.r100(S.pomR * w.nettor / 10000.0L);
  w.spomm = L.r100(S.pomM * w.nettom / 10000.0L);
  w.spoms = L.r100(S.pomS * w.nettos / 10000.0L);
  const auto proc = [](double v) { return static_cast<long double>(v) / 100.0L; };
  w.skpr = L.r100(proc(p.n_kpR) * w.nettor);
  w.skps = L.r100(proc(p.n_kpS) * w.nettos);
  w.skzm = L.r100(proc(p.n_kzM) * w.nettom);
  w.szkpr = L.r100(proc(p.n_zkpR) * w.skpr);
  w.szkps = L.r100(proc(p.n_zkpS) * w.skps);
  w.szkzm = L.r100(proc(p.n_zkzM) * w.skzm);
  w.szr = L.r100(proc(p.n_zR) * w.nettor);
  w.szs = L.r100(proc(p.n_zS) * w.nettos);
  w.szm = L.r100(proc(p.n_zM) * w.nettom);
  narzuty(w, true);
  w.netto = L.round32(L.round(w.net_narzr + w.net_narzm + w.net_narzs) * S.ilosc);
}

struct Wyniki {
  std::vector<kosztorys> lista;
  koszt_wartosc suma;
  std::vector<std::string> odwolania;
  koszt_pozycja robocza;
};

Wyniki licz(const kosztorysy& k, const stan_kosztow& stan, const Liczenie& L,
            const std::optional<edytowana_pozycja>& edycja) {
  Wyniki r{k.lista_kosztorysow, {}, {}, stan.pozycja_robocza};
  const koszt_pozycja& W = stan.pozycja_robocza;
  std::unordered_set<std::string> znane;
  koszt_wartosc& K = r.suma;
  for (std::size_t ei = 0; ei < r.lista.size(); ++ei) {
    kosztorys& E = r.lista[ei];
    wart_zero(E.wartosc);
    E.parametry = k.parametry;
    E.JobRate = k.JobRate;
    const bool biezacy = edycja && ei == stan.biezacy_kosztorys;
    for (std::size_t li = 0; li < E.elementy.size(); ++li) {
      koszt_element& El = E.elementy[li];
      wart_zero(El.wartosc);
      El.parametry = E.parametry;
      const bool element_edytowany =
          biezacy && edycja->rodzaj == edytowana_pozycja::Rodzaj::element && edycja->element == li;
      for (std::size_t pi = 0; pi < El.pozycje.size(); ++pi) {
        koszt_pozycja& P = El.pozycje[pi];
        const bool z_roboczej = biezacy && edycja->rodzaj == edytowana_pozycja::Rodzaj::pozycja &&
                                edycja->element == li && edycja->pozycja == pi;
        const koszt_pozycja& S = z_roboczej ? W : P;
        if (!z_roboczej) {
          std::string T = P.kat_nazwa + " " + P.kat_nr;
          if (znane.insert(klucz_odwolania(T)).second) r.odwolania.push_back(std::move(T));
        }
        if (S.wartosc.wart_netto == 0 || k.CalculationMode == 1)
          wycen(P, S, El.parametry, k, L);
        else
          P.wartosc.netto = S.wartosc.wart_netto;
        L.vat_brutto(P.wartosc, El.parametry.n_vat);
        koszt_wartosc& lw = El.wartosc;
        if (z_roboczej) {
          if (W.wartosc.wart_netto == 0) {
            r.robocza.wartosc.netto = P.wartosc.netto;
            r.robocza.wartosc.vat = P.wartosc.vat;
            r.robocza.wartosc.brutto = P.wartosc.brutto;
          }
          for (std::size_t c = 0; c < 12; ++c)
            lw.*skladniki_pozycji[c] += L.round(P.wartosc.*skladniki_pozycji[c] * W.ilosc);
          narzuty(lw, false);
          lw.netto = Liczenie::suma(lw.netto, P.wartosc.netto);
        } else {
          for (const Skladnik c : skladniki_pozycji) lw.*c += L.round(P.wartosc.*c * P.ilosc);
          narzuty(lw, true);
          if (element_edytowany)
            lw.netto = L.round32((lw.net_narzr + lw.net_narzm + lw.net_narzs) * W.ilosc);
          else
            lw.netto = Liczenie::suma(lw.netto, static_cast<std::int64_t>(L.round(P.wartosc.netto * El.ilosc)));
        }
        L.vat_brutto(lw, El.parametry.n_vat);
      }
      for (const Skladnik c : wszystkie_skladniki) E.wartosc.*c += El.wartosc.*c;
      E.wartosc.netto = Liczenie::suma(E.wartosc.netto, El.wartosc.netto);
      L.vat_brutto(E.wartosc, E.parametry.n_vat);
    }
    for (const Skladnik c : wszystkie_skladniki)
      if (c != &koszt_wartosc::net_narzs) K.*c += E.wartosc.*c;
    K.netto = Liczenie::suma(K.netto, E.wartosc.netto);
    // The equipment share absorbs the rounding differences and is never negative.
    const long double reszta = K.netto - K.net_narzr - K.net_narzm;
    K.net_narzs = reszta >= 0 ? reszta : 0;
    L.vat_brutto(K, k.parametry.n_vat);
  }
  return r;
}

// Rank of a code point in the Polish alphabet, case-blind; others before the letters.
std::uint32_t ranga(char32_t c) {
  static constexpr std::u32string_view alfabet = U"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";
  static constexpr std::u32string_view wielkie = U"AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŹŻ";
  if (auto i = alfabet.find(c); i != std::u32string_view::npos) return 0x110000u + static_cast<std::uint32_t>(i);
  if (auto i = wielkie.find(c); i != std::u32string_view::npos) return 0x110000u + static_cast<std::uint32_t>(i);
  return static_cast<std::uint32_t>(c);
}

}  // namespace

bool mniejsze_po_polsku(const std::string& a, const std::string& b) {
  const std::u32string x = to_u32(a);
  const std::u32string y = to_u32(b);
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                      [](char32_t p, char32_t q) { return ranga(p) < ranga(q); });
}

void wart_zero(koszt_wartosc& w) { w = koszt_wartosc{}; }

std::vector<koszt_element> przelicz_super_eles(const std::vector<kosztorys>& lista, RoundingMode tryb) {
  const Liczenie L(tryb);
  std::vector<koszt_element> wynik;
  for (const kosztorys& E : lista) {
    const int s = E.znak;
    for (const koszt_element& El : E.elementy) {
      auto G = std::find_if(wynik.begin(), wynik.end(), [&](const koszt_element& g) { return g.opis == El.opis; });
      if (G != wynik.end()) {
        for (const Skladnik c : skladniki_scalane) G->wartosc.*c += El.wartosc.*c;
        G->wartosc.netto = Liczenie::suma(G->wartosc.netto, El.wartosc.netto);
        L.vat_brutto(G->wartosc, G->parametry.n_vat);
      } else {
        koszt_element nowy;
        nowy.wartosc = El.wartosc;
        nowy.parametry = El.parametry;
        nowy.opis = El.opis;
        nowy.ilosc = 1;
        wynik.push_back(std::move(nowy));
        G = wynik.end() - 1;
      }
      for (const koszt_pozycja& P : El.pozycje) {
        auto Q = std::find_if(G->pozycje.begin(), G->pozycje.end(),
                              [&](const koszt_pozycja& q) { return q.opis == P.opis && q.kat_jedn == P.kat_jedn; });
        if (Q != G->pozycje.end()) {
          Q->ilosc += s * P.ilosc;
          for (const Skladnik c : skladniki_scalane) Q->wartosc.*c += s * P.wartosc.*c;
          Q->wartosc.netto = Liczenie::suma(Q->wartosc.netto, static_cast<std::int64_t>(s) * P.wartosc.netto);
        } else {
          G->pozycje.push_back(P);
          G->pozycje.back().ilosc = s * P.ilosc;
        }
      }
    }
  }
  return wynik;
}

wynik_przeliczenia przelicz(kosztorysy& k, stan_kosztow& stan, RoundingMode tryb,
                            const std::optional<edytowana_pozycja>& edycja) {
  const Liczenie L(tryb);
  try {
    Wyniki r = licz(k, stan, L, edycja);
    std::vector<koszt_element> scalone = przelicz_super_eles(r.lista, tryb);
    std::sort(r.odwolania.begin(), r.odwolania.end(), mniejsze_po_polsku);
    std::string lista;
    for (const std::string& t : r.odwolania) {
      if (!lista.empty()) lista += ", ";
      lista += t;
    }
    // The pass is complete: store everything at once.
    k.lista_kosztorysow = std::move(r.lista);
    k.wartosc = r.suma;
    k.lista_katalogow = std::move(lista);
    stan.pozycja_robocza.wartosc = r.robocza.wartosc;
    stan.super_elementy = std::move(scalone);
    return {};
  } catch (const std::range_error& e) {
    return {false, std::string("Przeliczenie kosztorysu przerwane: ") + e.what()};
  }
}

std::string tekst_sumy(const StringList& komunikaty, const std::string& netto, const std::string& brutto) {
  return formatuj_jezyk(read_lang_msg(komunikaty, "msg_CalcSumLabel", "Wartość netto z narz.: %s, brutto: %s"),
                        {netto, brutto});
}

std::string etykieta_sumy(const kosztorysy& k, const StringList& komunikaty, char separator, const std::string& waluta) {
  if (k.lista_kosztorysow.empty()) return {};
  const auto kwota = [&](std::int32_t grosze) {
    std::string t = format_fixed(static_cast<double>(grosze) / 100.0, 2, separator);
    return waluta.empty() ? t : t + " " + waluta;
  };
  return tekst_sumy(komunikaty, kwota(k.wartosc.netto), kwota(k.wartosc.brutto));
}

bool a_NegativeValueCalcExecute(kosztorysy& k, const stan_kosztow& stan) {
  if (stan.biezacy_kosztorys >= k.lista_kosztorysow.size()) return false;
  kosztorys& e = k.lista_kosztorysow[stan.biezacy_kosztorys];
  e.znak = static_cast<std::int8_t>(e.znak < 0 ? 1 : -1);
  return true;
}

std::string tytul_zakladki(const kosztorys& e, const std::string& nazwa) {
  return (e.znak < 0 ? "[-] " : "") + nazwa;
}

std::optional<std::string> a_CalcMakeDifferentialExecute(kosztorysy& k, stan_kosztow& stan, RoundingMode tryb,
                                                         const std::string& tytul_programu, std::string* blad) {
  std::vector<koszt_element> scalone;
  try {
    scalone = przelicz_super_eles(k.lista_kosztorysow, tryb);
  } catch (const std::range_error& e) {
    if (blad) *blad = e.what();
    return std::nullopt;
  }
  stan.super_elementy = scalone;
  if (scalone.empty()) return std::nullopt;
  if (k.lista_kosztorysow.size() >= 65536) {
    if (blad) *blad = "Zbyt wiele kosztorysów";
    return std::nullopt;
  }
  kosztorys D;
  D.dane_proj = k.lista_kosztorysow.front().dane_proj;
  D.elementy = std::move(scalone);
  D.zmieniony = true;
  const std::uint16_t poprzedni = stan.biezacy_kosztorys;
  k.lista_kosztorysow.push_back(std::move(D));
  const auto wynik = przelicz(k, stan, tryb);
  if (!wynik.ok) {
    k.lista_kosztorysow.pop_back();
    stan.biezacy_kosztorys = poprzedni;
    if (blad) *blad = wynik.blad;
    return std::nullopt;
  }
  const std::size_t n = k.lista_kosztorysow.size();
  stan.biezacy_kosztorys = static_cast<std::uint16_t>(n - 1);
  return "___" + tytul_programu + "___ - [" + std::to_string(n) + "/" + std::to_string(n) + "] " +
         k.lista_kosztorysow.back().plik;
}

}  // namespace zen
