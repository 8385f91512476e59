#include "ui/preview_page.h"

#include "ui/form_texts.h"
#include "ui/preview_paint.h"

#include "configuration/ttopcje.h"
#include "drawing/ttpreview.h"
#include "program/windows.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/qt_services.h"
#include "ui/zoom_panel.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

TForm1::Przycisk przycisk(Qt::MouseButtons b) {
  if (b == Qt::LeftButton) return TForm1::Przycisk::lewy;
  if (b == Qt::RightButton) return TForm1::Przycisk::prawy;
  if (b == Qt::MiddleButton) return TForm1::Przycisk::srodkowy;
  return TForm1::Przycisk::brak;
}

bool modyfikator(const QMouseEvent* e) {
  return (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

}  // namespace

QList<QComboBox*> ListaPrzekrojow::listy() const {
  QList<QComboBox*> out;
  for (QWidget* w : createdWidgets())
    if (auto* lista = qobject_cast<QComboBox*>(w)) out << lista;
  return out;
}

QWidget* ListaPrzekrojow::createWidget(QWidget* parent) {
  auto* lista = new QComboBox(parent);
  nowa_(lista);
  return lista;
}

PreviewPage::PreviewPage(Program& program, TForm1& form, QWidget* parent)
    : QWidget(parent), program_(program), form_(form) {
  setObjectName("ts_DrawingPreview");
  auto* uklad = new QVBoxLayout(this);
  uklad->setContentsMargins(0, 0, 0, 0);
  uklad->setSpacing(0);
  auto* tb = new QToolBar(this);
  tb->setObjectName("tb_podglad1");
  uklad->addWidget(tb);

  const auto akcja = [this, tb](const char* nazwa, auto handler) {
    QAction* a = tb->addAction(tekst(form_, nazwa));
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  tb_PreviewOnOff_ = akcja("tb_PreviewOnOff", [this](bool on) {
    plywajacy(on);
    form_.tb_PreviewOnOffClick(on);
  });
  tb_PreviewOnOff_->setCheckable(true);
  tb->addSeparator();
  // The keypad's plus and minus zoom through the main window's key hook: a
  // shortcut that carries the keypad modifier is not matched on every platform.
  akcja("a_Zin", [this] { form_.tb_zoom_inClick(); });
  akcja("a_Zout", [this] { form_.tb_zoom_outClick(); });
  // "Widok poprzedni" answers Ctrl+Z wherever the drawing shows: on this page
  // and in the floating window.
  a_Zprevious_ = akcja("a_Zprevious", [this] { form_.tb_prevClick(); });
  a_Zprevious_->setShortcut(QKeySequence("Ctrl+Z"));
  akcja("a_Zreset", [this] { form_.zoomresetbuttonClick(); });
  tb->addSeparator();
  auto* grupa = new QActionGroup(this);
  profil_ = akcja("tb_PreviewProfile", [this] { rodzaj("tb_PreviewProfile"); });
  schemat_ = akcja("tb_PreviewScheme", [this] { rodzaj("tb_PreviewScheme"); });
  studzienki_ = akcja("tb_PreviewSump", [this] {
    rodzaj("tb_PreviewSump");
    form_.a_SumpsExecute();
    // The manhole chosen in the window is drawn by then.
    odswiez();
  });
  przekroj_ = akcja("tb_PreviewCrossSection", [this] { rodzaj("tb_PreviewCrossSection"); });
  for (QAction* a : {profil_, schemat_, studzienki_, przekroj_}) {
    a->setCheckable(true);
    grupa->addAction(a);
  }
  profil_->setChecked(true);
  // The bar's list is the first one made; another is made in the bar's
  // overflow menu whenever the bar has no room for it.
  przekroje_ = new ListaPrzekrojow(tb, [this](QComboBox* lista) {
    connect(lista, &QComboBox::activated, this, [this, lista](int i) {
      if (auto* menu = qobject_cast<QMenu*>(lista->parentWidget())) menu->close();
      form_.cb_CrossSections_ItemIndex = i;
      przekroj_->setChecked(true);
      form_.cb_CrossSectionsChange();
      odswiez();
      panel_->setFocus();
    });
    if (cb_CrossSections_ == nullptr) {
      cb_CrossSections_ = lista;
      lista->setObjectName("cb_CrossSections");
    } else {
      odswiez_liste(lista);
    }
  });
  tb->addAction(przekroje_);
  tb->addSeparator();
  for (const char* ukryj : {"tb_HideCrossing", "tb_HideProtectingPipes", "tb_HideCrossSections", "tb_HideBoundaryDesc",
                            "tb_HidePageBorders"}) {
    const std::string nazwa = ukryj;
    QAction* a = akcja(ukryj, [this, nazwa](bool on) {
      if (program_.okno_opcji) program_.okno_opcji->kontrolki.set_checked({kOknoGlowne, nazwa}, on);
      rodzaj(nullptr);
    });
    a->setCheckable(true);
    ukryj_.push_back(a);
  }

  // The rows of the table under the profile, switched from a drop-down: an
  // action with a menu, so that where the tool bar is too narrow for it, its
  // overflow menu offers the same menu.
  auto* pm_TableContent = new QMenu(this);
  pm_TableContent->setObjectName("pm_TableContent");
  tb_TableContent_ = new QAction(tekst(form_, "tb_TableContent"), tb);
  tb_TableContent_->setObjectName("tb_TableContent");
  tb_TableContent_->setMenu(pm_TableContent);
  tb->addAction(tb_TableContent_);
  if (auto* tabela = qobject_cast<QToolButton*>(tb->widgetForAction(tb_TableContent_)))
    tabela->setPopupMode(QToolButton::InstantPopup);
  connect(pm_TableContent, &QMenu::aboutToShow, this, [this, pm_TableContent] {
    pm_TableContent->clear();
    const auto pozycje = form_.pm_TableContent();
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
      QAction* a = pm_TableContent->addAction(to_qt(pozycje[i].podpis));
      a->setCheckable(true);
      a->setChecked(pozycje[i].pokaz);
      connect(a, &QAction::triggered, this, [this, i] {
        form_.pm_TableContentClick(i);
        odswiez();
      });
    }
  });

  panel_ = new Zoom_panel(form_.Zoombox, this);
  // The drawing, and right of it the strip and the side panel.
  rzad_ = new QHBoxLayout;
  rzad_->setSpacing(0);
  uklad->addLayout(rzad_, 1);
  rzad_->addWidget(panel_, 1);
  // Every redraw of the panel, whoever asked for it (an open, an edit, a
  // zoom), is followed by the tool bar, once the event loop is back: its
  // cross-section list and buttons then follow the project open.
  form_.Zoombox.repaint = [this] {
    panel_->update();
    if (odswiez_czeka_) return;
    odswiez_czeka_ = true;
    QTimer::singleShot(0, this, [this] {
      odswiez_czeka_ = false;
      odswiez();
    });
  };
  brak_ = new QLabel(panel_);
  brak_->setObjectName("l_NoView");
  brak_->setAlignment(Qt::AlignCenter);
  brak_->setWordWrap(true);
  brak_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* nad_panelem = new QVBoxLayout(panel_);
  nad_panelem->addWidget(brak_);
  brak_->hide();
  e_xy_ = new QLabel(this);
  e_xy_->setObjectName("e_xy");
  uklad->addWidget(e_xy_);

  panel_->OnPaintImage = [this](QImage& image) {
    paint_preview(image, panel_->tlo, form_.podglad.painted_lists(), form_.Zoombox, QFont(panel_->font_family));
  };
  panel_->OnMouseMove = [this](QMouseEvent* e) {
    form_.ZoomboxMouseMove(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()),
                           przycisk(e->buttons()), modyfikator(e));
    e_xy_->setText(to_qt(form_.e_xy).replace('\r', ' '));
  };
  panel_->OnMouseDown = [this](QMouseEvent* e) {
    const auto b = przycisk(e->buttons());
    form_.ZoomboxMouseDown(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()), b,
                           modyfikator(e));
    if (b != TForm1::Przycisk::lewy && b != TForm1::Przycisk::brak) panel_->setCursor(Qt::OpenHandCursor);
  };
  panel_->OnMouseUp = [this](QMouseEvent* e) {
    panel_->setCursor(Qt::CrossCursor);
    form_.ZoomboxMouseUp(przycisk(e->button()));
  };
  panel_->OnWheel = [this](bool up) {
    if (up) form_.FormMouseWheelUp();
    else form_.FormMouseWheelDown();
  };
  form_.Zoom_panel_pan = [this](int x, int y, int u) { form_.Zoombox.pan(x, y, u); };

  okno_ = new FloatingPreview(*program_.tPreview, *this);
  okno_->addAction(a_Zprevious_);
  okno_->zamknieto = [this] {
    tb_PreviewOnOff_->setChecked(false);
    plywajacy(false);
    odswiez();
  };
  odswiez();
}

