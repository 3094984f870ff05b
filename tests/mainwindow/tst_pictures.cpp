// The compiled-in pictures: every picture the windows and dialogs name is
// present, decodes, is drawn at the size of the rectangle it fills and is a
// real picture rather than a flat square; the animations animate. Also scans
// the sources for picture paths so that a name without its picture fails.
#include "support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Path of the pictures in the compiled-in Qt resources. The tables hold bare file names, and the
// tests put this in front of them.
const QString Prefix = QStringLiteral(":/icon/picture/");

// One expected picture. A row with size 0 by 0 is still checked for presence, decoding and
// flatness, but not for its size.
struct Picture {
    const char *name;
    int width;   // drawn size in device-independent pixels; 0 where any size is scaled to fit
    int height;
};

// Sizes are those of the rectangles the pictures are drawn into unscaled
// (background images, unscaled label pixmaps); stretched pictures keep the
// aspect of their rectangle.
const Picture Pictures[] = {
    {"btn-save.png", 48, 48}, {"btn-save-hover.png", 48, 48}, {"btn-save_press.png", 48, 48},
    {"btn-save-disable.png", 48, 48},
    {"btn-open.png", 48, 48}, {"btn-open-hover.png", 48, 48}, {"btn-open_press.png", 48, 48},
    {"btn-open-disable.png", 48, 48},
    {"btn-scan.png", 48, 48}, {"btn-scan-hover.png", 48, 48}, {"btn-scan_press.png", 48, 48},
    {"btn-scan-disable.png", 48, 48},
    {"btn-undo.png", 48, 48}, {"btn-undo-hover.png", 48, 48}, {"btn-undo-pressed.png", 48, 48},
    {"btn-undo-disable.png", 48, 48},
    {"btn-redo.png", 48, 48}, {"btn-redo-hover.png", 48, 48}, {"btn-redo-pressed.png", 48, 48},
    {"btn-redo-disable.png", 48, 48},
    {"btn-slice.png", 48, 48}, {"btn-slice-hover.png", 48, 48}, {"btn-slice-pressed.png", 48, 48},
    {"btn-slice-disable.png", 48, 48},
    {"btn-color-panel.png", 48, 48}, {"btn-color-panel-hover.png", 48, 48},
    {"btn-color-panel-pressed.png", 48, 48}, {"btn-color-panel-disable.png", 48, 48},
    {"btn-view.png", 48, 48}, {"btn-view-hover.png", 48, 48}, {"btn-view_press.png", 48, 48},
    {"btn-view-disable.png", 48, 48},
    {"btn-model-info.png", 48, 48}, {"btn-model-info-hover.png", 48, 48}, {"btn-model-info_press.png", 48, 48},
    {"btn-model-info-disable.png", 48, 48},
    {"btn-texture-off.png", 48, 48}, {"btn-texture-off-hover.png", 48, 48}, {"btn-texture-off_press.png", 48, 48},
    {"btn-texture-disable.png", 48, 48},
    {"btn-texture-on.png", 48, 48}, {"btn-texture-on-hover.png", 48, 48}, {"btn-texture-on_press.png", 48, 48},
    {"btn-left-view.png", 48, 48}, {"btn-left-view-hover.png", 48, 48}, {"btn-left-view_press.png", 48, 48},
    {"btn-right-view.png", 48, 48}, {"btn-right-view-hover.png", 48, 48}, {"btn-right-view_press.png", 48, 48},
    {"btn-top-view.png", 48, 48}, {"btn-top-view-hover.png", 48, 48}, {"btn-top-view_press.png", 48, 48},
    {"btn-bottom-view.png", 48, 48}, {"btn-bottom-view-hover.png", 48, 48}, {"btn-bottom-view_press.png", 48, 48},
    {"btn-front-view.png", 48, 48}, {"btn-front-view-hover.png", 48, 48}, {"btn-front-view_press.png", 48, 48},
    {"btn-back-view.png", 48, 48}, {"btn-back-view-hover.png", 48, 48}, {"btn-back-view_press.png", 48, 48},
    {"btn-reset-view.png", 48, 48}, {"btn-reset-view-hover.png", 48, 48}, {"btn-reset-view_press.png", 48, 48},
    {"btn-invert.png", 48, 48}, {"btn-invert-hover.png", 48, 48}, {"btn-invert-pressed.png", 48, 48},
    {"btn-invert-disable.png", 48, 48},
    {"btn-delete.png", 48, 48}, {"btn-delete-hover.png", 48, 48}, {"btn-delete-pressed.png", 48, 48},
    {"btn-delete-disable.png", 48, 48},
    {"btn-preview-range-normal.png", 72, 72}, {"btn-preview-range-hover.png", 72, 72},
    {"btn-preview-range-pressed.png", 72, 72}, {"btn-preview-range-disable.png", 72, 72},
    {"btn-camera-setting-normal.png", 72, 72}, {"btn-camera-setting-hover.png", 72, 72},
    {"btn-camera-setting-pressed.png", 72, 72}, {"btn-camera-setting-disable.png", 72, 72},
    {"btn-scan-normal.png", 248, 72}, {"btn-scanStart-hover.png", 248, 72}, {"btn-scanStart-pressed.png", 248, 72},
    {"btn-scanStart-disable.png", 248, 72},
    {"btn-scan-long-normal.png", 410, 72}, {"btn-scan-long-hover.png", 410, 72},
    {"btn-scan-long-pressed.png", 410, 72}, {"btn-scan-long-disable.png", 410, 72},
    {"btn-expand-sub-menu@2x.png", 15, 10},
    {"ic-env-min-disable@2x.png", 14, 22}, {"ic-env-max-disable@2x.png", 24, 27},
    {"ic-hint@2x.png", 20, 20}, {"ic-hint.png", 20, 20}, {"ic-hint-bg.png", 440, 76},
    {"message-box-bg@2x.png", 398, 198}, {"setting-panel-bg@2x.png", 524, 282},
    {"progress-bar-fill-all@2x.png", 508, 35},
    {"ic-fill-begin-01-grey.png", 8, 70}, {"ic-fill-end-02-grey.png", 8, 70},
    {"btn-progress-cancel-normal@2x.png", 27, 27},
    {"tool-bar-bg@2x.png", 2560, 49}, {"tool-shelf-bg1@2x.png", 50, 149}, {"view-sub-menu-bg@2x.png", 50, 344},
    {"ic-info.png", 32, 32}, {"ic-user-logout-thumbnail-large.png", 62, 62},
    {"Logout thumbnail_transparent.png", 56, 56}, {"btn-user-info.png", 14, 14}, {"user-info-bg.png", 260, 126},
    {"btn-indicator.png", 20, 20}, {"btn-dialog-hover.png", 240, 40}, {"btn-dialog-pressed.png", 240, 40},
    {"ic-minus.png", 24, 24}, {"ic-plus.png", 24, 24},
    {"btn-close.png", 48, 48},
    {"btn-close-window.png", 40, 40}, {"btn-close-window-hover.png", 40, 40},
    {"btn-close-window-pressed.png", 40, 40},
    {"btn-dropdown.png", 23, 26}, {"ic-eroor@2x.png", 26, 26}, {"ic_slice_cursor.png", 32, 32},
    {"ic-about-logo.png", 296, 69}, {"ic-velasca-color-logo.png", 190, 180}, {"ic_start_logo.png", 0, 0},
    {"ic-warning-message-box.png", 232, 34},
    {"btn-login.png", 464, 72}, {"btn-login-hover.png", 464, 72}, {"btn-login-pressed.png", 464, 72},
    {"btn-register.png", 464, 72}, {"btn-register-hover.png", 464, 72}, {"btn-register-pressed.png", 464, 72},
    {"btn-retry.png", 464, 72}, {"btn-retry-hover.png", 464, 72}, {"btn-retry-pressed.png", 464, 72},
};

