/*
 * Carries out the program's platform services with Qt: messages, file dialogs, clipboard, timers,
 * the shell, form windows, fonts, screens and colours. QtServices hands them out as one record of
 * pointers to objects it keeps, so it must outlive the users of that record. Text is UTF-8 on the
 * program's side and QString on Qt's, and to_qt and from_qt convert between them. The window host
 * makes a form's widget when it is first needed and reuses it; refreshing or hiding a form makes
 * none.
 */
#include "ui/qt_services.h"
#include "ui/qt_translation.h"

#include "ui/form_texts.h"

#include "platform/file_filter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QUrl>

#include <algorithm>

#include <optional>

namespace zen::ui {

// The length is passed on, so zero characters inside the text survive. Bytes that are not valid
// UTF-8 become replacement characters and do not come back through from_qt().
QString to_qt(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string from_qt(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

platform::Answer QtMessages::ask(const std::string& text, const std::string& caption, platform::Buttons buttons,
                                 platform::Icon icon) {
  jezyk_qt_jak_programu();
  QMessageBox box;
  box.setWindowTitle(to_qt(caption));
  box.setText(to_qt(text));
  switch (icon) {
    case platform::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case platform::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case platform::Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case platform::Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case platform::Icon::Question: box.setIcon(QMessageBox::Question); break;
  }
  switch (buttons) {
    case platform::Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case platform::Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case platform::Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case platform::Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case platform::Buttons::OkAllCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::YesToAll | QMessageBox::Cancel);
      // Qt has no standard button for this answer, so YesToAll stands in for it under another text
      // and is mapped to OkAll below. button() finds it only once the standard buttons are set.
      box.button(QMessageBox::YesToAll)->setText(QStringLiteral("OK dla wszystkich"));
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Ok: return platform::Answer::Ok;
    case QMessageBox::Yes: return platform::Answer::Yes;
    case QMessageBox::No: return platform::Answer::No;
    case QMessageBox::YesToAll: return platform::Answer::OkAll;
    // Any other result counts as a refusal the caller can expect: a YesNo box has no Cancel, so it
    // answers No.
    default: return buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::Cancel;
  }
}

namespace {

// "Opis|*.a;*.b|Opis 2|*.c" becomes "Opis (*.a *.b);;Opis 2 (*.c)".
QString qt_filter(const std::string& filter) {
  const QStringList parts = to_qt(filter).split('|');
  QStringList out;
  // Takes the parts in pairs, so a last part without a partner is dropped: "Opis|*.a|Opis 2" gives
  // one entry. The order is kept, which lets an index among Qt's entries serve as an index into
  // the program's filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out.join(";;");
}

// An absolute name ignores the folder; otherwise "/plans" and "a.dxf" give "/plans/a.dxf". The
// test for an empty name comes first because front() needs a character.
QString start_path(const platform::FileDialogRequest& request) {
  if (request.file_name.empty()) return to_qt(request.initial_dir);
  if (request.initial_dir.empty() || request.file_name.front() == '/') return to_qt(request.file_name);
  return to_qt(request.initial_dir) + "/" + to_qt(request.file_name);
}

}  // namespace

std::optional<std::string> QtFileDialogs::open_file(const platform::FileDialogRequest& request) {
  jezyk_qt_jak_programu();
  const QString path = QFileDialog::getOpenFileName(nullptr, to_qt(request.title), start_path(request),
                                                    qt_filter(request.filter));
  if (path.isEmpty()) return std::nullopt;
  return from_qt(path);
}

std::vector<std::string> QtFileDialogs::open_files(const platform::FileDialogRequest& request) {
  jezyk_qt_jak_programu();
  const QStringList paths = QFileDialog::getOpenFileNames(nullptr, to_qt(request.title), start_path(request),
                                                          qt_filter(request.filter));
  // A cancelled dialog gives an empty list.
  std::vector<std::string> result;
  for (const QString& path : paths) result.push_back(from_qt(path));
  return result;
}

namespace {

// The save dialog adds the default extension itself, before it asks about
// replacing an existing file: a name typed without its extension must not
// overwrite "name.ext" unasked. The chosen path and filter; none on cancel.
std::optional<std::pair<QString, QString>> zapisz_plik(const platform::FileDialogRequest& request,
                                                       const QString& filtr, bool typowany = false) {
  jezyk_qt_jak_programu();
  // A dialog object rather than Qt's static call, because the suffix has to be set before the
  // dialog runs and changed while it is open.
  QFileDialog dialog(nullptr, to_qt(request.title), start_path(request), filtr);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.default_ext.empty()) dialog.setDefaultSuffix(to_qt(request.default_ext));
  if (typowany) {
    // The suffix follows the entry in force, from the first one on, so the
    // replace question and the path name the file of the chosen type.
    const QStringList wpisy = filtr.split(";;");
    // Finds the entry's index by its text, so two entries with equal text both give the first
    // one's extension. An entry without an extension of its own falls back to default_ext. The
    // request is captured by reference, which holds because the dialog does not outlive this call.
    const auto ustaw = [&dialog, &request, wpisy](const QString& wpis) {
      const std::string ext = platform::filter_entry_ext(request.filter, static_cast<int>(wpisy.indexOf(wpis)));
      dialog.setDefaultSuffix(to_qt(ext.empty() ? request.default_ext : ext));
    };
    ustaw(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, ustaw);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QString path = dialog.selectedFiles().constFirst();
  if (path.isEmpty()) return std::nullopt;
  // Covers a path that still came back without a suffix: "plan" with the suffix "dxf" becomes
  // "plan.dxf", while "plan.v2" already has one and stays.
  if (!dialog.defaultSuffix().isEmpty() && QFileInfo(path).suffix().isEmpty()) path += "." + dialog.defaultSuffix();
  return std::pair{path, dialog.selectedNameFilter()};
}

}  // namespace

std::optional<std::string> QtFileDialogs::save_file(const platform::FileDialogRequest& request) {
  const auto wybor = zapisz_plik(request, qt_filter(request.filter));
  if (!wybor) return std::nullopt;
  return from_qt(wybor->first);
}

std::optional<platform::FileDialogs::ChosenFile> QtFileDialogs::save_file_typed(
    const platform::FileDialogRequest& request) {
  const QStringList filters = qt_filter(request.filter).split(";;");
  const auto wybor = zapisz_plik(request, filters.join(";;"), true);
  if (!wybor) return std::nullopt;
  // The index is the position of the chosen entry's text, 1 for the second of two different
  // entries. A text that is not found gives -1, which is raised to 0, the first entry.
  return ChosenFile{from_qt(wybor->first), std::max<int>(0, static_cast<int>(filters.indexOf(wybor->second)))};
}

std::optional<std::string> QtFileDialogs::choose_folder(const std::string& caption, const std::string& initial_dir) {
  jezyk_qt_jak_programu();
  const QString path = QFileDialog::getExistingDirectory(nullptr, to_qt(caption), to_qt(initial_dir));
  if (path.isEmpty()) return std::nullopt;
  return from_qt(path);
}

std::string QtClipboard::text() const { return from_qt(QApplication::clipboard()->text()); }

void QtClipboard::set_text(const std::string& text) { QApplication::clipboard()->setText(to_qt(text)); }

// The handler is looked up at each tick, so it can be set or replaced while the timer runs; ticks
// without a handler do nothing.
QtTimer::QtTimer() {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (handler_) handler_();
  });
}

