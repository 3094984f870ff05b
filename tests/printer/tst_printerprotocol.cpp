// The printer protocol without a port: how each reply form is read, the
// calibration text for the printer, how the byte stream is cut into
// replies and the pace factor.
#include "printer/printerpace.h"
#include "printer/printerprotocol.h"
#include "printer/replyframer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <charconv>

namespace pp = printerprotocol;

using Chunks = QList<QByteArray>;
// Lets Qt Test carry a list of byte pieces through a table column. Each piece goes to the framer
// in a feed() of its own, as a separate read of the port would.
Q_DECLARE_METATYPE(Chunks)

class TestPrinterProtocol : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row of the slot with the same name and `_data` at its end;
    // a slot without such a table runs once.
    void acknowledgementAndErrorFlags_data();
    void acknowledgementAndErrorFlags();
    void statusCodeOfTheMainLink_data();
    void statusCodeOfTheMainLink();
    void statusCodeOfTheWizard_data();
    void statusCodeOfTheWizard();
    void taggedLines_data();
    void taggedLines();
    void inkFields_data();
    void inkFields();
    void calibrationPayload_data();
    void calibrationPayload();
    void calibrationTextForThePrinterIsPrintfG();
    void replyTextEndsAtItsFirstZeroByte();
    void customLightCommandCarriesTheLevel();
    void turntableCommandFollowsTheQuality_data();
    void turntableCommandFollowsTheQuality();

    void framerCutsTheStreamIntoReplies_data();
    void framerCutsTheStreamIntoReplies();
    void framerDropsOverlongRepliesOnce();
    void framerQueueIsBounded();
    void framerKnowsAWholeShape_data();
    void framerKnowsAWholeShape();

    void paceFactor_data();
    void paceFactor();
};

// The two flags go in with a chosen state and come out changed or kept. An acknowledgement must
// leave (true, false) and an error reply (false, true), so most of the starting states differ from
// what the reply should leave.
void TestPrinterProtocol::acknowledgementAndErrorFlags_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("okBefore");
    QTest::addColumn<bool>("errorBefore");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("error");
    QTest::newRow("ok") << "ok" << false << true << true << false;
    QTest::newRow("OK with more text") << "OK done" << false << false << true << false;
    QTest::newRow("Ok") << "Ok" << false << false << true << false;
    QTest::newRow("E0") << "E0" << true << false << false << true;
    QTest::newRow("e0") << "e0" << true << false << false << true;
    QTest::newRow("E0 with more text") << "E0:busy" << true << false << false << true;
    // Both flags set is a state that neither an acknowledgement nor an error reply leaves behind.
    // Finding it unchanged shows that nothing was written: the blank in front is not skipped.
    QTest::newRow("blank before ok keeps both") << " ok" << true << true << true << true;
    QTest::newRow("status reply keeps both") << "j:9800" << true << false << true << false;
    QTest::newRow("empty keeps both") << "" << false << true << false << true;
    // Both flags start and stay false: E alone is not enough, the 0 belongs to the error reply.
    QTest::newRow("E1 is no error reply") << "E1" << false << false << false << false;
}

void TestPrinterProtocol::acknowledgementAndErrorFlags()
{
    QFETCH(QString, reply);
    QFETCH(bool, okBefore);
    QFETCH(bool, errorBefore);
    bool ok = okBefore;
    bool error = errorBefore;
    pp::updateReplyFlags(reply, ok, error);
    QTEST(ok, "ok");
    QTEST(error, "error");
}

