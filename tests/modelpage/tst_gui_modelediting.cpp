// The model page's editing tools in the real main window under Xvfb: the
// slice tool through its panels (preview, flip, confirm, cancel), the
// information panel, the palette on a textured and on a vertex-coloured
// model (steps, OK, RESET, CANCEL, the drag by its title bar), and undo and
// redo across cuts and palette steps, and cuts through rows of a grid box's
// corners. Models are opened through the import
// with a scripted file chooser; screenshots of the window are kept.
#include "app/settings.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "printer/serialportcatalogue.h"
#include "support/modaldialogcloser.h"
#include "support/modelfiles.h"
#include "support/meshbuild.h"
#include "support/scriptedchooser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/turntablescan.h"
#include "ui_mainwindow.h"
#include "view/palette_recolour.h"
#include "view/viewwidget.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

const QList<QByteArray> BoxFaces = {"1 3 2", "1 4 3", "5 6 7", "5 7 8", "1 2 6", "1 6 5",
                                    "3 4 8", "3 8 7", "1 5 8", "1 8 4", "2 3 7", "2 7 6"};

// A 10 x 20 x 30 box (x, y, z), every face showing the whole picture.
QByteArray texturedBoxObj()
{
    QByteArray s = "mtllib tbox.mtl\nusemtl skin\n"
                   "v 0 0 0\nv 10 0 0\nv 10 20 0\nv 0 20 0\nv 0 0 30\nv 10 0 30\nv 10 20 30\nv 0 20 30\n"
                   "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
    for (int f = 0; f < BoxFaces.size(); ++f) {
        const QList<QByteArray> corners = BoxFaces[f].split(' ');
        const char *uv = f % 2 ? "1 3 4" : "1 2 3";
        const QList<QByteArray> uvs = QByteArray(uv).split(' ');
        s += "f";
        for (int k = 0; k < 3; ++k)
            s += " " + corners[k] + "/" + uvs[k];
        s += "\n";
    }
    return s;
}

// Orange with a grey band and a blue corner.
QImage skinPicture()
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(200, 100, 50));
    QPainter painter(&picture);
    painter.fillRect(0, 24, 64, 16, QColor(128, 128, 128));
    painter.fillRect(0, 0, 16, 16, QColor(40, 60, 230));
    return picture;
}