// One expected animation. Its size is compared with the first frame in every row, so the zero size
// that Picture allows has no special meaning here.
struct Animation {
    const char *name;
    int width;
    int height;
};

const Animation Animations[] = {
    {"loading_Algorithm.gif", 96, 96},
    {"tip_01_texture.gif", 632, 300},
    {"tip_02_color.gif", 632, 300},
    {"tip_03_moving_object.gif", 632, 300},
    {"tip_04_incompatible_object.gif", 632, 300},
};

// Counts the different pixel values of an image, but no further than cap, so a large background
// need not be read to its end once enough colours are found. A result equal to cap therefore means
// "cap or more".
int distinctColours(const QImage &image, int cap)
{
    QSet<QRgb> seen;
    // The conversion gives every image 32-bit pixels, whatever its stored format. Reading the scan
    // lines as QRgb below depends on it; a palette image, for example, holds one-byte indexes
    // instead.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // The value includes alpha, so the same colour at two opacities counts as two. That is
            // how a one-colour glyph with antialiased edges gets past the flatness check.
            seen.insert(line[x]);
            if (seen.size() >= cap)
                return cap;
        }
    }
    return seen.size();
}

// canonicalPath() resolves the ".." parts and returns an empty string when the directory does not
// exist. The caller checks for CMakeLists.txt under the result before using it.
QString repositoryRoot()
{
    // The test's sources sit in tests/<area>/ of the repository.
    return QDir(testenv::sourceDir() + QStringLiteral("/../..")).canonicalPath();
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureIsPresentSizedAndDrawn_data();
    void pictureIsPresentSizedAndDrawn();
    void animationHasSeveralFrames_data();
    void animationHasSeveralFrames();
    void everyPicturePathInTheSourcesExists();
    void hoverAndPressedStatesDifferFromNormal_data();
    void hoverAndPressedStatesDifferFromNormal();
};

