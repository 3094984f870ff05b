// Crop bands and crop mode driven with the mouse and keys through the
// window system: grips pulled within their limits, regions kept inside the
// picture and the right way round, confirmation, hand-back and re-seed on a
// real CameraLabel; then crop mode of the main window with its buttons,
// keys, hints and regions, and a failed picture that ends the capture, told once.
#define QTEST_QPA_MOUSE_HANDLING
#include "app/messages.h"
#include "app/settings.h"
#include "capture/cameralabel.h"
#include "capture/camerapages.h"
#include "capture/framesaver.h"
#include "capture/griplabel_mac.h"
#include "capture/picturesavers.h"
#include "capture/resizerubberband.h"
#include "capture/saveimgb.h"
#include "capture/saveimgt.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "printer/serialportcatalogue.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QPushButton>
#include <QRubberBand>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Presses on the middle of `grip`, moves the pointer by `delta` in `steps`
// equal moves and lets go, all through the grip's window.
void dragGrip(QWidget *grip, QPoint delta, int steps = 1)
{
    // Events go to the top-level window at mapped coordinates, not straight to the grip, so the
    // window system itself has to find the widget under the pointer. A grip that is covered or
    // misplaced therefore makes the test fail.
    QWidget *window = grip->window();
    const QPoint start = grip->mapTo(window, grip->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // Every position is counted from the press point, not from the previous move: (-40, 0) in 4
    // steps visits -10, -20, -30 and -40. Multiplying before dividing makes the last move land
    // exactly on `delta`, where the button is then released.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, start + delta * i / steps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + delta);
}

// The three overloads bring the different rectangle types to one list of x, y, width and height.
// Results can then be compared across types, and a failure names the index and the two numbers
// that differ.
QList<int> fields(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}
QList<int> fields(const CropRect &r)
{
    return {r.x, r.y, r.width, r.height};
}
QList<int> fields(const cameracrop &c)
{
    return {c.pos_x, c.pos_y, c.frame_width, c.frame_height};
}

// Builds the region a band takes or reports. The shifts default to 0, so only a test that cares
// whether they are carried over has to pass them.
cameracrop crop(int x, int y, int w, int h, int shiftX = 0, int shiftY = 0)
{
    cameracrop c;
    setCropRect(c, CropRect{x, y, w, h});
    c.shift_x = shiftX;
    c.shift_y = shiftY;
    return c;
}

}

// Two groups of tests share this class. The first works on a label and band rebuilt by init() for
// every test; the second works on one MainWindow that lives from initTestCase() to
// cleanupTestCase(). Qt Test runs the slots in the order declared, so each window test starts from
// the crop regions the one before it left behind.
class TestGuiCropMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A band on a picture label of its own.
    void gripDragsChangeTheRegion_data();
    void gripDragsChangeTheRegion();
    void pressAndReleaseRecordsTheShownRegion();
    void confirmationSendsTheRegionShownSinceCropModeBegan();
    void handBackPutsTheRectangleAtTheContainersOrigin();
    void reseedMovesNothing();

    // Crop mode of the main window.
    void cropModeEntersDragsAndConfirms();
    void resetOfTheSessionStartsAgainFromTheStandardRegion();
    void reseedAndSaverRegionsComeFromTheRatios();
    void failedPictureEndsTheCaptureAndIsToldOnce();

private:
    // Owns m_label and, through it, m_band. Those two pointers may be used only between init() and
    // cleanup().
    QWidget *m_top = nullptr;
    CameraLabel *m_label = nullptr;
    ResizeRubberBand *m_band = nullptr;
    // Shared by the window tests and never rebuilt between them. A new test must set up the
    // regions and timers it relies on, or be placed with the order of the slots in mind.
    MainWindow *m_window = nullptr;
    ModalDialogCloser *m_closer = nullptr;
};

