// Every label, button, tab and field of every window and dialog shows its
// whole text in every language of the interface. Each form is built under
// the language's catalogue, given the texts the program sets at run time
// (with representative values where a text carries one) and shown on each
// of its pages at the window's sizes; then every widget that shows text is
// painted, and each stretch of text it draws, in the font the painter really
// used (the widget's, or the one its style sheet gives), must lie inside the
// widget (a label's contents, a tab's own rectangle) and every container up
// to the window. No text is exempt; only what scrolls is left out.
#include "app/constants.h"
#include "app/fonts.h"
#include "app/language.h"
#include "app/messages.h"
#include "app/settings.h"
#include "calibration/calibrationdialog.h"
#include "capture/setcameradialog.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/bigerrordialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/middleerrordialog.h"
#include "dialogs/processinglogdialog.h"
#include "dialogs/referancedialog_mac.h"
#include "dialogs/scantipdialog.h"
#include "dialogs/settingdialog.h"
#include "mainwindow/mainwindow.h"
#include "online/logindialog.h"
#include "online/updatedialog.h"
#include "online/replylimits.h"
#include "printer/openvelascadialog.h"
#include "printer/serialportcatalogue.h"
#include "printer/siblingprogram.h"
#include "printer/warningdialog.h"
#include "scan/scanprogress.h"
#include "support/catalogues.h"
#include "support/drawntext.h"
#include "support/modaldialogcloser.h"
#include "support/testenv.h"
#include "support/windowprobe.h"
#include "view/modelinfo.h"
#include "ui_mainwindow.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Each value is one set of data rows. Two pairs share a dialog class: InkWarning and ModuleWarning
// differ in the page asked for, SiblingInstalled and SiblingMissing in whether the configured
// program exists.
enum class Form {
    MainWindow,
    About,
    Preferences,
    Settings,
    ProcessingLog,
    SmallBox,
    MiddleBox,
    BigBox,
    ScanTips,
    CameraSettings,
    InkWarning,
    ModuleWarning,
    SiblingInstalled,
    SiblingMissing,
    SignIn,
    Update,
    Calibration,
};

// The main window at its smallest, at the design canvas and maximised on a
// large screen.
const QSize WindowSizes[] = {{1006, 648}, {1366, 768}, {1920, 1040}};

// Widgets that draw text of their own; what scrolls (text edits and lists)
// shows the rest when scrolled and is left out.
bool showsText(QWidget *widget)
{
    // The walk starts at the widget itself, so a scroll area is left out and so is a label or
    // button placed anywhere inside one.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(w))
            return false;
    return qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
           || qobject_cast<QTabBar *>(widget) || qobject_cast<QGroupBox *>(widget)
           || qobject_cast<QComboBox *>(widget) || qobject_cast<QProgressBar *>(widget)
           || qobject_cast<QLineEdit *>(widget);
}

// The part of the widget that the window shows: its own rectangle (a
// label's contents) inside every container up to the window.
QRectF seenPart(QWidget *widget, QWidget *window)
{
    // The result stays in the widget's own coordinates, the ones its painted text is compared in.
    QRect seen = widget->rect();
    if (auto *label = qobject_cast<QLabel *>(widget))
        seen = label->contentsRect();
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        // mapFrom() gives the container's corner as the widget sees it. A widget 100 px wide at x
        // = 200 in a container 250 px wide sees it from -200 up to 50, so only 0 to 50 of the
        // widget is left. A widget wholly outside a container ends with an empty rectangle, which
        // stays empty through the remaining steps.
        seen &= QRect(widget->mapFrom(up, QPoint(0, 0)), up->size());
        // The test comes after the cut, so the window's own rectangle limits the text too, while
        // anything above the window does not.
        if (up == window)
            break;
    }
    return seen;
}

// Across, a text takes the advance its font gives it, as the style placed
// it; up and down, its letters' outline, which the font measures to the
// whole pixel, so one pixel past the edge is rounding and not a cut.
bool inside(const QRectF &area, const drawntext::Run &run)
{
    // With an area from 0 to 50 across, an advance ending at 50.4 passes and one ending at 50.6 is
    // cut. With a bottom edge at 20, letters reaching 20.9 pass and letters reaching 21.2 do not.
    // An empty area refuses any text of ordinary width.
    return run.advance.left() >= area.left() - 0.5 && run.advance.right() <= area.right() + 0.5
           && run.ink.top() >= area.top() - 1.0 && run.ink.bottom() <= area.bottom() + 1.0;
}

