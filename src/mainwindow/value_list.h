#pragma once
// The value list `lb_listy` of the node grid and the side panel: while a cell
// of the material, comment, pipe-system, diameter or object column is typed
// into, a small list under or above the cell offers the values of that column,
// selects the first that begins with the typed text, and puts the chosen one
// into the cell through the normal commit. Its state and handlers are members
// of the main window's form (mainwindow/tform1.h); this header holds what the
// view tells the form about where the edited cell lies.

namespace zen {

// Where the edited cell lies, in pixels of the data page that holds the grid,
// the side panel and the list.
struct MiejsceKomorki {
  int lewo = 0;             // the cell's left edge in its grid
  int gora = 0;             // the cell's top edge in its grid
  int dol = 0;              // the cell's bottom edge in its grid
  int siatka_gora = 0;      // the grid's top in the page
  int siatka_wysokosc = 0;  // the grid's height
  int panel_lewo = 0;       // the side panel's grid's left in the page
  int panel_kolumna = 0;    // the width of the side panel's value column
};

}  // namespace zen
