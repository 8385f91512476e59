/*
 * Carries interface texts both ways between a language document and the windows' components.
 * Applying looks up a component's value in the section named after its window, cuts it into items
 * or cells and overwrites the texts in place. Exporting walks the same component kinds and joins
 * their texts with the same separators, so a change to one value format must be made on both
 * sides. Both directions let a window prepare its components first, and after applying the window
 * is told that its texts changed.
 */
#include "configuration/language.h"

#include "configuration/language_keys.h"
#include "configuration/table_rows.h"
#include "model/encoding.h"

#include <algorithm>

namespace zen {

// The result has at least one piece: an empty value gives one empty string, and a separator at the
// end gives a last empty piece, so "a\nb\n" cut at "\n" yields "a", "b" and "". The separator must
// not be empty, since the search would then stay at the same position and the loop would not end.
std::vector<std::string> kawalki_jezyka(std::string_view value, std::string_view separator) {
  std::vector<std::string> kawalki;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = value.find(separator, start);
    if (at == std::string_view::npos) {
      kawalki.emplace_back(value.substr(start));
      return kawalki;
    }
    kawalki.emplace_back(value.substr(start, at - start));
    start = at + separator.size();
  }
}

namespace {

constexpr int kNieTlumaczony = 100;

// Piece k replaces entry k while the list has one; the list keeps its length.
void zastap(std::vector<std::string>& lista, const std::vector<std::string>& kawalki) {
  // Entries past the last piece keep their text: "x\ny" applied to a, b, c leaves x, y, c. An
  // empty value is still one empty piece, so it blanks the first entry.
  for (std::size_t k = 0; k < kawalki.size() && k < lista.size(); ++k) lista[k] = kawalki[k];
}

// What a missing key does depends on the kind: a Caption is emptied, while the other kinds keep
// the texts they have.
void tlumacz_skladnik(const IniDocument& jezyk, const std::string& sekcja, platform::Component& c) {
  using K = platform::ComponentKind;
  const std::optional<std::string> wartosc = jezyk.value(sekcja, c.name);
  switch (c.kind) {
    case K::Label:
    case K::Action:
      if (wartosc) c.caption = *wartosc;
      break;
    case K::Caption: c.caption = wartosc.value_or(std::string()); break;
    case K::List:
    case K::TabControl:
    case K::TreeView:
      if (wartosc && c.translated_items) zastap(c.items, kawalki_jezyka(*wartosc, "\\n"));
      // Checked even when no value was found. An index of -1, no choice, passes through unchanged.
      if (c.item_index >= static_cast<int>(c.items.size())) c.item_index = 0;
      break;
    case K::RadioGroup:
      if (wartosc) {
        // "Title\rOne\nTwo" sets the caption to Title and the items to One and Two; without "\r"
        // the whole value is items and the caption stays.
        const std::size_t r = wartosc->find("\\r");
        if (r != std::string::npos) {
          c.caption = wartosc->substr(0, r);
          zastap(c.items, kawalki_jezyka(std::string_view(*wartosc).substr(r + 2), "\\n"));
        } else {
          zastap(c.items, kawalki_jezyka(*wartosc, "\\n"));
        }
      }
      break;
    case K::Grid:
      if (wartosc && c.grid != nullptr) {
        const std::vector<std::string> kolumny = kawalki_jezyka(*wartosc, "\\r");
        // Columns come first, rows within them: "A\n1\rB" puts A and 1 into column 0 and B at the
        // top of column 1. Pieces beyond the grid's size are dropped, and an empty piece keeps the
        // cell's text.
        for (std::size_t col = 0; col < kolumny.size() && static_cast<int>(col) < c.grid->ColCount; ++col) {
          const std::vector<std::string> wiersze = kawalki_jezyka(kolumny[col], "\\n");
          for (std::size_t row = 0; row < wiersze.size() && static_cast<int>(row) < c.grid->RowCount; ++row)
            if (!wiersze[row].empty()) c.grid->set_Cells(static_cast<int>(col), static_cast<int>(row), wiersze[row]);
        }
      }
      break;
  }
  // Hints are looked up by component name alone, so components of the same name in different
  // windows share one.
  if (const auto hint = jezyk.value("h", c.name)) c.hint = *hint;
}

}  // namespace

void tlumacz_formularz(const IniDocument& jezyk, platform::Form& okno) {
  if (okno.Tag == kNieTlumaczony) return;
  // Must precede the loop: the options dialog sets its grid pointers here, and a grid without one
  // is skipped.
  okno.texts_about_to_change();
  // The window's own caption: a missing key empties it, as it does a button's.
  okno.Caption = jezyk.value(okno.Name, okno.Name).value_or(std::string());
  for (platform::Component& c : okno.components)
    if (c.tag != kNieTlumaczony) tlumacz_skladnik(jezyk, okno.Name, c);
  ++okno.texts_generation;
  // Must follow the loop, because the options dialog copies the finished component texts into its
  // controls here.
  okno.texts_changed();
}

void tlumacz_formularze(const IniDocument& jezyk, const std::vector<platform::Form*>& okna) {
  for (platform::Form* okno : okna)
    if (okno != nullptr) tlumacz_formularz(jezyk, *okno);
}