QString span(const QRectF &r)
{
    // Gives, for instance, "x 0.0..50.0, y 0.0..18.0". These figures become part of the reported
    // line, and the test compares whole lines to find repeats.
    return QStringLiteral("x %1..%2, y %3..%4")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

// What of the widget's text is not seen whole; empty when all is.
QStringList cutTexts(QWidget *widget, QWidget *window)
{
    QStringList cut;
    const QRectF seen = seenPart(widget, window);
    const QVector<drawntext::Run> runs = drawntext::paintedBy(widget);
    auto *tabs = qobject_cast<QTabBar *>(widget);
    for (const drawntext::Run &run : runs) {
        // A run of blanks has no letters to lose, wherever it lies.
        if (run.text.trimmed().isEmpty())
            continue;
        QRectF area = seen;
        if (tabs) {
            // A tab's text belongs to the tab it is drawn in, and must stay
            // inside that tab.
            const int tab = tabs->tabAt(run.advance.center().toPoint());
            // The tab is found by the middle of the text, which still lies in its own tab when the
            // ends run over. If the middle is on no tab at all, the empty area makes the text
            // count as cut instead of letting it pass.
            area = tab < 0 ? QRectF() : seen & QRectF(tabs->tabRect(tab));
        }
        if (!inside(area, run))
            cut << QStringLiteral("%1 \"%2\": across %3, letters %4, seen %5")
                       .arg(widget->objectName(), run.text, span(run.advance), span(run.ink), span(area));
    }
    return cut;
}

// Every text-showing widget the window shows now.
QStringList cutTextsOf(QWidget *window)
{
    QStringList cut;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren() leaves out the window itself, which may be a text-showing widget as well.
    widgets.prepend(window);
    for (QWidget *widget : qAsConst(widgets)) {
        // Windows of their own (a colour chooser) are the toolkit's.
        if (widget->window() != window || !widget->isVisibleTo(window) || !showsText(widget))
            continue;
        cut << cutTexts(widget, window);
    }
    return cut;
}

// A form with the ways it shows its texts. Each view sets the texts as the
// program does and calls `check` after each change it makes.
using Check = std::function<void(const QString &view)>;
// The views keep plain pointers to the window or its children, so they may be called only while
// `window` still holds it. Moving a Built is harmless to them, because the window stays where it
// is on the heap.
struct Built {
    std::unique_ptr<QWidget> window;
    std::function<void(const Check &)> views;
};

QString mainText(const char *source)
{
    // Looks the text up in the catalogue installed at the moment of the call. A source that does
    // not match an entry of this context letter for letter comes back in English, and its
    // translation would go unmeasured.
    return QCoreApplication::translate("MainWindow", source);
}

// Every text the hint rotation writes into the page's hint label.
QStringList hintsFor(bool cloudPage)
{
    QStringList texts;
    // Each page from Ready to Meshing is asked for steps 0 to 8, each time afresh and not from the
    // previous answer. A hint that is not shown or belongs to the other label is dropped, and
    // texts that are equal after translation are kept once.
    for (int page = scanhints::Ready; page <= scanhints::Meshing; ++page)
        for (int step = 0; step <= 8; ++step) {
            const scanhints::Hint hint = scanhints::next(page, step);
            if (hint.shown && hint.cloudPage == cloudPage && !texts.contains(mainText(hint.text)))
                texts << mainText(hint.text);
        }
    return texts;
}

// The window must already be shown. The function returns nothing because QTRY_COMPARE leaves it by
// a bare return when a size is not reached; the remaining sizes are then not measured, but the
// test is marked failed.
void mainWindowViews(MainWindow *window, const Check &check)
{
    Ui::MainWindow *ui = peek(window).ui();
    for (const QSize &size : WindowSizes) {
        window->resize(size);
        // The new size may arrive only through the event loop, and a check made before it would
        // measure the old layout.
        QTRY_COMPARE(window->size(), size);
        const QString at = QStringLiteral("%1 x %2, ").arg(size.width()).arg(size.height());

        ui->stackedWidget->setCurrentIndex(0);
        // Shown so that its texts are measured along with each hint, and hidden again before the
        // page is left, so the next size starts from the same state.
        ui->groupBox_CalibDone->show();
        QStringList hints = hintsFor(false);
        // These two go into the same label but are not taken from the rotation, so they are added
        // by hand.
        hints << MsgConfirmCrop << MsgPlaceObject;
        for (const QString &hint : qAsConst(hints)) {
            ui->label_hint->setText(hint);
            check(at + QStringLiteral("camera page"));
        }
        ui->groupBox_CalibDone->hide();

        ui->stackedWidget->setCurrentIndex(1);
        for (const QString &step : {TextGeneratingCloud, TextMeshing}) {
            // 100 is the percentage with the most digits, so it makes the longest progress line
            // each step can have.
            ui->label_Percentage->setText(step + QStringLiteral("100") + TextPercent);
            check(at + QStringLiteral("cloud page, progress"));
        }
        for (const QString &hint : hintsFor(true)) {
            ui->label_hint_cloud->setText(hint);
            check(at + QStringLiteral("cloud page, hint"));
        }
        for (const char *quality : {"Normal", "High", "Excellent"}) {
            ui->label_SelectQ_cloud->setText(mainText(quality));
            check(at + QStringLiteral("cloud page, quality"));
        }
        for (const char *light : {"Auto", "Dark", "Normal", "Bright", "Custom"}) {
            ui->label_SelectE_cloud->setText(mainText(light));
            check(at + QStringLiteral("cloud page, light"));
        }

        ui->stackedWidget->setCurrentIndex(2);
        // The model's panels, each as the model page shows it, with values
        // as long as a large model gives them, written as the page writes them.
        ui->lb_Info_SW_value->setText(QStringLiteral("Velasca Color V") + SoftwareVersion);
        for (QLabel *length : {ui->lb_Info_Height_value, ui->lb_Info_Length_value, ui->lb_Info_Width_value})
            length->setText(infoLengthText(1234.56));
        // The volume of a cube with the edge used above, about 1.88 thousand million, so that
        // length and volume belong to one model and the volume has its ten digits before the
        // point.
        ui->lb_Info_Volume_value->setText(infoVolumeText(1234.56 * 1234.56 * 1234.56));
        ui->lb_Info_Vertices_value->setText(QString::number(1500000));
        ui->lb_Info_Faces_value->setText(QString::number(3000000));
        ui->lb_Info_Create_value->setText(QStringLiteral("2024/12/31"));
        ui->lb_Info_Elapsed_value->setText(infoElapsedText(5025000));
        for (QLabel *value : {ui->lb_brightness_value, ui->lb_contrast_value, ui->lb_saturation_value})
            value->setText(QStringLiteral("100"));
        // The casts give the list in braces a single element type, whatever class each panel is
        // declared with.
        for (QWidget *panel : {static_cast<QWidget *>(ui->widget_Info), static_cast<QWidget *>(ui->widget_palette),
                               static_cast<QWidget *>(ui->widget_slice), static_cast<QWidget *>(ui->widget_slice_hint)}) {
            // One panel at a time: each is hidden again after its check, so none is measured under
            // another or left up for the next size.
            panel->show();
            check(at + QStringLiteral("model page, ") + panel->objectName());
            panel->hide();
        }
        ui->widget_UserInfo->show();
        // The two buttons take turns, and the names are set only for the signed-in check. At the
        // second and third size the signed-out check still has the names from the round before.
        ui->btn_logout->hide();
        ui->btn_login->show();
        check(at + QStringLiteral("signed out"));
        ui->lb_nickname->setText(QStringLiteral("Photographer"));
        ui->lb_nickname_2->setText(QStringLiteral("Photographer"));
        ui->btn_login->hide();
        ui->btn_logout->show();
        check(at + QStringLiteral("signed in"));
        ui->widget_UserInfo->hide();
    }
}

// Leaves the stack on its last page, so a caller that wants to look at one page afterwards has to
// select it again.
void pagesOf(QStackedWidget *pages, const QString &name, const Check &check)
{
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        check(name + QStringLiteral(" page %1").arg(page));
    }
}

