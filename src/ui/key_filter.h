#pragma once
// Number boxes and grid cells whose typed keys pass a form's key filter.
#include "model/utils.h"

#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <string>

class QEvent;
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

// A character typed into the line edit `watched` goes through `filtr` (the
// key and the edit's text): a key it drops is swallowed (with a beep when it
// asks for one), a key it changes is typed in its place. True when the event
// was used up; control keys and shortcuts are left to the edit.
bool filtruj_klawisz(QObject* watched, QEvent* event,
                     const std::function<KeyFilterResult(char32_t, const std::string&)>& filtr);

}  // namespace zen::ui