// The code is read from the four characters after the first two, while the whole shape needs four
// digits there. A reply can therefore be a status reply with a usable code and still not be whole.
void TestPrinterProtocol::statusCodeOfTheMainLink_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("isStatus");
    QTest::addColumn<int>("code");
    // Of its whole shape: not cut, so an answer to a status query.
    QTest::addColumn<bool>("whole");
    QTest::newRow("ready") << "j:9800" << true << 9800 << true;
    QTest::newRow("short code") << "j:98" << true << 98 << false;
    QTest::newRow("second character not examined") << "jx9800" << true << 9800 << true;
    QTest::newRow("capital J is no status reply") << "J:9800" << false << 0 << false;
    // The number is not read up to the first bad character: 98a0 gives 0, not 98.
    QTest::newRow("not a number") << "j:98a0" << true << 0 << false;
    QTest::newRow("only j") << "j" << true << 0 << false;
    // The four characters read are " 981". The blank does not hinder the number, which is 981, but
    // with three digits the shape is not whole.
    QTest::newRow("blanks around") << "j: 981 " << true << 981 << false;
    QTest::newRow("only four characters read") << "j:980012" << true << 9800 << true;
    QTest::newRow("unknown code") << "j:1234" << true << 1234 << true;
    QTest::newRow("acknowledgement") << "ok" << false << 0 << false;
}

void TestPrinterProtocol::statusCodeOfTheMainLink()
{
    QFETCH(QString, reply);
    QFETCH(bool, isStatus);
    QCOMPARE(pp::isStatusReply(reply), isStatus);
    // The code is asked for only of a status reply, so the 0 in the rows "J:9800" and "ok" is not
    // compared. The whole shape is checked for every row.
    if (isStatus)
        QTEST(pp::statusCode(reply), "code");
    QTEST(pp::isWholeStatusReply(reply), "whole");
}

// The wizard's reading goes line by line and starts from the code known before. A line with j:
// sets the code, to 0 if it holds no known one; a line without j: leaves the code as it was.
void TestPrinterProtocol::statusCodeOfTheWizard_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("code");
    QTest::newRow("busy then ready: the last line decides") << "j:9801\nj:9800" << 0 << 9800;
    QTest::newRow("acknowledgement keeps the code") << "ok" << 9804 << 9804;
    // Unlike an acknowledgement, an unknown status does not keep the code: 9800 before becomes 0.
    QTest::newRow("unknown code reads 0") << "j:9511" << 9800 << 0;
    QTest::newRow("digits anywhere in the line") << "xxj:--9805--" << 0 << 9805;
    // 9806 stands first in the text, yet 9800 is the result. The codes are tried in a fixed order,
    // not taken by their place in the line, so changing that order changes this result.
    QTest::newRow("order of testing: 9800 before 9806") << "j:9806 9800" << 0 << 9800;
    // The line feed leaves an empty piece after it, which must not set the code back to 0.
    QTest::newRow("line feed at the end") << "j:9804\n" << 0 << 9804;
    QTest::newRow("line without j: is not read") << "9801\nok" << 9806 << 9806;
    QTest::newRow("upper-case J: is not read") << "J:9801" << 9805 << 9805;
}

void TestPrinterProtocol::statusCodeOfTheWizard()
{
    QFETCH(QString, reply);
    QFETCH(int, previous);
    QTEST(pp::wizardStatusCode(reply, previous), "code");
}

void TestPrinterProtocol::taggedLines_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");
    QTest::newRow("version of a two-line reply") << "v:1.6.0\ni:SN42" << "v:" << true << "1.6.0";
    QTest::newRow("serial number of a two-line reply") << "v:1.6.0\ni:SN42" << "i:" << true << "SN42";
    // The line counts because it holds the tag, but the value is cut from the line's start and not
    // from behind the tag: "xxv:1" loses "xx" and gives "v:1".
    QTest::newRow("tag not at the start: the first two characters go") << "xxv:1" << "v:" << true << "v:1";
    QTest::newRow("last line wins") << "N:0,0\nN:1,0" << "N:" << true << "1,0";
    QTest::newRow("no such line keeps the value") << "j:9800" << "v:" << false << "kept";
    QTest::newRow("tag case is exact") << "V:2" << "v:" << false << "kept";
    QTest::newRow("empty value") << "i:" << "i:" << true << "";
}

