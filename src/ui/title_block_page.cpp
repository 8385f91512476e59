#include "ui/title_block_page.h"

#include "model/title_block_page.h"
#include "ui/qt_services.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zen::ui {

// The page `P1`: white, with the light grey cross-hatched shape under the boxes,
// and the boxes as its children.
class TitleBlockCanvas final : public QWidget {
public:
  TitleBlockCanvas(TsInfoTable& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName("P1");
    setFixedSize(szerokosc_metryki, wysokosc_metryki);
  }

  std::map<int, QWidget*> pola;
  bool wczytywanie = false;

  void odswiez();

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(-1, -1, szerokosc_metryki, wysokosc_metryki),
                     QBrush(QColor(0xF3, 0xF3, 0xF3), Qt::CrossPattern));
  }
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* utworz(const pole_metryki& p);
  void drag(QWidget* box, QMouseEvent* e);

  TsInfoTable& page_;
  QWidget* przeciagany_ = nullptr;
  QPoint chwyt_;
};

namespace {

QString tekst_pola(const std::vector<std::string>& linie) {
  QStringList lista;
  for (const std::string& l : linie) lista << to_qt(l);
  return lista.join('\n');
}

std::vector<std::string> linie_pola(const QString& tekst) {
  std::vector<std::string> linie;
  for (const QString& l : tekst.split('\n')) linie.push_back(from_qt(l));
  return linie;
}

}  // namespace

QWidget* TitleBlockCanvas::utworz(const pole_metryki& p) {
  const QString nazwa = to_qt(p.nazwa());
  if (p.lista()) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(nazwa);
    combo->setEditable(true);
    combo->setFrame(false);
    combo->installEventFilter(this);
    connect(combo, &QComboBox::editTextChanged, this, [this](const QString& tekst) {
      if (!wczytywanie) page_.zmieniono_tytul(from_qt(tekst));
    });
    return combo;
  }
  auto* edit = new QPlainTextEdit(this);
  edit->setObjectName(nazwa);
  edit->setFrameShape(QFrame::Box);
  edit->setLineWidth(1);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setTabChangesFocus(false);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->document()->setDocumentMargin(1);
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Text, QColor(0, 0, 128));  // navy
  edit->setPalette(pal);
  edit->installEventFilter(this);
  edit->viewport()->installEventFilter(this);
  edit->viewport()->setMouseTracking(true);
  const std::string name = p.nazwa();
  connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, name] {
    if (!wczytywanie) page_.zmieniono_linie(name, linie_pola(edit->toPlainText()));
  });
  return edit;
}

void TitleBlockCanvas::odswiez() {
  wczytywanie = true;
  const auto& model = page_.metryka.pola();
  for (auto it = pola.begin(); it != pola.end();) {
    if (!model.contains(it->first)) {
      if (it->second == przeciagany_) przeciagany_ = nullptr;
      it->second->deleteLater();
      it->second->hide();
      it = pola.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [numer, p] : model) {
    QWidget*& w = pola[numer];
    if (w == nullptr) {
      w = utworz(p);
      w->show();
    }
    if (w != przeciagany_) w->setGeometry(p.left, p.top, p.width, p.height);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QStringList pozycje;
      for (const std::string& s : p.pozycje) pozycje << to_qt(s);
      QStringList obecne;
      for (int i = 0; i < combo->count(); ++i) obecne << combo->itemText(i);
      if (obecne != pozycje) {
        combo->clear();
        combo->addItems(pozycje);
      }
      if (combo->currentText() != to_qt(p.tekst)) combo->setEditText(to_qt(p.tekst));
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
      const QString tekst = tekst_pola(p.linie);
      if (edit->toPlainText() != tekst) {
        edit->setPlainText(tekst);
        edit->moveCursor(QTextCursor::Start);
        edit->ensureCursorVisible();
      }
    }
  }
  wczytywanie = false;
}

void TitleBlockCanvas::drag(QWidget* box, QMouseEvent* e) {
  const QPoint at = mapFromGlobal(e->globalPosition().toPoint()) - chwyt_;
  box->move(at);
}

