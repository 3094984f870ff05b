/*
 * Copies the account globals into widgets the caller owns, and opens or closes the drop-down
 * panel. Nothing is remembered between calls, so showAccountState must run again after a sign-in,
 * a sign-out or a new picture; toggling the panel does not refresh its contents.
 */
#include "online/accountpanel.h"

#include "app/settings.h"
#include "online/usercache.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>

namespace {
void showPicture(QLabel *label, const QPixmap &picture)
{
    // Uses the label's size at this moment: a 100 x 50 picture in a 62 x 62 label becomes 62 x 31.
    // A later resize of the label does not rescale it.
    label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}
}

void showAccountState(const AccountPanelWidgets &w)
{
    // The nickname is the server's text: shown as it is, never as markup.
    w.nickname->setTextFormat(Qt::PlainText);
    w.nickname2->setTextFormat(Qt::PlainText);
    if (LoginStatus) {
        if (!UserThumbnail.isNull()) {
            const QPixmap picture = QPixmap::fromImage(UserThumbnail);
            showPicture(w.thumbnailSmall, picture);
            showPicture(w.thumbnail, picture);
        }
        w.nickname->setText(UserName);
        w.nickname2->setText(UserName);
        w.email->setPlainText(UserEmail);
        w.login->hide();
        w.logout->show();
    } else {
        showPicture(w.thumbnailSmall, QPixmap(QStringLiteral(":/icon/picture/Logout thumbnail_transparent.png")));
        showPicture(w.thumbnail, QPixmap(QStringLiteral(":/icon/picture/ic-user-logout-thumbnail-large.png")));
        w.nickname->clear();
        w.nickname2->clear();
        w.email->clear();
        w.login->show();
        w.logout->hide();
    }
    w.shade->lower();
}

void toggleAccountPanel(QWidget *panel)
{
    // isVisible() is also false while a parent is hidden, so a toggle then takes the opening
    // branch.
    if (panel->isVisible()) {
        panel->hide();
        panel->setEnabled(false);
    } else {
        panel->raise();
        panel->show();
        panel->setEnabled(true);
    }
}