void TestGuiCropMode::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    openAppSettings();
    // An empty port list is installed before the window is built, so the window starts with no
    // serial ports whatever the computer running the test has.
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    // Created before the window, so that dialogs raised while the window starts are already dealt
    // with.
    m_closer = new ModalDialogCloser(this);
    m_window = new MainWindow;
    m_window->show();
    // Mouse events here travel through the window system, so the window must really be on the
    // screen before the first click.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // What the camera start does: the crop and settings buttons come on.
    for (QPushButton *b : {peek(m_window).ui()->pushButton_CutImg1, peek(m_window).ui()->pushButton_CutImg2,
                           peek(m_window).ui()->pushButton_CamSet1, peek(m_window).ui()->pushButton_CamSet2,
                           peek(m_window).ui()->pushButton_Start}) {
        b->setEnabled(true);
        b->setVisible(true);
    }
    // Forgets the dialogs of the start, so that later checks see only what a test itself brings
    // up.
    m_closer->clear();
}

void TestGuiCropMode::cleanupTestCase()
{
    delete m_window;
}

// Runs before the window tests too, which simply leave this second window alone. The band starts
// hidden and without a region; a test places it first and then shows it.
void TestGuiCropMode::init()
{
    m_top = new QWidget;
    m_top->resize(700, 900);
    m_label = new CameraLabel(m_top);
    // The label is smaller than its window and set 10 pixels in, so a grip can be pulled past the
    // label's bottom edge with the pointer still over the window: 10 + 440 + 300 = 750 of 900.
    m_label->setGeometry(10, 10, 420, 560);
    m_band = new ResizeRubberBand(m_label);
    m_band->hide();
    // These connections carry the confirmation. When startClipCamera1(false) or
    // startClipCamera2(false) ends crop mode on the label, the label's signal reaches the band,
    // which answers with its region in signalSetImgRegion1 or signalSetImgRegion2.
    connect(m_label, &CameraLabel::signalSetRegion1, m_band, &ResizeRubberBand::setRegion1);
    connect(m_label, &CameraLabel::signalSetRegion2, m_band, &ResizeRubberBand::setRegion2);
    m_top->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_top));
}

void TestGuiCropMode::cleanup()
{
    // Deleting the top widget deletes the label and the band with it, so neither is deleted
    // separately.
    delete m_top;
    m_top = nullptr;
}