bool TitleBlockCanvas::eventFilter(QObject* watched, QEvent* event) {
  QWidget* box = qobject_cast<QWidget*>(watched);
  if (box != nullptr && !box->objectName().startsWith("tabs")) box = box->parentWidget();  // a viewport
  if (box == nullptr) return QWidget::eventFilter(watched, event);
  const std::string nazwa = from_qt(box->objectName());
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: page_.test(nazwa); break;
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (przeciagany_ == box) {
        drag(box, e);
        return true;
      }
      if (auto* viewport = qobject_cast<QWidget*>(watched); viewport != box) {
        if (e->modifiers() & Qt::ControlModifier)
          viewport->setCursor(Qt::OpenHandCursor);
        else
          viewport->unsetCursor();
      }
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (watched != box && e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
        przeciagany_ = box;
        chwyt_ = mapFromGlobal(e->globalPosition().toPoint()) - box->pos();
        box->raise();
        box->setFocus();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (przeciagany_ == box) {
        przeciagany_ = nullptr;
        page_.przeciagnieto(nazwa, box->x(), box->y());
        return true;
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

TitleBlockPage::TitleBlockPage(TsInfoTable& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName("ts_InfoTable");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("tb_metryka1");
  layout->addWidget(toolbar_);
  scroll_ = new QScrollArea(this);
  canvas_ = new TitleBlockCanvas(page_, scroll_);
  scroll_->setWidget(canvas_);
  layout->addWidget(scroll_, 1);

  // Texts come from the main window's registry when the window shows them.
  auto akcja = [this](const char* nazwa) {
    auto* a = new QAction(this);
    a->setObjectName(nazwa);
    return a;
  };
  new_ = akcja("a_it_TemplateNew");
  open_ = akcja("a_it_TemplateOpen");
  save_ = akcja("a_it_TemplateSave");
  insert_ = akcja("a_it_TextboxInsert");
  delete_ = akcja("a_it_TextboxDelete");
  title_list_ = akcja("a_it_TitleList");
  title_list_->setCheckable(true);
  move_ = akcja("a_it_TextboxMove");
  resize_ = akcja("a_it_TextboxResize");
  move_->setCheckable(true);
  resize_->setCheckable(true);
  auto* tryby = new QActionGroup(this);
  tryby->addAction(move_);
  tryby->addAction(resize_);
  auto* lewo = akcja("a_it_ChangeLeft");
  auto* prawo = akcja("a_it_ChangeRight");
  auto* gora = akcja("a_it_ChangeUp");
  auto* dol = akcja("a_it_ChangeDown");
  x10_ = akcja("tb_x10");
  x10_->setCheckable(true);
  without_ = akcja("a_it_WithoutInfoTable");
  without_->setCheckable(true);

  recent_ = new QMenu(this);
  recent_->setObjectName("pm_rec_metryka");
  for (std::size_t i = 0; i < page_.pm_rec_metryka.pliki.size(); ++i) {
    auto* a = recent_->addAction(QString());
    a->setObjectName(QString("plim%1").arg(i + 1));
    connect(a, &QAction::triggered, this, [this, i] { page_.plimClick(i); });
  }
  connect(recent_, &QMenu::aboutToShow, this, [this] { odswiez_ostatnie(); });

  toolbar_->addAction(new_);
  toolbar_->addAction(open_);
  if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(open_))) {
    button->setMenu(recent_);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  toolbar_->addAction(save_);
  toolbar_->addSeparator();
  toolbar_->addAction(insert_);
  toolbar_->addAction(delete_);
  toolbar_->addAction(title_list_);
  toolbar_->addSeparator();
  toolbar_->addAction(move_);
  toolbar_->addAction(resize_);
  for (QAction* a : {lewo, prawo, gora, dol, x10_}) toolbar_->addAction(a);
  toolbar_->addSeparator();
  toolbar_->addAction(without_);

  connect(new_, &QAction::triggered, this, [this] { page_.a_it_TemplateNewExecute(); });
  connect(open_, &QAction::triggered, this, [this] { page_.a_it_TemplateOpenExecute(); });
  connect(save_, &QAction::triggered, this, [this] { page_.a_it_TemplateSaveExecute(); });
  connect(insert_, &QAction::triggered, this, [this] { page_.a_it_TextboxInsertExecute(); });
  connect(delete_, &QAction::triggered, this, [this] { page_.a_it_TextboxDeleteExecute(); });
  connect(title_list_, &QAction::triggered, this, [this] {
    page_.a_it_TitleListExecute();
    odswiez();
  });
  connect(move_, &QAction::triggered, this, [this] { page_.tryb = TrybZmiany::przesun; });
  connect(resize_, &QAction::triggered, this, [this] { page_.tryb = TrybZmiany::rozmiar; });
  connect(lewo, &QAction::triggered, this, [this] { page_.sb_r_Click(Kierunek::lewo); });
  connect(prawo, &QAction::triggered, this, [this] { page_.sb_r_Click(Kierunek::prawo); });
  connect(gora, &QAction::triggered, this, [this] { page_.sb_r_Click(Kierunek::gora); });
  connect(dol, &QAction::triggered, this, [this] { page_.sb_r_Click(Kierunek::dol); });
  connect(x10_, &QAction::toggled, this, [this](bool on) { page_.tb_x10 = on; });
  connect(without_, &QAction::toggled, this, [this](bool on) {
    if (page_.a_it_WithoutInfoTable != on) page_.ustaw_bez_metryki(on);
    emit bezMetrykiChanged(on);
  });

  page_.zmieniono = [this] { odswiez(); };
  odswiez();
}

TitleBlockPage::~TitleBlockPage() { page_.zmieniono = nullptr; }

QWidget* TitleBlockPage::pole(const QString& nazwa) const {
  const int numer = numer_pola(from_qt(nazwa));
  const auto it = canvas_->pola.find(numer);
  return it == canvas_->pola.end() ? nullptr : it->second;
}

QWidget* TitleBlockPage::strona() const { return canvas_; }

void TitleBlockPage::odswiez() {
  canvas_->odswiez();
  title_list_->setChecked(page_.a_it_TitleList);
  move_->setChecked(page_.tryb == TrybZmiany::przesun);
  resize_->setChecked(page_.tryb == TrybZmiany::rozmiar);
  x10_->setChecked(page_.tb_x10);
  without_->setChecked(page_.a_it_WithoutInfoTable);
}

void TitleBlockPage::odswiez_ostatnie() {
  const auto akcje = recent_->actions();
  for (int i = 0; i < akcje.size(); ++i) {
    const auto n = static_cast<std::size_t>(i);
    akcje[i]->setText(to_qt(page_.pm_rec_metryka.podpis(n)));
    akcje[i]->setVisible(page_.pm_rec_metryka.widoczny(n));
  }
}

}  // namespace zen::ui
