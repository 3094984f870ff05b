#pragma once
// The printer's reply forms and how each is read, and the commands that are
// built rather than fixed (the fixed texts are the Cmd constants of
// app/constants.h). Plain functions on one reply's text, so that both users
// of the protocol (the main window's link and the calibration wizard's
// serial worker) read alike and the readers can be checked without a port.
#include "calibration/calibrationrecord.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace printerprotocol {

// Status codes of a status reply.
enum StatusCode : int {
    StatusHome = 9511,            // not in scanner mode
    StatusReady = 9800,
    StatusBusy = 9801,
    StatusBusyToo = 9802,
    StatusNoScanModule = 9803,
    StatusCalibrationMode = 9804,
    StatusBoardPlaced = 9805,
    StatusResultTaken = 9806,
};

// The text of one reply: UTF-8 up to its first zero byte.
QString decodeReply(const QByteArray &reply);

// Begins with "ok" in any letter case.
bool isAcknowledgement(const QString &reply);
// Begins with "E0" in any letter case.
bool isErrorReply(const QString &reply);

// The acknowledgement and error flags after a reply: an acknowledgement sets
// ok and clears error, an error reply the other way round; any other reply
// leaves both as they were.
void updateReplyFlags(const QString &reply, bool &ok, bool &error);

// A status reply of the main link: the first character is a lower-case "j".
bool isStatusReply(const QString &reply);

// A status reply of its whole shape: "j", any character, four digits (the
// printer sends "j:" and the code). A shorter one was cut.
bool isWholeStatusReply(const QString &reply);

// A calibration reply that is not cut: it has no opening brace, or a closing
// brace after it.
bool isWholeCalibrationReply(const QString &reply);

// The code of a main-link status reply: the (up to) four characters after
// the first two, read as a decimal number with white space around allowed;
// 0 when they are empty or not a number. Only meaningful for status replies.
int statusCode(const QString &reply);

// The calibration wizard's reading: for every line holding "j:", the first of
// 9800, 9801, 9804, 9805, 9806 found in it, else 0; the last such line
// decides. A reply without such a line gives `previous`.
int wizardStatusCode(const QString &reply, int previous);

// The value of the last line holding `tag` ("v:", "i:", "N:") anywhere: that
// line without its first two characters. False, and *value untouched, when
// no line holds the tag.
bool taggedValue(const QString &reply, const QString &tag, QString *value);

// The four ink fields of an "N:" value, a missing or non-numeric field
// counting 0.
std::array<int, 4> inkFields(const QString &value);
// Any ink field is not 0: cartridges are fitted.
bool inkFitted(const std::array<int, 4> &fields);

// The payload of a calibration reply ("scancalibread:" exactly, then the text
// between the first "{" and the first "}"). False when the reply is no
// calibration reply or its braces are missing or out of order.
bool calibrationPayload(const QString &reply, QString *payload);

// The calibration record's text form for the printer: every value widened
// to double and written like printf's "%g" (six significant digits), joined
// by single commas.
QString calibrationPayloadText(const CalibrationRecord &values);
// "HLVv3/config=scancalibwrite:{" + payload + "}".
QString calibrationWriteCommand(const CalibrationRecord &values);

// The custom environment light command for a LED level.
QString customLightCommand(int level);

// The turntable's start command for a scan quality: a full turn at speed 90
// for quality 2, at speed 60 for 0 and 1 (the longer turn at 61 for the
// alternative picture set); empty for any other quality.
QString turntableCommand(int quality, bool alternativePictureSet);

// The longest reply the protocol has is a calibration reply of 54 values
// (well under a kilobyte); anything longer is not a reply.
constexpr int MaxReplyLength = 2048;

}
