/*
 * Shows four scan tips in turn, each with its animation, text and highlighted dot. Every change of
 * tip goes through showTip, whether it comes from the timer, a dot or the start of a showing.
 * flag_StopCarousel tells showTip whether the change should end the automatic rotation, and
 * carouselIndex holds the tip the timer shows next. setPage01 must run to start the timer;
 * showEvent sees to that.
 */
#include "dialogs/scantipdialog.h"
#include "ui_scantipdialog.h"

#include "app/logging.h"
#include "app/settings.h"
#include "dialogs/framelessdialog.h"
#include "dialogs/messagefit.h"
#include "dialogs/textfit.h"
#include "mainwindow/animationgate.h"

#include <QMovie>
#include <QSettings>
#include <QTimer>

namespace {
const char *const Movies[4] = {
    ":/icon/picture/tip_01_texture.gif",
    ":/icon/picture/tip_02_color.gif",
    ":/icon/picture/tip_03_moving_object.gif",
    ":/icon/picture/tip_04_incompatible_object.gif",
};
// The macro only marks the texts for translation under the ScanTipDialog context; tr() looks them
// up when they are used.
const char *const Tips[4] = {
    QT_TRANSLATE_NOOP("ScanTipDialog", "The  more details and colors the object has, the better quality the scan will be."),
    QT_TRANSLATE_NOOP("ScanTipDialog", "To get an optimal scan, make sure all the images have the same brightness and contrast."),
    QT_TRANSLATE_NOOP("ScanTipDialog", "Moving targets cannot be made into models."),
    QT_TRANSLATE_NOOP("ScanTipDialog", "Reflective, transparent, and untextured plain objects are hard to create 3D models."),
};
// Left edges of the enlarged dots, 22 pixels apart. A small dot starts 2 pixels further in and
// down, which keeps the centre: 305 + 5 and 307 + 3 are both 310.
const int DotX[4] = {305, 327, 349, 371};
const QString ActiveDot = QStringLiteral("QPushButton{image: url(:/icon/picture/dot-active-2x.png);border: none;}");
const QString InactiveDot = QStringLiteral("QPushButton{image: url(:/icon/picture/dot-01-2x.png);border: none;}");
}

ScanTipDialog::ScanTipDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ScanTipDialog), carouselTimer(new QTimer(this))
{
    ui->setupUi(this);
    frameless::setUp(this, ui->widget_TipTitle);

    carouselTimer->setObjectName(QStringLiteral("carouselTimer"));
    carouselTimer->setInterval(CarouselIntervalMs);
    connect(carouselTimer, &QTimer::timeout, this, &ScanTipDialog::carouselTip);

    ui->stackedWidget_TipIcon->setCurrentIndex(0);
    carouselIndex = ui->stackedWidget_TipIcon->currentIndex();

    QLabel *labels[4] = {ui->label_Tip_01, ui->label_Tip_02, ui->label_Tip_03, ui->label_Tip_04};
    for (int i = 0; i < 4; ++i) {
        movies[i] = new QMovie(QString::fromLatin1(Movies[i]));
        movies[i]->setScaledSize(QSize(632, 300));
        labels[i]->setMovie(movies[i]);
        runOnlyWhileShown(movies[i], labels[i]);
        labels[i]->setAlignment(Qt::AlignCenter);
    }

    textfit::fitLetters(this);
    textfit::fitRow({ui->checkBox_NotShow, ui->pushButton_GotIt});
    // The tips take turns in one place: the box is sized once, for the
    // tallest of them.
    tipFit = std::make_unique<MessageFit>(this, ui->label_Tip);
    QStringList tips;
    for (const char *tip : Tips)
        tips << tr(tip);
    tipFit->reserveFor(tips);
}

ScanTipDialog::~ScanTipDialog()
{
    stopMovieTip();
    carouselTimer->stop();
    delete ui;
    // The movies were created without a parent, so they are deleted by hand.
    for (QMovie *movie : movies)
        delete movie;
}

QPushButton *ScanTipDialog::dot(int tip) const
{
    switch (tip) {
    case 1: return ui->pushButton_Tip_01;
    case 2: return ui->pushButton_Tip_02;
    case 3: return ui->pushButton_Tip_03;
    default: return ui->pushButton_Tip_04;
    }
}