PreviewPage::~PreviewPage() { delete okno_; }

QWidget* PreviewPage::okno() const { return okno_; }

void PreviewPage::rodzaj(const char* nazwa) {
  form_.tb_PreviewProfile_Down = profil_->isChecked();
  form_.tb_PreviewScheme_Down = schemat_->isChecked();
  form_.tb_PreviewCrossSection_Down = przekroj_->isChecked();
  form_.tb_PreviewSump_Down = studzienki_->isChecked();
  form_.tb_PreviewProfileClick(nazwa ? nazwa : "");
  odswiez();
}

void PreviewPage::pokazana(bool widoczna) {
  form_.ts_DrawingPreview_Visible = widoczna;
  form_.ts_DrawingPreview_Height = height();
  if (widoczna) {
    form_.ts_DrawingPreviewShow(true);
    odswiez();
  } else {
    form_.ts_DrawingPreviewExit();
  }
}

void PreviewPage::odswiez() {
  // Texts in the font of the options; a font file name ("txt.shx") means Arial.
  std::string czcionka = program_.okno_opcji ? program_.okno_opcji->kontrolki.text("cb_fonts") : std::string();
  if (czcionka.empty() || czcionka.find('.') != std::string::npos) czcionka = "Arial";
  panel_->font_family = to_qt(czcionka);
  // The background chosen in the options, which the drawing is made for; the
  // line over an empty view reads on it.
  const QColor tlo = program_.okno_opcji ? kolor_qt(program_.okno_opcji->kontrolki.colour(kTloPodgladu)) : panel_->tlo;
  if (tlo != panel_->tlo || brak_->styleSheet().isEmpty()) {
    panel_->tlo = tlo;
    brak_->setStyleSheet(QString("QLabel { color: %1; background: transparent; }")
                             .arg(tlo.lightness() < 128 ? "white" : "black"));
  }
  // The hide buttons show what the drawing reads, as the settings, an open
  // or a New left it.
  for (QAction* a : ukryj_)
    if (program_.okno_opcji)
      a->setChecked(program_.okno_opcji->kontrolki.checked({kOknoGlowne, a->objectName().toStdString()}));
  przekroj_->setEnabled(form_.tb_PreviewCrossSection_Enabled);
  studzienki_->setEnabled(form_.tb_PreviewSump_Enabled);
  tb_TableContent_->setVisible(form_.tb_TableContent_Visible);
  przekroje_->setEnabled(form_.tb_PreviewCrossSection_Enabled);
  for (QComboBox* lista : przekroje_->listy()) odswiez_liste(lista);
  // The kind buttons as the form holds them (a manhole chosen in the manholes
  // window presses the manholes button).
  QAction* wcisniety = form_.tb_PreviewScheme_Down         ? schemat_
                       : form_.tb_PreviewCrossSection_Down ? przekroj_
                       : form_.tb_PreviewSump_Down         ? studzienki_
                                                           : profil_;
  if (!wcisniety->isChecked()) wcisniety->setChecked(true);
  brak_->setText(to_qt(form_.brak_widoku));
  brak_->setVisible(!form_.brak_widoku.empty());
  panel_->update();
}

