/*
 * Edits the background colour and stores it in the settings file. A picked colour lives in bgColor
 * and on the swatch until OK writes it, while storedColor remembers the last colour read or
 * written so that reject can go back to it. Both buttons end in close(), which for a visible
 * QDialog runs reject().
 */
#include "dialogs/referancedialog_mac.h"
#include "ui_referancedialog_mac.h"

#include "app/language.h"
#include "app/logging.h"
#include "app/settings.h"
#include "dialogs/framelessdialog.h"
#include "dialogs/languagerows.h"
#include "dialogs/textfit.h"

#include <QColorDialog>
#include <QSettings>
#include <QTabBar>

// Shared by all instances and not deleted with a dialog; the constructor replaces it when IniPath
// has changed.
QSettings *Ref_Settings = nullptr;

namespace {
QString swatchStyle(const QColor &color)
{
    return QStringLiteral("QPushButton {background-color: %1}").arg(color.name());
}
}

ReferanceDialog_mac::ReferanceDialog_mac(QWidget *parent)
    : QDialog(parent), ui(new Ui::ReferanceDialog_mac)
{
    ui->setupUi(this);
    frameless::setUp(this, ui->w_SettingTitle);

    ui->tw_SettingOption->setStyleSheet(QStringLiteral(
        "QTabBar::tab:selected{color: rgb(136, 68, 135); font: 12px \"Roboto\"; border-bottom: 3px solid rgb(136, 68, 135);}\n"
        "QTabBar::tab:!selected{color: rgb(203, 203, 203); font: 12px \"Roboto\"; border-bottom: 3px;}\n"
        "QTabBar::tab:disabled{width: 16px; color: white;}\n"
        "QTabBar::tab{height: 36px; min-width: 104px;}"));
    ui->tw_SettingOption->setAutoFillBackground(true);
    // An empty disabled first tab indents the two real ones.
    ui->tw_SettingOption->insertTab(0, new QWidget(), QString());
    ui->tw_SettingOption->setTabEnabled(0, false);
    ui->tw_SettingOption->tabBar()->setCursor(Qt::PointingHandCursor);
    // The inserted tab shifts the others by one, so index 2 is the second real tab.
    ui->tw_SettingOption->setCurrentIndex(2);

    // Tests and a reopened settings file may move IniPath; follow it.
    if (!Ref_Settings || Ref_Settings->fileName() != IniPath) {
        // Deleting a QSettings writes its pending changes to the old file first.
        delete Ref_Settings;
        Ref_Settings = new QSettings(IniPath, QSettings::IniFormat);
    }
    bgColor = QColor(readIntSetting(Ref_Settings, QStringLiteral("BackgroundColorR"), 140),
                     readIntSetting(Ref_Settings, QStringLiteral("BackgroundColorG"), 140),
                     readIntSetting(Ref_Settings, QStringLiteral("BackgroundColorB"), 140));
    storedColor = bgColor;
    ui->btn_ColorPlate->setStyleSheet(swatchStyle(bgColor));

    colorDialog = new QColorDialog(this);
    // Custom colours are static in QColorDialog, so these two slots are set for every colour
    // dialog of the application.
    QColorDialog::setCustomColor(0, QColor(140, 140, 140, 255));
    QColorDialog::setCustomColor(1, bgColor);
    colorDialog->setWindowTitle(ui->lb_ColorTitle->text());
    // colorSelected comes only when the picker is accepted; cancelling it leaves bgColor alone.
    connect(colorDialog, &QColorDialog::colorSelected, this, &ReferanceDialog_mac::SetColor);

    ui->cb_langComboBox->clear();
    ui->cb_langComboBox->addItems(preferenceLanguageRows());
    qCDebug(lcApp).noquote() << "1 Kesta LanguageIndex=" + QString::number(LanguageIndex);
    const int row = rowOfLanguageIndex(LanguageIndex, ui->cb_langComboBox->count());
    // A LanguageIndex without a row gives -1, and selectedLanguage then stays 0, the English row.
    if (row >= 0)
        selectedLanguage = row;
    ui->cb_langComboBox->setCurrentIndex(selectedLanguage);

    textfit::fitLetters(this);
    textfit::fitRow({ui->lb_ColorTitle});
    textfit::fitRow({ui->lb_bgTitle, ui->btn_ColorPlate});
    textfit::fitRow({ui->btn_settingOK, ui->btn_settingCANCEL});
}

ReferanceDialog_mac::~ReferanceDialog_mac()
{
    delete ui;
}

void ReferanceDialog_mac::SetColor(const QColor &color)
{
    bgColor = color;
    ui->btn_ColorPlate->setStyleSheet(swatchStyle(bgColor));
}

void ReferanceDialog_mac::reject()
{
    // With (140, 140, 140) stored and (10, 20, 30) picked, cancelling puts 140s back in bgColor
    // and the swatch. After OK the two are equal and nothing changes.
    if (bgColor != storedColor)
        SetColor(storedColor);
    QDialog::reject();
}

void ReferanceDialog_mac::on_btn_settingOK_clicked()
{
    // The running LanguageIndex is written, not the row chosen in the combo.
    Ref_Settings->setValue(QStringLiteral("LanguageIndex"), LanguageIndex);
    Ref_Settings->setValue(QStringLiteral("BackgroundColorR"), bgColor.red());
    Ref_Settings->setValue(QStringLiteral("BackgroundColorG"), bgColor.green());
    Ref_Settings->setValue(QStringLiteral("BackgroundColorB"), bgColor.blue());
    // Must come before close(): the reject() it triggers would otherwise see a difference and undo
    // the colour just saved.
    storedColor = bgColor;
    // Sent after the values are set, so a slot that reads the settings finds the new colour.
    emit signalNewBGColor_mac();
    close();
}

void ReferanceDialog_mac::on_btn_settingCANCEL_clicked()
{
    close();
}

void ReferanceDialog_mac::on_btn_ColorPlate_clicked()
{
    // The picker starts on the colour the swatch shows.
    colorDialog->setCurrentColor(bgColor);
    colorDialog->exec();
}

void ReferanceDialog_mac::on_cb_langComboBox_activated(int index)
{
    selectedLanguage = index;
}

bool ReferanceDialog_mac::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->w_SettingTitle)
        return frameless::filterHandleEvent(this, dragOffset, event);
    return QDialog::eventFilter(watched, event);
}
