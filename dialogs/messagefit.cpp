#include "dialogs/messagefit.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int Unbounded = 1 << 20;

bool overlapsAcross(const QRect &a, const QRect &b)
{
    return a.left() <= b.right() && b.left() <= a.right();
}

int textFlags(const QLabel *label)
{
    return int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
}

}

MessageFit::MessageFit(QWidget *box, QLabel *label)
    : m_box(box), m_label(label), m_boxForm(box->size()), m_boxMinimum(box->minimumSize()),
      m_boxMaximum(box->maximumSize())
{
    // Pages of a stacked widget get their places from its layout.
    for (QWidget *w = label->parentWidget(); w && w != box; w = w->parentWidget())
        if (QLayout *layout = w->layout())
            layout->activate();
    for (QWidget *w = label; w && w != box; w = w->parentWidget()) {
        for (QObject *o : w->parentWidget()->children()) {
            auto *beside = qobject_cast<QWidget *>(o);
            if (!beside || beside->isWindow())
                continue;
            m_placed.append({beside, beside->geometry()});
            auto *picture = qobject_cast<QLabel *>(beside);
            if (picture && picture != label && picture->hasScaledContents()
                && !picture->pixmap(Qt::ReturnByValue).isNull())
                m_backdrops.append({picture, picture->pixmap(Qt::ReturnByValue)});
        }
    }

    // The label's lines end where the first widget below it begins, even
    // where the form lets the label reach under it.
    const QRect form = label->geometry();
    m_room = form.height();
    for (const Placed &p : qAsConst(m_placed)) {
        if (p.widget->parentWidget() != label->parentWidget() || p.widget == label || p.form.contains(form))
            continue;
        if (p.form.top() > form.top() && p.form.top() <= form.bottom() && overlapsAcross(p.form, form))
            m_room = std::min(m_room, p.form.top() - form.top());
    }
}

void MessageFit::setText(const QString &text)
{
    const QString shown = wrappable(text);
    m_label->setText(shown);
    m_needed = neededHeight(shown);
    fit();
}

void MessageFit::reserveFor(const QStringList &texts)
{
    m_reserved = 0;
    for (const QString &text : texts)
        m_reserved = std::max(m_reserved, neededHeight(wrappable(text)));
    fit();
}

int MessageFit::textWidth() const
{
    return std::max(1, m_label->contentsRect().width() - 2 * m_label->margin());
}

int MessageFit::neededHeight(const QString &shown) const
{
    m_label->ensurePolished();
    const QFontMetrics metrics(m_label->font());
    const QRect lines = metrics.boundingRect(QRect(0, 0, textWidth(), Unbounded), textFlags(m_label), shown);
    const QMargins margins = m_label->contentsMargins();
    return lines.height() + margins.top() + margins.bottom() + 2 * m_label->margin();
}

QString MessageFit::wrappable(const QString &text) const
{
    m_label->ensurePolished();
    const int width = textWidth();
    const QFontMetrics metrics(m_label->font());
    if (!m_label->wordWrap() || metrics.boundingRect(QRect(0, 0, width, Unbounded), textFlags(m_label), text).width() <= width)
        return text;

    // Laid out as the label would, but free to break inside a word; a
    // zero-width space where such a break falls lets the label break there.
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, m_label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<int> breaks;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.textStart() > 0)
            breaks.append(line.textStart());
    }
    layout.endLayout();

    QTextBoundaryFinder opportunities(QTextBoundaryFinder::Line, text);
    QString shown = text;
    for (auto at = breaks.crbegin(); at != breaks.crend(); ++at) {
        opportunities.setPosition(*at);
        if (opportunities.isAtBoundary() || text.at(*at - 1).isSpace() || text.at(*at).isSpace())
            continue;
        shown.insert(*at, QChar(0x200B));
    }
    return shown;
}

QRect MessageFit::formOf(const QWidget *widget) const
{
    for (const Placed &p : m_placed)
        if (p.widget == widget)
            return p.form;
    return widget->geometry();
}

