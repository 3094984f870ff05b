// The working folder's clearing: the names a session writes go, exactly as
// its writers name them; anything else (a model the user saved there, the
// service profile, a name that merely looks alike, a folder) stays; links go
// as links; earlier set-aside folders go; what cannot be deleted is reported.
#include "app/utils.h"
#include "capture/framesaver.h"
#include "formats/fileaccess.h"
#include "scan/reconstruction/pictureangles.h"
#include "scan/workingfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

namespace {

void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old scan");
}

// Pictures 0 to 44 of each camera (the largest series is 45), written out
// here rather than taken from the code that names them.
QStringList seriesNames()
{
    QStringList names;
    for (int camera = 0; camera < 2; ++camera)
        for (int n = 0; n < 45; ++n)
            names << QString::asprintf("%d_%04d.jpg", camera, n);
    return names;
}

// What an earlier session leaves in a few of its names.
const QStringList ScanFiles = {"0_0000.jpg", "1_0009.jpg", ".0_0003.jpg.tmp-aBcDeF", "pictureangles.txt",
                               ".pictureangles.txt.tmp-x9fj0c", "finalCloud.ply", "finalColorized.ply.part",
                               "finalColorized.ply", "model_color.ply"};

void fillLikeAScan(const QString &folder)
{
    for (const QString &name : ScanFiles)
        writeFile(folder + "/" + name);
}

}

class TestWorkingFolder : public QObject
{
    Q_OBJECT

private slots:
    void removesExactlyTheSessionsNames_data();
    void removesExactlyTheSessionsNames();
    void whatTheSaversAndTheAngleFileWriteIsRemoved();
    void linksAreRemovedAsLinks();
    void foldersUnderASessionsNameAreNotEntered();
    void missingFolderIsCleared();
    void earlierSetAsideFoldersGo();
    void whatCannotBeDeletedIsReported();
    void createMakesMissingParents();
};

void TestWorkingFolder::removesExactlyTheSessionsNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    for (const QString &picture : seriesNames()) {
        QTest::addRow("%s", qPrintable(picture)) << picture << true;
        // The mark, then QTemporaryFile's six letters.
        const QString temporary = "." + picture + ".tmp-qWeRty";
        QTest::addRow("%s", qPrintable(temporary)) << temporary << true;
    }
    for (const char *name : {"pictureangles.txt", ".pictureangles.txt.tmp-a1b2c3", ".pictureangles.txt.tmp-zzzzzz",
                             "finalCloud.ply", "finalCloud.ply.part", "finalColorized.ply", "finalColorized.ply.part",
                             "model_color.ply", "model_color.ply.part"})
        QTest::addRow("%s", name) << QString(name) << true;

    // The user's files that an earlier clearing took for the session's.
    for (const char *name : {"triangle.txt", "Rectangle sizes.TXT", "angles_of_my_cut.txt", "1_2024.jpg",
                             "0_20240501.jpg", "my_scene.mvs", "scene.mvs"})
        QTest::addRow("%s", name) << QString(name) << false;
    // Names the session writes in another letter case, or near them.
    for (const char *name : {"0_0000.JPG", "1_0044.Jpg", "PictureAngles.txt", "pictureangles.TXT", "FinalCloud.ply",
                             "MODEL_COLOR.PLY", "model_color.ply.PART", "finalCloud.PLY.part"})
        QTest::addRow("%s", name) << QString(name) << false;
    // Pictures past the largest series, or numbered otherwise.
    for (const char *name : {"0_0045.jpg", "1_0099.jpg", "1_00100.jpg", "2_0000.jpg", "0_000.jpg", "0_00000.jpg",
                             "0_0000.png", "0_0000.jpeg", "0_0000.jpg.part", "x0_0000.jpg", "0_0000.jpg "})
        QTest::addRow("%s", name) << QString(name) << false;
    // Temporaries the writers never make: another length, digits, no dot,
    // of a user's name, of a name past the series.
    for (const char *name : {".0_0000.jpg.tmp-AbCdE", ".0_0000.jpg.tmp-AbCdEfG", ".0_0000.jpg.tmp-a1B2c3",
                             "0_0000.jpg.tmp-AbCdEf", ".0_0000.jpgxtmp-AbCdEf", ".0_0045.jpg.tmp-AbCdEf",
                             ".my_model.obj.tmp-AbCdEf", "pictureangles.txt.tmp-ab12cd", "pictureangles.txt.part",
                             ".pictureangles.txt.tmp-AbCdEf", ".pictureangles.txt.tmp-ab12cd.txt",
                             "finalCloud.ply.tmp-AbCdEf", "finalCloud.ply.part.part"})
        QTest::addRow("%s", name) << QString(name) << false;
    // A person's copies beside the session's files, which look just like
    // the unmarked temporaries of earlier versions.
    for (const char *name : {"pictureangles.txt.backup", "pictureangles.txt.edited", ".pictureangles.txt.backup",
                             ".0_0001.jpg.backup", ".1_0010.jpg.mycopy", ".0_0000.jpg.AbCdEf"})
        QTest::addRow("%s", name) << QString(name) << false;
    // The service profile, the user's saved model and its companions.
    for (const char *name : {"profile_final.txt", "my_model.obj", "my_model.mtl", "my_model.png", "model_color.obj",
                             "model_color.jpg", "notes.txt"})
        QTest::addRow("%s", name) << QString(name) << false;
}