// Takes a tip from 1 to 4, while pages, texts and movies count from 0; other values would index
// outside the arrays.
void ScanTipDialog::showTip(int tip)
{
    // The flag works for one call. Callers that want the rotation to go on clear it just before;
    // it is set again here, so a later dot click, which leaves it alone, stops the timer and its
    // tip stays up.
    if (flag_StopCarousel)
        carouselTimer->stop();
    else
        flag_StopCarousel = true;
    stopMovieTip();

    ui->stackedWidget_TipIcon->setCurrentIndex(tip - 1);
    tipFit->setText(tr(Tips[tip - 1]));

    for (int n = 1; n <= 4; ++n)
        dot(n)->setStyleSheet(n == tip ? ActiveDot : InactiveDot);
    for (int n = 1; n <= 4; ++n) {
        const int x = DotX[n - 1];
        if (n == tip)
            dot(n)->setGeometry(x, 358, 10, 10);
        else
            dot(n)->setGeometry(x + 2, 360, 6, 6);
    }

    QMovie *movie = movies[tip - 1];
    // The movie was stopped above, so it plays from its first frame, even when the same tip is
    // shown again.
    if (movie->state() != QMovie::Running)
        movie->start();
}

void ScanTipDialog::stopMovieTip()
{
    for (QMovie *movie : movies)
        if (movie && movie->state() != QMovie::NotRunning)
            movie->stop();
}

// These keep a running carousel going, unlike the dot clicks below.
void ScanTipDialog::run_Tip_01() { flag_StopCarousel = false; showTip(1); }
void ScanTipDialog::run_Tip_02() { flag_StopCarousel = false; showTip(2); }
void ScanTipDialog::run_Tip_03() { flag_StopCarousel = false; showTip(3); }
void ScanTipDialog::run_Tip_04() { flag_StopCarousel = false; showTip(4); }

void ScanTipDialog::on_pushButton_Tip_01_clicked() { showTip(1); }
void ScanTipDialog::on_pushButton_Tip_02_clicked() { showTip(2); }
void ScanTipDialog::on_pushButton_Tip_03_clicked() { showTip(3); }
void ScanTipDialog::on_pushButton_Tip_04_clicked() { showTip(4); }

void ScanTipDialog::carouselTip()
{
    flag_StopCarousel = false;
    switch (carouselIndex) {
    case 0: showTip(1); break;
    case 1: showTip(2); break;
    case 2: showTip(3); break;
    default: showTip(4); break;
    }
    // Steps through 0 to 3 and wraps. After setPage01 leaves 1, the ticks show tips 2, 3, 4 and
    // then 1.
    carouselIndex = carouselIndex <= 2 ? carouselIndex + 1 : 0;
}

void ScanTipDialog::initScanTip()
{
    for (int n = 1; n <= 4; ++n) {
        dot(n)->setStyleSheet(InactiveDot);
        dot(n)->setGeometry(DotX[n - 1] + 2, 360, 6, 6);
    }
    flag_NotShow = readIntSetting(HLVScanConfig, QStringLiteral("ScanTipNotShow"), 0) != 0;
    qCDebug(lcApp).noquote() << QStringLiteral("flag_NotShow = ") + (flag_NotShow ? QStringLiteral("true") : QStringLiteral("false"));
    // If this changes the box, stateChanged sets flag_NotShow to the same value again.
    ui->checkBox_NotShow->setChecked(flag_NotShow);
}

void ScanTipDialog::setPage01()
{
    flag_StopCarousel = true;
    carouselIndex = 0;
    initScanTip();
    flag_StopCarousel = false;
    showTip(1);
    // Tip 1 is already up, so the first tick must go on to tip 2.
    carouselIndex = 1;
    // Starting an active timer would begin its interval anew, so a running one is left alone.
    if (!carouselTimer->isActive())
        carouselTimer->start();
}

void ScanTipDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Queued so that it runs from the event loop, once the show event has been handled.
    QTimer::singleShot(0, this, &ScanTipDialog::setPage01);
}

// The choice is only held in flag_NotShow here; the Got It button is what stores it.
void ScanTipDialog::on_checkBox_NotShow_stateChanged(int state)
{
    if (state == Qt::Checked) {
        qCDebug(lcApp) << "Checked";
        flag_NotShow = true;
    } else {
        qCDebug(lcApp) << "Unchecked";
        flag_NotShow = false;
    }
}

void ScanTipDialog::stopEverything()
{
    stopMovieTip();
    if (carouselTimer->isActive())
        carouselTimer->stop();
}

void ScanTipDialog::on_pushButton_GotIt_clicked()
{
    stopEverything();
    HLVScanConfig->setValue(QStringLiteral("ScanTipNotShow"), flag_NotShow ? 1 : 0);
    close();
}

// Closes without storing the check box, so the next initScanTip reads the earlier setting back.
void ScanTipDialog::on_pushButton_closeTip_clicked()
{
    stopEverything();
    close();
}

bool ScanTipDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only the title widget drags the dialog; other watched objects get the default handling.
    if (watched == ui->widget_TipTitle)
        return frameless::filterHandleEvent(this, dragOffset, event);
    return QDialog::eventFilter(watched, event);
}

void ScanTipDialog::paintEvent(QPaintEvent *)
{
    frameless::paintOutline(this);
}