// Qt Test runs a slot of this name before the other tests, so the resources are registered by the
// time a picture is opened. The macro has to be used outside any namespace, which holds here
// because the class is in the global one.
void TestPictures::initTestCase()
{
    // Naming the resource ties the test to the core library, which holds it.
    Q_INIT_RESOURCE(pictures);
}

void TestPictures::pictureIsPresentSizedAndDrawn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // The file name also serves as the row's tag, so a failure names the picture directly. Adding
    // a picture to the table is enough to have it tested.
    for (const Picture &p : Pictures)
        QTest::newRow(p.name) << QString::fromUtf8(p.name) << QSize(p.width, p.height);
}

void TestPictures::pictureIsPresentSizedAndDrawn()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QString path = Prefix + name;
    // Checked ahead of decoding so that a missing file is reported by its path and not as a
    // decoder error.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QImageReader reader(path);
    // The format has to be asked before read(), because the reader returns an empty format once
    // the image has been read. Content that cannot be recognised also gives an empty format and
    // fails here.
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    // A size of 0 by 0 counts as valid for QSize but also as empty, so it is the second condition
    // that skips the comparison for "ic_start_logo.png".
    if (size.isValid() && !size.isEmpty()) {
        // "@2x" pictures carry a device pixel ratio of 2.
        const QSize logical = image.size() / image.devicePixelRatio();
        QCOMPARE(logical, size);
    }
    // Glyphs are antialiased, gradients shade: a flat square has one or two colours.
    QVERIFY2(distinctColours(image, 8) >= 3, qPrintable(name + QStringLiteral(" is flat")));
}

void TestPictures::animationHasSeveralFrames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const Animation &a : Animations)
        QTest::newRow(a.name) << QString::fromUtf8(a.name) << QSize(a.width, a.height);
}

void TestPictures::animationHasSeveralFrames()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QMovie movie(Prefix + name);
    QVERIFY2(movie.isValid(), qPrintable(name));
    // QMovie reports 0 frames when the format cannot tell the count, so this fails for that case
    // as well as for a still picture.
    QVERIFY(movie.frameCount() > 1);
    QVERIFY(movie.jumpToFrame(0));
    // The frame is kept as a separate image, which stays unchanged when the movie moves on. The
    // comparison with the second frame at the end depends on that.
    const QImage first = movie.currentImage();
    QCOMPARE(first.size(), size);
    QVERIFY(movie.jumpToNextFrame());
    // The delay belongs to the frame just reached. A value of 0 would leave no time between frames
    // during playback.
    QVERIFY(movie.nextFrameDelay() > 0);
    QVERIFY2(movie.currentImage() != first, "the second frame repeats the first");
}