void TestGuiCropMode::gripDragsChangeTheRegion_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("grip");
    QTest::addColumn<QPoint>("delta");
    // The number of moves matters because the sideways limit is measured from the press point.
    // Pulled 40 in by tens, the moves to 10 and 20 apply and those to 30 and 40 are dropped,
    // leaving a width of 280. Measured from move to move, all four would apply.
    QTest::addColumn<int>("steps");
    QTest::addColumn<QRect>("expected");
    // The region starts at (20, 40), 300 x 400, on a 420 x 560 label.
    QTest::newRow("right 29 in, picture 1") << 1 << "right" << QPoint(-29, 0) << 1 << QRect(20, 40, 271, 400);
    // The sideways limit of picture 1 lies between 29, which gives 300 - 29 = 271, and 30, which
    // leaves the region as it was. A move past the limit is dropped, not shortened to it.
    QTest::newRow("right 30 in, picture 1: dropped") << 1 << "right" << QPoint(-30, 0) << 1 << QRect(20, 40, 300, 400);
    QTest::newRow("right outwards: dropped") << 1 << "right" << QPoint(10, 0) << 1 << QRect(20, 40, 300, 400);
    // Picture 2 has a wider limit: 49 applies and gives 300 - 49 = 251, while 50 is dropped. The
    // `band` column therefore decides the outcome even for the same grip.
    QTest::newRow("right 49 in, picture 2") << 2 << "right" << QPoint(-49, 0) << 1 << QRect(20, 40, 251, 400);
    QTest::newRow("right 50 in, picture 2: dropped") << 2 << "right" << QPoint(-50, 0) << 1 << QRect(20, 40, 300, 400);
    // Steps inside the limit apply; those past it are dropped whole.
    QTest::newRow("right 40 in by tens, picture 1") << 1 << "right" << QPoint(-40, 0) << 4 << QRect(20, 40, 280, 400);
    // The left grip moves x and width together so that the right edge stays at 320: x becomes 20 +
    // 29 = 49 and the width 271.
    QTest::newRow("left 29 in, picture 1") << 1 << "left" << QPoint(29, 0) << 1 << QRect(49, 40, 271, 400);
    QTest::newRow("left 30 in, picture 1: dropped") << 1 << "left" << QPoint(30, 0) << 1 << QRect(20, 40, 300, 400);
    // The top grip keeps the bottom edge at 40 + 400 = 440. Up 30 gives y 10 and height 430; down
    // 100 gives y 140 and height 300. The sideways limits do not apply here.
    QTest::newRow("top up") << 1 << "top" << QPoint(0, -30) << 3 << QRect(20, 10, 300, 430);
    QTest::newRow("top down") << 1 << "top" << QPoint(0, 100) << 2 << QRect(20, 140, 300, 300);
    // Vertical pulls are clamped where sideways ones are dropped. The first move already asks for
    // y 40 - 50 = -10, which becomes 0, and the height grows to the full 440 above the fixed
    // bottom edge.
    QTest::newRow("top past the label's edge") << 1 << "top" << QPoint(0, -100) << 2 << QRect(20, 0, 300, 440);
    // Pulled beyond the opposite edge, the region does not turn over. It stops at MinimumCropSide
    // high, resting on the bottom edge at 440.
    QTest::newRow("top past the bottom edge") << 1 << "top" << QPoint(0, 500) << 5
                                              << QRect(20, 440 - MinimumCropSide, 300, MinimumCropSide);
    QTest::newRow("bottom down") << 2 << "bottom" << QPoint(0, 80) << 2 << QRect(20, 40, 300, 480);
    // The bottom edge stops at the label's height of 560, so the height ends at 560 - 40 = 520
    // instead of the 700 the pointer asks for.
    QTest::newRow("bottom past the label's edge") << 2 << "bottom" << QPoint(0, 300) << 3 << QRect(20, 40, 300, 520);
    QTest::newRow("bottom past the top edge") << 2 << "bottom" << QPoint(0, -500) << 5
                                              << QRect(20, 40, 300, MinimumCropSide);
}

// Follows one row through the whole life of a region: placed and reported once, dragged in
// silence, recorded on release, then reported once more on confirmation.
void TestGuiCropMode::gripDragsChangeTheRegion()
{
    QFETCH(int, band);
    QFETCH(QString, grip);
    QFETCH(QPoint, delta);
    QFETCH(int, steps);
    QFETCH(QRect, expected);

    // As the main window enters crop mode of this picture.
    m_band->setFlagTB(band);
    // The spy is set up before the band is placed, because placing and showing it already send one
    // report, which is checked first.
    QSignalSpy reported(m_band, band == 1 ? &ResizeRubberBand::signalSetImgRegion1
                                          : &ResizeRubberBand::signalSetImgRegion2);
    m_band->placeOverRegion(QRect(20, 40, 300, 400));
    m_band->flag_band = band;
    m_band->show();
    QCOMPARE(reported.count(), 1);
    // takeFirst() also empties the spy, so the count of 0 after the drag speaks of the drag alone.
    QCOMPARE(fields(reported.takeFirst().first().value<cameracrop>()), QList<int>({20, 40, 300, 400}));

    // Any name other than right, left or top falls through to the bottom grip, so a misspelt name
    // in a data row would quietly test that one.
    Griplabel_MAC *g = grip == "right" ? m_band->grip_Right
                       : grip == "left" ? m_band->grip_Left
                       : grip == "top"  ? m_band->grip_Top
                                        : m_band->grip_Down;
    dragGrip(g, delta, steps);
    QVERIFY(!g->pressed);
    // What is shown follows the moves, while releasedRegion is written on release. Both must agree
    // even when the moves were dropped, in which case they hold the starting region.
    QCOMPARE(fields(m_band->shownRegion()), fields(expected));
    QCOMPARE(fields(m_band->releasedRegion), fields(expected));
    QCOMPARE(reported.count(), 0);  // dragging and releasing report nothing

    // Confirmation: the label's crop flag goes off and the band reports.
    if (band == 1)
        m_label->startClipCamera1(false);
    else
        m_label->startClipCamera2(false);
    // Confirmation sends exactly one report, holding the region as it stood after the last
    // accepted move.
    QCOMPARE(reported.count(), 1);
    QCOMPARE(fields(reported.first().first().value<cameracrop>()), fields(expected));
}

