// Every box that shows a message shows all of it, in every language of the
// interface: each text the box can show, from each catalogue, is set into the
// box the way the program sets it, and its lines, laid out as the label draws
// them, must lie inside the label, inside every container and the box, clear
// of the buttons and of anything else drawn over them, with the box no larger
// than a screen of 1600 x 1000.
#include "app/language.h"
#include "app/messages.h"
#include "capture/framesaver.h"
#include "dialogs/bigerrordialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/middleerrordialog.h"
#include "dialogs/scantipdialog.h"
#include "online/logindialog.h"
#include "printer/openvelascadialog.h"
#include "printer/portopenfailure.h"
#include "printer/siblingprogram.h"
#include "printer/warningdialog.h"
#include "support/catalogues.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

enum class Box { Small, Middle, Big, InkWarning, ModuleWarning, SiblingInstalled, SiblingMissing, ScanTips, SignIn };

const QSize Screen(1600, 1000);

// The cause beneath a message is the program's own text about a file of the
// user's, cut at 400 characters: here one naming a folder with blanks and a
// file whose name, with no place to break it, is wider than a line.
const QString LongCause = QStringLiteral(
    "texture /home/photographer/Documents/Scans of the museum collection in spring/"
    "vase_with_two_handles_and_painted_birds_final_textured_high_resolution_copy.jpg cannot be read: "
    "the picture ends before its last scan, after 1843 of 2592 rows; the rest of the picture is missing and "
    "the model is shown without it, in one colour, until a picture that reads whole is given in its place "
    "beside the model's material library in the same folder as the model");

// A working folder as a user's home may place it.
const QString LongFolder =
    QStringLiteral("/home/a_photographer_with_a_long_name/.local/share/Halvora/VelascaColor/temp");

// A printer's port as the system names it by its identity.
const QString LongPort = QStringLiteral("/dev/serial/by-id/usb-Halvora_Velasca_Color_Vexa_Scanner_0123456789AB-if00");

// Whether anything stands in the way of the label's lines; empty when they
// are all seen whole. The lines are laid out as QLabel draws plain text.
QString cutOff(QWidget *box, QLabel *label)
{
    // Places as the box is shown: a stacked widget's pages follow its size.
    const auto layouts = box->findChildren<QLayout *>();
    for (QLayout *layout : layouts) {
        layout->invalidate();
        layout->activate();
    }
    label->ensurePolished();
    const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                        -label->margin());
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect lines = QFontMetrics(label->font()).boundingRect(inside, flags, label->text());
    if (!inside.contains(lines))
        return QStringLiteral("the lines take %1 x %2 px, the label gives %3 x %4")
            .arg(lines.width())
            .arg(lines.height())
            .arg(inside.width())
            .arg(inside.height());

    const QRect onBox(label->mapTo(box, lines.topLeft()), lines.size());
    if (!box->rect().contains(onBox))
        return QStringLiteral("the box (%1 x %2) cuts the lines at %3, %4, %5 x %6")
            .arg(box->width())
            .arg(box->height())
            .arg(onBox.x())
            .arg(onBox.y())
            .arg(onBox.width())
            .arg(onBox.height());
    for (QWidget *up = label->parentWidget(); up && up != box; up = up->parentWidget()) {
        const QRect area(up->mapTo(box, QPoint(0, 0)), up->size());
        if (!area.contains(onBox))
            return QStringLiteral("%1 cuts the lines").arg(up->objectName());
    }

    const QRect labelOnBox(label->mapTo(box, QPoint(0, 0)), label->size());
    const auto widgets = box->findChildren<QWidget *>();
    for (QWidget *other : widgets) {
        if (other == label || other->isAncestorOf(label) || label->isAncestorOf(other) || !other->isVisibleTo(box))
            continue;
        const QRect area(other->mapTo(box, QPoint(0, 0)), other->size());
        // A backdrop behind the whole label (the box's picture, a page).
        if (area.contains(labelOnBox))
            continue;
        if (area.intersects(onBox))
            return QStringLiteral("%1 covers the lines").arg(other->objectName());
    }

    // Nothing that was moved or grown for the text reaches past the box.
    for (QWidget *other : widgets) {
        if (!other->isVisibleTo(box))
            continue;
        const QRect area(other->mapTo(box, QPoint(0, 0)), other->size());
        if (!box->rect().contains(area))
            return QStringLiteral("%1 reaches past the box (%2 x %3)")
                .arg(other->objectName())
                .arg(box->width())
                .arg(box->height());
    }

    if (box->width() > Screen.width() || box->height() > Screen.height())
        return QStringLiteral("the box is %1 x %2").arg(box->width()).arg(box->height());
    return QString();
}

