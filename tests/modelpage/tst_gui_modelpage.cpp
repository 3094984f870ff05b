// The model page of the real main window under Xvfb: import and export run
// through the handlers with a scripted file chooser in place of the dialogs,
// the loads through the view's mesh thread; frames are grabbed from the view.
#include "app/messages.h"
#include "app/settings.h"
#include "dialogs/errordialog.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "printer/serialportcatalogue.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/scriptedchooser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"
#include "view/modelfilechooser.h"
#include "view/viewwidget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

const QColor tileColours[6] = {QColor(220, 30, 30), QColor(30, 200, 40),  QColor(40, 60, 230),
                               QColor(230, 210, 30), QColor(200, 40, 210), QColor(30, 210, 210)};

const QByteArray boxCorners = "v 0 0 0\nv 1 0 0\nv 1 2 0\nv 0 2 0\nv 0 0 3\nv 1 0 3\nv 1 2 3\nv 0 2 3\n";
const int boxSides[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5}, {3, 4, 8, 7}, {1, 5, 8, 4}, {2, 3, 7, 6}};

// A 1 x 2 x 3 box whose six sides show six colours of a 3 x 2 picture, so
// that every side seen from the front gives another frame.
QByteArray boxObj()
{
    QByteArray s = "mtllib box.mtl\nusemtl tiles\n" + boxCorners;
    for (int t = 0; t < 6; ++t) {
        const double u0 = (t % 3) / 3.0 + 0.05, u1 = (t % 3 + 1) / 3.0 - 0.05;
        const double v0 = (t / 3) / 2.0 + 0.05, v1 = (t / 3 + 1) / 2.0 - 0.05;
        s += QStringLiteral("vt %1 %2\nvt %3 %2\nvt %3 %4\nvt %1 %4\n").arg(u0).arg(v0).arg(u1).arg(v1).toUtf8();
    }
    for (int f = 0; f < 6; ++f) {
        s += "f";
        for (int k = 0; k < 4; ++k)
            s += QStringLiteral(" %1/%2").arg(boxSides[f][k]).arg(4 * f + k + 1).toUtf8();
        s += "\n";
    }
    return s;
}

// The textured parts of a spider-like model, each a picture of one colour.
const QStringList partNames = {"skin", "chest", "body", "legs", "eyes"};
const QColor partColours[5] = {QColor(220, 30, 30), QColor(40, 60, 230), QColor(30, 200, 40), QColor(200, 40, 210),
                               QColor(240, 230, 20)};

// The same box with its sides under the materials `used`, in turn.
QByteArray partsBoxObj(const QStringList &used)
{
    QByteArray s = "mtllib parts.mtl\n" + boxCorners + "vt 0.5 0.5\n";
    for (int f = 0; f < 6; ++f) {
        s += "usemtl " + used.at(f % used.size()).toUtf8() + "\nf";
        for (int k = 0; k < 4; ++k)
            s += " " + QByteArray::number(boxSides[f][k]) + "/1";
        s += "\n";
    }
    return s;
}

// Whether a drawn pixel shows the hue of a picture's colour, whatever the
// light made of its brightness.
bool showsColour(const QColor &drawn, const QColor &colour)
{
    if (drawn.hsvSaturationF() < 0.4 || drawn.valueF() < 0.15)
        return false;
    const int apart = std::abs(drawn.hsvHue() - colour.hsvHue());
    return std::min(apart, 360 - apart) < 20;
}

QImage tilePicture()
{
    QImage picture(96, 64, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int t = 0; t < 6; ++t)
        painter.fillRect((t % 3) * 32, (1 - t / 3) * 32, 32, 32, tileColours[t]);
    return picture;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}

class TestModelPage : public QObject
{
    Q_OBJECT

public:
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    ScriptedChooser *chooser = nullptr;
    // Answers every modal box: the no-printer message of each new window and
    // the model page's own messages, whose texts the tests read.
    ModalDialogCloser *closer = nullptr;