// A click on a grip without any movement must record the region now on the screen, not a remainder
// of the previous drag.
void TestGuiCropMode::pressAndReleaseRecordsTheShownRegion()
{
    m_band->setFlagTB(1);
    m_band->placeOverRegion(QRect(20, 40, 300, 400));
    m_band->show();
    // A drag, then the grips are placed afresh over another region.
    dragGrip(m_band->grip_Down, QPoint(0, -50));
    // The drag before left a released region 350 high at (20, 40). Placing the band again must
    // move the reference of the grips as well, or the click below would bring parts of that region
    // back.
    m_band->placeOverRegion(QRect(30, 30, 200, 200));
    QCOMPARE(fields(m_band->shownRegion()), QList<int>({30, 30, 200, 200}));
    // Press and release happen at one point inside the grip, given in window coordinates as in
    // dragGrip().
    QTest::mouseClick(m_top, Qt::LeftButton, {}, m_band->grip_Top->mapTo(m_top, QPoint(7, 7)));
    QCOMPARE(fields(m_band->releasedRegion), QList<int>({30, 30, 200, 200}));
    // No movement since the band was placed means no shift, although the earlier drag had moved an
    // edge by 50.
    QCOMPARE(m_band->cameraCropSize.shift_x, 0);
    QCOMPARE(m_band->cameraCropSize.shift_y, 0);
}

void TestGuiCropMode::confirmationSendsTheRegionShownSinceCropModeBegan()
{
    // A release in an earlier crop mode must not come back: the band was
    // placed anew since.
    QSignalSpy reported(m_band, &ResizeRubberBand::signalSetImgRegion1);
    m_band->setFlagTB(1);
    m_band->placeOverRegion(QRect(20, 40, 300, 400));
    m_band->show();
    dragGrip(m_band->grip_Top, QPoint(0, 60));
    // Handing a stored region back to the band does not undo the drag: the confirmation still
    // gives y 40 + 60 = 100 and height 400 - 60 = 340.
    m_band->setBand1DefaultValue(QVariant::fromValue(crop(20, 40, 300, 400)));
    m_label->startClipCamera1(false);
    // last() is used because placing the band reports too; only the newest report is the
    // confirmation.
    QCOMPARE(fields(reported.last().first().value<cameracrop>()), QList<int>({20, 100, 300, 340}));
    m_band->hide();

    m_band->resetRubberBand();
    // The container already has this geometry, so Qt sends it no resize event. Placing must
    // restore the region by itself; otherwise the confirmation would repeat (20, 100) with height
    // 340 from the drag above.
    m_band->placeOverRegion(QRect(20, 40, 300, 400));  // same place: no resize
    m_band->show();
    m_label->startClipCamera1(false);
    QCOMPARE(fields(reported.last().first().value<cameracrop>()), QList<int>({20, 40, 300, 400}));
}

