#pragma once
// Points HOME and the XDG folders at a fresh temporary folder for the whole
// test process, so that settings stores, application data and downloads
// never touch the real user's folders. Call before the application object
// exists (TEMP_HOME_TEST_MAIN does).
#include <QString>
#include <QTemporaryDir>

namespace testenv {
// The folder stays until the process ends.
QString useTemporaryHome();
}

// QTEST_MAIN with a temporary home; the application is a QApplication.
#define TEMP_HOME_TEST_MAIN(TestObject)                      \
    int main(int argc, char *argv[])                         \
    {                                                        \
        testenv::useTemporaryHome();                         \
        QApplication app(argc, argv);                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);             \
        TestObject tc;                                       \
        QTEST_SET_MAIN_SOURCE_PATH                           \
        return QTest::qExec(&tc, argc, argv);                \
    }
