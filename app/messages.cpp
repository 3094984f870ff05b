/*
 * Holds the user-visible messages and builds the ones that need a cause, a path or a number. Table
 * messages are global strings that start in English and are overwritten in place by
 * translateMessageTable(), whereas the functions returning a message translate at each call.
 * messageWithCause() and isMessageWithCause() are a pair: the first appends one cleaned line, and
 * the second recognises exactly that shape.
 */
#include "app/messages.h"

#include <QCoreApplication>

#include <algorithm>

// Makes two objects per message: a constant source text, private to this file, and a QString that
// other files can use. The source is kept because translation looks texts up by it, and the
// QString no longer holds it once translated.
#define MSG(name, text) \
    static const char name##_src[] = text; \
    QString name = QString::fromUtf8(name##_src);

// QT_TRANSLATE_NOOP only marks the text for extraction and leaves it unchanged. Its context must
// stay "QObject", as translateMessageTable() looks it up there, and any edit to the wording makes
// existing translations miss. A new message also needs an ENTRY in the table below, or it stays in
// English.
MSG(MsgConnectScanner, QT_TRANSLATE_NOOP("QObject", "ERROR: Please connect a scanner"))
MSG(MsgConnectScannerOk, QT_TRANSLATE_NOOP("QObject", "ERROR: Please connect a scanner. Then press OK button."))
MSG(MsgPrinterDisconnected, QT_TRANSLATE_NOOP("QObject", "ERROR: Printer Disconnected\n"
                                                         "1. Please close VelascaColor.\n"
                                                         "2. Turn off the printer after turntable is stopped.\n"
                                                         "3. Reconnect USB and turn on the printer.\n"
                                                         "4. Open VelascaColor and ready to scan."))
MSG(MsgBottomCameraDisconnected, QT_TRANSLATE_NOOP("QObject", "ERROR: Bottom camera disconnected"))
MSG(MsgTopCameraDisconnected, QT_TRANSLATE_NOOP("QObject", "ERROR: Top camera disconnected"))
MSG(MsgBothCamerasDisconnected, QT_TRANSLATE_NOOP("QObject", "ERROR: Bottom and top cameras disconnected"))
MSG(MsgPlaceObject, QT_TRANSLATE_NOOP("QObject", "Place object you want to scan on the turntable."))
MSG(MsgConfirmCrop, QT_TRANSLATE_NOOP("QObject", "Press Enter to confirm the area you want to crop."))
MSG(MsgScanningDoNotMove, QT_TRANSLATE_NOOP("QObject", "Scanning, please do not move your object."))
MSG(MsgGeneratingCloud, QT_TRANSLATE_NOOP("QObject", "Generating cloud points. Please wait."))
MSG(MsgMeshing, QT_TRANSLATE_NOOP("QObject", "Model is meshing. Please wait."))
MSG(MsgQualityNotOptimal, QT_TRANSLATE_NOOP("QObject", "Scan quality is not optimal, please rescan your object.\n"
    "Hint:\n"
    "1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.\n"
    "2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects."))
MSG(MsgQualityNotOptimalIndented, QT_TRANSLATE_NOOP("QObject", "Scan quality is not optimal, please rescan your object.\n"
    "Hint:\n"
    "  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.\n"
    "  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects."))
MSG(MsgDoNotUnplugService, QT_TRANSLATE_NOOP("QObject", "QCT: Please DO NOT plug-out USB."))
MSG(MsgHomeFwError, QT_TRANSLATE_NOOP("QObject", "ERROR: Home FW error. Please restart your computer and scanner"))
MSG(MsgUpLightFwError, QT_TRANSLATE_NOOP("QObject", "ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light"))
MSG(MsgBackgroundLightFwError, QT_TRANSLATE_NOOP("QObject", "ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light"))
MSG(MsgCameraLightFwError, QT_TRANSLATE_NOOP("QObject", "ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light"))
MSG(MsgTurnTableFwError, QT_TRANSLATE_NOOP("QObject", "ERROR: TurnTable FW error."))
MSG(MsgSignalError, QT_TRANSLATE_NOOP("QObject", "Signal error. Please restart your computer and the printer."))
MSG(MsgInstallScanModule, QT_TRANSLATE_NOOP("QObject", "Please install scan module. Then press [PROCEED] on printer panel"))
MSG(MsgNotCalibrated, QT_TRANSLATE_NOOP("QObject", "This Scanner doesn't calibrate yet."))
MSG(MsgCalibrationAbnormal, QT_TRANSLATE_NOOP("QObject", "Calibration parameters is abnormal. Please do calibrate again."))
MSG(TextMeshing, QT_TRANSLATE_NOOP("QObject", "Meshing..."))
MSG(TextGeneratingCloud, QT_TRANSLATE_NOOP("QObject", "Generating cloud points..."))
MSG(TextPercent, QT_TRANSLATE_NOOP("QObject", "%"))
MSG(MsgCancelling, QT_TRANSLATE_NOOP("QObject", "Cancelling. Please wait"))
MSG(MsgUnreadableFormat, QT_TRANSLATE_NOOP("QObject", "Unreadable format"))
MSG(MsgExportFailed, QT_TRANSLATE_NOOP("QObject", "Failed to export mesh"))
MSG(MsgCaptureIncomplete, QT_TRANSLATE_NOOP("QObject", "ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again."))
MSG(MsgReconstructionUnavailable, QT_TRANSLATE_NOOP("QObject", "ERROR: No reconstruction is available. Please install VelascaColor again."))

#undef MSG

#define ENTRY(name) { &name, name##_src }
static const MessageEntry Messages[] = {
    ENTRY(MsgConnectScanner), ENTRY(MsgConnectScannerOk), ENTRY(MsgPrinterDisconnected),
    ENTRY(MsgBottomCameraDisconnected), ENTRY(MsgTopCameraDisconnected), ENTRY(MsgBothCamerasDisconnected),
    ENTRY(MsgPlaceObject), ENTRY(MsgConfirmCrop), ENTRY(MsgScanningDoNotMove), ENTRY(MsgGeneratingCloud),
    ENTRY(MsgMeshing), ENTRY(MsgQualityNotOptimal), ENTRY(MsgQualityNotOptimalIndented),
    ENTRY(MsgDoNotUnplugService), ENTRY(MsgHomeFwError), ENTRY(MsgUpLightFwError),
    ENTRY(MsgBackgroundLightFwError), ENTRY(MsgCameraLightFwError), ENTRY(MsgTurnTableFwError),
    ENTRY(MsgSignalError), ENTRY(MsgInstallScanModule), ENTRY(MsgNotCalibrated),
    ENTRY(MsgCalibrationAbnormal), ENTRY(TextMeshing), ENTRY(TextGeneratingCloud), ENTRY(TextPercent),
    ENTRY(MsgCancelling), ENTRY(MsgUnreadableFormat), ENTRY(MsgExportFailed), ENTRY(MsgReconstructionUnavailable),
    ENTRY(MsgCaptureIncomplete),
};
#undef ENTRY

// The count is optional. The table is static, so the caller must not free it, and the text
// pointers lead to the live globals.
const MessageEntry *messageTable(int *count)
{
    if (count)
        *count = int(sizeof(Messages) / sizeof(Messages[0]));
    return Messages;
}

// Has to run after the translator is installed. It can be repeated after a language change because
// it starts from the source texts each time, but copies of a message taken earlier keep their old
// wording.
void translateMessageTable()
{
    // QCoreApplication::translate returns the source text when no catalogue
    // has a (non-empty) translation, which is exactly the fallback we want.
    for (const MessageEntry &e : Messages)
        *e.text = QCoreApplication::translate("QObject", e.source);
}

// Makes text from outside fit on one line of at most `longest` UTF-16 units, plus an ellipsis when
// it was cut. `longest` must be at least 1, since the cut looks at the unit before it.
QString outsideTextLine(const QString &text, int longest)
{
    QString line;
    line.reserve(qMin(text.size(), longest + 1));
    for (const QChar c : text) {
        // Collects one unit more than allowed: that extra unit shows that the text was too long,
        // and the rest of a very large input is never visited.
        if (line.size() > longest)
            break;
        // Line breaks, tabs and other control characters become one space each, so the text cannot
        // add lines of its own to a message.
        line += c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
                    || c.category() == QChar::Separator_Paragraph
                ? QLatin1Char(' ')
                : c;
    }
    // Trimming comes before the length test, so a final line break does not count as excess. With
    // longest 5, "abcde\n" gives "abcde", while "abcdefg" is collected as "abcdef" and becomes
    // "abcde" with an ellipsis.
    line = line.trimmed();
    if (line.size() > longest) {
        // A character outside the basic plane takes two units. When the last kept unit is the
        // first half of such a pair it is dropped too, as half a pair is not valid text.
        line.truncate(line.at(longest - 1).isHighSurrogate() ? longest - 1 : longest);
        line += QChar(0x2026);
    }
    return line;
}

// A cause that is empty or only blanks adds nothing, not even the line break. Otherwise exactly
// one line follows the message, which isMessageWithCause() relies on.
QString messageWithCause(const QString &message, const QString &cause)
{
    const QString line = outsideTextLine(cause, 400);
    return line.isEmpty() ? message : message + QLatin1Char('\n') + line;
}

QString textureNotShownMessage()
{
    // Looked up at each call under the "MainWindow" context, so it follows the installed
    // translator without an entry in the table.
    return QCoreApplication::translate("MainWindow", "The texture cannot be shown; the model is drawn in one colour.");
}

QString severalPicturesNotShownMessage()
{
    return QCoreApplication::translate("MainWindow", "The model uses several textures, which cannot be shown together; "
                                                     "it is shown and saved without them.");
}

QString workingFolderNotEmptiedMessage(const QString &path)
{
    // The path is filled in after the lookup, because the catalogue knows the text with its %1; a
    // translation has to keep that mark.
    return QCoreApplication::translate("WorkingFolder",
                                       "ERROR: The files of the last scan could not be deleted from %1. "
                                       "Please make the folder writable, then choose New Scan.")
        .arg(path);
}

QString pictureAnglesNotSavedMessage()
{
    return QCoreApplication::translate("WorkingFolder",
                                       "ERROR: The angles of the scan pictures could not be saved, so no model was "
                                       "made. Please check the scan's working folder, then scan again.");
}

QString printerAnsweredLateMessage(qint64 delayMs)
{
    // The integer division drops everything below a tenth of a second, so the delay is not
    // overstated: 2370 ms gives 23, then 2.3, shown as "2.3". A negative delay shows as "0.0", and
    // the decimal sign is a point in every language.
    return QCoreApplication::translate("Capture",
                                       "ERROR: The printer answered the start of the turn only after %1 seconds, "
                                       "too late to tell where the turntable stood at each picture, so no model was "
                                       "made. Please scan again; if this happens again, restart the printer.")
        .arg(QString::number(double(std::max<qint64>(0, delayMs) / 100) / 10.0, 'f', 1));
}

// Tells whether a text is the message alone or the message with one cause line. Pass the message
// in its present wording, since a text built before a language change will not match it.
bool isMessageWithCause(const QString &text, const QString &message)
{
    if (text == message)
        return true;
    const int end = message.size();
    // The size test comes first, so that at(end) stays in range and a bare trailing line break is
    // refused. The search for a further break starts behind the message, so messages with several
    // lines of their own still match: for "E", "E\nx" is accepted, but "E\n" and "E\nx\ny" are
    // not.
    return text.size() > end + 1 && text.startsWith(message) && text.at(end) == QLatin1Char('\n')
        && text.indexOf(QLatin1Char('\n'), end + 1) < 0;
}