// Distinguishes the container, which is the band widget lying over the label, from the rectangle
// drawn inside it. The hand-back changes only the rectangle, whose coordinates are relative to the
// container.
void TestGuiCropMode::handBackPutsTheRectangleAtTheContainersOrigin()
{
    m_band->placeOverRegion(QRect(20, 40, 300, 400));
    m_band->show();
    dragGrip(m_band->grip_Top, QPoint(0, 60));
    // The shift holds how far the drag moved the top edge. It is checked here so that the zeros
    // further down show a real reset.
    QCOMPARE(m_band->cameraCropSize.shift_y, 60);
    // Only the size 250 x 350 is taken over. The position (20, 40) gives way to the container's
    // origin, and the shifts 3 and 4 are ignored in favour of 0.
    m_band->setBand2DefaultValue(QVariant::fromValue(crop(20, 40, 250, 350, 3, 4)));
    QVERIFY(m_band->flag_Band2Default);
    QVERIFY(!m_band->flag_Band1Default);
    QCOMPARE(m_band->rubberBand->geometry(), QRect(0, 0, 250, 350));
    QCOMPARE(m_band->cameraCropSize.shift_x, 0);
    QCOMPARE(m_band->cameraCropSize.shift_y, 0);
    // The grips straddle the rectangle's edges again.
    QCOMPARE(m_band->grip_Right->pos(), QPoint(249 - 7, 175));
    // Grip positions follow from the 250 x 350 rectangle: the midpoints are 125 and 175, the last
    // column is 249 and the last row 349. Left and top grips start at -6, right and bottom ones 7
    // pixels before the last column or row.
    QCOMPARE(m_band->grip_Left->pos(), QPoint(-6, 175));
    QCOMPARE(m_band->grip_Top->pos(), QPoint(125, -6));
    QCOMPARE(m_band->grip_Down->pos(), QPoint(125, 349 - 7));
    // The next resize of the container makes the rectangle fill it again.
    m_band->resize(260, 380);
    QCOMPARE(m_band->rubberBand->geometry(), QRect(0, 0, 260, 380));
    m_band->resetRubberBand();
    QVERIFY(!m_band->flag_Band2Default);
    QCOMPARE(m_band->init_right, 0);
}

// Re-seeding replaces the stored numbers in cameraCropSize and leaves everything on the screen
// alone: the container, the rectangle and the grips.
void TestGuiCropMode::reseedMovesNothing()
{
    m_band->placeOverRegion(QRect(20, 40, 300, 400));
    const QRect container = m_band->geometry();
    m_band->setDefaultRegion1(QVariant::fromValue(crop(5, 6, 70, 80)));
    QCOMPARE(m_band->geometry(), container);
    QCOMPARE(m_band->rubberBand->geometry(), QRect(0, 0, 300, 400));
    QCOMPARE(fields(m_band->cameraCropSize), QList<int>({5, 6, 70, 80}));
    // Still the grip position for the 300 x 400 rectangle, 299 - 7 and 400 / 2, not for the 70 x
    // 80 region just stored.
    QCOMPARE(m_band->grip_Right->pos(), QPoint(299 - 7, 200));
    // A variant without a region is a region of zeros.
    m_band->setDefaultRegion2(QVariant(QStringLiteral("none")));
    QCOMPARE(fields(m_band->cameraCropSize), QList<int>({0, 0, 0, 0}));
}

