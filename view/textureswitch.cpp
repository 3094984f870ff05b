/*
 * Keeps the switch's flag and the draw mode in step and builds the button's style sheet from the
 * flag alone. A click takes the state from false and 3 to true and 4, and the next click takes it
 * back.
 */
#include "view/textureswitch.h"

namespace {
QString threePictureStyle(const QString &normal, const QString &hover, const QString &pressed)
{
    // The order of the rules matters: a pressed button is usually hovered as well, and among
    // equally specific rules the later one wins, so pressed must follow hover.
    const QString part = QStringLiteral(
        "{background-color: transparent;background-image: url(:/icon/picture/%1);border: none;}");
    // The switch of a model without colours cannot be clicked and looks it.
    return QStringLiteral("QPushButton") + part.arg(normal) + QStringLiteral("QPushButton::hover ")
           + part.arg(hover) + QStringLiteral("QPushButton::pressed ") + part.arg(pressed)
           + QStringLiteral("QPushButton::disabled ") + part.arg(QStringLiteral("btn-texture-disable.png"));
}
}

TextureSwitchState toggledTexture(const TextureSwitchState &state)
{
    TextureSwitchState next;
    next.textureOff = !state.textureOff;
    next.glFlag = next.textureOff ? 4 : 3;
    return next;
}

TextureSwitchState textureShown()
{
    return TextureSwitchState{};
}

QString textureSwitchStyle(const TextureSwitchState &state)
{
    if (state.textureOff) {
        return threePictureStyle(QStringLiteral("btn-texture-on.png"), QStringLiteral("btn-texture-on-hover.png"),
                                 QStringLiteral("btn-texture-on_press.png"));
    }
    return threePictureStyle(QStringLiteral("btn-texture-off.png"), QStringLiteral("btn-texture-off-hover.png"),
                             QStringLiteral("btn-texture-off_press.png"));
}
