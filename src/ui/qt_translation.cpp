#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace zen::ui {

namespace {

struct TlumaczenieQt {
  std::string jezyk;
  std::unique_ptr<QTranslator> tlumacz;
  std::function<std::string()> zrodlo;
};

TlumaczenieQt& biezace() {
  static TlumaczenieQt t;
  return t;
}

}  // namespace

void ustaw_jezyk_qt(const std::string& jezyk) {
  TlumaczenieQt& t = biezace();
  if (t.jezyk == jezyk) return;
  t.jezyk = jezyk;
  if (t.tlumacz) {
    QCoreApplication::removeTranslator(t.tlumacz.get());
    t.tlumacz.reset();
  }
  if (jezyk != "polski") return;
  auto tlumacz = std::make_unique<QTranslator>();
  if (tlumacz->load(QLocale(QLocale::Polish, QLocale::Poland), "qtbase", "_",
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(tlumacz.get()))
    t.tlumacz = std::move(tlumacz);
}

void ustaw_zrodlo_jezyka_qt(std::function<std::string()> zrodlo) { biezace().zrodlo = std::move(zrodlo); }

void jezyk_qt_jak_programu() {
  if (const auto& zrodlo = biezace().zrodlo) ustaw_jezyk_qt(zrodlo());
}

}  // namespace zen::ui