void TestWorkingFolder::removesExactlyTheSessionsNames()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    writeFile(temp + "/" + name);
    writeFile(temp + "/neighbour.txt");
    QCOMPARE(workingfolder::isScanEntry(name), removed);
    QVERIFY(workingfolder::clear(temp).fresh());
    QCOMPARE(QFileInfo::exists(temp + "/" + name), !removed);
    QVERIFY(QFileInfo::exists(temp + "/neighbour.txt"));
}

// The savers' own names, and the angle file as it is saved: a whole series
// of the best quality from each camera leaves nothing behind.
void TestWorkingFolder::whatTheSaversAndTheAngleFileWriteIsRemoved()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    QVERIFY(workingfolder::create(temp));
    QCOMPARE(workingfolder::mostPicturesPerCamera(), 45);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const int series = workingfolder::mostPicturesPerCamera();
    for (FrameSaver::Camera camera : {FrameSaver::Camera::Bottom, FrameSaver::Camera::Top}) {
        FrameSaver saver(camera, temp);
        saver.setQualityMode(2);
        for (int n = 0; n < series; ++n)
            saver.savePicture(picture);
        QCOMPARE(saver.failedPictures(), 0);
    }
    // In the order taken: a top picture, then a bottom one, a step apart.
    std::vector<recon::PictureAngle> angles;
    for (int n = 0; n < series; ++n) {
        angles.push_back({1, n, 8.0 * n});
        angles.push_back({0, n, 8.0 * n + 4.0});
    }
    QVERIFY(recon::writePictureAngles(temp.toStdString(), angles));
    QStringList written = workingfolder::filesUnder(temp);
    QStringList expected = seriesNames() << "pictureangles.txt";
    expected.sort();
    QCOMPARE(written, expected);

    QVERIFY(workingfolder::clear(temp).fresh());
    QCOMPARE(workingfolder::filesUnder(temp), QStringList());

    // What a picture's and the angle file's saves killed before their
    // renames leave, as the writers themselves name it.
    QTemporaryFile killedPicture(temp + "/" + scanPictureTemporaryTemplate("0_0003.jpg"));
    killedPicture.setAutoRemove(false);
    QVERIFY(killedPicture.open());
    // Given its name in the folder, as the saver's rename does.
    QVERIFY(QFileInfo::exists(killedPicture.fileName()));
    OutputSet killedAngles;
    QString cause;
    QVERIFY2(killedAngles.open(temp + "/pictureangles.txt", &cause), qPrintable(cause));
    QCOMPARE(workingfolder::filesUnder(temp).size(), 2);
    QVERIFY(workingfolder::clear(temp).fresh());
    QCOMPARE(workingfolder::filesUnder(temp), QStringList());
}

