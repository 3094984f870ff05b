// The working folder's clearing: everything goes, what cannot be deleted is
// moved aside where no session looks, earlier set-aside folders go, and a
// folder that can be neither deleted nor moved is reported with what it
// still holds.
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

// A folder as an earlier session leaves it: pictures, working files, results.
void fillLikeAScan(const QString &folder)
{
    for (const char *name : {"0_0000.jpg", "1_0000.jpg", "finalCloud.ply", "finalColorized.ply", "model_color.ply",
                             "undistImages/0_0000.png", "scene.mvs"})
        writeFile(folder + "/" + name);
}

// File-system operations where deleting fails for the folders named.
workingfolder::FolderOps failingRemoval(const QStringList &stuck, bool renameWorks)
{
    workingfolder::FolderOps ops = workingfolder::fileSystemOps();
    ops.remove = [stuck](const QString &path) {
        if (stuck.contains(path)) {
            // As removeDir does: some entries go before the one that sticks.
            QFile::remove(path + "/0_0000.jpg");
            return false;
        }
        return removeDir(path);
    };
    if (!renameWorks)
        ops.rename = [](const QString &, const QString &) { return false; };
    return ops;
}

}

class TestWorkingFolder : public QObject
{
    Q_OBJECT

private slots:
    void clearsAnEarlierScan();
    void missingFolderIsCleared();
    void whatCannotBeDeletedIsMovedAside();
    void earlierSetAsideFoldersGo();
    void folderThatStaysReportsItsLeftovers();
    void createMakesMissingParents();
};

void TestWorkingFolder::clearsAnEarlierScan()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    fillLikeAScan(temp);
    const workingfolder::Clearing c = workingfolder::clear(temp);
    QVERIFY(c.cleared);
    QVERIFY(c.fresh());
    QVERIFY(c.setAside.isEmpty());
    QVERIFY(!QFileInfo::exists(temp));
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestWorkingFolder::missingFolderIsCleared()
{
    QTemporaryDir root;
    QVERIFY(workingfolder::clear(root.filePath("temp")).cleared);
}

void TestWorkingFolder::whatCannotBeDeletedIsMovedAside()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    fillLikeAScan(temp);
    // Only the folder under its own name will not go (an open file, a
    // protected sub-folder); under its new name it will.
    const workingfolder::Clearing c = workingfolder::clear(temp, failingRemoval({temp}, true));
    QVERIFY(c.cleared);
    QVERIFY(c.fresh());
    QVERIFY(c.setAside.startsWith(temp + ".stale-"));
    QVERIFY(!QFileInfo::exists(temp));
    QVERIFY(!QFileInfo::exists(c.setAside));

    // The new session's folder is empty: no earlier result can be found.
    QVERIFY(workingfolder::create(temp));
    QCOMPARE(workingfolder::filesUnder(temp), QStringList());
}

void TestWorkingFolder::earlierSetAsideFoldersGo()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    fillLikeAScan(temp);
    // Moved aside and stuck there too.
    const QString stuckAside = temp + ".stale-1";
    fillLikeAScan(stuckAside);
    const QString other = root.filePath("temp-other");
    fillLikeAScan(other);
    QVERIFY(workingfolder::clear(temp, failingRemoval({stuckAside}, true)).cleared);
    QVERIFY(QFileInfo::exists(stuckAside));

    // The next session deletes it once it can; a folder that merely begins
    // with the same name is no set-aside folder.
    fillLikeAScan(temp);
    QVERIFY(workingfolder::clear(temp).cleared);
    QVERIFY(!QFileInfo::exists(stuckAside));
    QVERIFY(QFileInfo::exists(other + "/finalCloud.ply"));
}

void TestWorkingFolder::folderThatStaysReportsItsLeftovers()
{
    QTemporaryDir root;
    const QString temp = root.filePath("temp");
    fillLikeAScan(temp);
    const workingfolder::Clearing c = workingfolder::clear(temp, failingRemoval({temp}, false));
    QVERIFY(!c.cleared);
    QVERIFY(!c.fresh());
    QVERIFY(c.setAside.isEmpty());
    QCOMPARE(c.leftovers, (QStringList{"1_0000.jpg", "finalCloud.ply", "finalColorized.ply", "model_color.ply",
                                       "scene.mvs", "undistImages/0_0000.png"}));

    // Emptied but not deleted (the folder itself is kept): nothing is left
    // that a session could take.
    for (const QString &f : c.leftovers)
        QVERIFY(QFile::remove(temp + "/" + f));
    QVERIFY(QDir(temp + "/undistImages").removeRecursively());
    const workingfolder::Clearing empty = workingfolder::clear(temp, failingRemoval({temp}, false));
    QVERIFY(!empty.cleared);
    QVERIFY(empty.fresh());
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