// Goes through both pictures on the real window. It expects the standard region at the first
// entry, so no earlier test may have confirmed a region in this window.
void TestGuiCropMode::cropModeEntersDragsAndConfirms()
{
    MainWindow *w = m_window;
    Ui::MainWindow *ui = peek(w).ui();
    QLabel *label = ui->label_CameraImg1;
    const int width = label->width(), height = label->height();
    // Guards the drags below: on a label that was never laid out, the pulls of 60 and 20 pixels
    // would run into the limits.
    QVERIFY(width > 100 && height > 100);
    // Started by hand so that the test can see crop mode stop the hint timer on entry and start it
    // again on confirmation.
    w->session().timerHint()->start();

    // Return while no picture is in crop mode changes nothing.
    const cameracrop before = w->session().tempCameraCutSize1();
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY(!w->session().flag_CutCamera1() && !w->session().flag_CutCamera2());
    QCOMPARE(fields(w->session().tempCameraCutSize1()), fields(before));

    QTest::mouseClick(ui->pushButton_CutImg1, Qt::LeftButton);
    QVERIFY(w->session().flag_CutCamera1());
    QVERIFY(w->cameraPages().band1()->isVisible());
    QVERIFY(!w->cameraPages().band2()->isVisible());
    QCOMPARE(w->cameraPages().band1()->flag_TB, 1);
    // Both bands are told that picture 1 is being cropped, the hidden one included; flag_band is
    // set on the band that is shown.
    QCOMPARE(w->cameraPages().band2()->flag_TB, 1);
    QCOMPARE(w->cameraPages().band1()->flag_band, 1);
    const CropRect standard = normalisedCropRect(standardCropRect(width, 4), width, height);
    QCOMPARE(fields(w->cameraPages().band1()->shownRegion()), fields(standard));
    // The session takes the region on entry already, before any drag or confirmation.
    QCOMPARE(fields(w->session().tempCameraCutSize1()), fields(standard));
    // The crop button of picture 1 is missing from this list because it stays in use to confirm.
    // isEnabledTo() looks at the button's own state and disregards a disabled parent.
    for (QPushButton *b : {ui->pushButton_CutImg2, ui->pushButton_CamSet1, ui->pushButton_CamSet2,
                           ui->pushButton_Start})
        QVERIFY2(!b->isEnabledTo(b->parentWidget()), qPrintable(b->objectName()));
    QVERIFY(!ui->pushButton_Start->isHidden());
    QCOMPARE(ui->label_hint->text(), MsgConfirmCrop);
    QVERIFY(!w->session().timerHint()->isActive());

    dragGrip(w->cameraPages().band1()->grip_Down, QPoint(0, -60), 3);
    // A single move of 20 stays below the sideways limit of picture 1, so it applies in full.
    dragGrip(w->cameraPages().band1()->grip_Left, QPoint(20, 0));
    const QImage shot = w->grab().toImage();
    QVERIFY(shot.save(testenv::artefactDir() + QStringLiteral("/cropmode_bottom_camera.png")));

    // Escape does nothing; Return confirms.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->session().flag_CutCamera1());
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY(!w->session().flag_CutCamera1());
    QVERIFY(!w->cameraPages().band1()->isVisible());
    // Pulling the left edge 20 in moves x and narrows the width by the same amount; pulling the
    // bottom edge up 60 changes only the height.
    const QList<int> confirmed{standard.x + 20, standard.y, standard.width - 20, standard.height - 60};
    QCOMPARE(fields(w->session().tempCameraCutSize1()), confirmed);
    // Ratios are taken against the label's size, not the camera's, which lets the region be scaled
    // later to another label or to the full picture.
    QCOMPARE(w->session().tempRatioBand1().ratio_frame_height, float(standard.height - 60) / float(height));
    QCOMPARE(w->session().tempRatioBand1().ratio_pos_x, float(standard.x + 20) / float(width));
    for (QPushButton *b : {ui->pushButton_CutImg2, ui->pushButton_CamSet1, ui->pushButton_CamSet2,
                           ui->pushButton_Start})
        QVERIFY2(b->isEnabledTo(b->parentWidget()), qPrintable(b->objectName()));
    QCOMPARE(ui->label_hint->text(), MsgPlaceObject);
    QVERIFY(w->session().timerHint()->isActive());
    QCOMPARE(w->cameraPages().band1()->flag_TB, 0);

    // The next entry shows the region confirmed, and Enter without a drag
    // keeps it, pixel for pixel.
    QTest::mouseClick(ui->pushButton_CutImg1, Qt::LeftButton);
    QCOMPARE(fields(w->cameraPages().band1()->shownRegion()), confirmed);
    // Key_Enter is the key of the number pad and differs from Key_Return in Qt, so both have to be
    // tried.
    QTest::keyClick(w, Qt::Key_Enter);
    QCOMPARE(fields(w->session().tempCameraCutSize1()), confirmed);

    // The top picture: its own band, the bottom crop button off meanwhile;
    // its crop button confirms as well as the keys do.
    QTest::mouseClick(ui->pushButton_CutImg2, Qt::LeftButton);
    QVERIFY(w->session().flag_CutCamera2());
    QVERIFY(w->cameraPages().band2()->isVisible());
    QCOMPARE(w->cameraPages().band2()->flag_band, 2);
    QVERIFY(!ui->pushButton_CutImg1->isEnabledTo(ui->pushButton_CutImg1->parentWidget()));
    const CropRect standardTop = normalisedCropRect(standardCropRect(ui->label_CameraImg2->width(), 8),
                                                    ui->label_CameraImg2->width(), ui->label_CameraImg2->height());
    QCOMPARE(fields(w->cameraPages().band2()->shownRegion()), fields(standardTop));
    // The largest single move picture 2 accepts; the same pull on picture 1 would be dropped.
    dragGrip(w->cameraPages().band2()->grip_Right, QPoint(-49, 0));
    QTest::mouseClick(ui->pushButton_CutImg2, Qt::LeftButton);
    QVERIFY(!w->session().flag_CutCamera2());
    QCOMPARE(fields(w->session().tempCameraCutSize2()),
             QList<int>({standardTop.x, standardTop.y, standardTop.width - 49, standardTop.height}));
    QVERIFY(ui->pushButton_CutImg1->isEnabledTo(ui->pushButton_CutImg1->parentWidget()));
}

