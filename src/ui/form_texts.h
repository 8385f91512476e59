#pragma once
// Window texts from the form's component registry.
//
// Every window's built-in Polish texts live in its headless form, registered
// as components (platform::Form::add_components / add_items) by the name the
// language file uses. A view names its widgets, actions, menus and tab pages
// with those names (QObject::objectName) and leaves their texts to
// pokaz_teksty: the window host calls it when it makes a view and again after
// each switch of language, so a new view needs nothing more than
//   1. the form registering its texts (in its constructor), and
//   2. the view setting each translated object's objectName.
// A view that shows its texts itself (the options dialog) sets the property
// "zen_own_texts" and is left alone.
#include "platform/form.h"

#include <QString>

#include <string_view>

class QWidget;

namespace zen::ui {

// The registered caption of the form's component `name`.
QString tekst(const platform::Form& form, std::string_view name);

// Sets the texts and hints of the objects under `root` (and of root) named as
// components of `form`: actions, menus, buttons, labels, group boxes, tool
// bars, tab pages and tab controls, lists and trees.
void pokaz_teksty(QWidget* root, const platform::Form& form);

}  // namespace zen::ui
