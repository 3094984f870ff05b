// The banner list of the design suite: its folder per language, its entries,
// the pictures kept inside the folder, the links kept to web addresses, and
// the rotation's next index.
#include "online/bannerlist.h"

#include <QtTest>

// The functions under test work on strings alone: the list text and the folder go in as arguments,
// so the paths named here need not exist and no window is needed.
class TestBannerList : public QObject
{
    Q_OBJECT

private slots:
    void folderFollowsTheLanguageCode();
    void entries_data();
    void entries();
    void nextIndexWrapsAndNeverDividesByZero();
};

void TestBannerList::folderFollowsTheLanguageCode()
{
    // The folder ends in a slash, and readBannerList is given it in that form below. The list file
    // repeats the language code, once as folder and once as file name.
    QCOMPARE(bannerFolder("/home/u", "ja"), QString("/home/u/.Corlinde/ad/cycle/ja/"));
    QCOMPARE(bannerListFile("/home/u", "zh-Hant"), QString("/home/u/.Corlinde/ad/cycle/zh-Hant/zh-Hant.xml"));
}

void TestBannerList::entries_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("links");
    // The same folder without its last slash; the rows add "/" and the name.
    const QString f = "/h/.Corlinde/ad/cycle/en";
    QTest::newRow("two entries") << QByteArray(R"({"ADList":[{"imageFile":"a.png","imageLink":"https://x.invalid/a"},)"
                                               R"({"imageFile":"sub/b.jpg","imageLink":"http://x.invalid/b"}]})")
                                 << QStringList{f + "/a.png", f + "/sub/b.jpg"} << QStringList{"https://x.invalid/a", "http://x.invalid/b"};
    // Four steps up from /h/.Corlinde/ad/cycle/en end at /h, so the name would become
    // /h/etc/x.png. The entry stays in the list with an empty path.
    QTest::newRow("traversing name") << QByteArray(R"({"ADList":[{"imageFile":"../../../../etc/x.png","imageLink":""}]})")
                                     << QStringList{""} << QStringList{""};
    // Resolves to cycle/x.png, one level above the folder, although the name does not begin with
    // "..". Looking only at its start would let it through.
    QTest::newRow("traversal hidden in the middle") << QByteArray(R"({"ADList":[{"imageFile":"a/../../x.png"}]})")
                                                    << QStringList{""} << QStringList{""};
    // Here the ".." only cancels "a", so the name is accepted, and the path comes back in its
    // resolved form.
    QTest::newRow("inner dots staying inside") << QByteArray(R"({"ADList":[{"imageFile":"a/../b.png"}]})")
                                               << QStringList{f + "/b.png"} << QStringList{""};
    QTest::newRow("absolute name") << QByteArray(R"({"ADList":[{"imageFile":"/etc/x.png"}]})") << QStringList{""} << QStringList{""};
    // In the raw string the two backslashes are JSON's escape for one, so the name read is
    // "..\x.png".
    QTest::newRow("backslashes") << QByteArray(R"({"ADList":[{"imageFile":"..\\x.png"}]})") << QStringList{""} << QStringList{""};
    // A refused link is emptied, but the entry keeps its picture.
    QTest::newRow("non-web links") << QByteArray(R"({"ADList":[{"imageFile":"a.png","imageLink":"file:///etc/passwd"},)"
                                                 R"({"imageFile":"b.png","imageLink":"javascript:open"},)"
                                                 R"({"imageFile":"c.png","imageLink":"/Applications/Calc.app"}]})")
                                   << QStringList{f + "/a.png", f + "/b.png", f + "/c.png"} << QStringList{"", "", ""};
    // The number and the empty object each give a blank entry, so the others keep their positions.
    QTest::newRow("entry not an object, keys missing") << QByteArray(R"({"ADList":[7,{}]})") << QStringList{"", ""}
                                                       << QStringList{"", ""};
    QTest::newRow("empty list") << QByteArray(R"({"ADList":[]})") << QStringList{} << QStringList{};
    QTest::newRow("no list") << QByteArray(R"({"AD":[]})") << QStringList{} << QStringList{};
    QTest::newRow("not JSON") << QByteArray("<xml/>") << QStringList{} << QStringList{};
}

void TestBannerList::entries()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, links);
    QStringList gotPictures, gotLinks;
    const QList<BannerEntry> list = readBannerList(text, "/h/.Corlinde/ad/cycle/en/");
    // Collected into two lists so that one comparison each covers the count, the order and the
    // values. An empty QUrl turns into an empty string.
    for (const BannerEntry &e : list) {
        gotPictures << e.picturePath;
        gotLinks << e.link.toString();
    }
    QCOMPARE(gotPictures, pictures);
    QCOMPARE(gotLinks, links);
}

void TestBannerList::nextIndexWrapsAndNeverDividesByZero()
{
    QCOMPARE(nextBannerIndex(0, 3), 1);
    // From the last of three, 2 + 1 = 3 wraps to 0.
    QCOMPARE(nextBannerIndex(2, 3), 0);
    QCOMPARE(nextBannerIndex(0, 1), 0);
    QCOMPARE(nextBannerIndex(0, 0), 0);
    // With no entries the answer is 0 even for an index left over from a longer list.
    QCOMPARE(nextBannerIndex(5, 0), 0);
}

QTEST_GUILESS_MAIN(TestBannerList)
#include "tst_bannerlist.moc"
