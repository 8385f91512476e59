#pragma once
// Project files of earlier program versions: the node conversions applied
// after a project file has been read, the object parameters that older
// versions kept in the node comment, and the old text form (".txt" of the 1.x
// versions): one value per line, K lines per node, then a line "$$$", then an
// ini part whose [format] holds "kolumny" (K) and "wiersze" (the node count).
#include "model/project_file.h"
#include "model/records.h"

#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;

// Files of a version below this one get the old conversions.
inline constexpr int pierwsza_wersja_bez_konwersji = 213;

// The node conversions of every node of every profile of the open project:
// for files older than 2.13, hydrant comments "@" become "@/1" and trench
// widths of 0 take the mean trench width of the options ("e_szer"); for every
// version, a node whose name holds "*" loses the values of the interpolated
// lines chosen in the options and the first "*" of its name.
void zgodnosc_wstecz(ProjectContext& program);

// The column "kom" of node `w` from the file's text. Older versions kept the
// parameters of an object after an "@" of the comment ("Zasuwa @80"): when the
// node's `var` is empty, the text holds "@" and the node holds an object, the
// numbers move into `var` (or `var2`) and the comment keeps its text without
// the "@". A comment whose "@" starts an "@_" placeholder stays as it is.
void konwersja_komentarza(wezel& w, std::string_view tekst, char separator);

// The ini part of an old text file: the lines after the first line holding
// "$$$" (none when there is no such line), as bytes, preceded by the file's
// byte-order mark when it has one.
std::string czesc_ini_starego_pliku(std::string_view bajty);

// The nodes of an old text file, numbered 1, 2, …. Rows of K value lines
// become nodes in order; the node count is [format] "wiersze" (or the data
// lines over K, rounded), and rows beyond it become further nodes. Existing
// terrain and line 1 are the entered values and the values in force. A line
// "studzienka" reads "rewizyjna". Raises BladPlikuProjektu for a real that is
// no number, K below 1, and counts beyond the limits.
std::vector<wezel> czytaj_stary_tekst(std::string_view bajty, KontekstOdczytu& kontekst);

}  // namespace zen