void TestPrinterProtocol::taggedLines()
{
    QFETCH(QString, reply);
    QFETCH(QString, tag);
    // A text that no reply holds, so the rows without the tag show that the value is left alone,
    // and the row with an empty value shows that it is overwritten.
    QString value = QStringLiteral("kept");
    QTEST(pp::taggedValue(reply, tag, &value), "found");
    QTEST(value, "value");
}

// The text is read into four numbers; a missing field or one that is not a number counts as 0. Ink
// counts as fitted once one of the four is not 0.
void TestPrinterProtocol::inkFields_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<bool>("fitted");
    QTest::newRow("three zeros") << "0,0,0" << QList<int>{0, 0, 0, 0} << false;
    QTest::newRow("second field set") << "0,1,0,0" << QList<int>{0, 1, 0, 0} << true;
    QTest::newRow("not numbers count 0") << "a,b,,x" << QList<int>{0, 0, 0, 0} << false;
    QTest::newRow("empty") << "" << QList<int>{0, 0, 0, 0} << false;
    QTest::newRow("blanks around a number") << " 2 ,0,0,0" << QList<int>{2, 0, 0, 0} << true;
    // The 7 stands behind the fourth field, so it is neither kept nor enough to count as fitted.
    QTest::newRow("fifth field not read") << "0,0,0,0,7" << QList<int>{0, 0, 0, 0} << false;
}

void TestPrinterProtocol::inkFields()
{
    QFETCH(QString, value);
    QFETCH(QList<int>, fields);
    const std::array<int, 4> read = pp::inkFields(value);
    // The outer parentheses keep the commas within the braces from being taken as separators of
    // the macro's arguments. The array is copied to a list to match the column's type.
    QCOMPARE((QList<int>{read[0], read[1], read[2], read[3]}), fields);
    QTEST(pp::inkFitted(read), "fitted");
}

void TestPrinterProtocol::calibrationPayload_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("payload");
    // Not cut: an answer to the read, with or without a payload.
    QTest::addColumn<bool>("whole");
    QTest::newRow("payload") << "scancalibread:{1.5,2,3}" << true << "1.5,2,3" << true;
    QTest::newRow("empty braces") << "scancalibread:{}" << true << "" << true;
    QTest::newRow("closing brace first") << "scancalibread:}1,2{" << false << "" << false;
    // Found and whole part ways here: the reply has no payload to give, but it is complete as an
    // answer. With an opening brace alone, as in the next row, it counts as cut.
    QTest::newRow("no braces") << "scancalibread:1,2" << false << "" << true;
    QTest::newRow("only an opening brace") << "scancalibread:{1,2" << false << "" << false;
    QTest::newRow("prefix in capitals") << "SCANCALIBREAD:{1}" << false << "" << false;
    // The payload ends at the first closing brace; reading up to the last one would give "1}{2".
    QTest::newRow("first pair of braces") << "scancalibread:{1}{2}" << true << "1" << true;
    QTest::newRow("not at the start") << "x scancalibread:{1}" << false << "" << false;
}

void TestPrinterProtocol::calibrationPayload()
{
    QFETCH(QString, reply);
    // Starts empty, as the rows without a payload expect it to be after the call as well.
    QString payload;
    QTEST(pp::calibrationPayload(reply, &payload), "found");
    QTEST(payload, "payload");
    QTEST(pp::isWholeCalibrationReply(reply), "whole");
}

