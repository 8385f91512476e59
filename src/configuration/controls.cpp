/*
 * Describes the controls of the options dialog, and those of other windows that the settings feed,
 * as one table of names, kinds and starting values. Small builders fill a ControlDef for each
 * kind, build_table appends them in order, and control_table builds the result on first use and
 * hands out the same constant table afterwards. Controls refer to pages by number, to frames by
 * name and to groups by caption, so these texts and numbers must change together. The shared item
 * lists also supply the choices of several combos.
 */
#include "configuration/controls.h"

#include <algorithm>

namespace zen {

// ---------------------------------------------------------------------------
// Shared item lists

const std::vector<std::string>& precision_items() {
  // For the first six items the index equals the number of decimals, so index 2 is "0.00". The
  // last three are steps of five, so from index 6 on the index is no longer a digit count. The
  // list is a local static: it is built on the first call, and the returned reference stays valid
  // afterwards.
  static const std::vector<std::string> items{"0",      "0.0",     "0.00", "0.000", "0.0000",
                                              "0.00000", "0.5",     "0.05", "0.005"};
  return items;
}

const std::vector<std::string>& line_type_items() {
  // The samples are the texts that cells hold, not just pictures: the first one is also written
  // into the starting row of sag_Layers. Changing a character here changes both places, because
  // that row takes it from this list.
  static const std::vector<std::string> items{
      "—————————", "—  —  —  —  —  —", "· · · · · · · · · · · · · ", "— · — · — · — · — ",
      "— ·· — ·· — ·· — ··"};
  return items;
}

const std::vector<std::string>& data_list_names() {
  // The position identifies a list. The terrain-description editor asks for number 9, which is
  // "Opis terenu [opisy terenu]", so a new name belongs at the end; inserting one earlier would
  // shift the numbers after it.
  static const std::vector<std::string> items{
      "Materiał rury/rury osłonowej", "Komentarz [tabela \"Dane\"]", "Medium [kolizje]",
      "Opis [kolizje]", "Opis [rury osłonowe]", "Opis węzła [schemat]", "Opis odcinka [schemat]",
      "Typ rury [rury osłonowe]", "Typ kosztorysu [kosztorys]", "Opis terenu [opisy terenu]",
      "Opis studzienki [studzienki]", "Opis węzła ze studzienką [schemat]", "Opis obiektu [obiekty]",
      "Opis rzędnej [dodatkowe rzędne]"};
  return items;
}

const std::vector<OptionsPage>& options_pages() {
  // The number of a page equals its position here, is the first argument of the builders below,
  // and is the last value of a node in options_tree(). In the captions "&" marks the access key,
  // which is why the tree repeats the captions without it.
  static const std::vector<OptionsPage> pages{
      {0, "ts_Scale", "&Rysunek"},
      {1, "ts_Table", "&Tabela"},
      {2, "ts_Lines", "&Linie"},
      {3, "ts_Fonts", "&Czcionki"},
      {4, "ts_Other", "&Inne"},
      {5, "ts_DataTableColumns", "&Kolumny"},
      {6, "ts_CrossSection", "&Przekrój"},
      {7, "ts_Layers", "&Warstwy"},
      {8, "ts_AutoFill", "&Autouzupełnianie"},
      {9, "ts_Company", "&Użytkownik"},
      {10, "ts_Auto_list", "Listy danych"},
      {11, "ts_AutoSave", "Bezpieczeństwo"},
      {12, "ts_DrawingParams", "Parametry"},
      {13, "ts_DrawingParams2", "Parametry 2"},
      {14, "ts_DataTable", "&Tabela \"Dane\""},
      {15, "ts_Warnings", "&Ostrzeżenia"},
      {16, "ts_Personnel", "Kadra"},
  };
  return pages;
}

const std::vector<OptionsTreeNode>& options_tree() {
  // The third value is the depth and the last one the page. A node of depth 2 belongs to the
  // nearest node of depth 1 above it: "Kadra" lies under "Użytkownik", "Warstwy" under "Rysunek".
  // Moving a line can therefore change its parent. The 17 nodes lead to 17 different pages, so no
  // page is left without an entry.
  static const std::vector<OptionsTreeNode> nodes{
      {0, "Użytkownik", 1, 9},           {1, "Kadra", 2, 16},
      {2, "Rysunek", 1, 0},              {3, "Warstwy", 2, 7},
      {4, "Tabela", 2, 1},               {5, "Czcionki", 2, 3},
      {6, "Linie", 2, 2},                {7, "Parametry profilu", 2, 12},
      {8, "Parametry profilu 2", 2, 13}, {9, "Tabela \"Dane\"", 1, 5},
      {10, "Autouzupełnianie", 2, 8},    {11, "Parametry tabeli", 2, 14},
      {12, "Listy danych", 1, 10},       {13, "Przekrój", 1, 6},
      {14, "Bezpieczeństwo", 1, 11},     {15, "Ostrzeżenia", 1, 15},
      {16, "Inne", 1, 4},
  };
  return nodes;
}

// ---------------------------------------------------------------------------
// The table

namespace {

constexpr std::uint32_t kBialy = 0x00FFFFFF;

// The common start of the builders. Fields not set here or by the builder keep the defaults of
// ControlDef, so a new field needs a default that suits the existing entries.
ControlDef base(const char* window, int page, ControlKind kind, const char* name, const char* caption) {
  ControlDef d;
  d.window = window;
  d.page = page;
  d.kind = kind;
  d.name = name;
  d.caption = caption;
  return d;
}

// Options-dialog builders.
ControlDef check(int page, const char* name, const char* caption, bool on) {
  ControlDef d = base(kOknoOpcji, page, ControlKind::Check, name, caption);
  d.checked = on;
  return d;
}

// Without a limit max_length is passed as 0. The starting value is text even for numbers; the
// filter names the kind of keys, and nothing here checks that `text` fits it.
ControlDef edit(int page, const char* name, const char* caption, const char* text,
                KeyFilter filter = KeyFilter::None, int max_length = 0) {
  ControlDef d = base(kOknoOpcji, page, ControlKind::Edit, name, caption);
  d.text = text;
  d.filter = filter;
  d.max_length = max_length;
  return d;
}

ControlDef combo(int page, const char* name, const char* caption, std::vector<std::string> items, int index) {
  ControlDef d = base(kOknoOpcji, page, ControlKind::Combo, name, caption);
  d.items = std::move(items);
  d.index = index;
  // The text starts as the chosen item: index 2 of cb_dokl gives "0.00". With index -1, or one
  // past the end, the text keeps its default, so combos without a choice need their text set by
  // hand if they are to show one.
  if (index >= 0 && index < static_cast<int>(d.items.size())) d.text = d.items[static_cast<std::size_t>(index)];
  return d;
}

ControlDef radio(int page, const char* name, const char* caption, std::vector<std::string> items, int index) {
  ControlDef d = base(kOknoOpcji, page, ControlKind::Radio, name, caption);
  d.items = std::move(items);
  // Unlike combo(), the choice is held by the index alone and no text is derived from it.
  d.index = index;
  return d;
}

ControlDef spin(int page, const char* name, const char* caption, int min, int max, int value) {
  ControlDef d = base(kOknoOpcji, page, ControlKind::Spin, name, caption);
  d.min = min;
  d.max = max;
  // The starting value shares the `index` field with the choice of combos and radios. The
  // arguments run min, max, value: 50, 150, 100 for se_SymbolSize. All three are int, so a swapped
  // pair still compiles.
  d.index = value;
  return d;
}

ControlDef panel(int page, const char* name, const char* caption, std::uint32_t colour) {
  ControlDef d = base(kOknoOpcji, page, ControlKind::Panel, name, caption);
  d.colour = colour;
  return d;
}

ControlDef label(int page, const char* name, const char* caption) {
  ControlDef d = base(kOknoOpcji, page, ControlKind::Label, name, caption);
  // Caption and text start equal. Code that shows a changing value can replace the text and leave
  // the caption as it was.
  d.text = caption;
  return d;
}

ControlDef button(int page, const char* name, const char* caption) {
  return base(kOknoOpcji, page, ControlKind::Button, name, caption);
}

ControlDef grid(int page, const char* name, std::vector<std::string> titles, int cols, int rows,
                int fixed_cols = 1, int fixed_rows = 1) {
  ControlDef d = base(kOknoOpcji, page, ControlKind::Grid, name, "");
  // The titles go into `items`, while the rows go into `cells`, which the caller fills afterwards
  // if the grid starts with content. The column count is passed separately and must be kept in
  // step with the titles.
  d.items = std::move(titles);
  d.grid_cols = cols;
  d.grid_rows = rows;
  d.fixed_cols = fixed_cols;
  d.fixed_rows = fixed_rows;
  return d;
}

// A named group frame; the controls in it name it with in_frame.
ControlDef frame(int page, const char* name, const char* caption) {
  return base(kOknoOpcji, page, ControlKind::Group, name, caption);
}

// Builder for the controls of other windows.
ControlDef other(const char* window, ControlKind kind, const char* name, const char* caption) {
  // Page -1 means the control lies on no options page. The buttons below the pages use -1 too, so
  // the window name is what tells the two apart.
  return base(window, -1, kind, name, caption);
}

std::vector<ControlDef> build_table() {
  using K = ControlKind;
  using F = KeyFilter;
  std::vector<ControlDef> t;
  // Takes its argument by value: a temporary or a moved `d` is moved on, while a plain add(d)
  // copies. That copy is what lets the later blocks go on using the same `d`.
  auto add = [&t](ControlDef d) { t.push_back(std::move(d)); };

  // Page 0 "&Rysunek".
  {
    // The row titles name the scales in the drawing's table ("Skala pozioma: 1:200").
    ControlDef d = grid(0, "sag_DrawingProperties", {"", "Profil", "Przekrój", "Schemat"}, 4, 5);
    // Row 0 repeats the titles and column 0 names the rows, which leaves the values at rows 1 to 4
    // and columns 1 to 3. The horizontal profile scale, 200, is therefore at row 1, column 1. The
    // size must stay 4 by 5 as passed to grid().
    d.cells = {{"", "Profil", "Przekrój", "Schemat"},
               {"Skala pozioma", "200", "10", "100"},
               {"Skala pionowa", "100", "10", "100"},
               {"Tytuł", "PROFIL PODŁUŻNY", "PRZEKRÓJ POPRZECZNY", "SCHEMAT"},
               {"Numer", "3", "2", "1"}};
    add(std::move(d));
  }
  add(combo(0, "cb_jedn", "", {"mm", "cm", "dm", "m", "dam", "hm", "km"}, 0).filtered(F::Real));
  add(check(0, "cb_Fit2Page", "Dopasuj rysunek profilu do strony", false));
  add(edit(0, "e_skala_krot", "Zmieniaj skalę \"X\" co: ", "50", F::Real));
  add(panel(0, "p_BackgroundColor", "Kliknij by wybrać...", kBialy));
  add(edit(0, "e_TrimSections", "Skracaj odcinki dłuższe niż... (rysunek schematu) [m]: ", "2000", F::Real, 6));
  // The hint states the default in words, so it must follow a change of the starting value 100.
  add(spin(0, "se_SymbolSize", "Rozmiar symboli armatury [%]", 50, 150, 100).with_hint("Wartość domyślna: 100%"));
  add(check(0, "cb_MarkFlowDirect", "Zaznaczaj kierunek przepływu na rysunkach profilu i schematu", false));
  add(check(0, "cb_MarkFlowDirectOnEverySectionOnScheme", "Na rysunku schematu na każdym odcinku", true));
  add(check(0, "cb_ProfilesNamesOnScheme", "Umieszczaj nazwy profili na rysunku schematu", false));
  add(check(0, "cb_AddZOrdinateOnScheme", "Na rysunku schematu przypisz rzędną rury jako współrzędną Z", false));
  add(label(0, "l_DefaultInfotableChoose", "Domyślna metryka: "));
  add(button(0, "sb_DefaultInfotableChoose", "").with_hint("Wybierz domyślny szablon metryki"));
  add(label(0, "l_FileSettings", "Konfiguracja: Domyślna"));
  add(button(0, "sb_ClearSettingsFile", "X").with_hint("Zastosuj dla projektu konfigurację domyślną"));

  // Page 1 "&Tabela".
  add(combo(1, "cb_Distance", "", {"Metr", "Dekametr", "Hektometr", "Kilometr", "Automatycznie"}, 4)
          .filtered(F::Real));
  add(check(1, "l_Distance", "Odległość", true));
  // The limit of 5 is repeated in the hint text.
  add(edit(1, "e_GradientPrefix", "Przedrostek: ", "", F::None, 5)
          .with_hint("Przedrostek może się składać z maks. 5 znaków"));
  add(combo(1, "cb_GradientModeDrawing", "", {"%", "‰", "Odwrotność"}, 0));
  const char* umiesc = "Umieść w tabeli jeżeli niepuste ";
  // The frame is linked to its controls by the name given to in_frame. The compiler does not
  // compare these strings, so a renamed frame has to be renamed in the four checks below as well.
  add(frame(1, "gb_AutoRowsInTable", umiesc));
  add(check(1, "cb_AutoLine", "\"Linia\" i \"Linia2\"", true).in_frame("gb_AutoRowsInTable"));
  add(check(1, "cb_AutoAngle", "\"Kąt\"", true).in_frame("gb_AutoRowsInTable"));
  add(check(1, "cb_AutoTerrainDesc", "\"Opis terenu\"", true).in_frame("gb_AutoRowsInTable"));
  add(check(1, "cb_AutoProjGroundLevel", "\"Teren proj.\"", true).in_frame("gb_AutoRowsInTable"));
  add(grid(1, "sag_TableContent", {"Lp.", "", "Opis", "Jedn.", "Dokł.", "Węzeł", "Formuła", "Wys.", "Łącz"}, 9, 2));
  // Hidden and without a choice: index -1 leaves its text blank until something is selected. It
  // offers the full shared list, with the steps of five.
  add(combo(1, "cb_Precision", "", precision_items(), -1).hidden());

  // Page 2 "&Linie".
  {
    // The names of the fifteen fixed line kinds; user kinds show their own.
    ControlDef d = grid(2, "sag_Lines", {"Linia", "Rysuj", "Kolor", "Warstwa", "Jak rura", "Media"}, 6, 16);
    // The one empty row stands for the title row, so the names pushed below begin at row 1. Title
    // row and fifteen names make the 16 rows passed to grid(); another fixed kind needs that
    // number raised.
    d.cells = {{}};
    for (const char* nazwa : {"Teren istniejący", "Rura", "Dno wykopu", "Linia 1", "Linia 2", "Tabela", "Metryka",
                              "Komentarze i opisy", "Teren projektowany", "Oś rury", "Rury osłonowe", "Obiekty",
                              "Symbole armatury", "Obsypka", "Kreskowanie"})
      d.cells.push_back({nazwa});
    add(std::move(d));
  }
  add(check(2, "cb_1PipeLine", "Pojedyncza linia rury", false));
  add(edit(2, "e_DrawAxisFrom", "Rysuj oś rury od średnicy [mm]", "0", F::Integer));
  // Index 0 starts with the colour from sag_Lines. The position of an item is its meaning, so new
  // choices go at the end.
  add(radio(2, "rg_PipeLineColor", "Kolor linii rury taki jak kolor: ",
            {"rury z powyższej tabeli", "rury w typoszeregu", "przypisany do typu sieci"}, 0));
  // These three combos start hidden with index -1. "0" is the one layer name known at the start;
  // it is also the name in the starting row of sag_Layers.
  add(combo(2, "cb_warstwy", "", {"0"}, -1).hidden());
  add(combo(2, "cb_LineType", "", line_type_items(), -1).hidden());
  add(combo(2, "cb_LineName", "", {}, -1).hidden());

  // Page 3 "&Czcionki".
  {
    ControlDef fonts = combo(3, "cb_fonts", "Nazwa:", {}, -1).by_text();
    // The item list is empty here, so combo() cannot derive a text from an index and the font name
    // is written directly.
    fonts.text = "arial";
    add(std::move(fonts));
  }
  add(button(3, "sb_Folder", "")
          .with_hint("Kliknij by określić katalog z czcionkami domyślnego programu CAD"));
  {
    // The fonts folder of the CAD program: none is associated here.
    ControlDef d = label(3, "lab_kat", "Katalog: ");
    // Replaces the text that label() copied from the caption; the caption "Katalog: " stays. The
    // doubled backslash is one character in the string.
    d.text = "\\fonts";
    add(std::move(d));
  }
  add(check(3, "cb_DescriptionOnLeft", "Opisy rzędnych na profilu z lewej strony", false));
  {
    // One row per text kind of the drawing, titled after what it writes.
    ControlDef d = grid(3, "sag_Fonts", {"Teksty", "Wysokość", "Kolor", "Odstęp", "Szerokość", "Warstwa"}, 6, 9);
    // The empty first row keeps the title row free; eight text kinds follow, nine rows in all. The
    // cells are text throughout, so a width carries its percent sign ("90%") and has to be read
    // with it. The values follow the order of the titles: height, colour, spacing, width, layer.
    d.cells = {{},
               {"Profil i tabela", "19", "7", "4", "90%", "0"},
               {"Opisy węzłów", "19", "7", "4", "100%", "0"},
               {"Komentarze i rzędne", "19", "8", "4", "70%", "0"},
               {"Kolizje istniejące", "15", "84", "4", "70%", "0"},
               {"Kolizje projektowane", "15", "12", "4", "70%", "0"},
               {"Rury osłonowe", "15", "130", "4", "70%", "0"},
               {"Opisy terenu", "15", "112", "4", "70%", "0"},
               {"Schemat", "15", "7", "18", "70%", "0"}};
    add(std::move(d));
  }
  const char* w_tabeli = "W tabeli pod profilem, dla ww. elementów poza węzłami, zastosuj zdefiniowane dla nich:";
  add(frame(3, "gb_TableTextsLikeType", w_tabeli));
  add(check(3, "cb_TextHeightInTableLikeForType", "Wysokość", true).in_frame("gb_TableTextsLikeType"));
  add(check(3, "cb_TextColorInTableLikeForType", "Kolor", true).in_frame("gb_TableTextsLikeType"));
  // Stands outside the frame above, although it also deals with text colour. It goes with the
  // sag_CrossingsFonts grid that follows.
  add(check(3, "cb_CrossingsColorByMediumType", "Kolor opisu kolizji wg rodzaju medium:", false));
  {
    // The last two arguments leave no fixed column and one fixed row, unlike the default of one
    // each, because the first column here holds data, the medium, and not row titles.
    ControlDef d = grid(3, "sag_CrossingsFonts", {"Medium", "Tylko istn.", "Kolor"}, 3, 2, 0, 1);
    d.cells = {{}, {"", "¨", "1"}};
    add(std::move(d));
  }

  // Page 4 "&Inne".
  add(combo(4, "cb_Language", "Język / Language: ", {"english", "polski"}, 1).by_text());
  add(check(4, "cb_DropUp", "Dodatnia wartość spadku - rura wznosząca", false)
          .with_hint("Sposób interpretacji spadku |Zmiana sposobu interpretacji wartości spadku"));
  add(check(4, "cb_ShowSewageTreatTab", "Pokazuj zakładkę Oczyszczalnia ścieków", false));
  add(edit(4, "e_FileNamePattern", "Szablon nazwy pliku:", "@_inwestor-@_inwestycja_miejscowosc")
          .with_hint("Szablon nazwy pliku proponowanej przez program"));
  const char* kolizje = "Edytor kolizji";
  add(frame(4, "gb_CrossingEditor", kolizje));
  add(check(4, "cb_CrossingDepthLikeConst", "Stałe zagłębienie kolizji w \"Edytorze kolizji\"", false)
          .in_frame("gb_CrossingEditor"));
  // Index 2 is "Nigdy", so at the start the depth of crossings is measured to the existing
  // terrain.
  add(radio(4, "rg_CrossingEditorCalculateDepthToProjGroundLevel",
            "Zagłębienie licz w stosunku do terenu projektowanego",
            {"Zawsze", "Tylko dla kolizji projektowanych", "Nigdy (licz do terenu istniejącego)"}, 2)
          .in_frame("gb_CrossingEditor"));
  // Hidden but still in the table with its value on, so code that reads the control by name finds
  // it.
  add(check(4, "cb_RoundingModeE", "Zaokrąglenia liczb wg \"europejskiego\" algorytmu", true).hidden());
  add(check(4, "cb_SplitPipes", "Dziel rury na długości handlowe, zgodnie z ustawieniami typoszeregu", true));
  add(check(4, "cb_PrintPreviewMovingByMiddleButton",
            "Przesuwanie podglądu za pomocą środkowego przycisku myszy (rolki)", false));
  // The index is again the number of decimals. This list stops before the steps of five in
  // precision_items(), and up to index 5 both lists agree.
  add(combo(4, "cb_dokl", "Dokładność wyświetlania liczb w tabelach:",
            {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000"}, 2));
  add(edit(4, "e_AutoBackdrop",
           "Uwzględniaj przepad w studzience jeżeli różnica zagłębienia większa niż [mm]: ", "500",
           F::Integer, 6));

  // Page 5 "&Kolumny".
  add(grid(5, "sag_DataTable", {"Lp.", "Nazwa", "Nazwa własna", "Jedn.", "Dokł.", "Szerokość"}, 6, 28));
  // Same three choices in the same order as cb_GradientModeDrawing on page 1, but a separate
  // control: this one is for the data table, the other for the drawing.
  add(combo(5, "cb_GradientMode", "Jednostka spadku:", {"%", "‰", "Odwrotność"}, 0));
  // Read together with the next combo, whose caption is the dividing "/": indexes 0 and 1 give
  // m3/h.
  add(combo(5, "cb_FlowUnitV", "Jednostka przepływu:", {"m3", "dm3", "cm3", "mm3"}, 0));
  add(combo(5, "cb_FlowUnitT", "/", {"d", "h", "min.", "s"}, 1));

  // Page 6 "&Przekrój".
  add(edit(6, "e_obsypka", "Wysokość obsypki [m]:", "0", F::Real));
  add(edit(6, "e_podsypka", "Wysokość podsypki [m]:", "0", F::Real));
  // The hint lists the variables that may be used. @m and @d stand side by side, so material and
  // diameter are joined without a blank.
  add(edit(6, "e_PipeDescription", "Opis rury: ", "@m@d @r")
          .with_hint("Należy wykorzystać zmienne: @m-materiał, @d-średnica, @r-rzędna dna rury, "
                     "@z-zagłębienie dna rury "));
  add(edit(6, "e_SumpWallThickness", "Grubość ścianki studzienki [m]:", "0.05", F::Real));
  add(edit(6, "e_SumpHollow", "Szerokość rozkopu [m]:", "0.2", F::Real));
  add(edit(6, "e_SlopeWidthAddition", "Dodatek do szerokości nasypu [m]:", "0", F::Real));
  add(check(6, "cb_Slope", "Nachylenie zbocza nasypu [-]:", true));
  // The caption supplies "i = 1:" and the box just the second number, so "1" reads as a slope of
  // 1:1.
  add(edit(6, "e_Slope", "i = 1:", "1", F::Real));

  // Page 7 "&Warstwy".
  {
    ControlDef d = grid(7, "sag_Layers", {"Lp.", "Nazwa", "Kolor", "Typ linii", "Grub. linii", "Zablok."}, 6, 2);
    // The line type is taken from the shared list, so the cell matches an item of cb_LineType
    // exactly. Layer "0" is also the one named in the rows of sag_Fonts.
    d.cells = {{}, {"1", "0", "7", line_type_items().front(), "1", "¨"}};
    add(std::move(d));
  }

  // Page 8 "&Autouzupełnianie".
  add(check(8, "cb_Node", "Węzeł", true));
  add(frame(8, "gb_Node", ""));
  add(radio(8, "rg_NodePrefix", "Przedrostek", {"Automatyczny", "Stały:"}, 0).in_frame("gb_Node"));
  // The limit of 3 characters is stated again in the hint. The text belongs to the choice "Stałe:"
  // of rg_NodePrefix, which starts on "Automatyczny".
  add(edit(8, "e_wez", "", "s", F::None, 3)
          .with_hint("Przedrostek może się składać z maks. 3 znaków")
          .in_frame("gb_Node"));
  add(check(8, "cb_NodeIncrementation", "Inkrementacja", true)
          .with_hint("Automatyczna numeracja węzłów")
          .in_frame("gb_Node"));
  add(check(8, "cb_WholeProjectNodeIncrementation", "Jedna dla całego projektu", true).in_frame("gb_Node"));
  add(check(8, "cb_Material", "Materiał", true)
          .with_hint("Domyślną nazwą materiału jest pierwsza z listy danych \"Materiały\""));
  add(check(8, "cb_AutoFillMaterialLikePrevious", "jak w poprzednim węźle", true));
  // The groups from here to the trench width share a pattern: a check for the automatic value, a
  // radio for its source, and edits for the sources that need a number. With index 0 the diameter
  // is copied from the previous node and "110" merely waits in its box.
  add(check(8, "cb_Diameter", "Średnica [mm]", true));
  add(radio(8, "rg_AutoDiameter", "", {"jak w poprzednim węźle", "inna: "}, 0));
  add(edit(8, "e_AutoDiameter", "", "110", F::Real));
  add(check(8, "cb_Drop", "Spadek [%]", true));
  // Starts at index 1, so the value used is "2.00" from the box below, not the slope of the
  // previous node.
  add(radio(8, "rg_AutoDrop", "", {"jak w poprzednim węźle", "inny: "}, 1));
  add(edit(8, "Edit1", "", "2.00", F::Real, 6));
  add(check(8, "cb_TrenchWidth", "Szerokość wykopu [m]", true));
  // Index 1 selects the constant width, held in e_szer. The third choice uses e_AutoAdd2Diameter
  // instead; both boxes start with 0.5 but mean different things, a whole width and an addition to
  // the diameter.
  add(radio(8, "rg_AutoTrenchWidth", "", {"jak w poprzednim węźle", "stała:", "średnica zwiększona o:"}, 1));
  add(edit(8, "e_szer", "", "0.5", F::Real).with_hint("Średnia szerokość wykopu"));
  add(edit(8, "e_AutoAdd2Diameter", "", "0.5", F::Real));
  add(check(8, "cb_AutoTrenchSlope", "Nachylenie ścian 1: ", false));
  add(edit(8, "e_AutoTrenchSlope", "", "1.5", F::Real));
  add(check(8, "cb_TerrainProj", "Teren projektowany", true));
  // A radio despite the "cb_" in its name: the kind decides, and its state is in `index`, not in
  // `checked`. Index 0 fills the designed terrain only where it is empty.
  add(radio(8, "cb_AutoTerrainProjLikeTerrainExist", "jak \"Teren istniejący\"", {"jeżeli pusty", "zawsze"}, 0));
  add(check(8, "cb_CrossingEditorAutoDescription",
            "Opis w Edytorze kolizji jak pierwsza linia na Liście danych \"Opis [kolizje]\"", true));

  // Page 9 "&Użytkownik".
  {
    // The row titles name the user's data; the column 1 cells hold it.
    ControlDef d = grid(9, "sag_Company", {"", "Dane"}, 2, 12);
    // Twelve rows with the title row. Column 0 is fixed text; the data in column 1 starts empty
    // and is found by row, so the order of rows must not change without its readers.
    d.cells = {{"", "Dane"},     {"Nazwa", ""},   {"Ulica", ""},  {"Kod pocztowy", ""},
               {"Poczta", ""},   {"Telefon", ""}, {"Faks", ""},   {"E-mail", ""},
               {"Strona WWW", ""}, {"Pole 1", ""}, {"Pole 2", ""}, {"Pole 3", ""}};
    add(std::move(d));
  }

  // Page 10 "Listy danych".
  add(combo(10, "cb_listy", "Lista:", data_list_names(), 0));
  // Memos have no builder of their own, so base() is called directly with the page number.
  add(base(kOknoOpcji, 10, K::Memo, "mm", "Dane:"));
  add(base(kOknoOpcji, 10, K::Memo, "m_opis_obiektu", "").hidden());

  // Page 11 "Bezpieczeństwo".
  add(spin(11, "se_AutoSave", "Automatyczny zapis otwartego pliku co... [min.]", 0, 120, 10)
          .with_hint("0 minut wyłącza opcję automatycznego zapisu"));
  add(check(11, "cb_AutoBackup", "Twórz kopię zapasową otwieranego pliku", true));
  const char* katalogi = "Lokalizacja katalogów";
  // The directory labels in this frame start with an empty caption, and label() copies it into the
  // text, so both are blank until a path is set.
  add(frame(11, "gb_Directories", katalogi));
  add(label(11, "l_DocsDirValue", "").in_frame("gb_Directories"));
  add(button(11, "sb_DocsExplore", "").in_frame("gb_Directories"));
  add(button(11, "sb_ChangeDocsDirectory", "...").in_frame("gb_Directories"));
  add(label(11, "l_ConfigDirValue", "").in_frame("gb_Directories"));
  add(button(11, "sb_ConfigExplore", "").in_frame("gb_Directories"));
  add(button(11, "sb_ChangeConfigDirectory", "...").in_frame("gb_Directories"));

  // Page 12 "Parametry".
  const char* kota = "Rysuj kotę obok ";
  add(frame(12, "gb_OrdinateMarkBeside", kota));
  add(check(12, "cb_CrossingOrdinate", "kolizji", false).in_frame("gb_OrdinateMarkBeside"));
  add(check(12, "cb_ChamberBottomOrdinate", "dna studzienki, o rzędnej podanej przez użytkownika", true).in_frame("gb_OrdinateMarkBeside"));
  add(check(12, "cb_TankBottomOrdinate", "dna zbiornika", true).in_frame("gb_OrdinateMarkBeside"));
  const char* kolizja = "Wpisz w miejscu kolizji ";
  add(frame(12, "gb_AtCrossing", kolizja));
  add(check(12, "cb_CrossingDistance", "odległość od początku profilu", true).in_frame("gb_AtCrossing"));
  add(check(12, "cb_CrossingPipeOrdinate", "rzędną rurociągu ", true).in_frame("gb_AtCrossing"));
  add(check(12, "cb_CrossingPipeDepth", "zagłębienie rurociągu", false).in_frame("gb_AtCrossing"));
  // Index 1 places the description at the middle of the casing pipe.
  add(combo(12, "cb_ProtectingTubesDescPlace", "Miejsce doczepienia opisów rur osłonowych:",
            {"początek", "środek", "koniec"}, 1));
  add(check(12, "cb_MarkInlets", "Zaznaczaj dopływy studzienek (nie dotyczy obiektu \"rewizyjna\")", true));
  add(check(12, "cb_SludgeManholeDetailsInTable",
            "Wpisz w tabeli pod profilem rzędną dna oraz zagłębienie studzienki osadnikowej", true));
  add(check(12, "cb_ManholeInletsSchemeNextToManhole", "Schemat podłączeń studzienki obok studzienki", false));
  add(check(12, "cb_MarkInletsFromDeactivatedProfiles", "Zaznaczaj dopływy z wyłączonych profili", false));
  const char* dodatkowa = "Wpisz w miejscu \"dodatkowej rzędnej\": ";
  add(frame(12, "gb_AtExtraOrdinate", dodatkowa));
  add(check(12, "cb_PipeOrdinateWhereExtraTerrainOrdinate", "rzędną rurociągu", false).in_frame("gb_AtExtraOrdinate"));
  add(check(12, "cb_PipeDepthWhereExtraTerrainOrdinate", "zagłębienie rurociągu", false).in_frame("gb_AtExtraOrdinate"));
  const char* poczatek = "Wpisz w miejscu początku rury osłonowej: ";
  // This frame and the next mirror each other for the two ends of a casing pipe, with the ordinate
  // off and the distance on. The names for the far end contain "End", those for the start have no
  // such mark.
  add(frame(12, "gb_AtCasingStart", poczatek));
  add(check(12, "cb_ProtTubesOrdinate", "rzędną rurociągu ", false).in_frame("gb_AtCasingStart"));
  add(check(12, "cb_ProtTubesDistance", "odległość od początku profilu", true).in_frame("gb_AtCasingStart"));
  const char* koniec = "Wpisz w miejscu końca rury osłonowej: ";
  add(frame(12, "gb_AtCasingEnd", koniec));
  add(check(12, "cb_ProtTubesEndOrdinate", "rzędną rurociągu ", false).in_frame("gb_AtCasingEnd"));
  add(check(12, "cb_ProtTubesEndDistance", "odległość od początku profilu", true).in_frame("gb_AtCasingEnd"));
  add(check(12, "cb_DynamicCrossingOrdinate",
            "Kota obok kolizji w odniesieniu do jej dna lub wierzchu - w zależności od jej położenia", false));
  add(check(12, "cb_DimensionBetweenCrossingAndPipe", "Wymiar pomiędzy kolizją, a projektowanym rurociągiem", false));

  // Page 13 "Parametry 2".
  add(edit(13, "e_TableTitleColumnWidth", "Szerokość kolumny tytułowej na rysunku profilu (0-automat) [mm]", "0",
           F::Integer, 6));
  add(edit(13, "e_odstep", "Odstęp pomiędzy profilami [mm]: ", "15", F::Integer, 6));
  add(check(13, "cb_VerticalRuler", "Pionowa linijka na rysunku profilu", true));
  add(check(13, "cb_MarkScaleBelowProfile", "Oznaczenie skali na rysunku profilu", true));
  add(check(13, "cb_RearrangeCommentsWithoutMoveNodes",
            "Rozsuwaj napisy pod profilem, nienaruszając pozycji opisów węzłów", false));
  add(check(13, "cb_InGeoCrossDescriptionsInMiddle", "W przekroju geotechnicznym opisy na środku wysokości warstw",
            false));
  const char* nazwy = "Nazwy węzłów na rysunku profilu: ";
  add(frame(13, "gb_NodeLabels", nazwy));
  // This and the next option are separate checks and not a radio, so circles and two lines can be
  // on together.
  add(check(13, "cb_NodeLabelsInCircle", "w kółkach", true).in_frame("gb_NodeLabels"));
  add(check(13, "cb_NodeLabelsInTwoLines", "naprzemiennie w dwóch liniach", false).in_frame("gb_NodeLabels"));
  add(check(13, "cb_VerticalLinesToTerrainLine", "Dociągaj pionowe linie opisów do linii terenu", false));
  add(check(13, "cb_ProfilesNames", "Nazwy profili", false));
  add(check(13, "cb_TitleColumnBeforeEveryProfile", "Kolumna tytułowa przed każdym profilem", false));
  add(check(13, "cb_GeoCrossAboveTerrainLine", "Przekrój geotechniczny umieść ponad linią terenu", true));
  const char* poziom = "Poziom porównawczy terenu ";
  add(frame(13, "gb_CompareLevel", poziom));
  add(check(13, "cb_ppt", "w pierwszym profilu w poziomie", true).in_frame("gb_CompareLevel"));
  add(check(13, "cb_DontMarkTheSameAOD", "nie oznaczaj w kolejnych profilach jeżeli taki sam jak w pierwszym",
            false)
          .in_frame("gb_CompareLevel"));
  const char* automat = "Automatyczne wyznaczanie wartości  ";
  add(frame(13, "gb_AutoCompareLevel", automat));
  // Edit and combo read as one phrase: 6 m below the lowest ordinate of the existing terrain. The
  // combo picks which ordinates are searched for the lowest one.
  add(edit(13, "e_AODDistanceFrom", "m poniżej najmniejszej rzędnej ", "6", F::Real).in_frame("gb_AutoCompareLevel"));
  add(combo(13, "cb_AODDependency", "", {"terenu istniejącego", "terenu projektowanego", "dna rury"}, 0)
          .in_frame("gb_AutoCompareLevel"));

  // Page 14 "&Tabela "Dane"".
  add(spin(14, "se_wys", "Wysokość czcionki:", 8, 16, 10));
  add(check(14, "cb_DepthAlways2BottomPipe", "Zagłębienie licz zawsze do dna rury", true)
          .with_hint("Licz zagłębienie do dna rury (bez względu na sposób wprowadzania rzędnej rury (\"do dna\" "
                     "lub \"do osi\")"));
  const char* interpolacja = "Interpolacja rzędnej ...";
  add(frame(14, "gb_Interpolation", interpolacja));
  add(check(14, "cb_InterpolationGroundExists", "terenu istn.", true).in_frame("gb_Interpolation"));
  add(check(14, "cb_InterpolationGroundProj", "terenu proj.", true).in_frame("gb_Interpolation"));
  add(check(14, "cb_InterpolationLine1", "linii 1", true).in_frame("gb_Interpolation"));
  add(check(14, "cb_InterpolationLine2", "linii 2", true).in_frame("gb_Interpolation"));
  add(check(14, "cb_InterpolationPipeBottom", "rury", true).in_frame("gb_Interpolation"));
  // The hidden member of the frame: it starts on like the visible five, and it keeps its value in
  // the table although the user does not see it.
  add(check(14, "cb_InterpolationEmpty", "jej brak ", true).in_frame("gb_Interpolation").hidden());
  const char* ekstrapolacja = "Ekstrapolacja rzędnej ...";
  add(frame(14, "gb_Extrapolation", ekstrapolacja));
  add(check(14, "cb_ExtrapolationGroundExists", "terenu istn.", true).in_frame("gb_Extrapolation"));
  add(check(14, "cb_ExtrapolationGroundProj", "terenu proj.", true).in_frame("gb_Extrapolation"));
  add(check(14, "cb_AlwaysShowBottomPipe", "Zawsze pokazuj rzędną DNA rury", false)
          .with_hint("Pokazuj rzędną dna rury (bez względu na sposób wprowadzania rzędnej rury (\"do dna\" lub "
                     "\"do osi\")"));
  add(check(14, "cb_CalculateDepthToProjGroundLevel", "Zagłębienie licz w stosunku do terenu projektowanego", false));
  const char* kolorowanie = "Kolorowanie tabeli ";
  add(frame(14, "gb_TableColouring", kolorowanie));
  add(check(14, "cb_AutoCalculatedCellColor", "Kolor tła automatycznie wyliczanej komórki", true).in_frame("gb_TableColouring"));
  add(panel(14, "p_AutoColor", "", 0x00DCFFFF).in_frame("gb_TableColouring"));
  add(check(14, "cb_ActiveRowColor", "Kolor tła aktywnego wiersza/węzła", false).in_frame("gb_TableColouring"));
  // The panel starts hidden while its check above starts off; p_AutoColor, whose check starts on,
  // is visible.
  add(panel(14, "p_ActiveRowColor", "", 0x00F5F5F5).in_frame("gb_TableColouring").hidden());
  add(check(14, "cb_CalculateInvertsAccordToMainSection",
            "Przeliczaj rzędne rury w przyłączach na podstawie danych z profilu głównego", false));
  // Narrows the option above: nodes with a "Studzienka" object are left out of the recalculation.
  // It starts on although the main option starts off, so switching the main one on brings the
  // exception with it.
  add(check(14, "cb_DontCalculateNodeWithManholeObject", "z wyjątkiem węzłów z obiektem \"Studzienka\"", true));
  add(check(14, "cb_CalculateTerrainAccordToMainSection",
            "Przeliczaj rzędne terenu w przyłączach na podstawie danych z profilu głównego", false));
  add(check(14, "CalcLengthAngleFromCoords", "Licz długość i kąt na podstawie współrzędnych", true));
  add(edit(14, "e_CalcColumnFormula", "Formuła kolumny \"wyliczeniowej\": ", "@_td_rzedna_dna"));
  add(check(14, "cb_WhereTrenchCalculateDepthToGroundLevel",
            "W węźle z obiektem \"Rów\" zagłębienie/rzędną rury licz w stosunku do rzędnej terenu", false));

  // Page 15 "&Ostrzeżenia".
  add(grid(15, "sag_Rules", {"", "Włącz", "Kolor", "Opis", "Formuła", ""}, 6, 2));

  // Page 16 "Kadra".
  add(grid(16, "sag_Workers", {}, 4, 11, 0, 1));

  // Below the pages.
  add(button(-1, "b_OK", "OK"));
  add(button(-1, "b_Cancel", "Anuluj"));
  // Its members are tied to it by in_group with the caption "Konfiguracja", not by the control
  // name as with in_frame. Translating or editing this caption means changing the four in_group
  // calls as well.
  add(base(kOknoOpcji, -1, K::Group, "gb_Preferences", "Konfiguracja"));
  add(button(-1, "b_Default", "Przywróć pierwotną").in_group("Konfiguracja"));
  add(button(-1, "b_Save", "&Zapisz").in_group("Konfiguracja"));
  add(button(-1, "b_PreferencesOpen", "&Otwórz...").in_group("Konfiguracja"));
  add(button(-1, "b_PreferencesSaveAs", "Zapisz jako...").in_group("Konfiguracja"));

  // Controls of the main window that the settings feed.
  {
    ControlDef d = other(kOknoGlowne, K::Action, "a_SewageTreatmentPlant", "Oczyszczalnia ścieków");
    // Copies `d`. The assignments that follow replace the whole record, so nothing set for one
    // control is carried over to the next.
    add(d);
    d = other(kOknoGlowne, K::Check, "cb_MarkDrainageLayersOnDrawing", "");
    d.checked = true;
    add(d);
    for (const char* name : {"cb_NodeDescription", "cb_NodeWithSumpDescription", "cb_SectionDescription"})
      add(other(kOknoGlowne, K::Combo, name, "").by_text());
    d = other(kOknoGlowne, K::Edit, "e_CrossingDescription", "");
    d.text = "@_tk_czy_projektowana|'[proj]'|' ' @_tk_medium @_tk_zaglebienie m";
    add(d);
    d = other(kOknoGlowne, K::Edit, "e_ProtectingPipeDescription", "");
    d.text = "@_to_typ @_to_srednica mm, L=@_to_dlugosc m";
    add(d);
    for (const char* name : {"cb_CrossingDescLikeInEditor", "cb_ProtectingPipeDescLikeInEditor"}) {
      d = other(kOknoGlowne, K::Check, name, "");
      d.checked = true;
      add(d);
    }
    d = other(kOknoGlowne, K::Radio, "rg_PipeOrdinateMode", "Rzędna rury");
    d.items = {"dna", "osi", "góry"};
    d.index = 0;
    add(d);
    d = other(kOknoGlowne, K::Radio, "rg_ManuallyValue", "");
    d.items = {"&Rzędna rury", "&Zagłębienie", "&Spadek", "&Wszystkie"};
    // Index 2 is "&Spadek": the slope is the value entered by hand at the start.
    d.index = 2;
    add(d);
    d = other(kOknoGlowne, K::Radio, "rg_ManuallyValueDistance", "");
    d.items = {"&Długość", "&Odległość"};
    d.index = 0;
    add(d);
    // Five number boxes share the starting text "0"; a box that needs another start has to leave
    // this loop.
    for (const char* name : {"e_StartX", "e_StartY", "e_StartAngle", "e_CompareLevel", "e_ProfileXScale"}) {
      d = other(kOknoGlowne, K::Edit, name, "");
      d.text = "0";
      add(d);
    }
    for (const char* name : {"cb_PipellTerrain", "cb_CompareLevel", "cb_CustomXScale", "cb_CalculateTerrainFromDepth"})
      add(other(kOknoGlowne, K::Check, name, ""));
    d = other(kOknoGlowne, K::Panel, "Zoombox", "");
    d.colour = kBialy;
    add(d);
    for (const char* name : {"sb_LockTabShifting", "tb_HideCrossing", "tb_HideProtectingPipes",
                             "tb_HideCrossSections", "tb_HideBoundaryDesc", "tb_HidePageBorders"})
      add(other(kOknoGlowne, K::ToolButton, name, ""));
    // A RadioButton is a single button with its own `checked`, whereas a Radio is a whole set with
    // items and an index. Exactly one button of this pair must start on.
    d = other(kOknoGlowne, K::RadioButton, "rb_FlowDirectionLR", "-->");
    d.checked = true;
    add(d);
    add(other(kOknoGlowne, K::RadioButton, "rb_FlowDirectionRL", "<--"));
    d = other(kOknoGlowne, K::Combo, "cb_NetworkType", "");
    // Same names in the same order as nazwy_typow_sieci(), written out a second time, so both
    // lists must be changed together. Index 6 is "inny".
    d.items = {"wodociąg", "deszcz", "kanalizacja", "gazociąg", "ciepłociąg", "melioracja", "inny"};
    d.index = 6;
    add(d);
    const std::pair<const char*, const char*> treatment[] = {
        {"e_SandLayerHeight", "0.4"}, {"e_DistanceBetweenPipes", "1.5"}, {"e_GravelLayerHeight", "0.3"}};
    for (const auto& [name, value] : treatment) {
      d = other(kOknoGlowne, K::Edit, name, "");
      d.text = value;
      d.filter = F::Real;
      add(d);
    }
    add(other(kOknoGlowne, K::FileDialog, "OD1", ""));

    // The treatment-plant page: ventilation, the drainage field, the sand filter.
    d = other(kOknoGlowne, K::Radio, "PageControl2", "");
    d.items = {"drenaż", "filtr"};
    d.index = 0;
    add(d);
    const std::pair<const char*, const char*> dlugosci[] = {
        {"e_VentLength", "Długość podziemnego odcinka [m]:"},
        {"e_ElectrLength", "Długość przyłącza elektrycznego do przepompowni [m]:"}};
    for (const auto& [name, caption] : dlugosci) {
      d = other(kOknoGlowne, K::Edit, name, caption);
      d.text = "0";
      d.filter = F::Real;
      add(d);
    }
    // One variable gives the three controls the same group text, so they cannot drift apart. The
    // two buttons exclude each other, while the mast is a check and can be added to either.
    const char* wentylacja = "Miejsce wyprowadzenia";
    d = other(kOknoGlowne, K::RadioButton, "rb_VentWallInside", "ściana wewn.").in_group(wentylacja);
    d.checked = true;
    add(d);
    add(other(kOknoGlowne, K::RadioButton, "rb_VentWallOutside", "ściana zewn.").in_group(wentylacja));
    add(other(kOknoGlowne, K::Check, "cb_VentMast", "maszt").in_group(wentylacja));
    // One line of the table below. The braces fill the members in this order, and min, max and
    // value are neighbouring ints, so a swapped pair compiles unnoticed.
    struct Zakres {
      ControlKind kind;
      const char* name;
      const char* caption;
      int min, max, value;
    };
    const Zakres zakresy[] = {
        {K::Spin, "se_DrainageMinLength", "Minimalna długość całkowita [mb]:", 1, 480, 48},
        {K::TrackBar, "tb_DrainageTrenchLength", "", 6, 30, 16},
        {K::TrackBar, "tb_DrainageTrenchAmount", "", 1, 6, 3},
        {K::Spin, "se_DrainageBedsAmount", "", 1, 4, 1},
        {K::Spin, "se_SandFilterMinArea", "Minimalna powierzchnia [m2]:", 0, 0, 20},
        {K::TrackBar, "tb_SandFilterWidth", "", 1, 6, 4},
        {K::TrackBar, "tb_SandFilterLength", "", 6, 20, 6},
    };
    for (const Zakres& z : zakresy) {
      d = other(kOknoGlowne, z.kind, z.name, z.caption);
      d.min = z.min;
      d.max = z.max;
      // The starting value goes into `index`, as in spin(). tb_DrainageTrenchLength, for example,
      // gets min 6, max 30 and index 16.
      d.index = z.value;
      add(d);
    }
    // The same idea for checks, where the starting state is all that differs besides name and
    // caption.
    struct Pole {
      const char* name;
      const char* caption;
      bool on;
    };
    const Pole pola[] = {{"cb_IsEndBar", "Poprzeczka końcowa", true},
                         {"cb_DrainagePiezometer", "piezometr", false},
                         {"cb_DrainageEndBar", "jako drenaż ", false},
                         {"cb_SandFilterAutoCorrect", "korekta", true}};
    for (const Pole& p : pola) {
      d = other(kOknoGlowne, K::Check, p.name, p.caption);
      d.checked = p.on;
      add(d);
    }
    for (const char* name : {"sg_FirstSump", "sg_LastSump"}) {
      d = other(kOknoGlowne, K::Grid, name, "");
      // Set by hand because grid() makes controls of the options window only. One column and six
      // rows with nothing fixed: the cells hold data and no titles, so row numbers start at 0 for
      // the first value.
      d.grid_cols = 1;
      d.grid_rows = 6;
      d.fixed_cols = 0;
      d.fixed_rows = 0;
      add(d);
    }
  }

  // Controls of other windows that the settings feed.
  {
    // The library's description template, until the settings give another.
    ControlDef d = other("TtObjects", K::Combo, "cb_Description", "").by_text();
    d.text = "@_obj_name @_obj_description [@_obj_producer]";
    add(d);
  }
  add(other("TtObjects", K::Check, "cb_InListShowDesc", ""));
  {
    ControlDef d = other("TtMaterials", K::Radio, "rg_SearchWide", "");
    // No items are listed, so the index alone carries the choice; their captions are not part of
    // this table.
    d.index = 1;
    add(d);
    // The main window has a control of this name as well. A name is unique only together with its
    // window, so a search of the table has to compare both.
    d = other("Ttkolizje", K::Radio, "rg_PipeOrdinateMode", "");
    d.index = 0;
    add(d);
  }
  return t;
}

}  // namespace

const std::vector<ControlDef>& control_table() {
  // Built once, on the first call, and constant from then on. These are starting values; a changed
  // state has to be kept elsewhere. References and pointers to the entries stay valid because the
  // vector does not grow after this.
  static const std::vector<ControlDef> table = build_table();
  return table;
}

}  // namespace zen