QString printable(const QString &text)
{
    QString shown = text.left(60);
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.size() > 60 ? shown + QStringLiteral("...") : shown;
}

// A box of the kind, built under the installed catalogue, and the ways it
// can be given each of its texts.
struct Showing {
    std::unique_ptr<QWidget> box;
    QLabel *label = nullptr;
    QList<std::function<void()>> texts;
};

QStringList smallBoxTexts()
{
    // Every message of the table goes to the small box, but the printer's
    // instructions (the middle box) and the scan-quality texts (the big box);
    // the failures of the program's own work carry their cause beneath.
    QStringList texts;
    int count = 0;
    const MessageEntry *table = messageTable(&count);
    for (int i = 0; i < count; ++i) {
        const QString &text = *table[i].text;
        if (text != MsgPrinterDisconnected && text != MsgQualityNotOptimal && text != MsgQualityNotOptimalIndented)
            texts << text;
    }
    texts << messageWithCause(MsgUnreadableFormat, LongCause) << messageWithCause(MsgExportFailed, LongCause)
          << messageWithCause(textureNotShownMessage(), LongCause) << severalPicturesNotShownMessage();
    // A printer that answered the turn's start a long time late.
    texts << printerAnsweredLateMessage(59999);
    // The printer's port that does not open, under a long name the system
    // gives a USB serial device, for every cause.
    for (const PortOpenCause cause : {PortOpenCause::InUse, PortOpenCause::NoPermission, PortOpenCause::Missing,
                                      PortOpenCause::NotASerialLine, PortOpenCause::Other})
        texts << portNotOpenedMessage({LongPort, cause, QStringLiteral("Permission error while locking the device")});
    return texts;
}