void TestPrinterProtocol::calibrationTextForThePrinterIsPrintfG()
{
    CalibrationRecord values{};
    const float samples[] = {0.0f, 0.5f, 1e6f, 123456.7f, 1e-5f, -2.25f, 2021.5f, 0.1f, 1234567.0f, 3.0e-7f};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = samples[i % (sizeof samples / sizeof *samples)] * (i < 10 ? 1.0f : float(i));

    const QString text = pp::calibrationPayloadText(values);
    // 53 commas between 54 values: none stands before the first or after the last.
    QCOMPARE(text.count(QLatin1Char(',')), 53);
    QVERIFY(!text.contains(QLatin1Char(' ')));
    const QStringList parts = text.split(QLatin1Char(','));
    QCOMPARE(parts.size(), 54);
    for (size_t i = 0; i < values.size(); ++i) {
        // printf's "%g" in the C convention, whatever the test's own locale.
        char expected[64];
        // to_chars writes no closing zero byte, so the text is taken by its length up to `end`.
        // The float is widened to double, as printf would get it; six significant digits make
        // 123456.7 into 123457.
        const auto end = std::to_chars(expected, expected + sizeof expected, double(values[i]),
                                       std::chars_format::general, 6).ptr;
        QCOMPARE(parts.at(int(i)), QString::fromLatin1(expected, int(end - expected)));
    }
    // Fixed texts beside the computed ones. With six digits, %g drops trailing zeros and changes
    // to an exponent from 1e6 upwards and below 1e-4, so 1000000 is written 1e+06 and 0.00001 is
    // written 1e-05.
    QCOMPARE(parts.at(0), QStringLiteral("0"));
    QCOMPARE(parts.at(1), QStringLiteral("0.5"));
    QCOMPARE(parts.at(2), QStringLiteral("1e+06"));
    QCOMPARE(parts.at(4), QStringLiteral("1e-05"));

    const QString command = pp::calibrationWriteCommand(values);
    QCOMPARE(command, QStringLiteral("HLVv3/config=scancalibwrite:{") + text + QStringLiteral("}"));
}

void TestPrinterProtocol::replyTextEndsAtItsFirstZeroByte()
{
    // The length is given because a QByteArray made from the bare literal would end at the zero
    // byte, and the bytes behind it would not be tested. Two letters, the zero and seven more make
    // 10.
    QCOMPARE(pp::decodeReply(QByteArray("ok\0garbage", 10)), QStringLiteral("ok"));
    QCOMPARE(pp::decodeReply(QByteArray("\0ok", 3)), QString());
    // Bytes that are no UTF-8 do not stop the text.
    const QString text = pp::decodeReply(QByteArray("j:\xff\xfe" "00"));
    // Only both ends are compared; what stands for the two bad bytes is left open. The literal
    // above is split before 00 because a hex escape takes in all hex digits that follow it.
    QVERIFY(text.startsWith(QStringLiteral("j:")));
    QVERIFY(text.endsWith(QStringLiteral("00")));
}

void TestPrinterProtocol::customLightCommandCarriesTheLevel()
{
    QCOMPARE(pp::customLightCommand(5000), QStringLiteral("HLVv3/config=scan:{\"LED_3D\":5000}"));
    // Level 0 is written out like any other value, not left out of the command.
    QCOMPARE(pp::customLightCommand(0), QStringLiteral("HLVv3/config=scan:{\"LED_3D\":0}"));
}

void TestPrinterProtocol::turntableCommandFollowsTheQuality_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("alternative");
    QTest::addColumn<QString>("command");
    const QString speed60 = QStringLiteral("HLVv3/config=scan:{\"SPEED\":60,\"ANGLE\":-360,\"TASK\":\"START\"}");
    const QString speed61 = QStringLiteral("HLVv3/config=scan:{\"SPEED\":61,\"ANGLE\":-408,\"TASK\":\"START\"}");
    const QString speed90 = QStringLiteral("HLVv3/config=scan:{\"SPEED\":90,\"ANGLE\":-360,\"TASK\":\"START\"}");
    QTest::newRow("normal") << 0 << false << speed60;
    QTest::newRow("high") << 1 << false << speed60;
    QTest::newRow("excellent") << 2 << false << speed90;
    // The alternative changes the command for quality 1, from speed 60 and angle -360 to 61 and
    // -408; quality 2 gives the same command with and without it.
    QTest::newRow("high, alternative set") << 1 << true << speed61;
    QTest::newRow("excellent, alternative set") << 2 << true << speed90;
    // Outside 0 to 2 the command is empty; the quality is not moved to the nearest valid one.
    QTest::newRow("below the range") << -1 << false << QString();
    QTest::newRow("above the range") << 3 << false << QString();
}

