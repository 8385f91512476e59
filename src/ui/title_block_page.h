#pragma once
// The Qt widget of the main window's title-block page "&Metryka": its tool bar
// and the 997 × 570 page on which the boxes of the title block lie. The boxes
// are drawn from the page's model and every edit goes back into it.
#include <QWidget>

#include <map>

class QAction;
class QActionGroup;
class QMenu;
class QScrollArea;
class QToolBar;

namespace zen {
class TsInfoTable;
}

namespace zen::ui {

class TitleBlockCanvas;

class TitleBlockPage final : public QWidget {
  Q_OBJECT
public:
  TitleBlockPage(TsInfoTable& page, QWidget* parent = nullptr);
  ~TitleBlockPage() override;

  // The page's tool bar `tb_metryka1` (placed at the top of this widget; the
  // main window may move it).
  QToolBar* toolbar() const { return toolbar_; }
  // The actions, for the main window's menu "Metryka".
  QAction* a_it_TemplateNew() const { return new_; }
  QAction* a_it_TemplateOpen() const { return open_; }
  QAction* a_it_TemplateSave() const { return save_; }
  QAction* a_it_TextboxInsert() const { return insert_; }
  QAction* a_it_TextboxDelete() const { return delete_; }
  QAction* a_it_TitleList() const { return title_list_; }
  QAction* a_it_TextboxMove() const { return move_; }
  QAction* a_it_TextboxResize() const { return resize_; }
  QAction* a_it_WithoutInfoTable() const { return without_; }
  QMenu* pm_rec_metryka() const { return recent_; }
  // The widget of the control `nazwa` ("tabs0" … "tabs255"), or nullptr.
  QWidget* pole(const QString& nazwa) const;
  QWidget* strona() const;

  // Builds the boxes again from the model.
  void odswiez();

signals:
  // "&Bez metryki" was switched: the main window greys the page's tab caption.
  void bezMetrykiChanged(bool down);

private:
  void odswiez_ostatnie();

  TsInfoTable& page_;
  QToolBar* toolbar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  TitleBlockCanvas* canvas_ = nullptr;
  QAction* new_ = nullptr;
  QAction* open_ = nullptr;
  QAction* save_ = nullptr;
  QAction* insert_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* title_list_ = nullptr;
  QAction* move_ = nullptr;
  QAction* resize_ = nullptr;
  QAction* x10_ = nullptr;
  QAction* without_ = nullptr;
  QMenu* recent_ = nullptr;
};

}  // namespace zen::ui