    // The texts of every box the closer answered.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ClosedDialog &d : closer->closed())
            texts << d.texts;
        return texts;
    }

    ViewWidget *view() const { return peek(window).ui()->widget_View; }
    QString path(const QString &name) const { return dir.filePath(name); }

    // Runs the import with the chooser's next answer and waits for its end.
    bool importAndWait(const QString &file, bool expectFailure = false)
    {
        QSignalSpy finished(view(), &ViewWidget::signal_loadMesh_finished);
        QSignalSpy failed(view(), &ViewWidget::signal_loadMesh_failed);
        chooser->openAnswers << file;
        peek(window).ui()->pushButton_ToolBar_Open->click();
        if (!QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, 20000))
            return false;
        return expectFailure ? failed.count() == 1 : finished.count() == 1;
    }

    bool exportAndWait(const QString &file)
    {
        QSignalSpy finished(view(), &ViewWidget::signal_exportMesh_finished);
        chooser->saveAnswers << file;
        peek(window).ui()->pushButton_ToolBar_Save->click();
        return finished.count() == 1 || finished.wait(20000);
    }

    QImage frame() const
    {
        QApplication::processEvents();
        return view()->grabFramebuffer();
    }

    // -1 while the view's mesh thread has the model.
    int cornerCount() const
    {
        const Mesh *mesh = view()->mesh();
        return mesh ? mesh->currentIndices.size() : -1;
    }

    void saveShot(const QImage &image, const QString &name) const
    {
        image.save(testenv::artefactDir() + QStringLiteral("/modelpage_") + name + QStringLiteral(".png"));
    }

    void verifyPageGivenBack(bool textureSwitch)
    {
        QVERIFY(peek(window).ui()->label_ModelLoading->isHidden());
        QCOMPARE(peek(window).movieModelLoading()->state(), QMovie::NotRunning);
        QVERIFY(peek(window).ui()->actionImport_Mesh->isEnabled());
        QVERIFY(peek(window).ui()->actionExport_Mesh->isEnabled());
        QVERIFY(peek(window).ui()->pushButton_ToolBar_Open->isEnabled());
        QVERIFY(peek(window).ui()->pushButton_ToolBar_Save->isEnabled());
        QVERIFY(peek(window).ui()->pushButton_ViewHover->isEnabled());
        QVERIFY(peek(window).ui()->pushButton_Info->isEnabled());
        QCOMPARE(peek(window).ui()->pushButton_Texture->isEnabled(), textureSwitch);
        QVERIFY(peek(window).ui()->btn_Slice->isEnabled());
    }