int MessageFit::extraFor(int needed) const
{
    return std::max(0, needed - m_room);
}

void MessageFit::fit()
{
    restoreForm();
    const int extra = extraFor(std::max(m_needed, m_reserved));
    if (extra > 0)
        grow(extra);
}

void MessageFit::restoreForm()
{
    if (m_changed.isEmpty())
        return;
    for (const Placed &p : qAsConst(m_changed))
        p.widget->setGeometry(p.form);
    m_changed.clear();
    for (const Backdrop &b : qAsConst(m_backdrops))
        if (b.label->pixmap(Qt::ReturnByValue).cacheKey() != b.picture.cacheKey())
            b.label->setPixmap(b.picture);
    m_box->setMinimumSize(m_boxMinimum);
    m_box->setMaximumSize(m_boxMaximum);
    m_box->resize(m_boxForm);
}

void MessageFit::grow(int extra)
{
    // The label takes the room down to what lay below it, and as much more
    // as its lines need; at each level up, what lies below the grown widget
    // moves down and a backdrop behind it lengthens.
    QWidget *grown = m_label;
    QRect grownForm = formOf(m_label);
    int below = grownForm.top() + m_room;
    m_label->resize(grownForm.width(), m_room + extra);
    m_changed.append({m_label, grownForm});
    for (;;) {
        QWidget *level = grown->parentWidget();
        for (const Placed &p : qAsConst(m_placed)) {
            if (p.widget == grown || p.widget->parentWidget() != level)
                continue;
            if (p.form.contains(grownForm)) {
                p.widget->resize(p.form.width(), p.form.height() + extra);
                m_changed.append(p);
            } else if (p.form.top() >= below) {
                p.widget->move(p.form.x(), p.form.y() + extra);
                m_changed.append(p);
            }
        }
        if (level == m_box || !level)
            break;
        grown = level;
        grownForm = formOf(level);
        below = grownForm.bottom() + 1;
        level->resize(grownForm.width(), grownForm.height() + extra);
        m_changed.append({level, grownForm});
    }
    // A box of fixed size keeps a fixed size, the grown one.
    const QSize grownBox(m_boxForm.width(), m_boxForm.height() + extra);
    if (m_boxMinimum.height() >= m_boxForm.height())
        m_box->setMinimumHeight(grownBox.height());
    if (m_boxMaximum.height() < grownBox.height())
        m_box->setMaximumHeight(grownBox.height());
    m_box->resize(grownBox);
    for (const Backdrop &b : qAsConst(m_backdrops))
        if (b.label->height() != formOf(b.label).height())
            lengthenBackdrop(b.label, b.picture, formOf(b.label).size(), b.label->height() - formOf(b.label).height());
}

void MessageFit::lengthenBackdrop(QLabel *label, const QPixmap &picture, const QSize &form, int extra)
{
    // The picture as the form shows it, its upper half kept at the top, its
    // lower half at the bottom, and its middle row (plain, between the title
    // band and the lower edge) drawn across the gap.
    const qreal ratio = label->devicePixelRatioF();
    const QSize formPixels = form * ratio;
    QImage shown = picture.toImage().scaled(formPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Composed pixel for pixel; the ratio is the finished picture's.
    shown.setDevicePixelRatio(1.0);
    const int gap = qRound(extra * ratio);
    const int half = formPixels.height() / 2;
    QImage longer(formPixels.width(), formPixels.height() + gap, QImage::Format_ARGB32_Premultiplied);
    longer.fill(Qt::transparent);
    {
        QPainter painter(&longer);
        painter.drawImage(QPoint(0, 0), shown, QRect(0, 0, formPixels.width(), half));
        painter.drawImage(QRect(0, half, formPixels.width(), gap), shown, QRect(0, half, formPixels.width(), 1));
        painter.drawImage(QPoint(0, half + gap), shown, QRect(0, half, formPixels.width(), formPixels.height() - half));
    }
    QPixmap lengthened = QPixmap::fromImage(longer);
    lengthened.setDevicePixelRatio(ratio);
    label->setPixmap(lengthened);
}