// The test before leaves a confirmed region in the session, which a normal entry would show. Only
// the reset explains the standard region at the end.
void TestGuiCropMode::resetOfTheSessionStartsAgainFromTheStandardRegion()
{
    MainWindow *w = m_window;
    QLabel *label = peek(w).ui()->label_CameraImg1;
    QTest::mouseClick(peek(w).ui()->pushButton_CutImg1, Qt::LeftButton);
    QVERIFY(w->session().flag_CutCamera1());
    dragGrip(w->cameraPages().band1()->grip_Top, QPoint(0, 40));

    // The session reset, while crop mode is on: the band stays on the screen.
    w->session().resetCropModes();
    peek(w).ui()->label_CameraImg1->resetCameraLabel();
    peek(w).ui()->label_CameraImg2->resetCameraLabel();
    // The reset has three parts: the session's crop flags, the labels and, through this signal,
    // the bands. With the session's flag cleared, the next press of the button enters crop mode
    // instead of confirming, even though the band is still visible.
    emit w->signalResetRubberBand();
    QVERIFY(w->cameraPages().band1()->isVisible());

    // The next press enters afresh from the standard region, and confirming
    // it untouched gives that region, not the one released before.
    QTest::mouseClick(peek(w).ui()->pushButton_CutImg1, Qt::LeftButton);
    const CropRect standard =
        normalisedCropRect(standardCropRect(label->width(), 4), label->width(), label->height());
    QCOMPARE(fields(w->cameraPages().band1()->shownRegion()), fields(standard));
    // The second press confirms. The region pulled down by 40 before the reset must not turn up in
    // the session.
    QTest::mouseClick(peek(w).ui()->pushButton_CutImg1, Qt::LeftButton);
    QCOMPARE(fields(w->session().tempCameraCutSize1()), fields(standard));
}