void TestPrinterProtocol::turntableCommandFollowsTheQuality()
{
    QFETCH(int, quality);
    QFETCH(bool, alternative);
    QFETCH(QString, command);
    QCOMPARE(pp::turntableCommand(quality, alternative), command);
}

// `quietAtEnd` stands for a pause on the line after the last piece, `waiting` for text still held
// back once the finished replies are taken.
void TestPrinterProtocol::framerCutsTheStreamIntoReplies_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<bool>("quietAtEnd");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<bool>("waiting");
    QTest::newRow("one piece") << Chunks{"j:9800\r\n"} << false << QStringList{"j:9800"} << false;
    QTest::newRow("two pieces") << Chunks{"j:98", "00\r\n"} << false << QStringList{"j:9800"} << false;
    QTest::newRow("line feed only") << Chunks{"ok\n"} << false << QStringList{"ok"} << false;
    QTest::newRow("two replies in one read") << Chunks{"ok\r\nj:9800\r\n"} << false << QStringList{"ok", "j:9800"} << false;
    QTest::newRow("acknowledgement and status without line ends")
        << Chunks{"okj:9800"} << true << QStringList{"ok", "j:9800"} << false;
    QTest::newRow("error replies run together") << Chunks{"E0e0OK"} << true << QStringList{"E0", "e0", "OK"} << false;
    QTest::newRow("status replies run together")
        << Chunks{"j:9801j:9800\n"} << false << QStringList{"j:9801", "j:9800"} << false;
    // The closing brace ends a calibration reply, so it comes out without a line end or a pause,
    // even when the brace arrives in a read of its own.
    QTest::newRow("calibration in three pieces")
        << Chunks{"scancalibread:{1.5,2", ",3,4", "}"} << false << QStringList{"scancalibread:{1.5,2,3,4}"} << false;
    QTest::newRow("calibration then acknowledgement")
        << Chunks{"scancalibread:{1}ok\r\n"} << false << QStringList{"scancalibread:{1}", "ok"} << false;
    // A closing brace before the opening one does not end the reply; here the line end does, and
    // the text is handed on unchanged.
    QTest::newRow("calibration with a closing brace first")
        << Chunks{"scancalibread:}1{\r\n"} << false << QStringList{"scancalibread:}1{"} << false;
    QTest::newRow("no line end ends at the quiet gap") << Chunks{"v:1.6.0"} << true << QStringList{"v:1.6.0"} << false;
    QTest::newRow("no line end, not yet quiet") << Chunks{"v:1.6.0"} << false << QStringList{} << true;
    QTest::newRow("a version is never cut") << Chunks{"v:ai:bN:c\n"} << false << QStringList{"v:ai:bN:c"} << false;
    // An acknowledgement is split off where another reply follows directly, as in "okj:9800". "ay"
    // is no reply, so the word stays in one piece.
    QTest::newRow("okay is one reply") << Chunks{"okay\n"} << false << QStringList{"okay"} << false;
    QTest::newRow("empty lines") << Chunks{"\r\n\r\n", "\n"} << true << QStringList{} << false;
    // Noise before a reply goes: control and non-ASCII bytes at its start,
    // and anything before a status or calibration reply in the same line.
    QTest::newRow("binary bytes") << Chunks{QByteArray("\x01\x02\xff\0x\n", 6)} << false << QStringList{"x"} << false;
    QTest::newRow("noise before a status reply")
        << Chunks{QByteArray("\x13\x11\0j:9800\r\n", 11)} << false << QStringList{"j:9800"} << false;
    QTest::newRow("text before a status reply") << Chunks{"#%j:9801\n"} << false << QStringList{"j:9801"} << false;
    // The noise and the two halves of the status come in three reads, so the framer has to
    // recognise the reply across reads.
    QTest::newRow("noise, then a status reply in pieces")
        << Chunks{"\xfe\xfe", "j:9", "800\n"} << false << QStringList{"j:9800"} << false;
    QTest::newRow("noise before an acknowledgement") << Chunks{"\xff\x13ok\n"} << false << QStringList{"ok"} << false;
    QTest::newRow("text before a calibration reply")
        << Chunks{"xxscancalibread:{1,2}\n"} << false << QStringList{"scancalibread:{1,2}"} << false;
    // "ok" sits inside "broken", but an acknowledgement is not searched for within a line, so the
    // word is not cut.
    QTest::newRow("text is no noise") << Chunks{"broken\n"} << false << QStringList{"broken"} << false;
    // With two digits instead of four the status shape is incomplete, so the x before it is not
    // taken for noise and the line stays as it came.
    QTest::newRow("a cut status shape is not searched for")
        << Chunks{"xj:98\n"} << false << QStringList{"xj:98"} << false;
}

