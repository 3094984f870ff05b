#pragma once
// A message box whose form gives its message a label of fixed size grows for
// a text that needs more room: the label gets the height its lines take at
// its width, what lies below it moves down by as much, its containers and the
// box grow with it and their backdrop pictures are lengthened in their plain
// middle. A text that fits leaves the form as it is. A word wider than the
// label (a long file name) is broken where its line ends.
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

class MessageFit
{
public:
    // Records the form as built: the box's size and the geometry of the
    // label, of its containers up to the box and of everything beside each.
    MessageFit(QWidget *box, QLabel *label);

    // Shows the text in the label and sizes the box for it.
    void setText(const QString &text);

    // The box keeps at least the room the tallest of these texts needs, so
    // that texts shown in turn (tips) do not make it jump.
    void reserveFor(const QStringList &texts);

    // The text as the label shows it: break opportunities are added inside
    // a word that is wider than the label, nowhere else.
    QString wrappable(const QString &text) const;

private:
    struct Placed {
        QWidget *widget;
        QRect form;
    };
    struct Backdrop {
        QLabel *label;
        QPixmap picture;
    };

    int textWidth() const;
    int neededHeight(const QString &shown) const;
    int extraFor(int needed) const;
    void fit();
    void restoreForm();
    void grow(int extra);
    void lengthenBackdrop(QLabel *label, const QPixmap &picture, const QSize &form, int extra);
    QRect formOf(const QWidget *widget) const;

    QWidget *m_box;
    QLabel *m_label;
    QSize m_boxForm;
    QSize m_boxMinimum;
    QSize m_boxMaximum;
    int m_room = 0;
    int m_reserved = 0;
    int m_needed = 0;
    QList<Placed> m_placed;
    // What the last fit moved or resized; nothing else is touched.
    QList<Placed> m_changed;
    QList<Backdrop> m_backdrops;
};