// Searches the source text for picture paths and looks each one up in the compiled-in resources.
// This catches names that the tables above do not list, and it needs the source tree to be present
// when the test runs.
void TestPictures::everyPicturePathInTheSourcesExists()
{
    const QString root = repositoryRoot();
    // Confirms that the root really is the repository. With a wrong root the directory iterators
    // would find no files, nothing would be recorded as missing, and the test would pass without
    // checking anything.
    QVERIFY(QFileInfo(root + QStringLiteral("/CMakeLists.txt")).exists());
    // A path ends at the first character that cannot be part of a file name
    // in a style sheet, a form or a string literal.
    const QRegularExpression pathPattern(QStringLiteral(":/icon/picture/([^\"'()<>;%\\\\]+?\\.(?:png|gif))"));
    // Missing pictures are collected and reported together after the scan, so one run shows all of
    // them.
    QStringList missing;
    int found = 0;
    // Only these directories are scanned, including their subdirectories. A new source directory
    // that names pictures has to be added here; a name that does not exist on disk is passed over
    // without an error.
    const QStringList areas = {"app", "mainwindow", "dialogs", "printer", "calibration", "capture", "scan",
                               "mesh", "formats", "view", "online"};
    for (const QString &area : areas) {
        QDirIterator it(root + QLatin1Char('/') + area, {"*.ui", "*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
            const QString text = QString::fromUtf8(f.readAll());
            // The pattern leaves out the percent sign, so a template such as ":/icon/picture/%1"
            // gives no match and is not reported as missing. Names put together at run time are
            // therefore not covered by this scan.
            auto matches = pathPattern.globalMatch(text);
            while (matches.hasNext()) {
                // The first group holds the name without the resource prefix:
                // "url(:/icon/picture/btn-save.png)" gives "btn-save.png". The match is lazy and
                // stops at the first ".png" or ".gif".
                const QString name = matches.next().captured(1);
                // Counts occurrences, not distinct pictures, so a name used in two places adds 2.
                // The number is only printed at the end.
                ++found;
                if (!QFile::exists(Prefix + name))
                    missing << QDir(root).relativeFilePath(file) + QStringLiteral(": ") + name;
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    qInfo("%d picture paths in the sources, all present", found);
}

void TestPictures::hoverAndPressedStatesDifferFromNormal_data()
{
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("hover");
    QTest::addColumn<QString>("pressed");
    // The rows take in the different naming patterns: "_press" against "-pressed", a normal
    // picture with or without "-normal", and the scan button, whose normal picture has another
    // stem than its hover and pressed ones.
    QTest::newRow("save") << "btn-save.png" << "btn-save-hover.png" << "btn-save_press.png";
    QTest::newRow("slice") << "btn-slice.png" << "btn-slice-hover.png" << "btn-slice-pressed.png";
    QTest::newRow("crop") << "btn-preview-range-normal.png" << "btn-preview-range-hover.png"
                          << "btn-preview-range-pressed.png";
    QTest::newRow("scan start") << "btn-scan-normal.png" << "btn-scanStart-hover.png"
                                << "btn-scanStart-pressed.png";
    QTest::newRow("close window") << "btn-close-window.png" << "btn-close-window-hover.png"
                                  << "btn-close-window-pressed.png";
}

void TestPictures::hoverAndPressedStatesDifferFromNormal()
{
    QFETCH(QString, normal);
    QFETCH(QString, hover);
    QFETCH(QString, pressed);
    const QImage n(Prefix + normal), h(Prefix + hover), p(Prefix + pressed);
    // A picture that fails to load becomes a null image. Checking for that first keeps a load
    // failure from showing up as a size mismatch below.
    QVERIFY(!n.isNull() && !h.isNull() && !p.isNull());
    // Images of different sizes always compare as unequal, so the sizes are matched first. The
    // inequalities below then prove a difference in what is drawn.
    QCOMPARE(h.size(), n.size());
    QCOMPARE(p.size(), n.size());
    QVERIFY(h != n);
    QVERIFY(p != n);
    // The third pair matters on its own: hover and pressed could both differ from normal and still
    // be the same picture, leaving a click without visible feedback.
    QVERIFY(p != h);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