void TestGuiCropMode::reseedAndSaverRegionsComeFromTheRatios()
{
    MainWindow *w = m_window;
    QLabel *label = peek(w).ui()->label_CameraImg1;
    // A region a band reports past the label is kept inside it, the right
    // way round.
    emit w->cameraPages().band1()->signalSetImgRegion1(crop(label->width() - 50, 10, 100, -5));
    // Height -5 from y 10 means the rows 5 to 10, so it becomes y 5 and height 5. The width of 100
    // is cut to the 50 pixels left before the label's edge.
    QCOMPARE(fields(w->session().tempCameraCutSize1()), QList<int>({label->width() - 50, 5, 50, 5}));
    // One wholly outside changes nothing.
    emit w->cameraPages().band1()->signalSetImgRegion1(crop(label->width() + 5, 10, 100, 100));
    QCOMPARE(fields(w->session().tempCameraCutSize1()), QList<int>({label->width() - 50, 5, 50, 5}));

    w->session().setCropRegion(ScanCamera::Bottom, CropRect{4, 4, 200, 300},
                               cropRatios(CropRect{4, 4, 200, 300}, 400, 600));
    // The ratios come from label sizes chosen here, 400 x 600 and 420 x 560, not from the real
    // labels. Results that match the ratios therefore cannot have been copied from the pixel
    // regions.
    w->session().setCropRegion(ScanCamera::Top, CropRect{0, 0, 420, 560}, cropRatios(CropRect{0, 0, 420, 560}, 420, 560));
    QSignalSpy band1(w, &MainWindow::signalSetDefaultRegion1);
    QSignalSpy band2(w, &MainWindow::signalSetDefaultRegion2);
    w->reNewResizeRubberBand();
    QCOMPARE(band1.count(), 1);
    QCOMPARE(band2.count(), 1);
    // The expected region is scaled from the ratios to the label's present size, since the pixel
    // values stored above belong to a label of another size.
    const CropRect expected1 = labelCropRect(w->session().tempRatioBand1(), label->width(), label->height());
    QCOMPARE(fields(band1.first().first().value<cameracrop>()), fields(expected1));
    QCOMPARE(fields(w->cameraPages().band1()->cameraCropSize), fields(expected1));
    // Ratios of 0, 0, 1 and 1 cover the whole label at whatever size it has, so the stored 420 x
    // 560 is replaced.
    QCOMPARE(fields(w->session().tempCameraCutSize2()),
             QList<int>({0, 0, peek(w).ui()->label_CameraImg2->width(), peek(w).ui()->label_CameraImg2->height()}));

    QSignalSpy saverB(w, &MainWindow::signalSetDefaultRegionB);
    QSignalSpy saverT(w, &MainWindow::signalSetDefaultRegionT);
    w->setDefaultRegionTB();
    // 4/400 * 1944 = 19.44, 4/600 * 2592 = 17.28, 200/400 * 1944 = 972,
    // 300/600 * 2592 = 1296.
    QCOMPARE(fields(saverB.first().first().value<cameracrop>()), QList<int>({19, 17, 972, 1296}));
    // A region covering the full label becomes the full upright picture of 1944 x 2592.
    QCOMPARE(fields(saverT.first().first().value<cameracrop>()), QList<int>({0, 0, 1944, 2592}));
}

void TestGuiCropMode::failedPictureEndsTheCaptureAndIsToldOnce()
{
    MainWindow *w = m_window;
    m_closer->clear();
    w->setDefaultRegionTB();
    // Outside a capture the failure belongs to one that has ended: logged only.
    emit w->session().savers().saveImgT()->signalSaveImgFailed(QStringLiteral("cannot create 1_0003.jpg"));
    // Gives a dialog that might open from the event loop time to appear; checking at once could
    // pass too early.
    QTest::qWait(100);
    QVERIFY(m_closer->closed().isEmpty());

    // During a capture: the capture ends with the message, and the other
    // camera's failure on its heels is not told again.
    w->session().timerSaveFrame()->start();
    // The running timerSaveFrame is what marks a capture in progress. The first failure stops it,
    // so the second, sent right behind, finds no capture left to end.
    emit w->session().savers().saveImgT()->signalSaveImgFailed(QStringLiteral("cannot write 1_0004.jpg: No space left on device"));
    emit w->session().savers().saveImgB()->signalSaveImgFailed(QStringLiteral("cannot write 0_0004.jpg: No space left on device"));
    QTRY_VERIFY(m_closer->sawText(scanPictureNotSavedMessage()));
    QVERIFY(!w->session().timerSaveFrame()->isActive());
    // Waits again before counting, so that a late second message would be caught.
    QTest::qWait(100);
    int told = 0;
    // Counts dialogs, not texts: a dialog that carries the message in several places adds 1.
    for (const ClosedDialog &d : m_closer->closed())
        told += d.texts.contains(scanPictureNotSavedMessage()) ? 1 : 0;
    QCOMPARE(told, 1);
    QCOMPARE(m_closer->closed().first().className, QString("MiddleErrorDialog"));
}

TEMP_HOME_TEST_MAIN(TestGuiCropMode)
#include "tst_gui_cropmode.moc"
