#pragma once
// Number boxes and grid cells whose typed keys pass a form's key filter.
#include "model/utils.h"

#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QEvent;
class QLineEdit;
class QString;

namespace zen::ui {

// Cell editors of a grid pass their keys through `filtr`'s event filter.
class FiltrowanyEdytor final : public QStyledItemDelegate {
public:
  FiltrowanyEdytor(QObject* filtr, QObject* parent) : QStyledItemDelegate(parent), filtr_(filtr) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  QObject* filtr_;
};

// The character a key types, from the key's text: one character that is not
// a control character. Backspace, Enter, Tab, Esc and Delete carry control
// characters and edit rather than type; a character that shows nothing (a
// soft hyphen, a zero-width space, a direction mark) is typed and so passes
// the filters, which refuse it where they refuse any other character.
std::optional<char32_t> wpisany_znak(const QString& tekst);

// The rule of one number box: what the typed character becomes, given the
// box's text before it.
using FiltrZnaku = std::function<KeyFilterResult(char32_t, const std::string&)>;
// A rule that gives only the character to type, 0 dropping it with a beep.
FiltrZnaku filtr_znaku(std::function<char32_t(char32_t, const std::string&)> filtr);

// A character typed into the line edit `watched` goes through `filtr` (the
// key and the edit's text): a key it drops is swallowed (with a beep when it
// asks for one), a key it changes is typed in its place. A text pasted into
// the edit (the paste key, the context menu, the middle button, a drop) goes
// in as if typed character by character: each through `filtr` with the text
// the characters before it left, a control character (a tab, a line end)
// dropped. True when the event was used up; control keys and other shortcuts
// are left to the edit.
bool filtruj_klawisz(QObject* watched, QEvent* event, const FiltrZnaku& filtr);
// The text `tekst` put into `pole` as filtruj_klawisz puts a paste.
void wklej_przez_filtr(QLineEdit* pole, const QString& tekst, const FiltrZnaku& filtr);

// Makes `pole` a number box: every key typed into it and every text pasted or
// dropped into it passes `filtr` (filtruj_klawisz), before any other filter
// of the box sees it. An editable combo box filters what goes into its line
// edit (made editable before this).
void filtruj_pole(QLineEdit* pole, FiltrZnaku filtr);
void filtruj_pole(QComboBox* pole, FiltrZnaku filtr);
// The real-number filter with the separator `separator` gives when a key comes.
void filtruj_liczbe(QLineEdit* pole, std::function<char()> separator);

}  // namespace zen::ui