// Has to run after the catalogue is installed, since texts are translated while a form is built
// and while its views run. The folder must outlive the returned form, which may refer to a program
// path inside it.
Built build(Form form, QTemporaryDir &dir)
{
    Built b;
    switch (form) {
    case Form::MainWindow: {
        // The typed pointer is kept for the lambda, while the unique_ptr takes ownership at once;
        // the other forms with views of their own do the same.
        auto *window = new MainWindow;
        b.window.reset(window);
        // The only form that is shown here, because its views wait for real resizes. The others
        // can be measured unshown: isVisibleTo() asks whether a widget would be seen if its window
        // were.
        window->show();
        b.views = [window](const Check &check) { mainWindowViews(window, check); };
        break;
    }
    case Form::About: {
        auto *about = new AboutDialog;
        b.window.reset(about);
        b.views = [about](const Check &check) {
            // Two answers are given in turn, so the box is measured at its usual width and then
            // again after it has had to grow for the second.
            about->SetInfomation(QStringLiteral("HLV-SIM-000042"), QStringLiteral("V1.6.0"));
            check(QStringLiteral("printer known"));
            // A printer may answer at greater length: the box widens.
            about->SetInfomation(QStringLiteral("HLV-2203A-0001421700"), QStringLiteral("V1.6.0 (build 220714)"));
            check(QStringLiteral("long printer answers"));
        };
        break;
    }
    case Form::Preferences:
        b.window = std::make_unique<ReferanceDialog_mac>();
        break;
    case Form::Settings:
        b.window = std::make_unique<SettingDialog>();
        break;
    case Form::ProcessingLog:
        b.window = std::make_unique<ProcessingLogDialog>();
        break;
    case Form::SmallBox: {
        auto *box = new ErrorDialog;
        b.window.reset(box);
        box->setErrorString(MsgExportFailed);
        break;
    }
    case Form::MiddleBox: {
        auto *box = new MiddleErrorDialog;
        b.window.reset(box);
        box->setMiddleErrorString(MsgPrinterDisconnected);
        break;
    }
    case Form::BigBox: {
        auto *box = new BigErrorDialog;
        b.window.reset(box);
        box->setBigErrorString(MsgQualityNotOptimal);
        break;
    }
    case Form::ScanTips: {
        auto *tips = new ScanTipDialog;
        b.window.reset(tips);
        b.views = [tips](const Check &check) {
            // Calls the slots of the four dots directly, so each tip is set by the dialog's own
            // code without waiting for the carousel.
            for (auto tip : {&ScanTipDialog::on_pushButton_Tip_01_clicked, &ScanTipDialog::on_pushButton_Tip_02_clicked,
                             &ScanTipDialog::on_pushButton_Tip_03_clicked, &ScanTipDialog::on_pushButton_Tip_04_clicked}) {
                (tips->*tip)();
                check(QStringLiteral("tip"));
            }
        };
        break;
    }
    case Form::CameraSettings:
        b.window = std::make_unique<SetCameraDialog>();
        break;
    case Form::InkWarning:
        b.window = std::make_unique<WarningDialog>(nullptr, WarningDialog::InkPage);
        break;
    case Form::ModuleWarning:
        b.window = std::make_unique<WarningDialog>(nullptr, WarningDialog::ScanModulePage);
        break;
    case Form::SiblingInstalled:
    case Form::SiblingMissing: {
        const QString program = dir.filePath(QStringLiteral("Velasca"));
        QFile file(program);
        // Opening for writing leaves an empty file, which is enough for the path to exist. For the
        // other form nothing is created, and the setting names a path in a folder "nowhere" that
        // does not exist.
        if (form == Form::SiblingInstalled && file.open(QIODevice::WriteOnly))
            file.close();
        QSettings deployment(dir.filePath(QStringLiteral("usbids.ini")), QSettings::IniFormat);
        deployment.setValue(QStringLiteral("SiblingProgram/Executable"),
                            form == Form::SiblingInstalled ? program : dir.filePath(QStringLiteral("nowhere/Velasca")));
        // Loaded before the dialog is constructed, so the dialog finds the setting in place. It is
        // read from the same QSettings object it was written to, so nothing has to reach the disk
        // first. The setting is shared by the program and stays until cleanupTestCase() clears it.
        loadSiblingProgramSetting(deployment);
        b.window = std::make_unique<OpenVelascaDialog>();
        break;
    }
    case Form::SignIn: {
        auto *signIn = new LoginDialog;
        b.window.reset(signIn);
        b.views = [signIn](const Check &check) {
            check(QStringLiteral("form"));
            auto *error = signIn->findChild<QWidget *>(QStringLiteral("widget_error"));
            auto *account = signIn->findChild<QWidget *>(QStringLiteral("lb_warning_account"));
            auto *password = signIn->findChild<QWidget *>(QStringLiteral("lb_warning_pwd"));
            // The two warnings are shown one after the other inside the same container, each
            // without the other. The container is hidden again before the pages are gone through.
            error->show();
            account->show();
            password->hide();
            check(QStringLiteral("email refused"));
            account->hide();
            password->show();
            check(QStringLiteral("password refused"));
            error->hide();
            auto *pages = signIn->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
            pagesOf(pages, QStringLiteral("sign-in"), check);
            // pagesOf() has left the stack on its last page. The label is measured a second time
            // here with another text, which is set as it stands and not looked up in the
            // catalogue, so it is the same in every language.
            pages->setCurrentIndex(1);
            signIn->findChild<QLabel *>(QStringLiteral("lb_noInternet"))
                ->setText(QString::fromLatin1(online::ServiceUnavailableText));
            check(QStringLiteral("service unavailable"));
        };
        break;
    }
    case Form::Update: {
        auto *update = new UpdateDialog(nullptr, 1);
        b.window.reset(update);
        b.views = [update](const Check &check) {
            auto *pages = update->findChild<QStackedWidget *>(QStringLiteral("MainStackedWidget"));
            // Each page at the height the dialog takes for it.
            const int heights[] = {218, 358, 241, 166};
            for (int page = 0; page < 4; ++page) {
                pages->setCurrentIndex(page);
                // The widget is sized to the page it shows: page 1 is measured at 344 x 358, page
                // 3 at 344 x 166. Measuring page 3 at the height of page 1 could hide a cut. The
                // loop's bound has to match the number of heights.
                update->resize(344, heights[page]);
                check(QStringLiteral("page %1").arg(page));
            }
            // The loop above measured the download page with the text the label was built with;
            // this one has all four digits filled.
            update->findChild<QLabel *>(QStringLiteral("lb_time"))->setText(QStringLiteral("59:59"));
            update->resize(344, heights[2]);
            pages->setCurrentIndex(2);
            check(QStringLiteral("downloading"));
            pages->setCurrentIndex(3);
            update->resize(344, heights[3]);
            auto *result = update->findChild<QLabel *>(QStringLiteral("lb_NewestVersion"));
            for (const char *text :
                 {"Velasca Color is in the latest version",
                  "The download address is not a trusted update address. Nothing was downloaded.",
                  "The download did not complete. Please try again later!",
                  "The download is larger than an installer can be and was stopped.",
                  "The installer could not be saved in the Downloads folder."}) {
                // The sources have to match the catalogue's entries for this context exactly, or
                // the English text is measured in place of the translation.
                result->setText(QCoreApplication::translate("UpdateDialog", text));
                check(QStringLiteral("result"));
            }
            result->setText(QString::fromLatin1(online::ServiceUnavailableText));
            check(QStringLiteral("result"));
        };
        break;
    }
    case Form::Calibration: {
        auto *wizard = new CalibrationDialog;
        b.window.reset(wizard);
        b.views = [wizard](const Check &check) {
            auto *pages = wizard->findChild<QStackedWidget *>(QStringLiteral("MainStackedWidget"));
            pagesOf(pages, QStringLiteral("wizard"), check);
            // Back to the first page, since the instruction label would otherwise be out of sight
            // and cutTextsOf() passes over widgets that are not visible.
            pages->setCurrentIndex(0);
            auto *instruction = wizard->findChild<QLabel *>(QStringLiteral("lb_1"));
            for (const char *text :
                 {"Clear the turn-table", "Turn-table is homing, please wait...",
                  "Place the scan backboard & calibration board on the turn-table.",
                  "Calibration completed, you can remove the calibration board and start to scan."}) {
                instruction->setText(QCoreApplication::translate("CalibrationDialog", text));
                check(QStringLiteral("step"));
            }
            pages->setCurrentIndex(2);
            auto *progress = wizard->findChild<QProgressBar *>(QStringLiteral("progressBar"));
            // Set to a three-digit value, because a text showing the progress is longer than at
            // the value the bar had when the pages were gone through.
            progress->setValue(100);
            check(QStringLiteral("calibrating"));
        };
        break;
    }
    }
    // Forms without views of their own are checked once, just as built. This also keeps `views`
    // from being empty, and calling an empty std::function throws.
    if (!b.views)
        b.views = [](const Check &check) { check(QStringLiteral("form")); };
    return b;
}

}