void TestPrinterProtocol::framerCutsTheStreamIntoReplies()
{
    QFETCH(Chunks, chunks);
    QFETCH(bool, quietAtEnd);
    QFETCH(QStringList, replies);
    ReplyFramer framer;
    for (const QByteArray &chunk : chunks)
        framer.feed(chunk);
    // flush() tells the framer of the pause. Without it, text with no line end stays back as a
    // partial reply, which the row "no line end, not yet quiet" relies on.
    if (quietAtEnd)
        framer.flush();
    QStringList got;
    while (framer.hasReply())
        got << QString::fromLatin1(framer.takeReply());
    QCOMPARE(got, replies);
    QTEST(framer.hasPartial(), "waiting");
    // Noise that was cut away must not be counted as an overlong reply.
    QCOMPARE(framer.takeDropped().overlong, 0);
}

void TestPrinterProtocol::framerDropsOverlongRepliesOnce()
{
    ReplyFramer framer;
    // A long line with its end: dropped, the next reply is read.
    framer.feed(QByteArray(pp::MaxReplyLength + 1, 'a') + "\nok\n");
    QCOMPARE(framer.takeReply(), QByteArray("ok"));
    QVERIFY(!framer.hasReply());
    QCOMPARE(framer.takeDropped().overlong, 1);

    // A run without line ends over several reads counts once, up to its end.
    for (int i = 0; i < 10; ++i)
        framer.feed(QByteArray(1500, 'x'));
    QVERIFY(!framer.hasReply());
    // "yyy" is still the tail of the run and goes with it; reading starts again behind the line
    // feed. The 15003 characters count as one drop, and the count read above does not show up
    // again.
    framer.feed("yyy\nj:9800\n");
    QCOMPARE(framer.takeReply(), QByteArray("j:9800"));
    QVERIFY(!framer.hasReply());
    QCOMPARE(framer.takeDropped().overlong, 1);

    // A quiet gap also ends a run.
    framer.feed(QByteArray(3 * pp::MaxReplyLength, 'z'));
    // Without this flush the "ok" that follows would be taken as more of the dropped run. The
    // second flush is needed because that "ok" has no line end.
    framer.flush();
    framer.feed("ok");
    framer.flush();
    QCOMPARE(framer.takeReply(), QByteArray("ok"));
    QCOMPARE(framer.takeDropped().overlong, 1);

    // The longest reply the protocol has fits.
    const QByteArray longest = "scancalibread:{" + QByteArray(54 * 13, '9') + "}";
    // 54 values of at most 12 characters, such as -1.23457e-05, each with a comma, make 702;
    // prefix and braces bring it to 718. A smaller MaxReplyLength would lose such a reply.
    framer.feed(longest);
    QCOMPARE(framer.takeReply(), longest);
}

