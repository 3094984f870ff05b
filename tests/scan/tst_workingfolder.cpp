// The working folder's clearing: the entries a scan writes go, anything else
// (a model the user saved there, the service profile) stays, earlier
// set-aside folders go, and what cannot be deleted is reported.
#include "app/utils.h"
#include "scan/workingfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old scan");
}

// What an earlier session leaves: pictures (and one being written), their
// angles, working files, partial and whole results.
const QStringList ScanFiles = {"0_0000.jpg", "1_0009.jpg", "1_00100.jpg", ".0_0003.jpg.a1B2c3", "pictureangles.txt", "pictureangles.txt.Ab12Cd",
                               "finalCloud.ply", "finalColorized.ply.part", "finalColorized.ply", "model_color.ply",
                               "scene.mvs", "undistImages/0_0000.png"};
// What is not the scan's: the user's saved model and picture, a partial save
// of theirs, the service profile, names that merely look alike.
const QStringList OtherFiles = {"my_model.obj", "my_model.mtl", "my_model.png", ".my_model.obj.x1y2z3",
                                "profile_final.txt", "model_color.obj", "0_0000.png", "2_0000.jpg", "notes.txt",
                                "undistImages2/keep.png"};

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
    void clearsOnlyTheScansOwnEntries();
    void missingFolderIsCleared();
    void earlierSetAsideFoldersGo();
    void whatCannotBeDeletedIsReported();
    void createMakesMissingParents();
};

void TestWorkingFolder::clearsOnlyTheScansOwnEntries()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    fillLikeAScan(temp);
    for (const QString &name : OtherFiles)
        writeFile(temp + "/" + name);
    // A link under a scan's name is removed as a link.
    writeFile(root.filePath("elsewhere/target.jpg"));
    QVERIFY(QFile::remove(temp + "/0_0000.jpg"));
    QVERIFY(QFile::link(root.filePath("elsewhere/target.jpg"), temp + "/0_0000.jpg"));

    const workingfolder::Clearing c = workingfolder::clear(temp);
    QVERIFY(c.fresh());
    QStringList expected = OtherFiles;
    expected.sort();
    QCOMPARE(workingfolder::filesUnder(temp), expected);
    QVERIFY(QFileInfo::exists(root.filePath("elsewhere/target.jpg")));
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
    const QString stuckAside = temp + ".stale-1";
    fillLikeAScan(stuckAside);
    const QString other = root.filePath("temp-other");
    fillLikeAScan(other);
    QVERIFY(workingfolder::clear(temp).fresh());
    // A folder that merely begins with the same name is no set-aside folder.
    QVERIFY(!QFileInfo::exists(stuckAside));
    QVERIFY(QFileInfo::exists(other + "/finalCloud.ply"));
}

void TestWorkingFolder::whatCannotBeDeletedIsReported()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    fillLikeAScan(temp);
    workingfolder::FolderOps ops = workingfolder::fileSystemOps();
    const QStringList stuck = {temp + "/model_color.ply", temp + "/undistImages"};
    ops.remove = [stuck](const QString &path) {
        return !stuck.contains(path) && workingfolder::fileSystemOps().remove(path);
    };
    const workingfolder::Clearing c = workingfolder::clear(temp, ops);
    QVERIFY(!c.fresh());
    QCOMPARE(c.leftovers, (QStringList{"model_color.ply", "undistImages/0_0000.png"}));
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