void QtTimer::set_interval(int milliseconds) { timer_.setInterval(milliseconds); }
int QtTimer::interval() const { return timer_.interval(); }

void QtTimer::set_enabled(bool enabled) {
  // Starting a timer that already runs begins its interval anew.
  if (enabled) timer_.start();
  else timer_.stop();
}

bool QtTimer::enabled() const { return timer_.isActive(); }
void QtTimer::set_on_timer(std::function<void()> handler) { handler_ = std::move(handler); }

namespace {

// What xdg-mime answers to `args` (run with an argument list), trimmed; nothing
// when it cannot be run.
std::optional<QString> xdg_mime(const QStringList& args) {
  QProcess p;
  p.start("xdg-mime", args);
  // The calling thread waits here, at most 3 seconds for the start and 5 for the end. The exit
  // code is not looked at, only that the program ended without crashing, so an empty answer
  // differs from no answer.
  if (!p.waitForStarted(3000) || !p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit)
    return std::nullopt;
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

platform::OpenResult QtShell::open_with_default(const std::string& path) {
  // The desktop's open call reports success even when no program handles the
  // file's type: a file whose type has no default program counts as having
  // no association.
  const QString p = to_qt(path);
  if (QFileInfo(p).isFile()) {
    // The type of a .dxf is fixed by its extension in either case; other files are asked about.
    const QString typ = p.endsWith(".dxf", Qt::CaseInsensitive) ? QString("image/vnd.dxf")
                                                                  : xdg_mime({"query", "filetype", p}).value_or(QString());
    // Only an empty answer means that no program is set. If the type is unknown or xdg-mime could
    // not be run, nothing is known, and the desktop's call below decides.
    if (!typ.isEmpty())
      if (const auto program = xdg_mime({"query", "default", typ}); program && program->isEmpty())
        return platform::OpenResult::NoAssociation;
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(p)) ? platform::OpenResult::Ok
                                                           : platform::OpenResult::NoAssociation;
}

bool QtShell::open_url(const std::string& url) { return QDesktopServices::openUrl(QUrl(to_qt(url))); }

bool QtShell::start_program(const std::string& program, const std::vector<std::string>& args) {
  QStringList arguments;
  for (const std::string& arg : args) arguments << to_qt(arg);
  // Each argument is passed as it stands, so spaces need no quoting. The program runs on its own,
  // and true says only that it started.
  return QProcess::startDetached(to_qt(program), arguments);
}

// Forms are told apart by address. The result is null when the form has neither a view nor a
// maker.
QWidget* QtWindowHost::view(platform::Form& form) const {
  if (const auto it = views_.find(&form); it != views_.end()) return it->second;
  const auto m = makers_.find(&form);
  if (m == makers_.end()) return nullptr;
  // The maker is taken out before it runs, so it is used once, and a call for the same form from
  // inside it finds no maker instead of making a second widget.
  const std::function<QWidget*()> make = std::move(m->second);
  makers_.erase(m);
  QWidget* w = make();
  views_[&form] = w;
  pokaz_teksty(w, form);
  // Remembers which texts the view shows, so that refresh() sets them again only after the
  // generation has changed.
  teksty_[&form] = form.texts_generation;
  return w;
}

void QtWindowHost::show(platform::Form& form) {
  if (QWidget* w = view(form)) {
    w->setWindowTitle(to_qt(form.Caption));
    w->show();
    w->raise();
  }
}

void QtWindowHost::refresh(platform::Form& form) {
  // A view not made yet shows the form as it is when it is made.
  const auto it = views_.find(&form);
  if (it == views_.end()) return;
  QWidget* w = it->second;
  w->setWindowTitle(to_qt(form.Caption));
  // After a switch of language the view takes its texts again.
  if (const auto t = teksty_.find(&form); t == teksty_.end() || t->second != form.texts_generation) {
    pokaz_teksty(w, form);
    teksty_[&form] = form.texts_generation;
  }
  // Comes after the texts, so whatever the view sets here stays. A view that is not a
  // RefreshableView gets only its title and texts.
  if (auto* refreshable = dynamic_cast<RefreshableView*>(w)) refreshable->odswiez();
}

void QtWindowHost::hide(platform::Form& form) {
  if (const auto it = views_.find(&form); it != views_.end()) it->second->hide();
}

// Needs a view that is a QDialog; without one the answer is mrCancel and nothing is shown.
// form.ModalResult is not cleared here, so it must be mrNone on entry for the dialog's own result
// to count.
int QtWindowHost::show_modal(platform::Form& form) {
  auto* dialog = qobject_cast<QDialog*>(view(form));
  if (dialog == nullptr) return platform::mrCancel;
  dialog->setWindowTitle(to_qt(form.Caption));
  // A view made at an earlier opening shows the form as it is now.
  if (auto* refreshable = dynamic_cast<RefreshableView*>(dialog)) refreshable->odswiez();
  const int result = dialog->exec();
  // A handler that closed the form set its modal result; it wins over the dialog's.
  if (form.ModalResult != platform::mrNone) return form.ModalResult;
  if (result >= platform::mrOk) return result;  // views report the form's own modal result
  // A result below mrOk counts as a cancel.
  return platform::mrCancel;
}

std::vector<std::string> QtFonts::scalable_families() const {
  std::vector<std::string> rodziny;
  // Families that exist only as bitmaps at fixed sizes are left out.
  for (const QString& rodzina : QFontDatabase::families())
    if (QFontDatabase::isScalable(rodzina)) rodziny.push_back(from_qt(rodzina));
  return rodziny;
}

// Each call makes a new user store and destroys the one before, so a record from an earlier call
// must no longer be used. The environment is filled in before the store, whose path is worked out
// from it.
platform::Services QtServices::services() {
  platform::Services s;
  s.messages = &messages;
  s.file_dialogs = &file_dialogs;
  s.clipboard = &clipboard;
  s.timers = &timers;
  s.shell = &shell;
  s.window_host = &window_host;
  s.screens = &screens;
  s.fonts = &fonts;
  s.colour_dialog = &colour_dialog;
  s.printers = &printers;
  s.environment = platform::process_environment();
  // The language of the interface the user asked the system for.
  const QStringList jezyki = QLocale::system().uiLanguages();
  // The first language in the user's order of preference, turned into a locale name: "en-GB"
  // becomes "en_GB". With an empty list the system locale's own name serves.
  s.locale_name = from_qt(jezyki.isEmpty() ? QLocale::system().name() : QLocale(jezyki.front()).name());
  s.program_folder = platform::program_data_folder();
  user_store = std::make_unique<platform::IniUserStore>(platform::user_store_path(s.environment));
  s.user_store = user_store.get();
  return s;
}

std::vector<platform::ScreenRect> QtScreens::monitors() const {
  std::vector<platform::ScreenRect> rects;
  QList<QScreen*> screens = QGuiApplication::screens();
  // The primary screen is moved to the front, so that index 0 is the primary one whatever order Qt
  // lists them in.
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    screens.removeAll(primary);
    screens.prepend(primary);
  }
  for (const QScreen* screen : screens) {
    const QRect g = screen->geometry();
    rects.push_back({g.left(), g.top(), g.width(), g.height()});
  }
  return rects;
}

std::optional<std::uint32_t> QtColourDialog::choose(std::uint32_t initial) {
  const QColor kolor = QColorDialog::getColor(kolor_qt(initial), QApplication::activeWindow());
  // An invalid colour is Qt's sign that the dialog was cancelled.
  if (!kolor.isValid()) return std::nullopt;
  // Red goes in the lowest byte and blue in the third: red 255, green 128, blue 0 give 0x0080FF.
  // Opacity is not kept.
  return static_cast<std::uint32_t>(kolor.red()) | static_cast<std::uint32_t>(kolor.green()) << 8 |
         static_cast<std::uint32_t>(kolor.blue()) << 16;
}

// The reverse of the packing in choose(): 0x0080FF gives red 255, green 128, blue 0. Bits above
// the lowest 24 are ignored.
QColor kolor_qt(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace zen::ui
