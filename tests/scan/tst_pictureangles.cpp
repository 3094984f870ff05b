// The pictures' angle file: what the capture writes reads back the same in
// any locale, a file that is not one picture's name and angle a line, names
// none, or whose angles go back, is refused with its cause whatever its
// size, the writer writes nothing the reader refuses, only a
// regular file is read (a pipe at its name is refused at once), and the
// writer replaces a link at its name instead of writing through it; without
// the file there are no angles to take.
#include "scan/capturetick.h"
#include "scan/reconstruction/pictureangles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <limits>
#include <cstdio>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The C library's numbers follow this locale until the object goes, as they
// do in the application once Qt has set the locale from the environment.
class ProcessLocale
{
public:
    explicit ProcessLocale(const char *name) : m_set(std::setlocale(LC_ALL, name) != nullptr) {}
    ~ProcessLocale() { std::setlocale(LC_ALL, "C"); }
    bool set() const { return m_set; }

private:
    bool m_set;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<recon::PictureAngle>)

class TestPictureAngles : public QObject
{
    Q_OBJECT

private slots:
    // The file keeps its form in a locale that writes decimals with a comma;
    // that the locale is in force shows in the C library's own numbers.
    void writtenAnglesReadBack_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("libraryHalf");
        QTest::newRow("C") << QByteArray("C") << QByteArray("0.5");
        QTest::newRow("decimal comma") << QByteArray("de_DE.UTF-8") << QByteArray("0,5");
    }
    void writtenAnglesReadBack()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, libraryHalf);
        const ProcessLocale inForce(locale.constData());
        QVERIFY2(inForce.set(), qPrintable("the locale " + locale + " is not installed (scripts/setup.sh makes it)"));
        char half[16];
        std::snprintf(half, sizeof half, "%.1f", 0.5);
        QCOMPARE(QByteArray(half), libraryHalf);

        QTemporaryDir folder;
        const std::vector<recon::PictureAngle> angles{{1, 0, 0.0}, {0, 0, 6.25}, {1, 1, 12.5}, {0, 100, 359.999}};
        QVERIFY(recon::writePictureAngles(folder.path().toStdString(), angles));
        QCOMPARE(fileText(folder.filePath("pictureangles.txt")),
                 QByteArray("# picture, degrees turned since the turn's start\n"
                            "1_0000.jpg 0.000\n0_0000.jpg 6.250\n1_0001.jpg 12.500\n"
                            "0_00100.jpg 359.999\n"));
        bool present = false;
        const auto read = recon::readPictureAngles(folder.path().toStdString(), &present);
        QVERIFY(read && present);
        QCOMPARE(int(read->size()), 4);
        QCOMPARE(read->at(1).camera, 0);
        QCOMPARE(read->at(1).degrees, 6.25);
        QCOMPARE(read->at(2).degrees, 12.5);
        QCOMPARE(read->at(3).number, 100);
        QCOMPARE(read->at(3).degrees, 359.999);
    }

    // An angle a hair short of a full turn is written short of it, as the
    // reader takes it, not rounded up to the full turn it refuses.
    void anAngleJustShortOfATurnStaysShortOfIt()
    {
        const std::string text = recon::pictureAnglesText({{0, 0, 12.0}, {0, 1, 359.9996}});
        QCOMPARE(QByteArray::fromStdString(text), QByteArray("# picture, degrees turned since the turn's start\n"
                                                             "0_0000.jpg 12.000\n0_0001.jpg 359.999\n"));
        QVERIFY(recon::parsePictureAngles(text));
    }

    void absentFileGivesNoAngles()
    {
        QTemporaryDir folder;
        bool present = true;
        const auto read = recon::readPictureAngles(folder.path().toStdString(), &present);
        QVERIFY(read && read->empty());
        QVERIFY(!present);
    }

    void brokenFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no angle") << QByteArray("1_0000.jpg\n") << "line 1: not a picture's name and angle";
        QTest::newRow("a path") << QByteArray("1_0000.jpg 0\n../0_0000.jpg 6\n") << "line 2: not a picture's name and angle";
        QTest::newRow("negative angle") << QByteArray("1_0000.jpg -6\n") << "line 1: not a picture's name and angle";
        QTest::newRow("decimal comma") << QByteArray("1_0000.jpg 0,126\n") << "line 1: not a picture's name and angle";
        QTest::newRow("exponent") << QByteArray("1_0000.jpg 1e2\n") << "line 1: not a picture's name and angle";
        QTest::newRow("a point alone") << QByteArray("1_0000.jpg 12.\n") << "line 1: not a picture's name and angle";
        QTest::newRow("a full turn") << QByteArray("1_0000.jpg 360\n") << "line 1: angle out of range";
        QTest::newRow("400 digits") << "1_0000.jpg " + QByteArray(400, '9') + "\n" << "line 1: angle out of range";
        QTest::newRow("400 digits and a fraction") << "1_0000.jpg " + QByteArray(400, '1') + ".5\n"
                                                   << "line 1: angle out of range";
        QTest::newRow("underflowing") << "1_0000.jpg 0." + QByteArray(400, '0') + "1\n" << "line 1: angle out of range";
        QTest::newRow("a 40 KB angle") << "1_0000.jpg " + QByteArray(40000, '7') + "\n" << "line 1: angle out of range";
        QTest::newRow("a 40 KB line") << "1_0000.jpg 12" + QByteArray(40000, ' ') + "x\n"
                                      << "line 1: not a picture's name and angle";
        QTest::newRow("a 40 KB name") << QByteArray(40000, '1') + " 12\n" << "line 1: not a picture's name and angle";
        QTest::newRow("not the series' name") << QByteArray("# x\n1_00009.jpg 0\n") << "line 2: not a picture name of the series";
        QTest::newRow("named twice") << QByteArray("1_0000.jpg 0\n1_0000.jpg 12\n") << "line 2: picture named twice";
        QTest::newRow("too long") << QByteArray(70000, '#') << "larger than any series";
        QTest::newRow("backwards") << QByteArray("1_0000.jpg 12\n0_0000.jpg 18\n1_0001.jpg 6\n")
                                   << "line 3: the angle of 1_0001.jpg (6.000) goes back from that of 1_0000.jpg (12.000)";
        QTest::newRow("repeated") << QByteArray("1_0000.jpg 12\n1_0001.jpg 24\n1_0002.jpg 24.0\n")
                                  << "line 3: the angle of 1_0002.jpg (24.000) repeats that of 1_0001.jpg (24.000)";
        // The file's order is not the pictures': they are taken by number.
        QTest::newRow("backwards, listed first")
            << QByteArray("0_0001.jpg 6\n0_0000.jpg 12\n") << "line 1: the angle of 0_0001.jpg (6.000) goes back from that of 0_0000.jpg (12.000)";
        QTest::newRow("back to the start") << QByteArray("0_0000.jpg 0\n0_0001.jpg 6\n0_0002.jpg 0\n")
                                           << "line 3: the angle of 0_0002.jpg (0.000) goes back from that of 0_0001.jpg (6.000)";
        // A file without angles is no stand-in for the nominal ones.
        QTest::newRow("empty") << QByteArray() << "it names no picture";
        QTest::newRow("a remark alone") << QByteArray("# picture, degrees turned since the turn's start\n")
                                        << "it names no picture";
        // One remark to the line's reader: told, not taken as a file without angles.
        QTest::newRow("carriage returns alone") << QByteArray("# remark\r1_0000.jpg 0\r1_0001.jpg 6\r")
                                                << "line 1: a carriage return without a line feed ends a line";
        // A shared 0 only before the turntable set off, not after the full turn.
        QTest::newRow("a 0 repeated past the full turn")
            << QByteArray("1_0000.jpg 348\n1_0001.jpg 0\n1_0002.jpg 0\n")
            << "line 3: the angle of 1_0002.jpg (0.000) repeats that of 1_0001.jpg (0.000)";
        QTest::newRow("round more than a turn")
            << QByteArray("1_0000.jpg 10\n1_0001.jpg 130\n1_0002.jpg 250\n1_0003.jpg 20\n")
            << "line 4: the angle of 1_0003.jpg (20.000) comes round past that of 1_0000.jpg (10.000)";
    }
    void brokenFilesAreRefused()
    {
        QFETCH(QByteArray, text);
        std::string error;
        QVERIFY(!recon::parsePictureAngles(text.toStdString(), &error));
        QTEST(QString::fromStdString(error), "cause");
    }

    // The writer writes nothing the reader would refuse: an angle that is
    // not one of a turn, a picture the series cannot name, or angles that
    // go back or are none are refused with their cause, and no file is left.
    void theWriterRefusesWhatTheReaderRefuses_data()
    {
        QTest::addColumn<std::vector<recon::PictureAngle>>("angles");
        QTest::addColumn<QString>("cause");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::vector<recon::PictureAngle>{{1, 0, 0.0}, {0, 0, nan}}
                                      << "the angle of 0_0000.jpg (nan) is not within a turn";
        QTest::newRow("infinite") << std::vector<recon::PictureAngle>{{1, 0, inf}}
                                  << "the angle of 1_0000.jpg (inf) is not within a turn";
        QTest::newRow("below 0") << std::vector<recon::PictureAngle>{{1, 0, -0.0001}}
                                 << "the angle of 1_0000.jpg (-0.0001) is not within a turn";
        QTest::newRow("a full turn") << std::vector<recon::PictureAngle>{{1, 7, 360.0}}
                                     << "the angle of 1_0007.jpg (360) is not within a turn";
        QTest::newRow("a third camera") << std::vector<recon::PictureAngle>{{2, 0, 6.0}}
                                        << "no picture of the series is camera 2's number 0";
        QTest::newRow("going back") << std::vector<recon::PictureAngle>{{0, 0, 12.0}, {0, 1, 6.0}}
                                    << "the angles would be refused as written: line 3: the angle of 0_0001.jpg "
                                       "(6.000) goes back from that of 0_0000.jpg (12.000)";
        QTest::newRow("none") << std::vector<recon::PictureAngle>{}
                              << "the angles would be refused as written: it names no picture";
    }
    void theWriterRefusesWhatTheReaderRefuses()
    {
        QFETCH(std::vector<recon::PictureAngle>, angles);
        QTemporaryDir folder;
        std::string error;
        QVERIFY(!recon::writePictureAngles(folder.path().toStdString(), angles, &error));
        QTEST(QString::fromStdString(error), "cause");
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // A zero of either sign is written as the reader takes it.
    void aNegativeZeroIsWrittenAsZero()
    {
        const auto text = recon::writablePictureAnglesText({{1, 0, -0.0}, {1, 1, 6.0}});
        QVERIFY(text);
        QCOMPARE(QByteArray::fromStdString(*text), QByteArray("# picture, degrees turned since the turn's start\n"
                                                              "1_0000.jpg 0.000\n1_0001.jpg 6.000\n"));
    }

    // Series that go forward: pictures taken before the turntable set off
    // all at 0, a series that passes the full turn (a turn begun before the
    // first picture), and the file listing the pictures by angle rather
    // than number.
    void seriesGoingForwardAreRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("before the start") << QByteArray("1_0000.jpg 0\n1_0001.jpg 0.000\n1_0002.jpg 6\n0_0000.jpg 0\n");
        QTest::newRow("past the full turn") << QByteArray("1_0000.jpg 340\n1_0001.jpg 352\n1_0002.jpg 4\n1_0003.jpg 16\n");
        QTest::newRow("listed by angle") << QByteArray("0_0001.jpg 0\n0_0000.jpg 0\n1_0000.jpg 3\n0_0002.jpg 6\n");
    }
    void seriesGoingForwardAreRead()
    {
        QFETCH(QByteArray, text);
        std::string error;
        const auto read = recon::parsePictureAngles(text.toStdString(), &error);
        QVERIFY2(read, error.c_str());
        QCOMPARE(int(read->size()), text.count('\n'));
    }

    // Numbers the writer would not write that still are a right angle.
    void oddButRightAnglesAreRead_data()
    {
        QTest::addColumn<QByteArray>("angle");
        QTest::addColumn<double>("degrees");
        QTest::newRow("leading zeros") << QByteArray("000012.5") << 12.5;
        QTest::newRow("400 decimals") << "12." + QByteArray(400, '5') << 12.555555555555555;
        QTest::newRow("a 40 KB fraction") << "1." + QByteArray(40000, '0') << 1.0;
        QTest::newRow("blanks and a carriage return") << QByteArray("7.25 \t\r") << 7.25;
    }
    void oddButRightAnglesAreRead()
    {
        QFETCH(QByteArray, angle);
        std::string error;
        const auto read = recon::parsePictureAngles(("1_0000.jpg\t" + angle + "\n").toStdString(), &error);
        QVERIFY2(read, error.c_str());
        QCOMPARE(int(read->size()), 1);
        QTEST(read->front().degrees, "degrees");
    }

    // What the capture writes is read back whole: frames taken before the
    // turntable set off all stand at 0, and the file lists the pictures by
    // angle, so a camera's series may come out of its numbers' order there.
    void whatTheCaptureWritesIsRead()
    {
        capturetick::Turn turn;
        turn.startMs = 10000;
        turn.stepMs = 100;
        turn.perCamera = 30;
        capturetick::Schedule schedule(turn);
        // Each read returns the frame its camera queued two and a half
        // steps before it; the first reads find frames from before the turn.
        for (qint64 now = turn.startMs; now < qint64(turn.endMs()) + 1000; now += 10) {
            const capturetick::Decision d = schedule.decide(now);
            if (d.kind == capturetick::Decision::Kind::End)
                break;
            if (d.kind == capturetick::Decision::Kind::Read)
                schedule.take(d.bottom, now - 250);
        }
        std::vector<recon::PictureAngle> angles;
        for (const bool bottom : {false, true})
            for (const capturetick::Picture &p : schedule.pictures(bottom))
                angles.push_back({bottom ? 0 : 1, p.number, p.angle});
        QVERIFY(std::count_if(angles.begin(), angles.end(), [](const recon::PictureAngle &a) {
                    return a.camera == 1 && a.degrees == 0.0;
                }) >= 2);
        // By angle, as the capture lists them, equal angles against their numbers.
        std::sort(angles.begin(), angles.end(), [](const recon::PictureAngle &a, const recon::PictureAngle &b) {
            return a.degrees != b.degrees ? a.degrees < b.degrees : a.number > b.number;
        });
        QTemporaryDir folder;
        QVERIFY(recon::writePictureAngles(folder.path().toStdString(), angles));
        std::string error;
        bool present = false;
        const auto read = recon::readPictureAngles(folder.path().toStdString(), &present, &error);
        QVERIFY2(read, error.c_str());
        QCOMPARE(read->size(), angles.size());
    }

    // Only a regular file within its folder is read: a pipe at the name is
    // refused at once (a reader waiting on it would wait for good, and is
    // let go here only to end the test), a folder, a file larger than any
    // series and a link out of the folder are refused with their causes.
    void onlyARegularFileIsRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("pipe") << "pipe" << "cannot read %1: not a regular file";
        QTest::newRow("folder") << "folder" << "cannot read %1: not a regular file";
        QTest::newRow("too large") << "large" << "cannot read %1: 70000 bytes; at most 65536 are read";
        QTest::newRow("link out of the folder") << "link out" << "cannot read %1: it is a link out of its folder";
        QTest::newRow("link to nothing") << "dangling" << "cannot read %1: no such file";
    }
    void onlyARegularFileIsRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString path = folder.filePath("pictureangles.txt");
        const QByteArray name = QFile::encodeName(path);
        if (kind == "pipe")
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "large")
            QVERIFY(writeFile(path, "1_0000.jpg 0\n" + QByteArray(70000 - 13, '#')));
        else if (kind == "link out") {
            QVERIFY(writeFile(elsewhere.filePath("angles"), "1_0000.jpg 0\n"));
            QVERIFY(QFile::link(elsewhere.filePath("angles"), path));
        } else if (kind == "dangling")
            QVERIFY(QFile::link(folder.filePath("gone"), path));

        std::atomic<bool> done{false};
        std::optional<std::vector<recon::PictureAngle>> read;
        std::string error;
        bool present = false;
        std::thread reader([&] {
            read = recon::readPictureAngles(folder.path().toStdString(), &present, &error);
            done = true;
        });
        const bool answered = QTest::qWaitFor([&] { return done.load(); }, 20000);
        if (!answered) {
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        reader.join();
        QVERIFY2(answered, "the reader waited on the file");
        QVERIFY(present);
        QVERIFY(!read);
        QCOMPARE(QString::fromStdString(error), cause.arg(path));
    }

    // A link at the file's name is replaced by the file; what it led to
    // keeps its content. A folder at the name is not replaced.
    void theWriterReplacesALinkAtItsName()
    {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("precious.txt");
        QVERIFY(writeFile(target, "the user's own\n"));
        const QString path = folder.filePath("pictureangles.txt");
        QVERIFY(QFile::link(target, path));
        std::string error;
        QVERIFY2(recon::writePictureAngles(folder.path().toStdString(), {{1, 0, 0.0}, {0, 0, 6.0}}, &error),
                 error.c_str());
        QCOMPARE(fileText(target), QByteArray("the user's own\n"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(fileText(path), QByteArray("# picture, degrees turned since the turn's start\n"
                                            "1_0000.jpg 0.000\n0_0000.jpg 6.000\n"));
        // No temporary is left beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"pictureangles.txt"});

        QTemporaryDir withFolder;
        QVERIFY(QDir().mkdir(withFolder.filePath("pictureangles.txt")));
        QVERIFY(!recon::writePictureAngles(withFolder.path().toStdString(), {{1, 0, 0.0}}, &error));
        QCOMPARE(QString::fromStdString(error),
                 QStringLiteral("cannot write %1: it is a folder").arg(withFolder.filePath("pictureangles.txt")));
    }
};

QTEST_GUILESS_MAIN(TestPictureAngles)
#include "tst_pictureangles.moc"
