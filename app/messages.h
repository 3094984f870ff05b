#pragma once
// User-facing messages. Each starts as its English source text and is
// replaced once by its translation (context "QObject") when start-up calls
// translateMessageTable(); after that no entry changes, so comparing a text
// with a message gives the same answer in every language.
#include <QString>

extern QString MsgConnectScanner;
extern QString MsgConnectScannerOk;
extern QString MsgPrinterDisconnected;
extern QString MsgBottomCameraDisconnected;
extern QString MsgTopCameraDisconnected;
extern QString MsgBothCamerasDisconnected;
extern QString MsgPlaceObject;
extern QString MsgConfirmCrop;
extern QString MsgScanningDoNotMove;
extern QString MsgGeneratingCloud;
extern QString MsgMeshing;
extern QString MsgQualityNotOptimal;
extern QString MsgQualityNotOptimalIndented;
extern QString MsgDoNotUnplugService;
extern QString MsgHomeFwError;
extern QString MsgUpLightFwError;
extern QString MsgBackgroundLightFwError;
extern QString MsgCameraLightFwError;
extern QString MsgTurnTableFwError;
extern QString MsgSignalError;
extern QString MsgInstallScanModule;
extern QString MsgNotCalibrated;
extern QString MsgCalibrationAbnormal;
extern QString TextMeshing;
extern QString TextGeneratingCloud;
extern QString TextPercent;
extern QString MsgCancelling;
extern QString MsgUnreadableFormat;
extern QString MsgExportFailed;
// The reconstruction chosen for this installation cannot be made.
extern QString MsgReconstructionUnavailable;
// The capture's pictures leave a gap too wide around the turn, or are too few.
extern QString MsgCaptureIncomplete;

struct MessageEntry {
    QString *text;
    const char *source;
};

// The 31 messages in table order, with their English source texts.
const MessageEntry *messageTable(int *count);

// A message with the specific cause of the failure on a line beneath it
// ("Unreadable format" and "line 3: malformed vertex"); the message alone
// when no cause is known. The cause is outside text (file names from the
// user's disk): it stays one line, without control characters, and is cut
// short past a few hundred characters. Shown as plain text.
QString messageWithCause(const QString &message, const QString &cause);

// Outside text made one line: control characters and line breaks become
// blanks, the ends are trimmed, and past `longest` characters it is cut
// short with an ellipsis.
QString outsideTextLine(const QString &text, int longest);

// The notice of an imported model whose texture was refused; its cause goes
// beneath it. Translated when called.
QString textureNotShownMessage();

// The notice of an imported model whose faces use several texture pictures,
// which the view's one texture cannot show. Translated when called.
QString severalPicturesNotShownMessage();

// The working folder still holds files of an earlier scan that could not be
// deleted; the folder's path is part of the text. Translated when called.
QString workingFolderNotEmptiedMessage(const QString &path);

// The capture could not save the pictures' angle file in the working
// folder, so the series is not reconstructed; its cause goes beneath it.
// Translated when called.
QString pictureAnglesNotSavedMessage();

// The printer answered the turn's start `delayMs` milliseconds after its
// command (or later): too late to tell when the turntable started, so the
// capture was refused. The delay in seconds, written as the window writes
// its numbers. Translated when called.
QString printerAnsweredLateMessage(qint64 delayMs);

// Whether `text` is `message`, alone or with a cause beneath it as
// messageWithCause gives it.
bool isMessageWithCause(const QString &text, const QString &message);

// Replaces every message by its translation in the installed catalogues;
// a missing or empty translation keeps the source text. Start-up calls it
// once, right after installing the translator.
void translateMessageTable();
