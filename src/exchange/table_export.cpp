#include "exchange/table_export.h"

#include "model/utils.h"

namespace zen {

ObrazSiatki obraz_siatki(const TStringGrid& siatka) {
  ObrazSiatki o;
  o.stale_wiersze = siatka.FixedRows;
  o.stale_kolumny = siatka.FixedCols;
  for (int c = 0; c < siatka.ColCount; ++c) {
    o.wyrownanie.push_back(siatka.ColAlignment(c));
    o.ukryta.push_back(siatka.ColWidth(c) <= 0);
  }
  for (int r = 0; r < siatka.RowCount; ++r) {
    std::vector<std::string> wiersz;
    for (int c = 0; c < siatka.ColCount; ++c) wiersz.push_back(siatka.Cells(c, r));
    o.komorki.push_back(std::move(wiersz));
  }
  return o;
}

namespace {

std::string html_tekst(const std::string& tekst) {
  std::string wynik;
  for (const char z : tekst) {
    switch (z) {
      case '&': wynik += "&amp;"; break;
      case '<': wynik += "&lt;"; break;
      case '>': wynik += "&gt;"; break;
      case '"': wynik += "&quot;"; break;
      default: wynik += z;
    }
  }
  return wynik;
}

}  // namespace

std::string Contents2HTML(const ObrazSiatki& o) {
  std::string h = "<table width=\"100%\" border=1 style=\"border: solid 1 #000; border-collapse: collapse\">\r\n";
  for (std::size_t r = 0; r < o.komorki.size(); ++r) {
    h += "<tr>\r\n";
    const auto& wiersz = o.komorki[r];
    for (std::size_t c = 0; c < wiersz.size(); ++c) {
      const bool staly = static_cast<int>(r) < o.stale_wiersze || static_cast<int>(c) < o.stale_kolumny;
      h += staly ? "<th" : "<td";
      if (!staly && c < o.wyrownanie.size()) {
        if (o.wyrownanie[c] == Wyrownanie::prawo) h += " align=right";
        else if (o.wyrownanie[c] == Wyrownanie::srodek) h += " align=center";
      }
      if (staly) h += " bgcolor=#eee";
      h += ">";
      if (!wiersz[c].empty()) {
        if (o.pogrubienie) h += "<b>";
        if (o.kursywa) h += "<i>";
        if (o.przekreslenie) h += "<strike>";
        if (o.podkreslenie) h += "<u>";
        h += html_tekst(wiersz[c]);
        if (o.podkreslenie) h += "</u>";
        if (o.przekreslenie) h += "</strike>";
        if (o.kursywa) h += "</i>";
        if (o.pogrubienie) h += "</b>";
      }
      h += staly ? "</th>\r\n" : "</td>\r\n";
    }
    h += "</tr>\r\n\r\n";
  }
  h += "</table>\r\n";
  return h;
}

std::string tabela_tsv(const ObrazSiatki& o) {
  std::string t;
  for (const auto& wiersz : o.komorki) {
    bool pierwsza = true;
    for (std::size_t c = 0; c < wiersz.size(); ++c) {
      if (c < o.ukryta.size() && o.ukryta[c]) continue;
      if (!pierwsza) t += '\t';
      pierwsza = false;
      // A comment's line break mark "\\P" is written as the line break it stands for.
      const std::string k = zamien_wszystkie("\\P", "\n", wiersz[c]);
      if (k.find_first_of("\r\n\t\"") == std::string::npos) {
        t += k;
        continue;
      }
      t += '"';
      for (const char z : k) {
        if (z == '"') t += '"';
        t += z;
      }
      t += '"';
    }
    t += "\r\n";
  }
  return t;
}

}  // namespace zen