Showing show(Box kind, QTemporaryDir &dir)
{
    Showing s;
    switch (kind) {
    case Box::Small: {
        auto *box = new ErrorDialog;
        s.box.reset(box);
        s.label = box->findChild<QLabel *>(QStringLiteral("label_ErrorContent"));
        for (const QString &text : smallBoxTexts())
            s.texts << [box, text] { box->setErrorString(text); };
        break;
    }
    case Box::Middle: {
        auto *box = new MiddleErrorDialog;
        s.box.reset(box);
        s.label = box->findChild<QLabel *>(QStringLiteral("label_MiddleErrorContent"));
        for (const QString &text :
             {MsgPrinterDisconnected, workingFolderNotEmptiedMessage(LongFolder), scanPictureNotSavedMessage(),
              messageWithCause(pictureAnglesNotSavedMessage(),
                               "cannot write " + LongFolder + "/pictureangles.txt: it is a folder")})
            s.texts << [box, text] { box->setMiddleErrorString(text); };
        break;
    }
    case Box::Big: {
        auto *box = new BigErrorDialog;
        s.box.reset(box);
        s.label = box->findChild<QLabel *>(QStringLiteral("label_BigErrorContent"));
        // A failure of the reconstruction's own (a refused angle file, a
        // picture missing) carries its cause beneath the text.
        for (const QString &text :
             {MsgQualityNotOptimal, MsgQualityNotOptimalIndented, messageWithCause(MsgQualityNotOptimal, LongCause),
              messageWithCause(MsgQualityNotOptimalIndented, LongCause)})
            s.texts << [box, text] { box->setBigErrorString(text); };
        break;
    }
    case Box::InkWarning:
    case Box::ModuleWarning: {
        const bool ink = kind == Box::InkWarning;
        s.box = std::make_unique<WarningDialog>(nullptr, ink ? WarningDialog::InkPage : WarningDialog::ScanModulePage);
        s.label = s.box->findChild<QLabel *>(QLatin1String(ink ? "lb_aphorism_ink" : "lb_aphorism_scan"));
        s.texts << [] {};
        break;
    }
    case Box::SiblingInstalled:
    case Box::SiblingMissing: {
        const QString program = dir.filePath(QStringLiteral("Velasca"));
        QFile file(program);
        if (kind == Box::SiblingInstalled && file.open(QIODevice::WriteOnly))
            file.close();
        QSettings deployment(dir.filePath(QStringLiteral("usbids.ini")), QSettings::IniFormat);
        deployment.setValue(QStringLiteral("SiblingProgram/Executable"),
                            kind == Box::SiblingInstalled ? program : dir.filePath(QStringLiteral("nowhere/Velasca")));
        loadSiblingProgramSetting(deployment);
        s.box = std::make_unique<OpenVelascaDialog>();
        s.label = s.box->findChild<QLabel *>(QStringLiteral("label_VelascaContent"));
        s.texts << [] {};
        break;
    }
    case Box::ScanTips: {
        auto *box = new ScanTipDialog;
        s.box.reset(box);
        s.label = box->findChild<QLabel *>(QStringLiteral("label_Tip"));
        for (auto tip : {&ScanTipDialog::on_pushButton_Tip_01_clicked, &ScanTipDialog::on_pushButton_Tip_02_clicked,
                         &ScanTipDialog::on_pushButton_Tip_03_clicked, &ScanTipDialog::on_pushButton_Tip_04_clicked})
            s.texts << [box, tip] { (box->*tip)(); };
        break;
    }
    case Box::SignIn:
        s.box = std::make_unique<LoginDialog>();
        s.label = s.box->findChild<QLabel *>(QStringLiteral("lb_info"));
        s.texts << [] {};
        break;
    }
    return s;
}

}

Q_DECLARE_METATYPE(Box)

class TestWholeMessages : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { clearSiblingProgramSetting(); }

    void everyBoxShowsItsWholeTextInEveryLanguage_data()
    {
        QTest::addColumn<Box>("box");
        QTest::addColumn<int>("language");
        const struct {
            Box box;
            const char *name;
        } boxes[] = {
            {Box::Small, "small box"},
            {Box::Middle, "middle box"},
            {Box::Big, "big box"},
            {Box::InkWarning, "ink warning"},
            {Box::ModuleWarning, "scan module warning"},
            {Box::SiblingInstalled, "incompatible printer, open"},
            {Box::SiblingMissing, "incompatible printer, download"},
            {Box::ScanTips, "scan tips"},
            {Box::SignIn, "sign-in prompt"},
        };
        for (const auto &b : boxes)
            for (int row = 0; row < LanguageList.size(); ++row)
                if (!LanguageQmFileList[row].isEmpty())
                    QTest::addRow("%s, %s", b.name, qPrintable(LanguageList[row])) << b.box << row;
    }

    void everyBoxShowsItsWholeTextInEveryLanguage()
    {
        QFETCH(Box, box);
        QFETCH(int, language);
        // A language whose letters no font on the machine has would be
        // measured as blank boxes.
        QVERIFY2(!QFontDatabase().families(catalogues::writingSystem(language)).isEmpty(),
                 "no font for this language's letters (scripts/setup.sh installs them)");
        catalogues::Installed catalogue(LanguageQmFileList[language]);
        QVERIFY(catalogue.loaded());

        QTemporaryDir dir;
        Showing s = show(box, dir);
        QVERIFY(s.label);
        for (const auto &give : qAsConst(s.texts)) {
            give();
            const QString problem = cutOff(s.box.get(), s.label);
            QVERIFY2(problem.isEmpty(), qPrintable(printable(s.label->text()) + QStringLiteral(": ") + problem));
        }
    }
};

QTEST_MAIN(TestWholeMessages)
#include "tst_wholemessages.moc"