namespace {

std::string zlacz(const std::vector<std::string>& kawalki, std::string_view separator) {
  std::string wynik;
  for (std::size_t i = 0; i < kawalki.size(); ++i) {
    if (i) wynik.append(separator);
    wynik += kawalki[i];
  }
  return wynik;
}

// The inverse of tlumacz_skladnik: each kind is written in the format that function cuts apart.
std::string wartosc_skladnika(const platform::Component& c) {
  using K = platform::ComponentKind;
  switch (c.kind) {
    case K::Label:
    case K::Caption:
    case K::Action: return c.caption;
    case K::List:
    case K::TreeView:
    case K::TabControl: return zlacz(c.items, "\\n");
    case K::RadioGroup: return c.caption + "\\r" + zlacz(c.items, "\\n");
    case K::Grid: {
      std::vector<std::string> kolumny;
      for (int col = 0; c.grid != nullptr && col < c.grid->ColCount; ++col) {
        std::vector<std::string> komorki{c.grid->cell(col, 0)};
        // Columns past the fixed ones give only their title. With one fixed column and three rows
        // the value looks like "T\n1\n2\rU".
        if (col < c.grid->FixedCols)
          for (int row = 1; row < c.grid->RowCount; ++row) komorki.push_back(c.grid->cell(col, row));
        kolumny.push_back(zlacz(komorki, "\\n"));
      }
      return zlacz(kolumny, "\\r");
    }
  }
  return {};
}

}  // namespace

std::string plik_jezyka_z_okien(const std::vector<platform::Form*>& okna, const std::vector<KolumnaJezyka>& kolumny) {
  // One key line; a value with outer blanks goes in quotes so that the reader keeps them.
  const auto linia = [](std::string_view klucz, std::string_view wartosc) {
    return std::string(klucz) + "=" + ini_value_text(wartosc) + "\r\n";
  };
  std::string t = "[format]\r\nutf=1\r\n[messages]\r\n";
  for (const TekstJezyka& k : komunikaty_programu()) t += linia(k.klucz, k.tekst);
  t += "[Columns]\r\n";
  for (const KolumnaJezyka& k : kolumny) t += linia(k.id, k.nazwa);
  t += "[Columns_units]\r\n";
  for (const KolumnaJezyka& k : kolumny) t += linia(k.id, k.jednostka);
  // Hints from all windows are gathered aside because they share the one [h] section written at
  // the end.
  std::string podpowiedzi;
  // The single texts: the program's, then those the windows read by key.
  std::vector<TekstJezyka> pojedyncze(teksty_pojedyncze().begin(), teksty_pojedyncze().end());
  for (const platform::Form* okno : okna)
    if (okno != nullptr)
      for (const platform::Form::KeyText& k : okno->key_texts) pojedyncze.push_back({k.section, k.key, k.text});
  // Holds addresses of elements of pojedyncze, which therefore must not grow from here on.
  std::vector<const TekstJezyka*> zapisane;
  for (platform::Form* okno : okna) {
    // Single texts belonging to a window skipped here are not marked as written, so they come out
    // with the leftover sections below.
    if (okno == nullptr || okno->Tag == kNieTlumaczony) continue;
    okno->texts_about_to_change();
    t += "[" + okno->Name + "]\r\n" + linia(okno->Name, okno->Caption);
    for (const platform::Component& c : okno->components) {
      if (c.tag == kNieTlumaczony) continue;
      // A list whose items are not translated gets no value line, yet its hint is still exported.
      if (c.kind != platform::ComponentKind::List || c.translated_items) t += linia(c.name, wartosc_skladnika(c));
      if (!c.hint.empty()) podpowiedzi += linia(c.name, c.hint);
    }
    // The window's single texts that other parts read.
    for (const TekstJezyka& k : pojedyncze)
      if (equals_ignore_case(k.sekcja, okno->Name) && okno->component(k.klucz) == nullptr) {
        t += linia(k.klucz, k.tekst);
        zapisane.push_back(&k);
      }
  }
  // The sections of no window, each once, in the table's order.
  std::vector<std::string_view> sekcje;
  for (const TekstJezyka& k : pojedyncze)
    if (std::find(zapisane.begin(), zapisane.end(), &k) == zapisane.end() &&
        std::find(sekcje.begin(), sekcje.end(), k.sekcja) == sekcje.end())
      sekcje.push_back(k.sekcja);
  for (std::string_view sekcja : sekcje) {
    t += "[" + std::string(sekcja) + "]\r\n";
    for (const TekstJezyka& k : pojedyncze)
      if (k.sekcja == sekcja && std::find(zapisane.begin(), zapisane.end(), &k) == zapisane.end())
        t += linia(k.klucz, k.tekst);
  }
  // The rows of the table under the profile, which a language's file replaces whole.
  t += "[TableContent]\r\n";
  const std::vector<std::string>& wiersze = wbudowane_wiersze_tabeli();
  for (std::size_t i = 0; i < wiersze.size(); ++i) t += linia("tab_" + std::to_string(i), wiersze[i]);
  return t + "[h]\r\n" + podpowiedzi;
}

std::string jezyk_systemu(std::string_view locale) {
  // Only the first two characters count, so "pl" and "pl_PL" both give "polski", and an empty name
  // gives "english". The result has to match an entry of the language list, which also names the
  // language file.
  return locale.size() >= 2 && (locale.substr(0, 2) == "pl" || locale.substr(0, 2) == "PL") ? "polski" : "english";
}

}  // namespace zen