// A cube of side 10 centred on the origin, green at every vertex.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void leftDrag(QWidget *w, QPoint from, QPoint to)
{
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        sendMouse(w, QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

int largestChannelDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

}

class TestModelEditing : public QObject
{
    Q_OBJECT

public:
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    ScriptedChooser *chooser = nullptr;
    ModalDialogCloser *closer = nullptr;

    Ui::MainWindow *ui() const { return peek(window).ui(); }
    ViewWidget *view() const { return peek(window).ui()->widget_View; }
    QString path(const QString &name) const { return dir.filePath(name); }
    int cornerCount() const { return view()->mesh() ? view()->mesh()->currentIndices.size() : -1; }

    bool importAndWait(const QString &file)
    {
        QSignalSpy finished(view(), &ViewWidget::signal_loadMesh_finished);
        chooser->openAnswers << file;
        ui()->actionImport_Mesh->trigger();
        return QTest::qWaitFor([&] { return finished.count() > 0; }, 20000) && QTest::qWaitFor([&] {
                   return peek(window).ui()->btn_Slice->isEnabled();
               }, 5000);
    }

    // The recolouring asked for last is on the screen.
    bool paletteShown() const
    {
        return QTest::qWaitFor([this] { return !view()->isRecolouring(); }, 5000);
    }

    Color_Adjustments sliders() const
    {
        return {ui()->slider_brightness->value(), ui()->slider_contrast->value(), ui()->slider_saturation->value()};
    }

    void saveShot(const QString &name) const
    {
        QApplication::processEvents();
        window->grab().save(testenv::artefactDir() + QStringLiteral("/modelediting_") + name +
                            QStringLiteral(".png"));
    }

    void clickTimes(QPushButton *button, int times)
    {
        for (int i = 0; i < times; ++i)
            button->click();
    }

    // One step of a button onto `target`, from the slider one step short of it.
    void stepTo(QSlider *slider, QPushButton *button, int delta, int target)
    {
        slider->setValue(target - delta);
        button->click();
        QCOMPARE(slider->value(), target);
    }

    // A drag across the middle of the view, right of the centre.
    void sliceAcross()
    {
        const QPoint centre(view()->width() / 2, view()->height() / 2);
        leftDrag(view(), centre, centre + QPoint(60, 0));
    }

private slots:
    void initTestCase()
    {
        testenv::keepWorkerThreadMessagesOffTheTestLog();
        QVERIFY(dir.isValid());
        openAppSettings();
        QVERIFY(writeFile(path("tbox.obj"), texturedBoxObj()));
        QVERIFY(writeFile(path("tbox.mtl"), "newmtl skin\nmap_Kd skin.png\n"));
        QVERIFY(skinPicture().save(path("skin.png")));
        QVERIFY(writeFile(path("cube.ply"), greenCubePly()));
        // 20 x 20 x 40 mm, its sides grids of 2.5 x 5 mm cells, centred on
        // the origin: rows and columns of corners run through its middle.
        QVERIFY(writeFile(path("gridbox.ply"),
                          turntablescan::asciiPly(meshbuild::gridBox({20, 20, 40}, 8, 8, 8)).toLatin1()));

        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
        closer = new ModalDialogCloser(this);
        auto scripted = std::make_unique<ScriptedChooser>();
        chooser = scripted.get();
        installModelFileChooser(std::move(scripted));

        window = std::make_unique<MainWindow>();
        window->resize(1366, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(ui()->actionImport_Mesh->isEnabled());
    }

    void cleanupTestCase()
    {
        window.reset();
        installModelFileChooser(nullptr);
    }

    void infoPanelShowsTheModelAsItIs()
    {
        QVERIFY(importAndWait(path("tbox.obj")));
        QVERIFY(ui()->widget_Info->isHidden());
        ui()->pushButton_Info->click();
        QVERIFY(ui()->widget_Info->isVisible());
        QCOMPARE(ui()->lb_Info_SW_value->text(), QStringLiteral("Velasca Color V1.2.0"));
        QCOMPARE(ui()->lb_Info_Width_value->text(), QStringLiteral("10.00 mm"));
        QCOMPARE(ui()->lb_Info_Length_value->text(), QStringLiteral("20.00 mm"));
        QCOMPARE(ui()->lb_Info_Height_value->text(), QStringLiteral("30.00 mm"));
        QCOMPARE(ui()->lb_Info_Volume_value->text(), QStringLiteral("6.00 cm³ "));
        QCOMPARE(ui()->lb_Info_Vertices_value->text(), QStringLiteral("8"));
        QCOMPARE(ui()->lb_Info_Faces_value->text(), QStringLiteral("12"));
        QCOMPARE(ui()->lb_Info_Create_value->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        QCOMPARE(ui()->lb_Info_Elapsed_value->text(), QStringLiteral("00:00:00"));
        saveShot(QStringLiteral("info"));
        ui()->pushButton_Info->click();
        QVERIFY(ui()->widget_Info->isHidden());
    }

    void sliceToolPreviewsFlipsConfirmsAndCancels()
    {
        QVERIFY(importAndWait(path("cube.ply")));
        const int loaded = cornerCount();
        QCOMPARE(loaded, 36);

        ui()->btn_Slice->click();
        QVERIFY(view()->flag_isPlaneCut);
        QVERIFY(ui()->widget_slice_hint->isVisible());
        QVERIFY(!ui()->btn_palette->isEnabled());
        QVERIFY(!ui()->pushButton_ViewHover->isEnabled());

        // A click draws nothing: no panel, no preview.
        const QPoint centre(view()->width() / 2, view()->height() / 2);
        sendMouse(view(), QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        sendMouse(view(), QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        QVERIFY(ui()->widget_slice->isHidden());
        QVERIFY(!view()->hasCutPreview());

        sliceAcross();
        QVERIFY(view()->hasCutPreview());
        QVERIFY(ui()->widget_slice->isVisible());
        QVERIFY(ui()->widget_slice_hint->isHidden());
        QCOMPARE(cornerCount(), loaded);
        const auto firstSide = view()->mesh()->selection.selected_faceVSet;
        saveShot(QStringLiteral("slice_preview"));

        ui()->btn_Slice_Invert->click();
        QVERIFY(ui()->widget_slice->isVisible());
        QVERIFY(view()->hasCutPreview());
        QVERIFY(view()->mesh()->selection.selected_faceVSet != firstSide);
        ui()->btn_Slice_Invert->click();
        QCOMPARE(view()->mesh()->selection.selected_faceVSet, firstSide);

        // Leaving slice mode drops the preview and changes nothing.
        ui()->btn_Slice->click();
        QVERIFY(!view()->flag_isPlaneCut);
        QVERIFY(ui()->widget_slice->isHidden());
        QVERIFY(ui()->widget_slice_hint->isHidden());
        QVERIFY(!view()->hasCutPreview());
        QCOMPARE(cornerCount(), loaded);
        QCOMPARE(peek(window).historyNames().size(), 1);
        QVERIFY(ui()->btn_palette->isEnabled());

        // Confirm commits half the cube and records one step.
        ui()->btn_Slice->click();
        sliceAcross();
        QVERIFY(ui()->widget_slice->isVisible());
        ui()->btn_Slice_Confirm->click();
        QVERIFY(cornerCount() != loaded);
        QCOMPARE(peek(window).historyNames(), QList<QString>({QString(), QStringLiteral("slice")}));
        QCOMPARE(peek(window).historyIndex(), 1);
        QVERIFY(!view()->flag_isPlaneCut);
        QVERIFY(ui()->widget_slice->isHidden());
        QVERIFY(ui()->widget_slice_hint->isHidden());
        ui()->pushButton_Info->click();
        // Any plane through the middle of a cube halves it.
        QCOMPARE(ui()->lb_Info_Volume_value->text(), QStringLiteral("0.50 cm³ "));
        saveShot(QStringLiteral("slice_confirmed"));
        ui()->pushButton_Info->click();
    }

    void undoAndRedoAcrossCutsAndPaletteSteps()
    {
        // From the confirmed cut: a palette step that greys the cube.
        const int cut = cornerCount();
        const Mesh *mesh = view()->mesh();
        const QVector4D green = mesh->baseColors.first();
        ui()->btn_palette->click();
        QVERIFY(ui()->widget_palette->isVisible());
        QVERIFY(!ui()->btn_Slice->isEnabled());
        stepTo(ui()->slider_saturation, ui()->btn_saturation_minus, -1, 0);
        QCOMPARE(ui()->lb_saturation_value->text(), QStringLiteral("0"));
        QVERIFY(paletteShown());
        // Every corner greys, the cut's pieces and cap among them.
        for (const QVector4D &shown : view()->mesh()->currentColors)
            QVERIFY(qAbs(shown.x() - shown.y()) < 1e-5f && qAbs(shown.y() - shown.z()) < 1e-5f);
        saveShot(QStringLiteral("palette_grey"));
        ui()->btn_palette_OK->click();
        QVERIFY(ui()->widget_palette->isHidden());
        QVERIFY(ui()->btn_Slice->isEnabled());
        QCOMPARE(peek(window).historyNames(),
                 QList<QString>({QString(), QStringLiteral("slice"), QStringLiteral("palette")}));
        QCOMPARE(peek(window).historyIndex(), 2);

        // Back over the palette step: the colours as loaded, the cut stays.
        ui()->btn_Undo->click();
        QVERIFY(paletteShown());
        QCOMPARE(peek(window).historyIndex(), 1);
        QVERIFY((view()->mesh()->currentColors.first() - green).length() < 1e-5f);
        QVERIFY(sliders() == (Color_Adjustments{50, 50, 50}));
        QCOMPARE(cornerCount(), cut);
        // Back over the cut.
        ui()->btn_Undo->click();
        QCOMPARE(peek(window).historyIndex(), 0);
        QCOMPARE(cornerCount(), 36);
        ui()->btn_Undo->click();
        QCOMPARE(peek(window).historyIndex(), 0);
        QCOMPARE(cornerCount(), 36);

        ui()->btn_Redo->click();
        QCOMPARE(peek(window).historyIndex(), 1);
        QCOMPARE(cornerCount(), cut);
        ui()->btn_Redo->click();
        QVERIFY(paletteShown());
        QCOMPARE(peek(window).historyIndex(), 2);
        QVERIFY(sliders() == (Color_Adjustments{50, 50, 0}));
        QVector4D shown = view()->mesh()->currentColors.first();
        QVERIFY(qAbs(shown.x() - shown.y()) < 1e-5f);
        ui()->btn_Redo->click();
        QCOMPARE(peek(window).historyIndex(), 2);

        // A new palette step after an undo replaces the step ahead.
        ui()->btn_Undo->click();
        QVERIFY(paletteShown());
        ui()->btn_palette->click();
        clickTimes(ui()->btn_brightness_plus, 5);
        ui()->btn_palette_OK->click();
        QCOMPARE(peek(window).historyNames().size(), 3);
        QCOMPARE(peek(window).historyIndex(), 2);
        QVERIFY(peek(window).historyValues().last() == (Color_Adjustments{55, 50, 50}));

        // A new model starts a new history.
        QVERIFY(importAndWait(path("cube.ply")));
        QCOMPARE(peek(window).historyNames(), QList<QString>{QString()});
        QCOMPARE(peek(window).historyIndex(), 0);
        QVERIFY(sliders() == (Color_Adjustments{50, 50, 50}));
    }

    // The information panel's volume, as it shows it when opened.
    QString shownVolume()
    {
        ui()->pushButton_Info->click();
        const QString volume = ui()->lb_Info_Volume_value->text();
        ui()->pushButton_Info->click();
        return volume;
    }

    // Pressed in the middle of the box and dragged, the slice tool's plane
    // runs through the middle column (a drag to the right) or row (a drag
    // upwards) of the box's corners; with the box turned about the
    // vertical first, through its middle line and corners of its ends, the
    // plane made through the view's turn: the half kept is closed by its
    // cap, before and after undo and redo.
    void sliceThroughTheMiddleRowKeepsAClosedHalf_data()
    {
        QTest::addColumn<int>("turn"); // pixels of a right-button drag to the right
        QTest::addColumn<QPoint>("drag");
        QTest::newRow("to the right, through a column") << 0 << QPoint(60, 0);
        QTest::newRow("upwards, through a row") << 0 << QPoint(0, -60);
        QTest::newRow("turned, to the right through the middle line") << 37 << QPoint(60, 0);
    }
    void sliceThroughTheMiddleRowKeepsAClosedHalf()
    {
        QFETCH(int, turn);
        QFETCH(QPoint, drag);
        QVERIFY(importAndWait(path("gridbox.ply")));
        QCOMPARE(cornerCount(), 3 * 768);
        QCOMPARE(shownVolume(), QStringLiteral("16.00 cm³ "));

        ui()->btn_Slice->click();
        const QPoint centre(view()->width() / 2, view()->height() / 2);
        if (turn > 0) {
            sendMouse(view(), QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
            sendMouse(view(), QEvent::MouseMove, centre + QPoint(turn, 0), Qt::NoButton, Qt::RightButton);
            sendMouse(view(), QEvent::MouseButtonRelease, centre + QPoint(turn, 0), Qt::RightButton, Qt::NoButton);
        }
        leftDrag(view(), centre, centre + drag);
        QVERIFY(view()->hasCutPreview());
        ui()->btn_Slice_Confirm->click();
        QVERIFY(!view()->hasCutPreview());
        QCOMPARE(meshbuild::unmatchedEdges(*view()->mesh()), 0);
        QCOMPARE(shownVolume(), QStringLiteral("8.00 cm³ "));
        const QVector<unsigned int> cut = view()->mesh()->currentIndices;

        ui()->btn_Undo->click();
        QCOMPARE(cornerCount(), 3 * 768);
        QCOMPARE(shownVolume(), QStringLiteral("16.00 cm³ "));
        ui()->btn_Redo->click();
        QCOMPARE(view()->mesh()->currentIndices, cut);
        QCOMPARE(meshbuild::unmatchedEdges(*view()->mesh()), 0);
        QCOMPARE(shownVolume(), QStringLiteral("8.00 cm³ "));
    }

    void paletteOnTextureOkResetCancel()
    {
        QVERIFY(importAndWait(path("tbox.obj")));
        const QImage original = view()->mesh()->textureImageOriginal;
        QVERIFY(!original.isNull());

        ui()->btn_palette->click();
        QCOMPARE(ui()->btn_palette_OK->text(), QStringLiteral("OK"));
        QCOMPARE(ui()->lb_contrast->text(), QStringLiteral("Contrast"));
        clickTimes(ui()->btn_brightness_plus, 10);
        QVERIFY(paletteShown());
        QCOMPARE(ui()->lb_brightness_value->text(), QStringLiteral("60"));
        QCOMPARE(view()->mesh()->textureImage, recolourTexture(original, {60, 50, 50}));

        // Many steps never build on each other.
        clickTimes(ui()->btn_saturation_plus, 3);
        stepTo(ui()->slider_saturation, ui()->btn_saturation_plus, 1, 90);
        clickTimes(ui()->btn_contrast_minus, 3);
        stepTo(ui()->slider_contrast, ui()->btn_contrast_minus, -1, 30);
        QVERIFY(paletteShown());
        QVERIFY(sliders() == (Color_Adjustments{60, 30, 90}));
        QCOMPARE(view()->mesh()->textureImage, recolourTexture(original, {60, 30, 90}));
        saveShot(QStringLiteral("palette_texture"));

        ui()->btn_palette_reset->click();
        QVERIFY(paletteShown());
        QVERIFY(ui()->widget_palette->isVisible());
        QVERIFY(sliders() == (Color_Adjustments{50, 50, 50}));
        QVERIFY(largestChannelDifference(view()->mesh()->textureImage, original) <= 1);
        ui()->btn_palette_OK->click();
        QCOMPARE(peek(window).historyNames().size(), 1); // no change, no step

        // CANCEL goes back to the setting the panel was opened with.
        ui()->btn_palette->click();
        stepTo(ui()->slider_saturation, ui()->btn_saturation_minus, -1, 0);
        QVERIFY(paletteShown());
        QCOMPARE(view()->mesh()->textureImage.pixel(40, 60), qRgb(200, 200, 200));
        ui()->btn_palette_cancel->click();
        QVERIFY(paletteShown());
        QVERIFY(ui()->widget_palette->isHidden());
        QVERIFY(sliders() == (Color_Adjustments{50, 50, 50}));
        QVERIFY(largestChannelDifference(view()->mesh()->textureImage, original) <= 1);
        QCOMPARE(peek(window).historyNames().size(), 1);

        // A slider dragged near the middle snaps to it; the buttons do not.
        ui()->btn_palette->click();
        ui()->slider_contrast->setSliderDown(true);
        ui()->slider_contrast->setSliderPosition(52);
        QCOMPARE(ui()->slider_contrast->value(), 50);
        ui()->slider_contrast->setSliderPosition(40);
        QCOMPARE(ui()->lb_contrast_value->text(), QStringLiteral("40"));
        ui()->slider_contrast->setSliderDown(false);
        QVERIFY(paletteShown());
        QCOMPARE(view()->mesh()->textureImage, recolourTexture(original, {50, 40, 50}));
        ui()->btn_contrast_plus->click();
        QCOMPARE(ui()->slider_contrast->value(), 41);

        // Opening the information panel drops the unconfirmed change.
        ui()->pushButton_Info->click();
        QVERIFY(paletteShown());
        QVERIFY(ui()->widget_palette->isHidden());
        QVERIFY(ui()->widget_Info->isVisible());
        QVERIFY(largestChannelDifference(view()->mesh()->textureImage, original) <= 1);
        ui()->pushButton_Info->click();
    }

    void paletteIsDraggedByItsTitleWithinThePage()
    {
        ui()->btn_palette->click();
        QWidget *title = ui()->wTitle_palette;
        QWidget *panel = ui()->widget_palette;
        QWidget *page = ui()->stackedWidget;
        const QPoint grip(10, 5);
        sendMouse(title, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        // Far to the left and above the page: stops at the left edge, below
        // the tool bar background.
        const QPoint outside = title->mapFromGlobal(page->mapToGlobal(QPoint(-300, -300)));
        sendMouse(title, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(page->mapFrom(panel->parentWidget(), panel->pos()), QPoint(0, ui()->label_ToolBar_bg->height()));
        // A small move follows the pointer.
        const QPoint inside = title->mapFromGlobal(page->mapToGlobal(QPoint(200, 300)));
        sendMouse(title, QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton);
        const QPoint grabbedAt = title->mapTo(panel, grip);
        QCOMPARE(page->mapFrom(panel->parentWidget(), panel->pos()), QPoint(200, 300) - grabbedAt);
        sendMouse(title, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
        saveShot(QStringLiteral("palette_moved"));
        ui()->btn_palette_cancel->click();
    }
};

TEMP_HOME_TEST_MAIN(TestModelEditing)
#include "tst_gui_modelediting.moc"
