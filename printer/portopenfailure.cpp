/*
 * Composes the text for a port that did not open: a line naming the port, then advice chosen by
 * cause and the CANCEL hint, with the system's words handed to messageWithCause at the end. The
 * advice is kept as untranslated literals and looked up only when the message is built.
 */
#include "printer/portopenfailure.h"

#include "app/messages.h"

#include <QCoreApplication>

namespace {

// Must stay equal to the literal context in the QT_TRANSLATE_NOOP marks: translations are filed
// under that literal, and a lookup that finds none gives back the English source.
const char Context[] = "PrinterPort";

const char *whatToDo(PortOpenCause cause)
{
    switch (cause) {
    case PortOpenCause::InUse:
        return QT_TRANSLATE_NOOP("PrinterPort", "Another program is using it, perhaps VelascaColor started a second "
                                                "time. Please close that program, then press OK button.");
    case PortOpenCause::NoPermission:
        return QT_TRANSLATE_NOOP("PrinterPort", "Your user may not use it. On Debian, add your user to the group "
                                                "\"dialout\", log out and in again, then press OK button.");
    case PortOpenCause::Missing:
        return QT_TRANSLATE_NOOP("PrinterPort", "It is no longer there. Please check the USB cable, then press OK "
                                                "button.");
    case PortOpenCause::NotASerialLine:
        return QT_TRANSLATE_NOOP("PrinterPort", "It is not a serial port. Please check the USB cable, then press OK "
                                                "button.");
    // Listed instead of a default, so a compiler that checks enum switches can report a new cause
    // without advice.
    case PortOpenCause::Other:
        break;
    }
    return QT_TRANSLATE_NOOP("PrinterPort", "Please reconnect the USB cable, then press OK button.");
}

}

QString portNotOpenedMessage(const PortOpenFailure &failure)
{
    // Port names come from the system's list or the environment: one short line.
    constexpr int LongestPort = 200;
    // The lookup needs the text with %1 still in it, as that is the stored key; the port name goes
    // in afterwards.
    const QString head =
        QCoreApplication::translate(Context, QT_TRANSLATE_NOOP("PrinterPort", "ERROR: The printer's port %1 cannot "
                                                                              "be opened."))
            .arg(outsideTextLine(failure.port, LongestPort));
    const QString text = head + QLatin1Char('\n') + QCoreApplication::translate(Context, whatToDo(failure.cause))
        + QLatin1Char(' ')
        + QCoreApplication::translate(Context,
                                      QT_TRANSLATE_NOOP("PrinterPort", "Press CANCEL to go on without a printer."));
    return messageWithCause(text, failure.systemText);
}