void TestWorkingFolder::linksAreRemovedAsLinks()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    writeFile(root.filePath("elsewhere/target.jpg"));
    writeFile(root.filePath("elsewhere/folder/inside.ply"));
    writeFile(temp + "/user.txt");
    QVERIFY(QFile::link(root.filePath("elsewhere/target.jpg"), temp + "/0_0000.jpg"));
    QVERIFY(QFile::link(root.filePath("elsewhere/folder"), temp + "/finalCloud.ply"));
    QVERIFY(QFile::link(root.filePath("nowhere"), temp + "/model_color.ply"));
    QVERIFY(QFile::link("user.txt", temp + "/pictureangles.txt"));
    // A link of the user's stays.
    QVERIFY(QFile::link("user.txt", temp + "/mine.jpg"));

    QVERIFY(workingfolder::clear(temp).fresh());
    for (const char *link : {"0_0000.jpg", "finalCloud.ply", "model_color.ply", "pictureangles.txt"})
        QVERIFY2(!QFileInfo(temp + "/" + link).isSymLink() && !QFileInfo::exists(temp + "/" + link), link);
    QVERIFY(QFileInfo(temp + "/mine.jpg").isSymLink());
    QVERIFY(QFileInfo::exists(root.filePath("elsewhere/target.jpg")));
    QVERIFY(QFileInfo::exists(root.filePath("elsewhere/folder/inside.ply")));
    QVERIFY(QFileInfo::exists(temp + "/user.txt"));
}

// A session writes no folder: one under a session's name, or under the
// reconstruction libraries' old folder name, keeps all it holds.
void TestWorkingFolder::foldersUnderASessionsNameAreNotEntered()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    const QStringList kept = {"0_0000.jpg/0_0001.jpg", "finalCloud.ply/finalCloud.ply", "pictureangles.txt/notes.txt",
                              "undistImages/0_0000.png", "undistImages/0_0000.jpg"};
    for (const QString &name : kept)
        writeFile(temp + "/" + name);
    QVERIFY(QDir(temp).mkdir("model_color.ply"));
    for (const char *name : {"1_0009.jpg", ".0_0003.jpg.tmp-aBcDeF", "finalColorized.ply", "finalCloud.ply.part"})
        writeFile(temp + "/" + name);

    QVERIFY(workingfolder::clear(temp).fresh());
    QStringList expected = kept;
    expected.sort();
    QCOMPARE(workingfolder::filesUnder(temp), expected);
    QVERIFY(QFileInfo(temp + "/model_color.ply").isDir());
}

void TestWorkingFolder::missingFolderIsCleared()
{
    QTemporaryDir root;
    QVERIFY(workingfolder::clear(root.filePath("temp")).fresh());
}

void TestWorkingFolder::earlierSetAsideFoldersGo()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    fillLikeAScan(temp);
    const QStringList setAside = {temp + ".stale-1", temp + ".stale-1714556000123-2"};
    for (const QString &folder : setAside)
        fillLikeAScan(folder);
    // Folders that merely begin with the same name, or name it in another
    // letter case, are no set-aside folders.
    const QStringList others = {root.filePath("temp-other"), root.filePath("TEMP.stale-1"), temp + ".STALE-1",
                                temp + ".stale-", temp + ".stale-old", temp + ".stale-1-"};
    for (const QString &folder : others)
        fillLikeAScan(folder);
    QVERIFY(workingfolder::clear(temp).fresh());
    for (const QString &folder : setAside)
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    for (const QString &folder : others)
        QVERIFY2(QFileInfo::exists(folder + "/finalCloud.ply"), qPrintable(folder));
}

void TestWorkingFolder::whatCannotBeDeletedIsReported()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    fillLikeAScan(temp);
    workingfolder::FolderOps ops = workingfolder::fileSystemOps();
    const QStringList stuck = {temp + "/model_color.ply", temp + "/pictureangles.txt"};
    ops.remove = [stuck](const QString &path) {
        return !stuck.contains(path) && workingfolder::fileSystemOps().remove(path);
    };
    const workingfolder::Clearing c = workingfolder::clear(temp, ops);
    QVERIFY(!c.fresh());
    QCOMPARE(c.leftovers, (QStringList{"model_color.ply", "pictureangles.txt"}));
}

void TestWorkingFolder::createMakesMissingParents()
{
    QTemporaryDir root;
    const QString temp = root.filePath("data/VelascaColor/temp");
    QVERIFY(workingfolder::create(temp));
    QVERIFY(QFileInfo(temp).isDir());
    QVERIFY(workingfolder::create(temp));
    // A file in the way: the folder cannot be made.
    writeFile(root.filePath("blocked"));
    QVERIFY(!workingfolder::create(root.filePath("blocked/temp")));
}

QTEST_GUILESS_MAIN(TestWorkingFolder)
#include "tst_workingfolder.moc"
