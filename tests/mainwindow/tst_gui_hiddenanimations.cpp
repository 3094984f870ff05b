// Animations decode frames only while they are on the screen: started by
// their owners while hidden, hidden while running (a page change, a closed
// box), stopped while held; and every animation of the main window and its
// boxes, which their owners start long before (or without) showing them.
#include "app/settings.h"
#include "mainwindow/animationgate.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "online/logindialog.h"
#include "printer/serialportcatalogue.h"
#include "printer/warningdialog.h"
#include "dialogs/scantipdialog.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QLabel>
#include <QMovie>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

const QString Animation = QStringLiteral(":/icon/picture/loading_Algorithm.gif");

// True when no frame is decoded for a while (the frame number stands).
bool standsStill(QMovie *movie, int ms = 300)
{
    const int frame = movie->currentFrameNumber();
    QTest::qWait(ms);
    return movie->state() != QMovie::Running && movie->currentFrameNumber() == frame;
}

// True once a later frame than the current one has been decoded.
bool moves(QMovie *movie)
{
    const int frame = movie->currentFrameNumber();
    return QTest::qWaitFor([&] { return movie->currentFrameNumber() != frame; }, 5000) &&
           movie->state() == QMovie::Running;
}

// A label in a window of its own, showing an animation that runs only while
// the label is shown.
struct GatedLabel {
    GatedLabel()
    {
        label->setMovie(&movie);
        runOnlyWhileShown(&movie, label);
    }
    QWidget window;
    QLabel *label = new QLabel(&window);
    QMovie movie{Animation};
};

// Puts `w` on the screen: every stacked widget it lies in turned to it,
// every hidden widget above it shown, its window last.
void reveal(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
            stack->setCurrentWidget(p);
        if (p->isHidden())
            p->show();
    }
}

}

class TestHiddenAnimations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startedWhileHiddenWaitsForTheLabel();
    void hiddenWhileRunningHoldsAndGoesOn();
    void stoppedWhileHeldStaysStopped();

    void windowAnimationsRunOnlyWhileShown_data();
    void windowAnimationsRunOnlyWhileShown();

private:
    QLabel *label(const QString &which);

    MainWindow *m_window = nullptr;
    LoginDialog *m_login = nullptr;
};

void TestHiddenAnimations::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    openAppSettings();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    // Without a printer the window asks for one while it is built.
    ModalDialogCloser closer;
    m_window = new MainWindow;
    m_login = new LoginDialog(nullptr);
}

void TestHiddenAnimations::cleanupTestCase()
{
    delete m_login;
    delete m_window;
}

void TestHiddenAnimations::startedWhileHiddenWaitsForTheLabel()
{
    GatedLabel f;
    f.movie.start();
    QCOMPARE(f.movie.state(), QMovie::Paused);
    QVERIFY(standsStill(&f.movie));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QVERIFY(moves(&f.movie));
}

void TestHiddenAnimations::hiddenWhileRunningHoldsAndGoesOn()
{
    QWidget window;
    auto *pages = new QStackedWidget(&window);
    auto *first = new QWidget;
    auto *second = new QWidget;
    pages->addWidget(first);
    pages->addWidget(second);
    auto *shown = new QLabel(second);
    QMovie movie(Animation);
    shown->setMovie(&movie);
    runOnlyWhileShown(&movie, shown);
    pages->setCurrentWidget(second);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    movie.start();
    QVERIFY(moves(&movie));

    // Another page in front: held where it was.
    pages->setCurrentWidget(first);
    const int heldAt = movie.currentFrameNumber();
    QVERIFY(standsStill(&movie));
    pages->setCurrentWidget(second);
    QCOMPARE(movie.currentFrameNumber(), heldAt);
    QVERIFY(moves(&movie));

    // The window goes: the same.
    window.hide();
    QVERIFY(standsStill(&movie));
    window.show();
    QVERIFY(moves(&movie));
}

void TestHiddenAnimations::stoppedWhileHeldStaysStopped()
{
    GatedLabel f;
    f.movie.start();
    f.movie.stop();
    QCOMPARE(f.movie.state(), QMovie::NotRunning);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QTest::qWait(100);
    QCOMPARE(f.movie.state(), QMovie::NotRunning);
    // Started again by its owner while shown: it runs at once.
    f.movie.start();
    QVERIFY(moves(&f.movie));
}

QLabel *TestHiddenAnimations::label(const QString &which)
{
    Ui::MainWindow *ui = peek(m_window).ui();
    if (which == "camera 1")
        return ui->label_CameraLoading1;
    if (which == "camera 2")
        return ui->label_CameraLoading2;
    if (which == "cloud page")
        return ui->label_widget_GL_bg;
    if (which == "model page")
        return ui->label_ModelLoading;
    if (which == "ink warning")
        return peek(m_window).warningDialogInk()->findChild<QLabel *>("lb_illustration_ink");
    if (which == "scan module warning")
        return peek(m_window).warningDialogModule()->findChild<QLabel *>("lb_illustration_ink");
    if (which == "scan tips")
        return peek(m_window).scanTipDialog()->findChild<QLabel *>("label_Tip_01");
    if (which == "sign-in")
        return m_login->findChild<QLabel *>("lb_loading");
    return nullptr;
}

void TestHiddenAnimations::windowAnimationsRunOnlyWhileShown_data()
{
    QTest::addColumn<QString>("which");
    for (const char *which : {"camera 1", "camera 2", "cloud page", "model page", "ink warning",
                              "scan module warning", "scan tips", "sign-in"})
        QTest::newRow(which) << which;
}

void TestHiddenAnimations::windowAnimationsRunOnlyWhileShown()
{
    QFETCH(QString, which);
    QLabel *shownBy = label(which);
    QVERIFY(shownBy);
    QMovie *movie = shownBy->movie();
    QVERIFY(movie);
    // Built, never shown (the camera animations and the boxes' were started
    // with the window): nothing is decoded.
    QVERIFY(!shownBy->isVisible());
    movie->start();
    QVERIFY(standsStill(movie));

    reveal(shownBy);
    QVERIFY(QTest::qWaitForWindowExposed(shownBy->window()));
    QVERIFY(moves(movie));
    shownBy->window()->hide();
    QVERIFY(standsStill(movie));
    movie->stop();
}

TEMP_HOME_TEST_MAIN(TestHiddenAnimations)
#include "tst_gui_hiddenanimations.moc"
