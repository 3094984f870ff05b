// Both camera previews on the shown main window, fed by full-size picture
// cameras: discovery is started as the printer link starts it once the
// camera light is on, the warm-up hands over, and a screenshot is kept. The
// previews take a picture only once the window has painted the last one,
// and the 3D view stays out of the window's composition meanwhile.
#include "app/constants.h"
#include "app/settings.h"
#include "capture/camerabackend.h"
#include "capture/cameralabel.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "printer/serialportcatalogue.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A landscape camera picture split into two colours: `first` on the left
// half when split is vertical, on the top half otherwise.
void addCamera(const QString &root, const QString &folder, const QString &name, int pid, bool vertical, QColor first,
               QColor second)
{
    QDir(root).mkpath(folder);
    {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("name", name);
        ini.setValue("vendorId", 14973);
        ini.setValue("productId", pid);
        ini.setValue("uniqueId", folder);
    }
    QImage picture(2592, 1944, QImage::Format_RGB32);
    picture.fill(second);
    QPainter p(&picture);
    p.fillRect(vertical ? QRect(0, 0, 1296, 1944) : QRect(0, 0, 2592, 972), first);
    p.end();
    QVERIFY(picture.save(root + "/" + folder + "/0001.jpg", "JPEG", 90));
}

// The colour at a fraction of the picture shown in a preview label.
QColor shownAt(const QImage &shot, QWidget *window, QLabel *label, double fx, double fy)
{
    const QSize size = label->pixmap(Qt::ReturnByValue).size();
    const QRect inLabel = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, label->contentsRect());
    const QPoint p = label->mapTo(window, inLabel.topLeft() + QPoint(int(size.width() * fx), int(size.height() * fy)));
    return shot.pixelColor(p);
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

}

class TestGuiCameraPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bothPreviewsShowTheirCameras();
    void previewsKeepToTheWindowsPaintingPace();

private:
    // The cameras' pictures in the backend; the window shown, both
    // previews running.
    void startPreviews(MainWindow &window);
    QTemporaryDir m_root;
};

void TestGuiCameraPreview::initTestCase()
{
    CameraVidDec = "14973";
    BottomCameraPidDec = "3137";
    TopCameraPidDec = "3138";
    openAppSettings();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
}

void TestGuiCameraPreview::startPreviews(MainWindow &window)
{
    window.resize(peek(window).mainwindow_gold_width(), peek(window).mainwindow_gold_height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Ui::MainWindow *ui = peek(window).ui();
    // What the printer link does when the camera light is on: the loading
    // pictures go and discovery starts.
    for (QLabel *loading : {ui->label_CameraLoading1, ui->label_CameraLoading2})
        loading->hide();
    window.findWebcamPIDVID();
    QVERIFY(window.session().camB() && window.session().camT());
    QTRY_VERIFY_WITH_TIMEOUT(window.session().timerCatchB()->isActive() && window.session().timerCatchT()->isActive(), 20000);
    QTRY_VERIFY(!ui->label_CameraImg1->pixmap(Qt::ReturnByValue).isNull());
    QTRY_VERIFY(!ui->label_CameraImg2->pixmap(Qt::ReturnByValue).isNull());
}

void TestGuiCameraPreview::bothPreviewsShowTheirCameras()
{
    const QColor red(220, 40, 40), white(250, 250, 250), blue(40, 40, 220), yellow(240, 220, 40);
    addCamera(m_root.path(), "cam-b", BottomCameraName, 3137, true, red, white);
    addCamera(m_root.path(), "cam-t", TopCameraName, 3138, false, blue, yellow);
    installCameraBackend(std::make_unique<PictureFolderCameraBackend>(m_root.path()));
    ModalDialogCloser closer;

    MainWindow window;
    closer.clear();
    startPreviews(window);
    if (QTest::currentTestFailed())
        return;
    Ui::MainWindow *ui = peek(window).ui();
    QTest::qWait(200);
    QVERIFY(closer.closed().isEmpty());

    const QImage shot = window.grab().toImage();
    QVERIFY(shot.save(testenv::artefactDir() + "/camera_previews.png"));

    // The cameras lie on their side: turned clockwise, the bottom camera's
    // left half is the top of its preview, the top camera's upper half the
    // right of its own.
    QVERIFY(near(shownAt(shot, &window, ui->label_CameraImg1, 0.5, 0.2), red));
    QVERIFY(near(shownAt(shot, &window, ui->label_CameraImg1, 0.5, 0.8), white));
    QVERIFY(near(shownAt(shot, &window, ui->label_CameraImg2, 0.8, 0.5), blue));
    QVERIFY(near(shownAt(shot, &window, ui->label_CameraImg2, 0.2, 0.5), yellow));
    // Fitted into the label with the portrait picture's aspect.
    const QSize preview = ui->label_CameraImg1->pixmap(Qt::ReturnByValue).size();
    QCOMPARE(preview, QSize(1944, 2592).scaled(ui->label_CameraImg1->size(), Qt::KeepAspectRatio));

    window.closeWebcam();
    installCameraBackend(nullptr);
}

void TestGuiCameraPreview::previewsKeepToTheWindowsPaintingPace()
{
    addCamera(m_root.path(), "cam-b", BottomCameraName, 3137, true, Qt::red, Qt::white);
    addCamera(m_root.path(), "cam-t", TopCameraName, 3138, false, Qt::blue, Qt::yellow);
    installCameraBackend(std::make_unique<PictureFolderCameraBackend>(m_root.path()));
    ModalDialogCloser closer;
    MainWindow window;
    startPreviews(window);
    if (QTest::currentTestFailed())
        return;
    Ui::MainWindow *ui = peek(window).ui();
    // The 3D view lies hidden, not just lowered behind the camera page: a
    // shown OpenGL widget would have every preview frame recompose the
    // whole window through OpenGL.
    QVERIFY(ui->widget_View->isHidden());

    // How often the bottom preview's picture changes within a stretch.
    auto changesWithin = [ui](int ms) {
        QLabel *label = ui->label_CameraImg1;
        qint64 last = label->pixmap(Qt::ReturnByValue).cacheKey();
        int changes = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QTest::qWait(5);
            const qint64 key = label->pixmap(Qt::ReturnByValue).cacheKey();
            changes += key != last;
            last = key;
        }
        return changes;
    };
    // Painted, the previews move on. A loaded machine slows the cameras'
    // pace, so a stretch is looked at again rather than timed once.
    QTRY_VERIFY_WITH_TIMEOUT(changesWithin(2000) >= 2, 30000);
    // A window that paints nothing (here: its updates held, as a minimised
    // one's are) is given a picture a second to keep its cameras watched,
    // not one per timer tick.
    window.setUpdatesEnabled(false);
    QTest::qWait(CameraLabel::PictureHoldMs);
    const int unpainted = changesWithin(3 * CameraLabel::PictureHoldMs);
    QVERIFY2(unpainted <= 4, qPrintable(QString::number(unpainted)));
    // Painting again, it catches up: more pictures in two seconds than the
    // picture a second an unpainted window is given.
    window.setUpdatesEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(changesWithin(2000) >= 4, 30000);

    window.closeWebcam();
    installCameraBackend(nullptr);
}

TEMP_HOME_TEST_MAIN(TestGuiCameraPreview)
#include "tst_gui_camerapreview.moc"
