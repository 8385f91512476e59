#include "ui/estimate_view.h"

#include "configuration/options_context.h"
#include "model/number_forms.h"
#include "quantities/ttkosztorys.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

QString kwota(std::int32_t setne, char separator) { return to_qt(format_fixed(setne / 100.0, 2, separator)); }

}  // namespace

EstimateView::EstimateView(OptionsContext& program, TtKosztorys& form, QWidget* parent)
    : QDialog(parent), program_(program), form_(form) {
  setObjectName("TtKosztorys");
  setWindowTitle(to_qt(form.Caption));
  resize(900, 560);
  auto* uklad = new QVBoxLayout(this);
  auto* pasek = new QToolBar(this);
  uklad->addWidget(pasek);
  auto akcja = [&](const char* nazwa, const char* tekst, auto handler) {
    QAction* a = pasek->addAction(tekst);
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, [this, handler] {
      (form_.*handler)();
      odswiez();
    });
    return a;
  };
  akcja("a_CalcMake", "Utwórz", &TtKosztorys::a_CalcMakeExecute);
  akcja("a_CalcOpen", "Otwórz", &TtKosztorys::a_CalcOpenExecute);
  akcja("a_CalcSave", "Zapisz", &TtKosztorys::a_CalcSaveExecute);
  akcja("a_CalcSaveAs", "Zapisz jako", &TtKosztorys::a_CalcSaveAsExecute);
  akcja("a_CalcSaveAll", "Zapisz wsz.", &TtKosztorys::a_CalcSaveAllExecute);

  auto* podzial = new QSplitter(this);
  auto* lewa = new QWidget(podzial);
  auto* lewy = new QVBoxLayout(lewa);
  lewy->setContentsMargins(0, 0, 0, 0);
  szukaj_ = new QLineEdit(lewa);
  szukaj_->setObjectName("e_search");
  lista_ = new QListWidget(lewa);
  lista_->setObjectName("lb_knrs");
  lista_->setContextMenuPolicy(Qt::ActionsContextMenu);
  aliasy_ = new QAction("Pokaż powiązane pozycje", lista_);
  aliasy_->setObjectName("mi_ShowAliases");
  aliasy_->setCheckable(true);
  lista_->addAction(aliasy_);
  lewy->addWidget(szukaj_);
  lewy->addWidget(lista_, 1);
  drzewo_ = new QTreeWidget(podzial);
  drzewo_->setObjectName("tv_koszt");
  drzewo_->setHeaderLabels({"Opis", "Ilość", "Netto"});
  podzial->addWidget(lewa);
  podzial->addWidget(drzewo_);
  podzial->setStretchFactor(1, 2);
  uklad->addWidget(podzial, 1);
  suma_ = new QLabel(this);
  suma_->setObjectName("l_SumAll");
  uklad->addWidget(suma_);

  connect(szukaj_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.e_search = from_qt(t);
    form_.RefreshKnrList();
    odswiez_liste();
  });
  connect(aliasy_, &QAction::toggled, this, [this](bool on) {
    form_.mi_ShowAliases = on;
    form_.RefreshKnrList();
    odswiez_liste();
  });
}

void EstimateView::odswiez_liste() {
  lista_->clear();
  const auto& lib = program_.koszty.pozycje_biblioteki;
  for (const std::string& item : form_.lb_knrs_Items) {
    const std::size_t i = std::stoul(item.substr(0, item.find('=')));
    if (i < lib.size()) lista_->addItem(to_qt(lib[i].klucz + " - " + lib[i].opis));
  }
  lista_->setCurrentRow(form_.lb_knrs_ItemIndex);
}

void EstimateView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  szukaj_->setText(to_qt(form_.e_search));
  aliasy_->setChecked(form_.mi_ShowAliases);
  odswiez_liste();
  const char sep = program_.ustawienia_modelu.forma.separator;
  drzewo_->clear();
  const auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  for (std::size_t k = 0; k < lista.size(); ++k) {
    const kosztorys& e = lista[k];
    auto* w = new QTreeWidgetItem(drzewo_, {QString("Kosztorys %1").arg(k + 1), QString(), kwota(e.wartosc.netto, sep)});
    for (const koszt_element& el : e.elementy) {
      auto* we = new QTreeWidgetItem(w, {to_qt(el.opis), to_qt(format_real(el.ilosc, sep)), kwota(el.wartosc.netto, sep)});
      for (const koszt_pozycja& p : el.pozycje)
        new QTreeWidgetItem(we, {to_qt(p.opis), to_qt(format_real(p.ilosc, sep)), kwota(p.wartosc.netto, sep)});
    }
    if (k == program_.koszty.biezacy_kosztorys) drzewo_->expandItem(w);
  }
  suma_->setText(to_qt(form_.l_SumAll));
}

void EstimateView::showEvent(QShowEvent* event) {
  form_.FormShow();
  odswiez();
  QDialog::showEvent(event);
}

}  // namespace zen::ui