void PreviewPage::odswiez_liste(QComboBox* lista) {
  lista->setEnabled(form_.tb_PreviewCrossSection_Enabled);
  QStringList nazwy;
  for (const auto& n : form_.cb_CrossSections_Items) nazwy << to_qt(n);
  QStringList bylo;
  for (int i = 0; i < lista->count(); ++i) bylo << lista->itemText(i);
  if (nazwy != bylo) {
    lista->clear();
    lista->addItems(nazwy);
  }
  if (lista->currentIndex() != form_.cb_CrossSections_ItemIndex) lista->setCurrentIndex(form_.cb_CrossSections_ItemIndex);
}

void PreviewPage::fokus() {
  if (isAncestorOf(panel_)) panel_->setFocus(Qt::OtherFocusReason);
}

void PreviewPage::dopasuj() {
  if (okno_->isVisible() && form_.Zoombox.initialized) form_.zoomresetbuttonClick();
}

void PreviewPage::plywajacy(bool otwarty) {
  if (otwarty) {
    // The caption in the language in force.
    okno_->setWindowTitle(to_qt(program_.tPreview->Caption));
    static_cast<QVBoxLayout*>(okno_->layout())->insertWidget(0, panel_, 1);
    okno_->show();
    okno_->raise();
  } else {
    rzad_->insertWidget(0, panel_, 1);
    if (okno_->isVisible()) okno_->hide();
    // Back on the page the panel takes the page's size with the layout; the
    // drawing is fitted to it then (again once the events of the move are
    // through, should the page size it later).
    layout()->activate();
    const auto dopasuj_do_strony = [this] {
      if (form_.Zoombox.initialized) form_.zoomresetbuttonClick();
    };
    dopasuj_do_strony();
    QTimer::singleShot(0, this, dopasuj_do_strony);
  }
  panel_->show();
}

FloatingPreview::FloatingPreview(TtPreview& form, PreviewPage& page)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), form_(form), page_(page) {
  setObjectName("tPreview");
  setWindowTitle(to_qt(form.Caption));
  // Large enough to read the drawing: two thirds of the screen, at least 640 x 400.
  QSize rozmiar(640, 400);
  if (const QScreen* s = screen())
    rozmiar = rozmiar.expandedTo(s->availableGeometry().size() * 2 / 3).boundedTo(s->availableGeometry().size());
  resize(rozmiar);
  auto* uklad = new QVBoxLayout(this);
  uklad->setContentsMargins(0, 0, 0, 0);
  auto* Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setFixedHeight(4);
  uklad->addWidget(Panel1);
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void FloatingPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panel takes its new size with the layout; the drawing is fitted to it then.
  QTimer::singleShot(0, this, [this] { page_.dopasuj(); });
}

void FloatingPreview::closeEvent(QCloseEvent* event) {
  event->accept();
  form_.FormClose();
  if (zamknieto) zamknieto();
}

void FloatingPreview::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) form_.FormActivate();
    else if (form_.Active) form_.FormDeactivate();
    page_.odswiez();
  }
  QWidget::changeEvent(event);
}

}  // namespace zen::ui
