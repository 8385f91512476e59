#pragma once
// A UI test runs with a home of its own, so it never touches the user's folders,
// and offscreen unless told otherwise.
#include <QTemporaryDir>
#include <QtGlobal>

inline void use_test_home(const QTemporaryDir& home) {
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (home.path() + "/Documents").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The interface starts in Polish, whatever the machine's language.
  qputenv("LANGUAGE", "pl");
}

// The entry point of a UI test binary: a home of its own, the application, the test.
#define ZEN_UI_TEST_MAIN(TestClass)               \
  int main(int argc, char** argv) {               \
    QTemporaryDir home;                           \
    use_test_home(home);                          \
    QApplication application(argc, argv);         \
    TestClass test;                               \
    return QTest::qExec(&test, argc, argv);       \
  }
