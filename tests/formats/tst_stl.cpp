/*
 * Checks reading and writing of STL files with fixtures assembled in memory and put into a
 * temporary folder. The binary fixtures use the class's own byte conversions, which is why those
 * are first tested against literal bytes. A reading test writes its fixture, clears the object,
 * sets the import path, loads, and then looks at the error state, the counts and the lists. The
 * writing tests fill lists and counts by hand, save, and load the result into a second object. The
 * folder is shared by the whole run, so different tests use different file names.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "formats/simple_stl.h"
#include "support/outputcapture.h"

namespace {
QByteArray le32(quint32 v)
{
    // Where long has 32 bits, a count of 0xffffffff turns into -1 here, whose four bytes are the
    // same.
    QByteArray b(4, '\0');
    Simple_STL::convert_long_to_bytes(long(v), reinterpret_cast<unsigned char *>(b.data()));
    return b;
}

QByteArray f32(float v)
{
    QByteArray b(4, '\0');
    Simple_STL::convert_float_to_bytes(v, reinterpret_cast<unsigned char *>(b.data()));
    return b;
}

// Builds 80 header bytes, a 4-byte count and 50 bytes per facet: twelve floats and two attribute
// bytes. The count is written as given and not derived from the floats, so a test can make it
// disagree with the data. Floats that do not fill a whole facet are left out.
QByteArray binaryStl(const QVector<float> &facetFloats, quint32 count)
{
    QByteArray data(80, 'h');
    data += le32(count);
    for (int i = 0; i + 12 <= facetFloats.size(); i += 12) {
        for (int k = 0; k < 12; ++k)
            data += f32(facetFloats[i + k]);
        data += QByteArray(2, '\0');
    }
    return data;
}

// The normal (0, 0, 1) comes first, then the corners (0, 0, 0), (1, 0, 0) and (0, 1, 0).
const QVector<float> OneFacet = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
}

class TestStl : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        // The file object is closed as the function returns, so the buffered bytes are in the file
        // before the caller loads it.
        return path;
    }

    void load(Simple_STL &stl, const QString &path)
    {
        // Clearing first lets one object load several files in turn, as the tests below do.
        stl.clear();
        stl.ImportFilePath = QFileInfo(path);
        stl.load();
    }

private slots:
    void byteConversionsAreLittleEndian()
    {
        unsigned char b[4];
        Simple_STL::convert_long_to_bytes(0x01020304L, b);
        QCOMPARE(int(b[0]), 4);
        QCOMPARE(int(b[3]), 1);
        QCOMPARE(Simple_STL::convert_bytes_to_int(b), 0x01020304);
        Simple_STL::convert_float_to_bytes(1.0f, b);
        // 1.0f is 0x3f800000, so its top byte has to come last.
        QCOMPARE(int(b[3]), 0x3f);
        QCOMPARE(Simple_STL::convert_bytes_to_float(b), 1.0f);
    }

    void readsBinary()
    {
        Simple_STL stl;
        QSignalSpy finished(&stl, &Simple_FILE::signal_load_finished);
        const QByteArray data = binaryStl(OneFacet, 1);
        // 80 header bytes, 4 for the count and 50 for the one facet.
        QCOMPARE(data.size(), 134);
        load(stl, write("one.stl", data));
        QVERIFY2(!stl.failed(), qPrintable(stl.errorText()));
        QCOMPARE(stl.vertexCount, 3);
        QCOMPARE(stl.faceCount, 1);
        QCOMPARE(stl.indexList, (QVector<unsigned int>{0, 1, 2}));
        QCOMPARE(stl.vertexList[1].x, 1.0);
        QCOMPARE(stl.vertexList[2].y, 1.0);
        // A binary load ends without this signal, whereas the ASCII load in readsAscii emits it
        // once; code that waits for the signal must allow for both.
        QCOMPARE(finished.count(), 0);
    }

    void readsBinaryWithTrailingBytesAndZeroCount()
    {
        Simple_STL stl;
        // One byte more than the count calls for, 135 instead of 134, is accepted and ignored.
        load(stl, write("trail.stl", binaryStl(OneFacet, 1) + QByteArray(1, '\0')));
        QVERIFY2(!stl.failed(), qPrintable(stl.errorText()));
        QCOMPARE(stl.faceCount, 1);

        // A header that starts like an ASCII file does not fool the size test.
        QByteArray solidHeader = binaryStl(OneFacet, 1);
        // Six bytes replace six, so the count stays at offset 80.
        solidHeader.replace(0, 6, "solid ");
        load(stl, write("solidhdr.stl", solidHeader + QByteArray(7, '\x01')));
        QVERIFY2(!stl.failed(), qPrintable(stl.errorText()));
        QCOMPARE(stl.faceCount, 1);

        // 84 bytes with a count of 0 are a valid empty model, not an error.
        load(stl, write("zero.stl", binaryStl({}, 0)));
        QVERIFY(!stl.failed());
        QVERIFY(stl.vertexList.isEmpty());
    }

    void readsAscii()
    {
        Simple_STL stl;
        QSignalSpy finished(&stl, &Simple_FILE::signal_load_finished);
        // The second facet also covers the spellings "end loop" and "end facet" and a number with
        // a plus sign and an exponent. Its corner (1, 0, 0) occurs in the first facet too and is
        // kept twice: corners are not merged, hence 6 vertices and the indices 0 to 5.
        load(stl, write("a.stl", "solid t\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                                 "   vertex 0 1 0\n  endloop\n endfacet\n"
                                 " facet normal 0 0 1\n  outer loop\n   vertex 1 0 0\n   vertex 1 1 0\n"
                                 "   vertex 0 1 +1.5e0\n  end loop\n end facet\nendsolid t\n"));
        QVERIFY2(!stl.failed(), qPrintable(stl.errorText()));
        QCOMPARE(stl.faceCount, 2);
        QCOMPARE(stl.vertexCount, 6);
        QCOMPARE(stl.vertexList[1].x, 1.0);
        QCOMPARE(stl.vertexList[5].z, 1.5);
        QCOMPARE(stl.indexList, (QVector<unsigned int>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(finished.count(), 1);
    }

    // A model name outside ASCII after "solid" does not make a text file binary.
    void readsAsciiNamedOutsideAscii_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("UTF-8") << QByteArray("Mod\xc3\xa8le \xe6\xa8\xa1\xe5\x9e\x8b");
        // The byte e8 followed by a plain letter is not valid UTF-8, so the reader cannot depend
        // on the name being decodable.
        QTest::newRow("Latin-1") << QByteArray("Mod\xe8le");
    }
    void readsAsciiNamedOutsideAscii()
    {
        QFETCH(QByteArray, name);
        Simple_STL stl;
        load(stl, write("named.stl", "solid " + name + "\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                                     "vertex 0 1 0\nendloop\nendfacet\nendsolid " + name + "\n"));
        QVERIFY2(!stl.failed(), qPrintable(stl.errorText()));
        QCOMPARE(stl.faceCount, 1);
        QCOMPARE(stl.vertexList[1].x, 1.0);
    }

    void reportsBadInput_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cause");
        // Two facets make 184 bytes; 174 remain while the count still says 2.
        QByteArray truncated = binaryStl(OneFacet + OneFacet, 2);
        truncated.chop(10);
        QTest::newRow("binary cut short") << truncated << int(Simple_FILE::ReadFileError) << "cut short";
        // 5000000 is within the facet limit, so the size check answers: 84 + 5000000 * 50 =
        // 250000084.
        QTest::newRow("binary large count") << binaryStl(OneFacet, 5000000) << int(Simple_FILE::ReadFileError)
                                            << "cut short: 5000000 facets need 250000084 bytes, the file has 134";
        // The facet limit is reported here rather than the missing bytes, and the count appears as
        // an unsigned number, not as -1.
        QTest::newRow("binary count past the limit") << binaryStl(OneFacet, 0xffffffffu) << int(Simple_FILE::ReadFileError)
                                                     << "binary STL names 4294967295 facets; at most 10000000 are read";
        QVector<float> nanFacet = OneFacet;
        // Index 4 is the y of the first corner, after the three floats of the normal and the
        // corner's x.
        nanFacet[4] = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("binary NaN") << binaryStl(nanFacet, 1) << int(Simple_FILE::ReadFileError) << "not a number";
        QTest::newRow("ascii word for number")
            << QByteArray("solid\nfacet normal 0 0 1\nouter loop\nvertex 0 zero 0\n") << int(Simple_FILE::ReadStlAsciiError)
            << "number expected";
        // Each line is well formed here; only the totals disagree, since one facet needs three
        // vertices.
        QTest::newRow("ascii facet missing a vertex")
            << QByteArray("solid\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\nendsolid\n")
            << int(Simple_FILE::ReadStlAsciiError) << "1 facets but 2 vertices";
        QTest::newRow("ascii ends inside vertex") << QByteArray("solid\nfacet normal 0 0 1\nouter loop\nvertex 0 0")
                                                  << int(Simple_FILE::ReadStlAsciiError) << "ends inside";
    }
    void reportsBadInput()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        QFETCH(QString, cause);
        Simple_STL stl;
        load(stl, write("bad.stl", content));
        QCOMPARE(stl.errorCode(), code);
        QVERIFY2(stl.errorText().contains(cause), qPrintable(stl.errorText()));
        // Only ASCII errors must leave the vertex list empty; the binary rows pass this line
        // whatever the list holds.
        QVERIFY(stl.vertexList.isEmpty() || stl.errorCode() != Simple_FILE::ReadStlAsciiError);
    }

    // Keywords in capitals are not recognised, and the 8 bytes of the second file are fewer than a
    // binary header with its count. Both load without an error and without vertices.
    void upperCaseAndShortFilesYieldNoTriangles()
    {
        Simple_STL stl;
        load(stl, write("upper.stl", "SOLID T\nFACET NORMAL 0 0 1\nOUTER LOOP\nVERTEX 0 0 0\nVERTEX 1 0 0\n"
                                     "VERTEX 0 1 0\nENDLOOP\nENDFACET\nENDSOLID\n"));
        QVERIFY(!stl.failed());
        QVERIFY(stl.vertexList.isEmpty());
        load(stl, write("short.stl", "solid x\n"));
        QVERIFY(!stl.failed());
        QVERIFY(stl.vertexList.isEmpty());
    }

    void writesBinaryAndReadsItBack()
    {
        Simple_STL out;
        // The name has two dots on purpose: the file must appear under this full name, not one cut
        // at the first dot.
        out.ExportFilePath = QFileInfo(dir.filePath("out.v2.stl"));
        out.vertexList = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.1, 0.2, 0.3}, {4, 5, 6}, {7, 8, 9}};
        // Normals belong to corners here, while STL stores one per facet. The first three average
        // to (0, 1/3, 2/3), which is written without being scaled to length 1.
        out.normalList = {{0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
        out.indexList = {0, 1, 2, 3, 4, 5};
        out.vertexCount = 6;
        out.faceCount = 2;
        out.save();
        QVERIFY2(!out.failed(), qPrintable(out.errorText()));

        QFile f(dir.filePath("out.v2.stl"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        // 84 bytes before the facets and 2 * 50 for them. The attribute bytes follow 48 bytes of
        // floats, so they lie at 84 + 48 = 132 and 134 + 48 = 182.
        QCOMPARE(data.size(), 184);
        QCOMPARE(data.left(80), QByteArray(80, '\0'));
        QCOMPARE(data.mid(80, 4), QByteArray("\x02\x00\x00\x00", 4));
        QCOMPARE(data.mid(132, 2), QByteArray(2, '\0'));
        QCOMPARE(data.mid(182, 2), QByteArray(2, '\0'));
        // The first facet's normal is the plain mean of its corner normals.
        QCOMPARE(data.mid(84, 12), f32(0.0f) + f32(float(1.0 / 3.0)) + f32(float(2.0 / 3.0)));

        Simple_STL in;
        load(in, dir.filePath("out.v2.stl"));
        QVERIFY2(!in.failed(), qPrintable(in.errorText()));
        QCOMPARE(in.faceCount, 2);
        // The file holds floats, so 0.1 comes back as the double value of 0.1f, which differs from
        // 0.1; the 9.0 below survives exactly.
        QCOMPARE(in.vertexList[3].x, double(0.1f));
        QCOMPARE(in.vertexList[5].z, 9.0);
    }

    void debugLinesGoToTheFormatsCategoryOnly()
    {
        Simple_STL out;
        out.ExportFilePath = QFileInfo(dir.filePath("logged.stl"));
        // No normals are given in this test, and saving still has to succeed.
        out.vertexList = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        out.indexList = {0, 1, 2};
        out.vertexCount = 3;
        out.faceCount = 1;
        Simple_STL in;
        // Created after the setup, just before save, so it covers both the writing and the
        // reading.
        OutputCapture log;
        out.save();
        load(in, dir.filePath("logged.stl"));
        QVERIFY(!out.failed() && !in.failed());
        QVERIFY(log.has("velasca.formats", "face Number : 1"));
        QVERIFY(log.has("velasca.formats", "load " + QFileInfo(dir.filePath("logged.stl")).absoluteFilePath()));
        QCOMPARE(log.standardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestStl)
#include "tst_stl.moc"
