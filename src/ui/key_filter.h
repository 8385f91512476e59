#pragma once
// Number boxes and grid cells whose typed keys pass a form's key filter.
#include "model/utils.h"

#include <QStyledItemDelegate>

#include <functional>
#include <string>

class QEvent;

namespace zen::ui {

// Cell editors of a grid pass their keys through `filtr`'s event filter.
class FiltrowanyEdytor final : public QStyledItemDelegate {
public:
  FiltrowanyEdytor(QObject* filtr, QObject* parent) : QStyledItemDelegate(parent), filtr_(filtr) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  QObject* filtr_;
};

// A character typed into the line edit `watched` goes through `filtr` (the
// key and the edit's text): a key it drops is swallowed (with a beep when it
// asks for one), a key it changes is typed in its place. True when the event
// was used up; control keys and shortcuts are left to the edit.
bool filtruj_klawisz(QObject* watched, QEvent* event,
                     const std::function<KeyFilterResult(char32_t, const std::string&)>& filtr);

}  // namespace zen::ui