void TestPrinterProtocol::framerQueueIsBounded()
{
    ReplyFramer framer;
    QByteArray many;
    for (int i = 0; i < 100; ++i)
        many += "ok\n";
    // All hundred replies arrive in one read, with none taken in between, so the queue has to fill
    // up. As they are all alike, the test fixes how many are kept, not which.
    framer.feed(many);
    int taken = 0;
    while (framer.hasReply()) {
        framer.takeReply();
        ++taken;
    }
    QCOMPARE(taken, ReplyFramer::MaxQueued);
    QCOMPARE(framer.takeDropped().overflow, 100 - ReplyFramer::MaxQueued);
    // Taking the counts also resets them, so a loss is reported once.
    QCOMPARE(framer.takeDropped().overflow, 0);

    // clear() must forget the half reply as well; otherwise "00" would complete it to "j:9800".
    framer.feed("j:98");
    framer.clear();
    framer.feed("00\n");
    QCOMPARE(framer.takeReply(), QByteArray("00"));
}

void TestPrinterProtocol::framerKnowsAWholeShape_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<bool>("whole");
    QTest::newRow("status") << Chunks{"j:9800"} << true;
    QTest::newRow("status cut") << Chunks{"j:98"} << false;
    QTest::newRow("status in pieces") << Chunks{"j:9", "800"} << true;
    QTest::newRow("acknowledgement") << Chunks{"ok"} << true;
    QTest::newRow("error reply") << Chunks{"e0"} << true;
    // The start of a known reply is not enough: "o" may still become "ok".
    QTest::newRow("half an acknowledgement") << Chunks{"o"} << false;
    // A version can go on with any text, so only a line end or a pause shows that it is over.
    QTest::newRow("version: its end is not known") << Chunks{"v:1.6.0"} << false;
    QTest::newRow("calibration before its brace") << Chunks{"scancalibread:{1.5,"} << false;
    QTest::newRow("noise, then a status") << Chunks{"\x01j:9800"} << true;
}

void TestPrinterProtocol::framerKnowsAWholeShape()
{
    QFETCH(Chunks, chunks);
    ReplyFramer framer;
    for (const QByteArray &chunk : chunks)
        framer.feed(chunk);
    // No piece here has a line end, so the text stays partial. Being whole does not put it in the
    // queue: asking about the shape hands nothing over.
    QVERIFY(framer.hasPartial());
    QTEST(framer.partialIsWhole(), "whole");
    QVERIFY(!framer.hasReply());
}

// A factor must be above 0 and at most 1; for anything else the result is 1.0 and the flag is
// false.
void TestPrinterProtocol::paceFactor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("factor");
    QTest::newRow("a twentieth") << "0.05" << true << 0.05;
    QTest::newRow("one") << "1" << true << 1.0;
    QTest::newRow("blanks") << " 0.5 " << true << 0.5;
    QTest::newRow("zero") << "0" << false << 1.0;
    QTest::newRow("negative") << "-0.1" << false << 1.0;
    QTest::newRow("slower than real") << "2" << false << 1.0;
    QTest::newRow("not a number") << "fast" << false << 1.0;
    // Qt reads "nan" as a number, and each ordering comparison with it is false, so a check that
    // merely rejects values too small or too large would let it through.
    QTest::newRow("nan") << "nan" << false << 1.0;
    QTest::newRow("empty") << "" << false << 1.0;
}

void TestPrinterProtocol::paceFactor()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // Starts as the opposite of what is expected, so a call that does not write the flag fails the
    // row.
    bool read = !valid;
    QTEST(printerpace::parseFactor(text, &read), "factor");
    QCOMPARE(read, valid);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPrinterProtocol)
#include "tst_printerprotocol.moc"
