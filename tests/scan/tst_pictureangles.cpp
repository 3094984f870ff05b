// The pictures' angle file: what the capture writes reads back the same, and
// a file that is not one picture's name and angle a line is refused with its
// cause; without the file there are no angles to take.
#include "scan/reconstruction/pictureangles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPictureAngles : public QObject
{
    Q_OBJECT

private slots:
    void writtenAnglesReadBack()
    {
        QTemporaryDir folder;
        const std::vector<recon::PictureAngle> angles{{1, 0, 0.0}, {0, 0, 6.25}, {1, 1, 12.5}, {0, 100, 359.999}};
        QVERIFY(recon::writePictureAngles(folder.path().toStdString(), angles));
        QFile file(folder.filePath("pictureangles.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("# picture, degrees turned since the turn's start\n"
                                            "1_0000.jpg 0.000\n0_0000.jpg 6.250\n1_0001.jpg 12.500\n"
                                            "0_00100.jpg 359.999\n"));
        bool present = false;
        const auto read = recon::readPictureAngles(folder.path().toStdString(), &present);
        QVERIFY(read && present);
        QCOMPARE(int(read->size()), 4);
        QCOMPARE(read->at(1).camera, 0);
        QCOMPARE(read->at(1).degrees, 6.25);
        QCOMPARE(read->at(3).number, 100);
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
        QTest::newRow("a full turn") << QByteArray("1_0000.jpg 360\n") << "line 1: angle out of range";
        QTest::newRow("not the series' name") << QByteArray("# x\n1_00009.jpg 0\n") << "line 2: not a picture name of the series";
        QTest::newRow("named twice") << QByteArray("1_0000.jpg 0\n1_0000.jpg 12\n") << "line 2: picture named twice";
        QTest::newRow("too long") << QByteArray(70000, '#') << "larger than any series";
    }

    void brokenFilesAreRefused()
    {
        QFETCH(QByteArray, text);
        std::string error;
        QVERIFY(!recon::parsePictureAngles(text.toStdString(), &error));
        QTEST(QString::fromStdString(error), "cause");
    }
};

QTEST_GUILESS_MAIN(TestPictureAngles)
#include "tst_pictureangles.moc"
