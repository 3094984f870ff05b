/*
 * Lets the user choose the interface language and a background colour, holding both as pending
 * until OK. The constructor fills a working value and a stored copy of each from HLVScanConfig and
 * the global LanguageIndex; the slots change the working values, and reject() returns them to the
 * stored copies. OK switches the translator, writes the settings, brings the stored copies up to
 * date and only then emits signalNewBGColor, so a receiver that reads the settings finds the new
 * colour.
 */
#include "dialogs/settingdialog.h"
#include "ui_settingdialog.h"

#include "app/language.h"
#include "app/logging.h"
#include "app/settings.h"
#include "dialogs/framelessdialog.h"
#include "dialogs/languagerows.h"
#include "dialogs/textfit.h"

#include <QApplication>
#include <QColorDialog>
#include <QSettings>
#include <QTabBar>
#include <QTranslator>

namespace {
QString swatchStyle(const QColor &color)
{
    return QStringLiteral("QPushButton {background-color: %1}").arg(color.name());
}
}

SettingDialog::SettingDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::SettingDialog)
{
    ui->setupUi(this);
    // This window type has no system frame, so wTitle, filtered below, stands in as the handle for
    // dragging.
    setWindowFlags(Qt::SplashScreen);
    setModal(true);

    bgColor = QColor(readIntSetting(HLVScanConfig, QStringLiteral("BackgroundColorR"), 140),
                     readIntSetting(HLVScanConfig, QStringLiteral("BackgroundColorG"), 140),
                     readIntSetting(HLVScanConfig, QStringLiteral("BackgroundColorB"), 140));
    storedColor = bgColor;
    ui->btn_ColorDialog->setStyleSheet(swatchStyle(bgColor));

    makeColorDialog();
    // Custom colours belong to QColorDialog as a whole, not to one picker, so they survive the
    // picker being deleted on OK. Slot 0 repeats the fallback grey used above.
    QColorDialog::setCustomColor(0, QColor(140, 140, 140, 255));
    QColorDialog::setCustomColor(1, bgColor);

    ui->OptionTabWidget->setAutoFillBackground(true);
    ui->wTitle->installEventFilter(this);
    // An empty disabled first tab indents the two real ones.
    ui->OptionTabWidget->insertTab(0, new QWidget(), QString());
    ui->OptionTabWidget->setTabEnabled(0, false);

    ui->LanguageComboBox->addItems(settingLanguageRows());
    qCDebug(lcApp).noquote() << "2 Kesta LanguageIndex=" + QString::number(LanguageIndex);
    // A negative row means the language has none in the list; selectedLanguage then keeps its
    // initial 0.
    const int row = rowOfLanguageIndex(LanguageIndex, ui->LanguageComboBox->count());
    if (row >= 0)
        selectedLanguage = row;
    storedLanguageRow = selectedLanguage;
    ui->LanguageComboBox->setCurrentIndex(selectedLanguage);

    ui->OptionTabWidget->tabBar()->setCursor(Qt::PointingHandCursor);
    // The inserted tab took index 0, so the form's first real tab is now 1.
    ui->OptionTabWidget->setCurrentIndex(1);
    textfit::fitLetters(this);
    textfit::fitRow({ui->btn_OK, ui->btn_Cancel});
}

SettingDialog::~SettingDialog()
{
    qCDebug(lcApp) << "~SettingDialog";
    delete ui;
}

void SettingDialog::makeColorDialog()
{
    // As a child of this dialog the picker is freed with it unless OK deletes it earlier.
    // colorSelected comes only when the picker is accepted, so cancelling the picker leaves
    // bgColor alone.
    colorDialog = new QColorDialog(this);
    connect(colorDialog, &QColorDialog::colorSelected, this, &SettingDialog::SetColor);
}

void SettingDialog::SetColor(const QColor &color)
{
    bgColor = color;
    ui->btn_ColorDialog->setStyleSheet(swatchStyle(bgColor));
}

void SettingDialog::reject()
{
    if (bgColor != storedColor)
        SetColor(storedColor);
    // setCurrentIndex() does not emit activated, so the working row has to be put back by hand as
    // well.
    selectedLanguage = storedLanguageRow;
    ui->LanguageComboBox->setCurrentIndex(storedLanguageRow);
    QDialog::reject();
}

void SettingDialog::on_LanguageComboBox_activated(int index)
{
    // This is a row of the combo box, not a LanguageIndex; OK converts it with
    // languageIndexOfRow().
    selectedLanguage = index;
}

void SettingDialog::on_LanguageComboBox_activated(const QString &)
{
}

void SettingDialog::on_btn_ColorDialog_clicked()
{
    if (!colorDialog)
        makeColorDialog();
    // The picker starts on the colour the swatch shows.
    colorDialog->setCurrentColor(bgColor);
    colorDialog->exec();
}

void SettingDialog::on_btn_OK_clicked()
{
    const int language = languageIndexOfRow(selectedLanguage);
    if (language >= 0)
        LanguageIndex = language;
    if (colorDialog) {
        delete colorDialog;
        // on_btn_ColorDialog_clicked() tests this pointer and builds a new picker when it is null.
        colorDialog = nullptr;
    }

    // Owned by the application rather than the dialog, since the installed translator must outlive
    // this window.
    if (!translater)
        translater = new QTranslator(qApp);
    const QString catalogue = LanguageIndex >= 0 && LanguageIndex < 12 ? LanguageQmFileList[LanguageIndex] : QString();
    // A catalogue that fails to load leaves the translator empty, so every
    // text falls back to its English source; the choice is stored all the same.
    if (!translater->load(catalogue))
        qCDebug(lcApp).noquote() << "language catalogue not loaded:" << catalogue;
    qCDebug(lcApp).noquote() << catalogue;
    // Taking it out first keeps a second OK from entering the same translator twice.
    QCoreApplication::removeTranslator(translater);
    QCoreApplication::installTranslator(translater);

    HLVScanConfig->setValue(QStringLiteral("LanguageIndex"), LanguageIndex);
    HLVScanConfig->setValue(QStringLiteral("BackgroundColorR"), bgColor.red());
    HLVScanConfig->setValue(QStringLiteral("BackgroundColorG"), bgColor.green());
    HLVScanConfig->setValue(QStringLiteral("BackgroundColorB"), bgColor.blue());
    // Must come before close(): closing a visible QDialog calls reject(), which would otherwise
    // undo the choice just saved.
    storedColor = bgColor;
    storedLanguageRow = selectedLanguage;
    emit signalNewBGColor();
    close();
}

void SettingDialog::on_btn_Cancel_clicked()
{
    close();
}

bool SettingDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->wTitle)
        return frameless::filterHandleEvent(this, dragOffset, event);
    return QDialog::eventFilter(watched, event);
}

void SettingDialog::paintEvent(QPaintEvent *)
{
    frameless::paintOutline(this);
}