// Lets the enum travel through the test's data table as a QVariant. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Form)

class TestWholeTexts : public QObject
{
    Q_OBJECT

    ModalDialogCloser *m_closer = nullptr;

private slots:
    void initTestCase()
    {
        testenv::keepWorkerThreadMessagesOffTheTestLog();
        // Moves the writable places QStandardPaths names to ones kept for tests, so it has to come
        // before anything asks for such a place.
        QStandardPaths::setTestModeEnabled(true);
        openAppSettings();
        // An empty list of ports, so that the result does not depend on what is plugged into the
        // machine.
        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
        // What the main window brings up modally at its start is answered.
        m_closer = new ModalDialogCloser(this);
        // The program's own faces, as the program loads them at its start.
        loadApplicationFonts();
    }

    void cleanupTestCase()
    {
        // Takes back what the two sibling forms loaded and then the port catalogue installed at
        // the start; both outlive the single test rows.
        clearSiblingProgramSetting();
        installSerialPortCatalogue(nullptr);
    }

    void everyTextIsSeenWholeInEveryLanguage_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("language");
        const struct {
            Form form;
            const char *name;
        } forms[] = {
            {Form::MainWindow, "main window"},
            {Form::About, "about"},
            {Form::Preferences, "preferences"},
            {Form::Settings, "settings"},
            {Form::ProcessingLog, "processing log"},
            {Form::SmallBox, "small box"},
            {Form::MiddleBox, "middle box"},
            {Form::BigBox, "big box"},
            {Form::ScanTips, "scan tips"},
            {Form::CameraSettings, "camera settings"},
            {Form::InkWarning, "ink warning"},
            {Form::ModuleWarning, "scan module warning"},
            {Form::SiblingInstalled, "incompatible printer, open"},
            {Form::SiblingMissing, "incompatible printer, download"},
            {Form::SignIn, "sign-in"},
            {Form::Update, "update"},
            {Form::Calibration, "calibration wizard"},
        };
        // One row for each form and each language that has a catalogue file; with three such
        // languages, 17 forms give 51 rows. `row` is the position in LanguageList and
        // LanguageQmFileList alike, so the two lists must keep the same order.
        for (const auto &f : forms)
            for (int row = 0; row < LanguageList.size(); ++row)
                if (!LanguageQmFileList[row].isEmpty())
                    QTest::addRow("%s, %s", f.name, qPrintable(LanguageList[row])) << f.form << row;
    }

    void everyTextIsSeenWholeInEveryLanguage()
    {
        QFETCH(Form, form);
        QFETCH(int, language);
        QVERIFY2(!QFontDatabase().families(catalogues::writingSystem(language)).isEmpty(),
                 "no font for this language's letters (scripts/setup.sh installs them)");
        // Declared before the form, so it is destroyed after it and the translations last as long
        // as the views need them.
        catalogues::Installed catalogue(LanguageQmFileList[language]);
        QVERIFY(catalogue.loaded());
        // LanguageIndex is shared by the whole program. The QVERIFY calls that could leave this
        // function early stand above the change or below the restoring line, so a failing row does
        // not pass its language on to the next.
        const int previousLanguage = LanguageIndex;
        LanguageIndex = language;

        QTemporaryDir dir;
        Built built = build(form, dir);
        QStringList cut;
        QStringList seen;
        built.views([&](const QString &view) {
            for (const QString &text : cutTextsOf(built.window.get())) {
                // `seen` holds the bare finding and `cut` the same with its view in front. A cut
                // that repeats in later views is reported once, under the first view; the same
                // text cut by other figures, as at another window size, is a finding of its own.
                if (seen.contains(text))
                    continue;
                seen << text;
                cut << view + QStringLiteral(": ") + text;
            }
        });
        // The form goes while its own language is still set. From here on the pointers held by the
        // views are dead, so the views must not be called again.
        built.window.reset();
        LanguageIndex = previousLanguage;
        // The findings are written out before the check, because a failing QVERIFY2 returns at
        // once and its message carries only their number.
        for (const QString &line : qAsConst(cut))
            qWarning().noquote() << line;
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts are cut (listed above)").arg(cut.size())));
    }
};

QTEST_MAIN(TestWholeTexts)
#include "tst_wholetexts.moc"
