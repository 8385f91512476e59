#pragma once
// The main window's page "&Podgląd": the tool bar of the drawing preview, the
// preview panel and the floating window that takes the panel over.
#include <QWidget>
#include <QWidgetAction>

#include <functional>

class QAction;
class QBoxLayout;
class QLabel;
class QComboBox;

namespace zen {
struct Program;
class TForm1;
class TtPreview;
}  // namespace zen

namespace zen::ui {

class Zoom_panel;
class FloatingPreview;

// The cross-section list of the tool bar: a list on the bar, and another in
// the bar's overflow menu while the bar has no room for it (the overflow
// leaves out a widget the bar holds by itself). `nowa` sets each list up.
class ListaPrzekrojow final : public QWidgetAction {
public:
  ListaPrzekrojow(QObject* parent, std::function<void(QComboBox*)> nowa)
      : QWidgetAction(parent), nowa_(std::move(nowa)) {}
  QList<QComboBox*> listy() const;

protected:
  QWidget* createWidget(QWidget* parent) override;

private:
  std::function<void(QComboBox*)> nowa_;
};

class PreviewPage final : public QWidget {
  Q_OBJECT
public:
  PreviewPage(Program& program, TForm1& form, QWidget* parent = nullptr);
  ~PreviewPage() override;
  Zoom_panel& Zoombox() const { return *panel_; }
  // The page became the current one, or stopped being it.
  void pokazana(bool widoczna);
  // Reads the buttons' state and the cross-section list from the form.
  void odswiez();
  // Gives the panel to the floating window or takes it back.
  void plywajacy(bool otwarty);
  // Fits the whole drawing into the floating window's panel while it is open.
  void dopasuj();
  // The floating preview window.
  QWidget* okno() const;
  // Puts the keyboard focus onto the drawing, while it stands on the page.
  void fokus();
  // The row of the drawing, where the side panel stands while the page shows.
  QBoxLayout* miejsce_panelu() const { return rzad_; }

private:
  void rodzaj(const char* przycisk);
  // Fills a cross-section list from the form.
  void odswiez_liste(QComboBox* lista);
  Program& program_;
  TForm1& form_;
  Zoom_panel* panel_ = nullptr;
  QBoxLayout* rzad_ = nullptr;
  QLabel* e_xy_ = nullptr;
  // The line over the panel when the view chosen has nothing to draw.
  QLabel* brak_ = nullptr;
  // A renewal of the tool bar is waiting for the event loop.
  bool odswiez_czeka_ = false;
  QComboBox* cb_CrossSections_ = nullptr;
  ListaPrzekrojow* przekroje_ = nullptr;
  QAction* tb_PreviewOnOff_ = nullptr;
  QAction* profil_ = nullptr;
  QAction* schemat_ = nullptr;
  QAction* przekroj_ = nullptr;
  QAction* studzienki_ = nullptr;
  QAction* tb_TableContent_ = nullptr;
  QAction* a_Zprevious_ = nullptr;
  // The five hide buttons, "Ukryj kolizje" to "Ukryj podział na strony".
  QList<QAction*> ukryj_;
  FloatingPreview* okno_ = nullptr;
};

// The floating preview window "tPreview": always on top; closing it gives the
// panel back to the page.
class FloatingPreview final : public QWidget {
  Q_OBJECT
public:
  FloatingPreview(TtPreview& form, PreviewPage& page);
  std::function<void()> zamknieto;

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  TtPreview& form_;
  PreviewPage& page_;
};

}  // namespace zen::ui