private slots:
    void initTestCase()
    {
        testenv::keepWorkerThreadMessagesOffTheTestLog();
        QVERIFY(dir.isValid());
        openAppSettings();
        QVERIFY(writeFile(path("box.obj"), boxObj()));
        QVERIFY(writeFile(path("box.mtl"), "newmtl tiles\nmap_Kd tiles.png\n"));
        QVERIFY(tilePicture().save(path("tiles.png")));
        QVERIFY(QFile::copy(path("box.obj"), path("BOX2.OBJ")));
        QVERIFY(writeFile(path("broken.obj"), "v 1 2\nf 1 2 3\n"));

        // No printer: the window says so and leaves the import available.
        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
        closer = new ModalDialogCloser(this);

        auto scripted = std::make_unique<ScriptedChooser>();
        chooser = scripted.get();
        installModelFileChooser(std::move(scripted));

        window = std::make_unique<MainWindow>();
        window->resize(1366, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(peek(window).ui()->actionImport_Mesh->isEnabled());
        QVERIFY(!peek(window).ui()->actionExport_Mesh->isEnabled());
        QVERIFY(closer->sawText(MsgConnectScannerOk));
    }

    void cleanupTestCase()
    {
        window.reset();
        installModelFileChooser(nullptr);
    }

    void cancelledImportChangesNothing()
    {
        const int page = peek(window).ui()->stackedWidget->currentIndex();
        peek(window).flag_Texture() = true;
        chooser->openAnswers << QString();
        peek(window).ui()->actionImport_Mesh->trigger();
        QCOMPARE(chooser->captions.last(), QStringLiteral("Open 3D object"));
        // Nothing opened yet in this session: the home folder.
        QCOMPARE(chooser->folders.last(), QDir::homePath());
        QCOMPARE(chooser->filters.last(), QStringLiteral("Color Mesh File (*.obj);;Mesh File (*.stl)"));
        QCOMPARE(peek(window).ui()->stackedWidget->currentIndex(), page);
        QCOMPARE(peek(window).flag_importFileType(), 0);
        QCOMPARE(window->session().flag_loadStage(), 0);
        QVERIFY(peek(window).flag_Texture());
        peek(window).flag_Texture() = false;
    }

    void importShowsTheModelAndGivesThePageBack()
    {
        QSignalSpy finished(view(), &ViewWidget::signal_loadMesh_finished);
        chooser->openAnswers << path("box.obj");
        peek(window).ui()->actionImport_Mesh->trigger();
        // Busy until the mesh thread has read the file.
        QCOMPARE(peek(window).ui()->stackedWidget->currentIndex(), 2);
        QCOMPARE(peek(window).flag_importFileType(), 1);
        QCOMPARE(window->session().flag_loadStage(), 3);
        QCOMPARE(peek(window).modelFileInfo().absoluteFilePath(), QFileInfo(path("box.obj")).absoluteFilePath());
        QVERIFY(!peek(window).ui()->actionImport_Mesh->isEnabled());
        QVERIFY(!peek(window).ui()->pushButton_ToolBar_Scan->isEnabled());
        QVERIFY(!peek(window).ui()->pushButton_Texture->isEnabled());
        QVERIFY(peek(window).modelPageBusy().isBusy());
        QVERIFY(!peek(window).ui()->btn_Slice->isEnabled());
        // What cannot be clicked while the file is read looks it: the grey
        // pictures of the toolbar and tools.
        const QImage busy = window->grab().toImage();
        saveShot(busy, QStringLiteral("busy"));
        const QWidget *open = peek(window).ui()->pushButton_ToolBar_Open;
        const QImage openLook = busy.copy(QRect(open->mapTo(window.get(), QPoint(0, 0)), open->size()));
        QVERIFY(finished.count() == 1 || finished.wait(20000));
        const QImage openAfter = window->grab(QRect(open->mapTo(window.get(), QPoint(0, 0)), open->size())).toImage();
        QVERIFY(openLook != openAfter);

        verifyPageGivenBack(true);
        QVERIFY(!peek(window).modelPageBusy().isBusy());
        QCOMPARE(cornerCount(), 36);
        QVERIFY(view()->mesh()->textureUsing);
        const QImage shot = frame();
        saveShot(shot, QStringLiteral("imported"));
        QVERIFY(shot.pixelColor(shot.width() / 2, shot.height() / 2) != shot.pixelColor(2, 2));
    }

    void textureSwitchAndPresetViewsChangeTheFrame()
    {
        // The preset buttons sit in the view menu and work while it is open.
        peek(window).ui()->pushButton_ViewHover->click();
        QVERIFY(peek(window).ui()->groupBox_Mode_menu->isVisible());
        peek(window).ui()->pushButton_ResetView->click();
        const QImage textured = frame();
        saveShot(textured, QStringLiteral("texture_on"));

        peek(window).ui()->pushButton_Texture->click();
        QVERIFY(peek(window).flag_Texture());
        QCOMPARE(view()->drawGL.flag_Gl, 4);
        QVERIFY(peek(window).ui()->pushButton_Texture->styleSheet().contains("btn-texture-on.png"));
        const QImage plain = frame();
        saveShot(plain, QStringLiteral("texture_off"));
        QVERIFY(plain != textured);

        peek(window).ui()->pushButton_Texture->click();
        QVERIFY(!peek(window).flag_Texture());
        QCOMPARE(view()->drawGL.flag_Gl, 3);
        QVERIFY(peek(window).ui()->pushButton_Texture->styleSheet().contains("btn-texture-off.png"));
        QCOMPARE(frame(), textured);

        // The texture switch closed the menu; it opens again on one click.
        QVERIFY(peek(window).ui()->groupBox_Mode_menu->isHidden());
        peek(window).ui()->pushButton_ViewHover->click();
        QVERIFY(peek(window).ui()->groupBox_Mode_menu->isVisible());
        const QList<QPair<QPushButton *, QString>> buttons = {
            {peek(window).ui()->pushButton_LeftView, "left"},     {peek(window).ui()->pushButton_RightView, "right"},
            {peek(window).ui()->pushButton_TopView, "top"},       {peek(window).ui()->pushButton_BottomView, "bottom"},
            {peek(window).ui()->pushButton_FrontView, "front"},   {peek(window).ui()->pushButton_BackView, "back"},
            {peek(window).ui()->pushButton_ResetView, "reset"}};
        QList<QImage> shots;
        for (const auto &button : buttons) {
            button.first->click();
            shots << frame();
            saveShot(shots.last(), QStringLiteral("view_") + button.second);
        }
        for (int i = 0; i < shots.size(); ++i) {
            for (int j = i + 1; j < shots.size(); ++j)
                QVERIFY2(shots[i] != shots[j], qPrintable(buttons[i].second + " = " + buttons[j].second));
        }
        QCOMPARE(shots.last(), textured);
        QVERIFY(peek(window).ui()->groupBox_Mode_menu->isVisible());
        peek(window).ui()->pushButton_ViewHover->click();
        QVERIFY(peek(window).ui()->groupBox_Mode_menu->isHidden());
    }

    void importAfterTextureOffShowsColoursAgain()
    {
        peek(window).ui()->pushButton_Texture->click();
        QCOMPARE(view()->drawGL.flag_Gl, 4);
        QVERIFY(importAndWait(path("box.obj")));
        QVERIFY(!peek(window).flag_Texture());
        QCOMPARE(view()->drawGL.flag_Gl, 3);
        QVERIFY(peek(window).ui()->pushButton_Texture->styleSheet().contains("btn-texture-off.png"));
    }

    void exportsObjAndStlThatReadBackAlike()
    {
        QVERIFY(importAndWait(path("box.obj")));
        const int corners = cornerCount();
        const int vertices = view()->mesh()->fileVertices.size();

        QDir().mkpath(path("out"));
        QVERIFY(exportAndWait(path("out/copy.obj")));
        QCOMPARE(chooser->captions.last(), QStringLiteral("Export Mesh"));
        // The folder of the model last opened.
        QCOMPARE(chooser->folders.last(), QFileInfo(path("box.obj")).absolutePath());
        QCOMPARE(chooser->filters.last(), QStringLiteral("OBJ File (*.obj);;STL File (*.stl);;All Files (*)"));
        verifyPageGivenBack(true);
        QVERIFY(QFileInfo::exists(path("out/copy.obj")));
        QVERIFY(QFileInfo::exists(path("out/copy.mtl")));
        QVERIFY(QFileInfo::exists(path("out/copy.png")));

        QVERIFY(exportAndWait(path("out/copy.stl")));
        verifyPageGivenBack(true);
        QVERIFY(QFileInfo::exists(path("out/copy.stl")));

        QVERIFY(importAndWait(path("out/copy.obj")));
        QCOMPARE(cornerCount(), corners);
        QVERIFY(view()->mesh()->textureUsing);
        QCOMPARE(view()->mesh()->fileVertices.size(), corners);  // one vertex per written corner
        QVERIFY(vertices < corners);

        QVERIFY(importAndWait(path("out/copy.stl")));
        QCOMPARE(peek(window).flag_importFileType(), 3);
        QCOMPARE(cornerCount(), corners);
        verifyPageGivenBack(false);
        QVERIFY(!peek(window).ui()->btn_palette->isEnabled());

        // An STL model is offered as STL only.
        chooser->saveAnswers << QString();
        peek(window).ui()->actionExport_Mesh->trigger();
        QCOMPARE(chooser->filters.last(), QStringLiteral("STL File (*.stl);;All Files (*)"));
        verifyPageGivenBack(false);
    }

    // A model opened from the scan's working folder is not offered a save
    // there: the next scan replaces that folder's files. The documents folder
    // is offered instead, and a later save elsewhere is remembered as usual.
    void exportNeverStartsInTheWorkingFolder()
    {
        const QString working = window->session().tempDirPath();
        QVERIFY(QDir().mkpath(working + "/undistImages"));
        QFile::remove(working + "/scan.obj");
        QVERIFY(QFile::copy(path("box.obj"), working + "/scan.obj"));
        const QString documents = QDir::homePath() + "/Documents";
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(importAndWait(working + "/scan.obj"));
        chooser->saveAnswers << QString();
        peek(window).ui()->actionExport_Mesh->trigger();
        QCOMPARE(chooser->folders.last(), documents);

        QVERIFY(importAndWait(working + "/undistImages/../scan.obj"));
        chooser->saveAnswers << QString();
        peek(window).ui()->actionExport_Mesh->trigger();
        QCOMPARE(chooser->folders.last(), documents);

        QDir().mkpath(path("kept"));
        QVERIFY(exportAndWait(path("kept/scan.obj")));
        chooser->saveAnswers << QString();
        peek(window).ui()->actionExport_Mesh->trigger();
        QCOMPARE(chooser->folders.last(), QFileInfo(path("kept/scan.obj")).absolutePath());
        verifyPageGivenBack(true);
    }

    void exportGivesANameWithoutSuffixTheFiltersSuffix()
    {
        QVERIFY(importAndWait(path("box.obj")));
        QDir().mkpath(path("named"));
        chooser->chosenFilters << QStringLiteral("STL File (*.stl)");
        QVERIFY(exportAndWait(path("named/plain")));
        QVERIFY(QFileInfo::exists(path("named/plain.stl")));
        QVERIFY(!QFileInfo::exists(path("named/plain")));
        // The next dialog opens where the last file was saved.
        chooser->chosenFilters << QStringLiteral("OBJ File (*.obj)");
        QVERIFY(exportAndWait(path("named/scan.v2")));
        QCOMPARE(chooser->folders.last(), QFileInfo(path("named/plain")).absolutePath());
        QVERIFY(QFileInfo::exists(path("named/scan.v2.obj")));
        QVERIFY(QFileInfo::exists(path("named/scan.v2.mtl")));
        QVERIFY(QFileInfo::exists(path("named/scan.v2.png")));
        verifyPageGivenBack(true);
    }

    // The texture switch always says how the view draws the model, also when
    // an import fails and the model shown before comes back.
    void failedImportLeavesTheSwitchAsTheModelIsDrawn()
    {
        QVERIFY(importAndWait(path("box.obj")));
        peek(window).ui()->pushButton_Texture->click();
        QCOMPARE(view()->drawGL.flag_Gl, 4);
        QVERIFY(importAndWait(path("broken.obj"), true));
        QCOMPARE(view()->drawGL.flag_Gl, 4);
        QVERIFY(peek(window).flag_Texture());
        QVERIFY(peek(window).ui()->pushButton_Texture->styleSheet().startsWith(
            "QPushButton{background-color: transparent;background-image: url(:/icon/picture/btn-texture-on.png)"));
        peek(window).ui()->pushButton_Texture->click();
        QCOMPARE(view()->drawGL.flag_Gl, 3);
        QVERIFY(!peek(window).flag_Texture());

        // An STL model has no colours: its switch stays off and looks it.
        QDir().mkpath(path("out"));
        QVERIFY(exportAndWait(path("out/switch.stl")));
        QVERIFY(importAndWait(path("out/switch.stl")));
        QVERIFY(importAndWait(path("broken.obj"), true));
        QVERIFY(!peek(window).ui()->pushButton_Texture->isEnabled());
        QVERIFY(peek(window).ui()->pushButton_Texture->styleSheet().contains(
            "QPushButton::disabled {background-color: transparent;background-image: "
            "url(:/icon/picture/btn-texture-disable.png);border: none;}"));
    }

    void upperCaseNameReadsLikeLowerCase()
    {
        QVERIFY(importAndWait(path("BOX2.OBJ")));
        QCOMPARE(peek(window).flag_importFileType(), 1);
        QCOMPARE(cornerCount(), 36);
        verifyPageGivenBack(true);
    }

    void brokenFileIsReportedAndTheModelStays()
    {
        QVERIFY(importAndWait(path("box.obj")));
        const QFileInfo shown = peek(window).modelFileInfo();

        closer->clear();
        QVERIFY(importAndWait(path("broken.obj"), true));
        // The message, and beneath it the reader's cause.
        QVERIFY2(closer->sawText(QStringLiteral("Unreadable format\nline 1: malformed vertex")),
                 qPrintable(shownTexts().join(" | ")));
        QCOMPARE(MsgUnreadableFormat, QStringLiteral("Unreadable format"));

        QCOMPARE(cornerCount(), 36);
        QCOMPARE(peek(window).modelFileInfo().absoluteFilePath(), shown.absoluteFilePath());
        QCOMPARE(peek(window).flag_importFileType(), 1);
        verifyPageGivenBack(true);
        // The model is drawn again: the middle of the frame is not background.
        const QImage after = frame();
        saveShot(after, QStringLiteral("after_broken"));
        QVERIFY(after.pixelColor(after.width() / 2, after.height() / 2) != after.pixelColor(2, 2));
    }

    void unknownSuffixOnEmptyPageLeavesOnlyImport()
    {
        // A fresh window: nothing shown before the failed load.
        MainWindow fresh;
        fresh.resize(1366, 768);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QTRY_VERIFY(peek(fresh).ui()->actionImport_Mesh->isEnabled());
        QVERIFY(writeFile(path("model.dae"), "<x/>"));
        closer->clear();
        QSignalSpy failed(peek(fresh).ui()->widget_View, &ViewWidget::signal_loadMesh_failed);
        chooser->openAnswers << path("model.dae");
        peek(fresh).ui()->actionImport_Mesh->trigger();
        QCOMPARE(peek(fresh).flag_importFileType(), 0);
        QVERIFY(failed.count() == 1 || failed.wait(20000));
        QCOMPARE(failed.first().first().toInt(), 4);
        QTRY_VERIFY(closer->sawText(MsgUnreadableFormat + QStringLiteral("\nunsupported suffix: model.dae")));
        QVERIFY(peek(fresh).ui()->label_ModelLoading->isHidden());
        QVERIFY(peek(fresh).ui()->actionImport_Mesh->isEnabled());
        QVERIFY(peek(fresh).ui()->pushButton_ToolBar_Open->isEnabled());
        QVERIFY(!peek(fresh).ui()->actionExport_Mesh->isEnabled());
        QVERIFY(!peek(fresh).ui()->pushButton_ToolBar_Save->isEnabled());
        QVERIFY(!peek(fresh).ui()->pushButton_Texture->isEnabled());
    }

    void failedExportIsReported()
    {
        QVERIFY(importAndWait(path("box.obj")));
        closer->clear();
        QSignalSpy failed(view(), &ViewWidget::signal_exportMesh_failed);
        chooser->saveAnswers << path("no/such/folder/copy.obj");
        peek(window).ui()->actionExport_Mesh->trigger();
        QVERIFY(failed.count() == 1 || failed.wait(20000));
        // The picture is the first file of the export.
        const QString missing = QFileInfo(path("no/such/folder/copy.png")).absoluteFilePath();
        QVERIFY2(closer->sawText(MsgExportFailed + "\ncannot write " + missing + ": No such file or directory"),
                 qPrintable(shownTexts().join(" | ")));
        verifyPageGivenBack(true);

        // A name no writer takes, given under "All Files": nothing is added.
        closer->clear();
        chooser->chosenFilters << QStringLiteral("All Files (*)");
        chooser->saveAnswers << path("out/copy.dae");
        peek(window).ui()->actionExport_Mesh->trigger();
        QVERIFY(failed.count() == 2 || failed.wait(20000));
        QVERIFY(closer->sawText(MsgExportFailed + "\nunsupported suffix: copy.dae"));
        QVERIFY(!QFileInfo::exists(path("out/copy.dae")));
        verifyPageGivenBack(true);
        QCOMPARE(cornerCount(), 36);
    }

    // A model's picture is the one of the material its faces use, not the
    // last one its library defines. Faces under several textured materials
    // cannot be shown with the one texture: the model is shown without it,
    // the user is told once in a notice that does not wait, and a save
    // writes no picture, nor a material that names one.
    void modelShowsThePictureItsFacesUse_data()
    {
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<int>("shown"); // the part whose picture is drawn; -1: none
        QTest::newRow("the first of five parts used") << QStringList{"skin"} << 0;
        QTest::newRow("all five parts used") << partNames << -1;
    }
    void modelShowsThePictureItsFacesUse()
    {
        QFETCH(QStringList, used);
        QFETCH(int, shown);
        const QString folder = QStringLiteral("parts%1/").arg(used.size());
        QVERIFY(QDir().mkpath(path(folder + "out")));
        QByteArray library;
        for (int p = 0; p < partNames.size(); ++p) {
            library += "newmtl " + partNames[p].toUtf8() + "\nKd 1 1 1\nmap_Kd " + partNames[p].toUtf8() + ".png\n";
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(partColours[p]);
            QVERIFY(picture.save(path(folder + partNames[p] + ".png")));
        }
        QVERIFY(writeFile(path(folder + "parts.mtl"), library));
        QVERIFY(writeFile(path(folder + "parts.obj"), partsBoxObj(used)));
        ErrorDialog *notice = peek(window).errorDialog();
        notice->hide();
        closer->clear();

        QVERIFY(importAndWait(path(folder + "parts.obj")));
        verifyPageGivenBack(true);
        QCOMPARE(cornerCount(), 36);
        QCOMPARE(view()->mesh()->textureUsing, shown >= 0);
        const QImage drawn = frame();
        saveShot(drawn, QStringLiteral("parts%1").arg(used.size()));
        const QColor middle = drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
        QVERIFY(middle != drawn.pixelColor(2, 2));
        for (int p = 0; p < partNames.size(); ++p)
            QVERIFY2(showsColour(middle, partColours[p]) == (p == shown), qPrintable(partNames[p] + " " + middle.name()));

        auto *content = notice->findChild<QLabel *>("label_ErrorContent");
        QVERIFY(content);
        if (shown < 0) {
            QTRY_VERIFY(notice->isVisible());
            QVERIFY(!notice->isModal());
            QCOMPARE(content->textFormat(), Qt::PlainText);
            QCOMPARE(content->text(), severalPicturesNotShownMessage());
            QCOMPARE(content->text(), QStringLiteral("The model uses several textures, which cannot be shown together; it "
                                                     "is shown and saved without them."));
            notice->findChild<QPushButton *>("pushButton_OK")->click();
            QTRY_VERIFY(!notice->isVisible());
        }
        QVERIFY(closer->closed().isEmpty());

        // Saved: the picture shown, or none, and told nothing more.
        QVERIFY(exportAndWait(path(folder + "out/saved.obj")));
        verifyPageGivenBack(true);
        QVERIFY(!notice->isVisible());
        const QStringList written = shown >= 0 ? QStringList{"saved.mtl", "saved.obj", "saved.png"} : QStringList{"saved.obj"};
        QCOMPARE(QDir(path(folder + "out")).entryList(QDir::Files | QDir::Hidden, QDir::Name), written);
        QFile saved(path(folder + "out/saved.obj"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QCOMPARE(text.contains("\nmtllib "), shown >= 0);
        QCOMPARE(text.contains("\nvt "), shown >= 0);
        if (shown >= 0) {
            QImage picture(path(folder + "out/saved.png"));
            QCOMPARE(picture.pixelColor(4, 4), partColours[shown]);
        }

        // What was saved opens as it was shown, without a notice.
        QVERIFY(importAndWait(path(folder + "out/saved.obj")));
        QCOMPARE(view()->mesh()->textureUsing, shown >= 0);
        QVERIFY(!notice->isVisible());
    }

    // A texture that is refused leaves the model in one colour and says why
    // in a notice that does not wait: the page is usable at once. The cause
    // names the file as it is on the disk, markup and all, as plain text.
    void refusedTextureIsToldWithoutWaiting()
    {
        QVERIFY(QDir().mkpath(path("notex")));
        QVERIFY(writeFile(path("notex/box.obj"), boxObj()));
        QVERIFY(writeFile(path("notex/box.mtl"), "newmtl tiles\nmap_Kd <b>missing&amp;.png\n"));
        closer->clear();
        QVERIFY(importAndWait(path("notex/box.obj")));
        verifyPageGivenBack(true);
        ErrorDialog *notice = peek(window).errorDialog();
        QTRY_VERIFY(notice->isVisible());
        QVERIFY(!notice->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        auto *content = notice->findChild<QLabel *>("label_ErrorContent");
        QVERIFY(content);
        QCOMPARE(content->textFormat(), Qt::PlainText);
        QCOMPARE(content->text(), "The texture cannot be shown; the model is drawn in one colour.\ntexture "
                                      + QFileInfo(path("notex/<b>missing&amp;.png")).absoluteFilePath() + " not found");
        QCOMPARE(cornerCount(), 36);
        QVERIFY(closer->closed().isEmpty());

        // Told once: saving the model says nothing more, nor does a model
        // whose texture reads.
        notice->findChild<QPushButton *>("pushButton_OK")->click();
        QTRY_VERIFY(!notice->isVisible());
        QVERIFY(exportAndWait(path("notex/saved.obj")));
        verifyPageGivenBack(true);
        QVERIFY(!notice->isVisible());
        QVERIFY(importAndWait(path("box.obj")));
        QVERIFY(!notice->isVisible());
    }
};

TEMP_HOME_TEST_MAIN(TestModelPage)
#include "tst_gui_modelpage.moc"
