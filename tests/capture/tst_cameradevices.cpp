// The camera layer on devices: Linux video devices from a fake sysfs tree,
// picture-folder cameras and their scripts, picture cameras that follow the
// printer simulator's turntable, the camera controls over a recording V4L2
// device, the threaded feed, and the values each scan camera gets.
#include "capture/camerabackend.h"
#include "capture/cameracontrol.h"
#include "capture/camerafeed.h"
#include "capture/camerarelease.h"
#include "capture/camerasetup.h"
#include "capture/turntablemotion.h"
#include "support/printersimulator.h"
#include "support/turnwatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <linux/videodev2.h>
#include <opencv2/videoio.hpp>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// Runs the camera classes against fakes and checks what comes out: device lists from a temporary
// directory tree, frames from generated pictures, and control values and feed calls from logs the
// fakes write. A feed works on a thread of its own, so its captures log under a mutex, and a test
// waits with waitForIdle(), awaitReleases() or a QTRY macro before it reads the log. Deleting a
// feed does not wait for its capture, so the order in which a test declares its log, its end
// guards and its feeds decides what outlives what. Warnings a test provokes are announced with
// ignoreMessage() beforehand, which fails the test if the message never comes.
Q_DECLARE_METATYPE(V4l2ControlInfo)

namespace {

// Makes the missing folders first, since QFile::open does not. QVERIFY2 returns from this helper
// alone when it fails, so the calling test goes on with the failure recorded.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(text);
}

// A fake sysfs: class/video4linux/videoN/{name,index,device ->} and the
// devices tree the links point into.
class FakeSysfs
{
public:
    QString classDir() const { return m_dir.filePath("class/video4linux"); }
    QString devices() const { return m_dir.filePath("devices"); }

    // A USB camera interface on port `port` of the PCI controller's bus 1.
    QString usbCamera(const QString &port, const QByteArray &vid, const QByteArray &pid, const QByteArray &product)
    {
        // The shape of this path is what the expected unique ids are derived from: port "2" gives
        // usb1/1-2/1-2:1.0 under controller 0000:00:14.0, and the tests expect
        // "pci-0000:00:14.0-usb-0:2:1.0" from it. The id files lie in the device's folder, one
        // level above the interface folder that is returned.
        const QString usb = devices() + "/pci0000:00/0000:00:14.0/usb1/1-" + port;
        QDir().mkpath(usb + "/1-" + port + ":1.0");
        writeFile(usb + "/idVendor", vid + "\n");
        writeFile(usb + "/idProduct", pid + "\n");
        // Each camera gets the same serial number, so a serial can never be what tells two of them
        // apart.
        writeFile(usb + "/serial", "SAME\n");
        // A null product leaves the file out, as for a device that reports none; an empty but
        // non-null one would write a blank line.
        if (!product.isNull())
            writeFile(usb + "/product", product + "\n");
        return usb + "/1-" + port + ":1.0";
    }

    // An empty `device` leaves out the link and a null `index` leaves out the index file, so a
    // test can make nodes that lack either. The name file is written in each case.
    void node(const QString &node, const QString &device, const QByteArray &name, const QByteArray &index)
    {
        const QString dir = classDir() + "/" + node;
        QDir().mkpath(dir);
        if (!device.isEmpty())
            QVERIFY(QFile::link(device, dir + "/device"));
        writeFile(dir + "/name", name + "\n");
        if (!index.isNull())
            writeFile(dir + "/index", index + "\n");
    }

private:
    // Removes the whole tree when the object goes, so a backend has to do its reading while its
    // FakeSysfs is alive.
    QTemporaryDir m_dir;
};

// A V4L2 device that answers from a table of controls and records sets.
class RecordingV4l2Device : public V4l2ControlDevice
{
public:
    // Keyed by V4L2 control id. An id that is not in the table counts as a control the camera does
    // not have.
    std::map<quint32, V4l2ControlInfo> controls;
    QList<qint32> menu;  // entries of every menu control
    // What each set() returns: 0 accepts the value, an errno value such as EACCES refuses it.
    int refuseWith = 0;
    // Belongs to the test, which has to assign it before the first set() and keep the list alive
    // as long as the device.
    QStringList *calls = nullptr;

    std::optional<V4l2ControlInfo> query(quint32 id) override
    {
        const auto it = controls.find(id);
        if (it == controls.end())
            return std::nullopt;
        return it->second;
    }
    bool hasMenuEntry(quint32, qint32 index) override { return menu.contains(index); }
    // Logs before it answers, so a refused value is in the list too. That lets a test tell a value
    // the device refused from one that was never sent.
    int set(quint32 id, qint32 value) override
    {
        *calls << QStringLiteral("%1=%2").arg(id, 0, 16).arg(value);
        return refuseWith;
    }
};

// Builds a line in the format RecordingV4l2Device::set() writes, with the id in hexadecimal and
// the value in decimal: V4L2_CID_BRIGHTNESS with 1 gives "980900=1". The two formats have to be
// changed together.
QString call(quint32 id, qint32 value)
{
    return QStringLiteral("%1=%2").arg(id, 0, 16).arg(value);
}

V4l2ControlInfo integerControl(qint32 min, qint32 max, qint32 step = 1, quint32 flags = 0)
{
    V4l2ControlInfo info;
    info.type = V4L2_CTRL_TYPE_INTEGER;
    info.minimum = min;
    info.maximum = max;
    info.step = step;
    info.flags = flags;
    return info;
}

// A capture on the feed's thread that records what it is asked.
class ScriptedCapture : public CameraCapture
{
public:
    // `frames` is a script of one letter per read, where 'E' gives an empty frame and another
    // letter a good one. The log and the mutex stay the test's and have to outlive the capture,
    // whose destructor still writes a line.
    ScriptedCapture(QStringList *log, std::mutex *mutex, QString frames) : m_log(log), m_mutex(mutex), m_frames(frames) {}
    ~ScriptedCapture() override { note("released"); }
    cv::Mat grabFrame() override
    {
        // The script starts again at its end: "GEG" gives G, E, G and then G again on the fourth
        // read. An empty script gives good frames without end, and is tested first because a
        // remainder by size 0 is undefined.
        const QChar next = m_frames.isEmpty() ? QChar('G') : m_frames.at(m_next++ % m_frames.size());
        note(QStringLiteral("grab"));
        if (next == 'E')
            return cv::Mat();
        // 30 rows by 40 columns, so 40 wide and 30 high. OpenCV keeps blue first, which makes this
        // a red of 200; the preview is expected to show it as QColor(200, 0, 0).
        return cv::Mat(30, 40, CV_8UC3, cv::Scalar(0, 0, 200));
    }
    bool setProperty(int property, double value) override
    {
        // Written without decimals, so that 2592.0 reads "2592" in the expected lines.
        note(QStringLiteral("prop %1 %2").arg(property).arg(value, 0, 'f', 0));
        return true;
    }
    double property(int) const override { return 0.0; }

private:
    // Called on the feed's thread while the test may be reading the list, hence the lock. A test
    // that looks at the log has to hold the same mutex.
    void note(const QString &line)
    {
        std::lock_guard<std::mutex> lock(*m_mutex);
        *m_log << line;
    }
    QStringList *m_log;
    std::mutex *m_mutex;
    QString m_frames;
    int m_next = 0;
};

// Declared after what a test's captures write into and before its feeds: a
// feed is let go of without a wait, so at the test's end this waits until
// the captures are released (they write into the log as they go).
struct CapturesReleasedAtEnd {
    // The wait has a bound, so a capture that is never released delays the end of a test but does
    // not hang the run.
    ~CapturesReleasedAtEnd() { CameraFeed::awaitReleases(30000); }
};

// A capture whose reads wait until the test lets them return, as a camera
// that stalls.
class StalledCapture : public CameraCapture
{
public:
    // Shared by the test and its captures, and declared first in a test so that it outlives them.
    // One mutex guards both the flag and the log.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        QStringList log;
        void note(const QString &line)
        {
            std::lock_guard<std::mutex> lock(mutex);
            log << line;
        }
        // Opens the gate for good: nothing shuts it again, so later reads pass straight through.
        // The flag changes under the lock, so a reader between its look at the flag and its sleep
        // cannot miss the wake-up. The lock is given back before the notify, so that a woken
        // reader does not run into it.
        void letThrough()
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                open = true;
            }
            opened.notify_all();
        }
        // Hands out a copy made under the lock, which the test can compare while the feed's thread
        // goes on logging.
        QStringList lines()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return log;
        }
    };
    explicit StalledCapture(Gate *gate) : m_gate(gate) {}
    ~StalledCapture() override { m_gate->note("released"); }
    cv::Mat grabFrame() override
    {
        // Logged before the wait, so a test that sees "grab" knows the read has begun and will not
        // return before the gate opens. note() takes the gate's mutex itself, so it has to be done
        // before the lock below; a std::mutex cannot be locked twice by one thread.
        m_gate->note("grab");
        std::unique_lock<std::mutex> lock(m_gate->mutex);
        // The condition covers wake-ups without cause and a gate that is already open. While it
        // waits the mutex is free, so lines() and letThrough() can get in.
        m_gate->opened.wait(lock, [this] { return m_gate->open; });
        return cv::Mat(30, 40, CV_8UC3, cv::Scalar(0, 0, 200));
    }
    bool setProperty(int, double) override { return true; }
    double property(int) const override { return 0.0; }

private:
    Gate *m_gate;
};

// Declared after CapturesReleasedAtEnd: lets the stalled reads return first,
// so that a test that fails half way still has its captures released.
struct GatesOpenedAtEnd {
    std::vector<StalledCapture::Gate *> gates;
    // Runs before the CapturesReleasedAtEnd declared above it, since locals go in reverse order;
    // the other way round, that wait would last its whole bound. A gate the test has opened itself
    // is merely opened again.
    ~GatesOpenedAtEnd()
    {
        for (StalledCapture::Gate *gate : gates)
            gate->letThrough();
    }
};

// A capture whose close takes `ms`, as a device that is slow to let go.
class SlowClosingCapture : public CameraCapture
{
public:
    explicit SlowClosingCapture(int ms) : m_ms(ms) {}
    // The delay sits in the destructor, so it holds up whichever thread destroys the capture. That
    // is what shows a close on the wrong thread.
    ~SlowClosingCapture() override { std::this_thread::sleep_for(std::chrono::milliseconds(m_ms)); }
    cv::Mat grabFrame() override { return cv::Mat(30, 40, CV_8UC3, cv::Scalar(0, 0, 200)); }
    bool setProperty(int, double) override { return true; }
    double property(int) const override { return 0.0; }

private:
    int m_ms;
};

// Notes the warnings logged while it lives that contain `part`, and hands
// every message on.
class WarningsNoted
{
public:
    // A message handler is a plain function pointer without an object, so the filter and the list
    // are static. There can therefore be one instance at a time; a second would clear the first
    // one's list and change its filter.
    explicit WarningsNoted(QString part)
    {
        // The filter and the empty list have to be ready before the handler is installed, because
        // feed threads can log from that moment on.
        s_part = std::move(part);
        s_noted.clear();
        s_previous = qInstallMessageHandler(&WarningsNoted::handle);
    }
    ~WarningsNoted() { qInstallMessageHandler(s_previous); }
    QStringList noted() const
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_noted;
    }

private:
    // Can run on whichever thread logs, so the list is locked. The lock ends with the block,
    // before the message goes on to the next handler.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && message.contains(s_part)) {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_noted << message;
        }
        // The handler before this one is QTest's own while tests run. Were a message held back
        // here, an ignoreMessage() waiting for it would fail the test.
        s_previous(type, context, message);
    }
    static inline QString s_part;
    static inline QStringList s_noted;
    static inline std::mutex s_mutex;
    static inline QtMessageHandler s_previous = nullptr;
};

// Controls that record every selection and set.
class ListControls : public CameraControls
{
public:
    QStringList calls;
    // The ids that can be selected; another id fails and leaves no camera selected.
    QStringList known{"cam-b", "cam-t"};
    // Empty while no camera is selected.
    QString selected;
    // The attempt is logged before the id is looked up, so failed selections show in the list. An
    // unknown id also drops the camera selected before.
    bool initCameraControl(const QString &uniqueId) override
    {
        calls << "select " + uniqueId;
        selected = known.contains(uniqueId) ? uniqueId : QString();
        return !selected.isEmpty();
    }
    // Logs the value even when no camera is selected and the call fails, so a caller that goes on
    // after a failed selection is found out by its extra lines.
    bool set(CameraControl control, long value) override
    {
        calls << QStringLiteral("%1 %2").arg(cameraControlName(control)).arg(value);
        return !selected.isEmpty();
    }
};

// Writes a camera folder with its device.ini and `pictures` red images; with 0 the camera exists
// but has nothing to show. Widths grow by 10 from 40, so each picture has a size of its own, and
// names are padded to four digits: 0000.png, 0001.png.
void pictureCamera(const QString &root, const QString &folder, const QMap<QString, QVariant> &keys, int pictures)
{
    QDir(root).mkpath(folder);
    {
        // The inner block ends the QSettings object, which writes the file when it is destroyed.
        // Without the block, the keys might not be on disk when a backend reads them.
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        for (auto it = keys.begin(); it != keys.end(); ++it)
            ini.setValue(it.key(), it.value());
    }
    for (int i = 0; i < pictures; ++i) {
        QImage img(40 + i * 10, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(QStringLiteral("%1/%2/%3.png").arg(root, folder).arg(i, 4, 10, QChar('0'))));
    }
}

// A turntable camera whose pictures, one per angle, are each a plain grey:
// 10 at 0 degrees, 60 at -90, 110 at -180 and 160 at -270. Beside them lies a
// picture not named by an angle.
void turntableCamera(const QString &root, const QMap<QString, QVariant> &keys = {})
{
    QDir(root).mkpath("cam");
    {
        // Again in a block of its own, so that the file is written at its end. The caller's keys
        // come after "turntable" and could override it.
        QSettings ini(root + "/cam/device.ini", QSettings::IniFormat);
        ini.setValue("turntable", true);
        for (auto it = keys.begin(); it != keys.end(); ++it)
            ini.setValue(it.key(), it.value());
    }
    // k = 0 to 3 gives 0.png, -90.png, -180.png and -270.png, with steps of 50 between the greys,
    // so one value tells which picture was read.
    for (int k = 0; k < 4; ++k) {
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(QColor(10 + 50 * k, 10 + 50 * k, 10 + 50 * k));
        QVERIFY(img.save(QStringLiteral("%1/cam/%2.png").arg(root).arg(-90 * k)));
    }
    // White reads as 255, a grey that no test expects, so a camera that showed this picture by
    // mistake would fail the comparison.
    QImage other(8, 6, QImage::Format_RGB32);
    other.fill(Qt::white);
    QVERIFY(other.save(root + "/cam/notes.png"));
}

// The grey of the picture a read gives; -1 for no frame.
int greyRead(CameraCapture &capture)
{
    // One pixel is enough, because each picture is a single plain colour; with equal red, green
    // and blue it does not matter which channel is taken.
    const cv::Mat frame = capture.grabFrame();
    return frame.empty() ? -1 : frame.at<cv::Vec3b>(0, 0)[1];
}

// Opening is when the camera complains about notes.png, so the warning is announced here for each
// opening. The folder has to come from turntableCamera() and be the first camera of the backend.
std::unique_ptr<CameraCapture> openTurntableCamera(PictureFolderCameraBackend &backend)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("picture notes.png of .* is named by no turntable angle"));
    return backend.open(0);
}

// Reads eight frames and writes G or E for each. The reads use up the capture's script, so a
// capture has to be freshly opened for the line to start at the pattern's beginning.
QString frameLine(CameraCapture &capture)
{
    QString s;
    for (int i = 0; i < 8; ++i)
        s += capture.grabFrame().empty() ? 'E' : 'G';
    return s;
}

}

// There is no init() or cleanup(): each test builds its trees, logs and feeds as locals. What
// tests do share is the process-wide record of camera releases, so a test whose feeds hold a
// capture waits until they are released; a leftover would make a later awaitReleases(0) or
// opensWaiting() answer wrongly.
class TestCameraDevices : public QObject
{
    Q_OBJECT

private slots:
    void captureNodesWithUsbNamesIdsAndPlaces();
    void twoCamerasWithEqualIdsStayApart();
    void nodeWithoutUsbParent();
    void unreadableAttributesLeaveTheirFieldsEmpty();
    void openingAListedPositionOnly();

    void pictureCameraIdsInOtherForms();
    void pictureCameraScripts_data();
    void pictureCameraScripts();
    void pictureCameraThatNeverOpens();
    void pictureCameraControlsAreLogged();
    void pictureCameraFrameSize();

    void turntableMotionLines_data();
    void turntableMotionLines();
    void turntableCameraShowsThePictureNearestTheAngle_data();
    void turntableCameraShowsThePictureNearestTheAngle();
    void turntableCameraWithoutAGoodFile();
    void simulatorPublishesTheTurnsItAcknowledges();

    void controlsBroughtIntoRange_data();
    void controlsBroughtIntoRange();
    void controlsNeedASelectedCamera();
    void controlRefusalsAreReported();

    void feedReadsOnItsThreadOneFrameAtATime();
    void feedPropertiesFollowInOrderAndCaptureIsReleased();
    void feedWithoutCaptureGivesEmptyFrames();
    void feedLetGoOfDuringAStalledReadIsReleasedAfterIt();
    void feedLetGoOfBeforeItOpenedNeverOpens();
    void feedOpensOnceTheFeedsOfItsDeviceBeforeItAreReleased_data();
    void feedOpensOnceTheFeedsOfItsDeviceBeforeItAreReleased();
    void feedWaitsOnceForAReleaseThatNeverEnds();
    void feedWithASlowCloseLeavesItsMakerFree();

    void valuesPerRoutine_data();
    void valuesPerRoutine();
    void valuesWithoutCameraOrControls();
};

// Four nodes make two devices, because a camera's second node, the one with index 1, is left out.
// For the webcam the node kept is video10 and not video2, so it is the index file that decides,
// not the lower node number.
void TestCameraDevices::captureNodesWithUsbNamesIdsAndPlaces()
{
    FakeSysfs sys;
    // The ids are hexadecimal in sysfs and decimal in the device list: 0x3a7d is 14973 and 0x0c41
    // is 3137, as 0x636b is 25451 for the webcam below.
    const QString cam = sys.usbCamera("2", "3a7d", "0c41", "Velasca Color Vexa Bottom Camera");
    sys.node("video0", cam, "Velasca Color Vexa Bottom Came", "0");  // V4L2 names are cut short
    sys.node("video1", cam, "Velasca Color Vexa Bottom Came", "1");  // the metadata node beside it
    const QString webcam = sys.usbCamera("5", "0c45", "636b", QByteArray());
    sys.node("video10", webcam, "Integrated Webcam", "0");
    sys.node("video2", webcam, "Integrated Webcam", "1");

    V4l2CameraBackend backend(sys.classDir(), "/dev");
    const auto devices = backend.devices();
    QCOMPARE(devices.size(), 2);
    // The USB product string is preferred over the node's name, which lacks the last letters here.
    QCOMPARE(devices.at(0).name, QString("Velasca Color Vexa Bottom Camera"));
    QCOMPARE(devices.at(0).vendorId, QString("14973"));
    QCOMPARE(devices.at(0).productId, QString("3137"));
    QCOMPARE(devices.at(0).location, QString("/dev/video0"));
    QCOMPARE(devices.at(0).uniqueId, QString("pci-0000:00:14.0-usb-0:2:1.0-video-index0"));
    // Numeric order of the nodes; a USB device without a product string is
    // named by its V4L2 name.
    QCOMPARE(devices.at(1).location, QString("/dev/video10"));
    QCOMPARE(devices.at(1).name, QString("Integrated Webcam"));
    QCOMPARE(devices.at(1).productId, QString("25451"));
}

// Vendor, product, name and serial are all equal here, so the place on the bus has to tell the
// cameras apart. Port "4.1" is a port behind a hub, and its dot has to come through into the id.
void TestCameraDevices::twoCamerasWithEqualIdsStayApart()
{
    FakeSysfs sys;
    sys.node("video0", sys.usbCamera("3", "3a7d", "0c41", "HLVCAM 5M B"), "HLVCAM 5M B", "0");
    sys.node("video2", sys.usbCamera("4.1", "3a7d", "0c41", "HLVCAM 5M B"), "HLVCAM 5M B", "0");
    const auto devices = V4l2CameraBackend(sys.classDir()).devices();
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices.at(0).productId, devices.at(1).productId);
    QCOMPARE(devices.at(0).uniqueId, QString("pci-0000:00:14.0-usb-0:3:1.0-video-index0"));
    QCOMPARE(devices.at(1).uniqueId, QString("pci-0000:00:14.0-usb-0:4.1:1.0-video-index0"));
}

void TestCameraDevices::nodeWithoutUsbParent()
{
    FakeSysfs sys;
    const QString platform = sys.devices() + "/platform/vivid.0";
    QDir().mkpath(platform);
    // This node has no index file. It is listed all the same, and its id ends in "index0" as if
    // the file had said 0.
    sys.node("video0", platform, "vivid-000-vid-cap", QByteArray());
    sys.node("video3", QString(), "loopback", "0");
    const auto devices = V4l2CameraBackend(sys.classDir()).devices();
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices.at(0).name, QString("vivid-000-vid-cap"));
    QVERIFY(devices.at(0).vendorId.isEmpty());
    QVERIFY(devices.at(0).productId.isEmpty());
    QCOMPARE(devices.at(0).uniqueId, QString("platform-vivid.0-video-index0"));
    // No device at all: the node's own name keeps it apart.
    QCOMPARE(devices.at(1).uniqueId, QString("video3"));
}

// Each attribute is spoilt in a way of its own, and the camera still has to be listed. Its name
// falls back to the V4L2 name, the vendor and product ids stay empty, and the unique id is
// unharmed because it comes from the path and not from these files.
void TestCameraDevices::unreadableAttributesLeaveTheirFieldsEmpty()
{
    FakeSysfs sys;
    const QString cam = sys.usbCamera("2", "3a7d", "0c41", QByteArray());
    const QString usb = QFileInfo(cam).path();
    // Attributes that cannot be read as text: a folder and a broken link.
    QFile::remove(usb + "/idVendor");
    // Opening a folder for reading fails, which gives an attribute that exists but cannot be read.
    // The file written by usbCamera() has to go first, as a folder cannot take its name.
    QDir().mkpath(usb + "/idVendor");
    QVERIFY(QFile::link(usb + "/gone", usb + "/product"));
    // This one can be read but is no hexadecimal number, so it has to end as an empty id and not
    // as 0.
    writeFile(usb + "/idProduct", "zz41\n");
    sys.node("video0", cam, "USB Camera", "0");
    const auto devices = V4l2CameraBackend(sys.classDir()).devices();
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.at(0).name, QString("USB Camera"));
    QVERIFY(devices.at(0).vendorId.isEmpty());
    QVERIFY(devices.at(0).productId.isEmpty());
    QCOMPARE(devices.at(0).uniqueId, QString("pci-0000:00:14.0-usb-0:2:1.0-video-index0"));
}

// Positions 1 and -1 lie outside the list of one camera. Position 0 is in it, so that call gets as
// far as the device file, which cannot be opened because its folder does not exist.
void TestCameraDevices::openingAListedPositionOnly()
{
    FakeSysfs sys;
    sys.node("video0", sys.usbCamera("2", "3a7d", "0c41", "Cam"), "Cam", "0");
    V4l2CameraBackend backend(sys.classDir(), QDir::tempPath() + "/no-such-dev");
    QVERIFY(!backend.open(1));
    QVERIFY(!backend.open(-1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open .*no-such-dev/video0"));
    QVERIFY(!backend.open(0));
}

// Ids in a device.ini may be decimal or hexadecimal with 0x or 0X, in either case of letters, and
// come out decimal: 0x3A7D as 14973. Camera "b" gives no name or unique id, and its folder name
// serves for both.
void TestCameraDevices::pictureCameraIdsInOtherForms()
{
    QTemporaryDir root;
    pictureCamera(root.path(), "a", {{"vendorId", "0x3A7D"}, {"productId", "0X0c41"}, {"uniqueId", "cam-a"}}, 0);
    pictureCamera(root.path(), "b", {{"vendorId", "14973"}, {"productId", "3a7d"}}, 0);
    const auto devices = PictureFolderCameraBackend(root.path()).devices();
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices.at(0).vendorId, QString("14973"));
    QCOMPARE(devices.at(0).productId, QString("3137"));
    // Hexadecimal without its prefix is no decimal id.
    QVERIFY(devices.at(1).productId.isEmpty());
    QCOMPARE(devices.at(1).name, QString("b"));
    QCOMPARE(devices.at(1).uniqueId, QString("b"));
}

// A pattern repeats, and "emptyAfter" ends good frames for good. With "ge" and 5 the reads go G,
// E, G, E, G; the sixth and later ones are empty, although the pattern alone would give a G on the
// seventh. The lower-case letters count like capitals.
void TestCameraDevices::pictureCameraScripts_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("emptyAfter");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QString>("frames");
    QTest::newRow("always good") << "" << -1 << 2 << "GGGGGGGG";
    QTest::newRow("pattern repeats") << "GGE" << -1 << 1 << "GGEGGEGG";
    QTest::newRow("unplugged after three") << "" << 3 << 1 << "GGGEEEEE";
    QTest::newRow("pattern then unplugged") << "ge" << 5 << 1 << "GEGEGEEE";
    QTest::newRow("folder without pictures") << "" << -1 << 0 << "EEEEEEEE";
}

void TestCameraDevices::pictureCameraScripts()
{
    QFETCH(QString, pattern);
    QFETCH(int, emptyAfter);
    QFETCH(int, pictures);
    QFETCH(QString, frames);
    QTemporaryDir root;
    QMap<QString, QVariant> keys{{"name", "cam"}};
    // A key is written only when the row asks for it, so the plain rows also test a device.ini
    // without these keys. -1 stands for no "emptyAfter", as 0 would mean empty from the first
    // read.
    if (!pattern.isEmpty())
        keys["pattern"] = pattern;
    if (emptyAfter >= 0)
        keys["emptyAfter"] = emptyAfter;
    pictureCamera(root.path(), "cam", keys, pictures);
    PictureFolderCameraBackend backend(root.path());
    auto capture = backend.open(0);
    QVERIFY(capture);
    QCOMPARE(frameLine(*capture), frames);
}

// The camera stays in the list although it cannot be opened, so a caller has to check what open()
// returns even for a position it has just been given.
void TestCameraDevices::pictureCameraThatNeverOpens()
{
    QTemporaryDir root;
    pictureCamera(root.path(), "cam", {{"opens", false}}, 1);
    PictureFolderCameraBackend backend(root.path());
    QCOMPARE(backend.devices().size(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open"));
    QVERIFY(!backend.open(0));
}

void TestCameraDevices::pictureCameraControlsAreLogged()
{
    QTemporaryDir root;
    pictureCamera(root.path(), "b", {{"uniqueId", "cam-b"}}, 0);
    PictureFolderCameraBackend backend(root.path());
    CameraControls &controls = backend.controls();
    // The same object has to come back each time, since it carries the selected camera from one
    // call to the next.
    QCOMPARE(&backend.controls(), &controls);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no camera with unique id.*nobody"));
    QVERIFY(!controls.initCameraControl("nobody"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("brightness.*refused: no camera selected"));
    QVERIFY(!controls.setBrightC(3));
    QVERIFY(controls.initCameraControl("cam-b"));
    QVERIFY(controls.setFocusC(240));
    QVERIFY(controls.setAutoFocusC(false));
    QFile log(root.filePath("controls.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The brightness refused above, before a camera was selected, leaves no line; the file holds
    // the accepted values in the order they were set, with false written as 0.
    QCOMPARE(QString::fromUtf8(log.readAll()), QString("cam-b focus 240\ncam-b auto-focus 0\n"));
}

// The picture on disk is 40 by 30. "80x60" scales it to that size, while a size that cannot be
// read gives a warning and leaves the frame as it is, so the camera stays usable.
void TestCameraDevices::pictureCameraFrameSize()
{
    QTemporaryDir root;
    pictureCamera(root.path(), "a", {{"frameSize", "80x60"}}, 1);
    pictureCamera(root.path(), "b", {{"frameSize", "80 by 60"}}, 1);
    PictureFolderCameraBackend backend(root.path());
    const cv::Mat scaled = backend.open(0)->grabFrame();
    QCOMPARE(scaled.cols, 80);
    QCOMPARE(scaled.rows, 60);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("frameSize of .*/b is no <width>x<height>"));
    const cv::Mat asItIs = backend.open(1)->grabFrame();
    QCOMPARE(asItIs.cols, 40);
    QCOMPARE(asItIs.rows, 30);
}

void TestCameraDevices::turntableMotionLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::newRow("turning") << QByteArray("turntable start=1234 from=0 to=-360 speed=6\n") << true;
    QTest::newRow("at rest, no line end") << QByteArray("turntable start=0 from=-12.5 to=-12.5 speed=0") << true;
    // Cut in the middle of a number: "to=-36" would pass for a sound angle, so it is the missing
    // speed that shows the line to be incomplete.
    QTest::newRow("cut short") << QByteArray("turntable start=1234 from=0 to=-36") << false;
    QTest::newRow("keys out of order") << QByteArray("turntable start=1 to=0 from=-360 speed=6") << false;
    QTest::newRow("not a number") << QByteArray("turntable start=1 from=zero to=-360 speed=6") << false;
    // Number parsing can accept "inf", so a finite value has to be asked for separately; an
    // endless angle has no nearest picture.
    QTest::newRow("infinite") << QByteArray("turntable start=1 from=0 to=-inf speed=6") << false;
    QTest::newRow("turning backwards in time") << QByteArray("turntable start=1 from=0 to=-360 speed=-6") << false;
    QTest::newRow("two lines") << QByteArray("turntable start=1 from=0 to=0 speed=0\nturntable start=1 from=0 to=0 speed=0") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestCameraDevices::turntableMotionLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    const std::optional<TurntableMotion> motion = parseTurntableMotion(line);
    QCOMPARE(motion.has_value(), valid);
    if (valid)
        QCOMPARE(turntableMotionText(*motion).trimmed(), line.trimmed());
}

void TestCameraDevices::turntableCameraShowsThePictureNearestTheAngle_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("startedMsAgo");
    QTest::addColumn<int>("grey");
    QTest::newRow("at rest at home") << 0.0 << 0.0 << 0.0 << 0 << 10;
    QTest::newRow("at rest a quarter turn on") << -90.0 << -90.0 << 0.0 << 0 << 60;
    // 90 degrees a second: -99 after 1.1 s (nearest -90), -144 after 1.6 s
    // (nearest -180); the windows leave the read some 400 ms.
    QTest::newRow("turning, just past a picture") << 0.0 << -360.0 << 90.0 << 1100 << 60;
    QTest::newRow("turning, nearer the next") << 0.0 << -360.0 << 90.0 << 1600 << 110;
    // After 1.1 s it stands at +99 degrees, which is the same place as -261, so the picture for
    // -270 is the nearest.
    QTest::newRow("turning the other way") << 0.0 << 360.0 << 90.0 << 1100 << 160;
    // 10 s at 90 degrees a second would be 900 degrees, but the turn stops at its end, -360, which
    // is home again.
    QTest::newRow("a full turn over") << 0.0 << -360.0 << 90.0 << 10000 << 10;
    // 2 s on from -360 it stands at -540; less a full turn that is -180.
    QTest::newRow("a second turn") << -360.0 << -720.0 << 90.0 << 2000 << 110;
    // The start lies 5 s ahead, so the table still rests at its starting angle of -180.
    QTest::newRow("not yet started") << -180.0 << -540.0 << 90.0 << -5000 << 110;
}

void TestCameraDevices::turntableCameraShowsThePictureNearestTheAngle()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, speed);
    QFETCH(int, startedMsAgo);
    QFETCH(int, grey);
    QTemporaryDir root;
    turntableCamera(root.path());
    const QString file = root.filePath("turntable");
    TurntableMotion motion;
    // The clock is read after the pictures are saved, so that slow saving does not use up the time
    // a row leaves for the reads. A negative startedMsAgo puts the start in the future.
    motion.startMs = turntableClockMs() - startedMsAgo;
    motion.fromDegrees = from;
    motion.toDegrees = to;
    motion.degreesPerSecond = speed;
    QVERIFY(writeTurntableMotion(file, motion));
    PictureFolderCameraBackend backend(root.path(), file);
    auto capture = openTurntableCamera(backend);
    QVERIFY(capture);
    // However often it is read (previews included), a read shows the angle.
    QCOMPARE(greyRead(*capture), grey);
    QCOMPARE(greyRead(*capture), grey);
    QCOMPARE(greyRead(*capture), grey);
}

void TestCameraDevices::turntableCameraWithoutAGoodFile()
{
    QTemporaryDir root;
    // The script has one letter for each of the six reads of this capture: two at home, one empty,
    // then three at -180. Another read in between would shift the empty frame and break the
    // checks.
    turntableCamera(root.path(), {{"pattern", "GGEGGG"}});
    const QString file = root.filePath("turntable");
    PictureFolderCameraBackend backend(root.path(), file);
    auto capture = openTurntableCamera(backend);
    // No file yet: at rest at home, said once; the script still holds.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no turntable motion in .*turntable yet"));
    QCOMPARE(greyRead(*capture), 10);
    QCOMPARE(greyRead(*capture), 10);
    QCOMPARE(greyRead(*capture), -1);
    QVERIFY(writeTurntableMotion(file, TurntableMotion::restingAt(-180)));
    QCOMPARE(greyRead(*capture), 110);
    // A broken or overlong file leaves the last motion read.
    auto writeRaw = [&file](const QByteArray &bytes) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // Both bad files speak of -90, whose picture has grey 60, so a 110 shows that nothing was
    // taken from them.
    writeRaw("turntable start=0 from=-90");
    QCOMPARE(greyRead(*capture), 110);
    // The line itself is sound and only the 300 blanks after it make it too long, so this checks
    // the limit on length and not the parser.
    writeRaw("turntable start=0 from=-90 to=-90 speed=0" + QByteArray(300, ' '));
    QCOMPARE(greyRead(*capture), 110);
    // Without a file named, the turntable stands at home.
    PictureFolderCameraBackend unnamed(root.path());
    QCOMPARE(greyRead(*openTurntableCamera(unnamed)), 10);
}

void TestCameraDevices::simulatorPublishesTheTurnsItAcknowledges()
{
    QTemporaryDir root;
    turntableCamera(root.path());
    const QString file = root.filePath("turntable");
    PrinterSimulator printer;
    QVERIFY(printer.isOpen());
    // A quarter of the normal time for each turn, so that the test need not sit through a turn of
    // 60 s.
    printer.state().turnPace = 0.25;
    printer.setTurntableFile(file);
    PictureFolderCameraBackend backend(root.path(), file);
    auto capture = openTurntableCamera(backend);
    QCOMPARE(greyRead(*capture), 10);

    // The test plays the host at the other end of the simulator's port. O_NOCTTY keeps that
    // terminal from becoming the process's controlling one.
    const int port = ::open(printer.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(port >= 0);
    int sent = 0;
    // waitForCommands() is given the running total of commands, not the number of new ones. Each
    // command has to go through this lambda, or the count falls behind and the wait ends too soon.
    auto send = [&](const QString &command) {
        const QByteArray bytes = command.toLatin1();
        QCOMPARE(::write(port, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        QVERIFY(printer.waitForCommands(++sent, 5000));
    };
    // 12345 is an angle that no check below expects, so a missing or unreadable file fails the
    // comparison and is not taken for a table at home.
    auto published = [&file] { return readTurntableMotion(file).value_or(TurntableMotion::restingAt(12345)); };

    // Refused, the start turns nothing.
    const QString start = QStringLiteral("HLVv3/config=scan:{\"SPEED\":60,\"ANGLE\":-360,\"TASK\":\"START\"}");
    // The scripted refusal serves one command: the same text sent again below gets the simulator's
    // normal answer and starts the turn.
    printer.script(start, {PrinterSimulator::Reply::text("E0")});
    send(start);
    QVERIFY(!printer.turntableTurning());
    QCOMPARE(published().toDegrees, 0.0);
    // Acknowledged, it turns a full turn clockwise in 60 s at the printer's
    // pace: 24 degrees a second at a quarter.
    send(start);
    const TurntableMotion turn = published();
    QCOMPARE(turn.fromDegrees, 0.0);
    QCOMPARE(turn.toDegrees, -360.0);
    QCOMPARE(turn.degreesPerSecond, 24.0);
    QVERIFY(printer.turntableTurning());
    QVERIFY(qAbs(turn.startMs - turntableClockMs()) < 2000);
    // A quarter turn on after some 3.75 s the camera shows the -90 picture.
    QTRY_COMPARE_WITH_TIMEOUT(greyRead(*capture), 60, 8000);
    // The picture for -90 is the nearest between -45 and -135. At 24 degrees a second the table
    // enters that range after about 1.9 s, well inside the 8 s allowed above.
    QVERIFY(printer.turntableAngle() < -45 && printer.turntableAngle() > -135);

    // The calibration mode homes it; its turns go -12 and then 2 at a time.
    send(QStringLiteral("HLVv3/config=scancalibprepare"));
    QVERIFY(!printer.turntableTurning());
    QCOMPARE(published().toDegrees, 0.0);
    QCOMPARE(greyRead(*capture), 10);
    send(QStringLiteral("HLVv3/config=scan:{\"SPEED\":20,\"ANGLE\":-12,\"TASK\":\"START\"}"));
    QTRY_VERIFY_WITH_TIMEOUT(!printer.turntableTurning(), 5000);
    QCOMPARE(printer.turntableAngle(), -12.0);
    // ANGLE is counted from where the table stands, so 2 more degrees from -12 end at -10. An
    // absolute reading would end at 2.
    send(QStringLiteral("HLVv3/config=scan:{\"SPEED\":60,\"ANGLE\":2,\"TASK\":\"START\"}"));
    QCOMPARE(published().fromDegrees, -12.0);
    QTRY_VERIFY_WITH_TIMEOUT(!printer.turntableTurning(), 5000);
    QCOMPARE(printer.turntableAngle(), -10.0);
    QCOMPARE(published().toDegrees, -10.0);
    ::close(port);
}

void TestCameraDevices::controlsBroughtIntoRange_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<V4l2ControlInfo>("info");
    QTest::addColumn<long>("value");
    // INT_MIN marks the rows in which the value has to be refused before it reaches the device.
    QTest::addColumn<int>("expected");  // the value set; INT_MIN: nothing set

    auto row = [](const char *name, CameraControl c, V4l2ControlInfo info, long value, int expected) {
        QTest::newRow(name) << int(c) << info << value << expected;
    };
    row("brightness in range", CameraControl::Brightness, integerControl(-64, 64), -3, -3);
    row("brightness above", CameraControl::Brightness, integerControl(-3, 3), 9, 3);
    row("contrast below", CameraControl::Contrast, integerControl(1, 95), 0, 1);
    // With steps of 10 from 0, 94 goes to the nearer 90, and 95, half way, goes up to 100.
    row("saturation on a step", CameraControl::Saturation, integerControl(0, 100, 10), 94, 90);
    row("saturation rounded up", CameraControl::Saturation, integerControl(0, 100, 10), 95, 100);
    // 95 rounds up to 100, which is over the top of 95, so the highest step that still fits, 90,
    // is used. Cutting off at 95 would give a value between steps.
    row("step past the top", CameraControl::Saturation, integerControl(0, 95, 10), 95, 90);
    row("white balance at its floor", CameraControl::WhiteBalance, integerControl(2800, 6500, 1), 0, 2800);
    row("hue", CameraControl::Hue, integerControl(-180, 180), 0, 0);
    row("sharpness", CameraControl::Sharpness, integerControl(0, 7), 25, 7);
    row("gamma", CameraControl::Gamma, integerControl(100, 500), 132, 132);
    row("gain", CameraControl::Gain, integerControl(0, 100), 0, 0);
    row("focus", CameraControl::Focus, integerControl(0, 1023, 5), 240, 240);
    // 242 is 48.4 steps of 5, so it goes to 48 steps, which is 240.
    row("focus off the step", CameraControl::Focus, integerControl(0, 1023, 5), 242, 240);
    V4l2ControlInfo boolean;
    boolean.type = V4L2_CTRL_TYPE_BOOLEAN;
    boolean.maximum = 1;
    row("automatic focus off", CameraControl::AutoFocus, boolean, 0, 0);
    // A switch knows just 0 and 1, so 7 has to come out as 1.
    row("automatic focus on", CameraControl::AutoFocus, boolean, 7, 1);
    V4l2ControlInfo menu;
    menu.type = V4L2_CTRL_TYPE_MENU;
    menu.maximum = 3;
    row("manual exposure mode", CameraControl::AutoExposureMode, menu, 1, V4L2_EXPOSURE_MANUAL);
    // The value given is not V4L2's own number for the mode: 8 is turned into
    // V4L2_EXPOSURE_APERTURE_PRIORITY, which is 3, while a given 3 is refused two rows below. The
    // device in this test offers manual and aperture priority, so 2 fails for want of a menu
    // entry.
    row("aperture priority", CameraControl::AutoExposureMode, menu, 8, V4L2_EXPOSURE_APERTURE_PRIORITY);
    row("automatic mode not offered", CameraControl::AutoExposureMode, menu, 2, INT_MIN);
    row("no such exposure mode", CameraControl::AutoExposureMode, menu, 3, INT_MIN);
    // Disabled and read-only controls are turned away by their flags, before the device is asked
    // to set anything. An inactive one is treated differently, see controlRefusalsAreReported().
    row("disabled control", CameraControl::Gamma, integerControl(1, 500, 1, V4L2_CTRL_FLAG_DISABLED), 132, INT_MIN);
    row("read-only control", CameraControl::Gain, integerControl(0, 100, 1, V4L2_CTRL_FLAG_READ_ONLY), 0, INT_MIN);
}

void TestCameraDevices::controlsBroughtIntoRange()
{
    QFETCH(int, control);
    QFETCH(V4l2ControlInfo, info);
    QFETCH(long, value);
    QFETCH(int, expected);
    const auto c = CameraControl(control);
    QStringList calls;
    QStringList opened;
    // The first function lists the cameras and the second opens a node as a control device.
    // `calls` and `opened` are declared before the controls, because the devices made here write
    // into them for as long as they live.
    V4l2CameraControls controls(
        [] { return QList<CameraDeviceInfo>{{"Cam", "14973", "3137", "cam-b", "/dev/video4"}}; },
        [&](const QString &node) {
            opened << node;
            auto device = std::make_unique<RecordingV4l2Device>();
            // The control under test is the device's only one, so a value sent to a wrong id meets
            // a control that is not there.
            device->controls[v4l2ControlId(c)] = info;
            device->menu = {V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_APERTURE_PRIORITY};
            device->calls = &calls;
            return device;
        });
    QVERIFY(controls.initCameraControl("cam-b"));
    // The device is opened by the selection itself, through the node that the list gives for this
    // id.
    QCOMPARE(opened, QStringList{"/dev/video4"});
    if (expected == INT_MIN)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
    QCOMPARE(controls.set(c, value), expected != INT_MIN);
    // Compares the whole list, so a second set or one to another control fails the row too.
    QCOMPARE(calls, expected == INT_MIN ? QStringList{} : QStringList{call(v4l2ControlId(c), expected)});
}

void TestCameraDevices::controlsNeedASelectedCamera()
{
    QStringList calls;
    int opens = 0;
    V4l2CameraControls controls([] { return QList<CameraDeviceInfo>{{"Cam", "1", "2", "cam-b", "/dev/video4"}}; },
                                [&](const QString &) {
                                    ++opens;
                                    auto device = std::make_unique<RecordingV4l2Device>();
                                    // The device knows brightness alone, which makes hue the
                                    // missing control at the end of the test.
                                    device->controls[V4L2_CID_BRIGHTNESS] = integerControl(-64, 64);
                                    device->calls = &calls;
                                    return device;
                                });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("brightness refused: no camera selected"));
    QVERIFY(!controls.setBrightC(1));
    QVERIFY(controls.initCameraControl("cam-b"));
    QVERIFY(controls.setBrightC(1));
    // Selecting an unknown camera drops the previous selection.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no camera with unique id.*cam-x"));
    QVERIFY(!controls.initCameraControl("cam-x"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused: no camera selected"));
    QVERIFY(!controls.setBrightC(2));
    // The 2 sent after the failed selection is not in the list, so the old camera was really let
    // go of. The failed selection opened no device either: the count below is still 1.
    QCOMPARE(calls, QStringList{call(V4L2_CID_BRIGHTNESS, 1)});
    QCOMPARE(opens, 1);
    // A camera that has no such control.
    QVERIFY(controls.initCameraControl("cam-b"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("hue refused: the camera has no such control"));
    QVERIFY(!controls.setHueC(0));
}

// The value 0 is first raised to the control's minimum of 2800 and then sent, so the warning names
// 2800 and not the value asked for. The device answers EACCES, whose system text ends the message,
// and the caller gets false.
void TestCameraDevices::controlRefusalsAreReported()
{
    QStringList calls;
    V4l2CameraControls controls([] { return QList<CameraDeviceInfo>{{"Cam", "1", "2", "cam-b", "/dev/video4"}}; },
                                [&](const QString &) {
                                    auto device = std::make_unique<RecordingV4l2Device>();
                                    device->controls[V4L2_CID_WHITE_BALANCE_TEMPERATURE] =
                                        integerControl(2800, 6500, 1, V4L2_CTRL_FLAG_INACTIVE);
                                    device->refuseWith = EACCES;
                                    device->calls = &calls;
                                    return device;
                                });
    QVERIFY(controls.initCameraControl("cam-b"));
    // An inactive control is still tried; the camera's refusal is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("white-balance 2800 refused: Permission denied"));
    QVERIFY(!controls.setWhiteBalanceC(0));
    QCOMPARE(calls, QStringList{call(V4L2_CID_WHITE_BALANCE_TEMPERATURE, 2800)});
}

void TestCameraDevices::feedReadsOnItsThreadOneFrameAtATime()
{
    QStringList log;
    std::mutex mutex;
    const CapturesReleasedAtEnd releasedAtEnd;
    // Takes the captures' mutex, since the feed's thread may be adding to the log at that moment.
    auto grabs = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return log.count("grab");
    };
    // Scripted as good, empty, good, so that an empty frame between two good ones shows whether
    // results keep their order.
    CameraFeed feed([&] { return std::make_unique<ScriptedCapture>(&log, &mutex, "GEG"); });
    QCOMPARE(feed.poll(QSize(30, 40)), CameraFeed::Poll::Pending);
    QCOMPARE(feed.poll(QSize(30, 40)), CameraFeed::Poll::Pending);
    // Without polls the feed reads two frames ahead and then waits.
    for (int i = 0; i < 3; ++i)
        feed.waitForIdle();
    // One read has been asked for and one is made ahead; without this limit, a feed that nobody
    // polls would go on filling memory with frames.
    QCOMPARE(grabs(), 2);
    // Results come in the order read, one per poll.
    QCOMPARE(feed.poll(QSize(30, 40)), CameraFeed::Poll::Good);
    QVERIFY(feed.frame());
    QCOMPARE(feed.frame()->cols, 40);
    // The frame is 40 wide and 30 high, while the preview has the size given to poll(), 30 wide
    // and 40 high. The frame itself keeps its own size.
    QCOMPARE(feed.preview().size(), QSize(30, 40));
    QCOMPARE(feed.preview().pixelColor(5, 5), QColor(200, 0, 0));
    QCOMPARE(feed.poll(QSize(30, 40)), CameraFeed::Poll::Empty);
    // An empty result also clears the frame and the preview, so nothing of the good one before it
    // can be taken for new.
    QVERIFY(!feed.frame());
    QVERIFY(feed.preview().isNull());
    QSignalSpy ready(&feed, &CameraFeed::frameReady);
    // The third read was started when the first results were taken. Waiting for the signal runs
    // the event loop until that frame has arrived.
    QVERIFY(ready.wait());
    QCOMPARE(feed.poll(QSize(30, 40)), CameraFeed::Poll::Good);
    for (int i = 0; i < 3; ++i)
        feed.waitForIdle();
    // Three results taken and two read ahead make five reads.
    QCOMPARE(grabs(), 5);
}

void TestCameraDevices::feedPropertiesFollowInOrderAndCaptureIsReleased()
{
    QStringList log;
    std::mutex mutex;
    const CapturesReleasedAtEnd releasedAtEnd;
    {
        CameraFeed feed([&] { return std::make_unique<ScriptedCapture>(&log, &mutex, QString()); });
        // Set before the first poll, the width has to reach the capture before its first read; the
        // height, set after the poll, has to come behind that read. The log below holds them in
        // that order.
        feed.setProperty(cv::CAP_PROP_FRAME_WIDTH, 2592);
        feed.poll(QSize(10, 10));
        feed.setProperty(cv::CAP_PROP_FRAME_HEIGHT, 1944);
        feed.waitForIdle();
    }
    // Released on the feed's thread once it is let go of.
    QVERIFY(CameraFeed::awaitReleases(30000));
    // A frame read ahead may come before the release.
    std::lock_guard<std::mutex> lock(mutex);
    // The first three lines and the last one are fixed. Between them, a further "grab" depends on
    // how far the feed had got when it was let go of.
    QCOMPARE(log.mid(0, 3), QStringList({QStringLiteral("prop %1 2592").arg(cv::CAP_PROP_FRAME_WIDTH), "grab",
                                         QStringLiteral("prop %1 1944").arg(cv::CAP_PROP_FRAME_HEIGHT)}));
    QCOMPARE(log.last(), QString("released"));
}

// The opening function returns null, as when a camera cannot be opened. Properties then have
// nothing to act on, and polls answer Empty and not Pending without end, so a caller can notice
// that no picture will come.
void TestCameraDevices::feedWithoutCaptureGivesEmptyFrames()
{
    QTest::ignoreMessage(QtWarningMsg, "camera feed: no capture");
    CameraFeed feed([] { return std::unique_ptr<CameraCapture>(); });
    feed.setProperty(cv::CAP_PROP_FRAME_WIDTH, 2592);
    feed.poll(QSize(10, 10));
    feed.waitForIdle();
    QCOMPARE(feed.poll(QSize(10, 10)), CameraFeed::Poll::Empty);
    QVERIFY(!feed.frame());
}

void TestCameraDevices::feedLetGoOfDuringAStalledReadIsReleasedAfterIt()
{
    StalledCapture::Gate gate;
    const CapturesReleasedAtEnd releasedAtEnd;
    // Made with new, so that the test chooses the moment at which the feed is let go of.
    auto *feed = new CameraFeed([&gate] { return std::make_unique<StalledCapture>(&gate); });
    feed->requestCapture(QSize(10, 10));
    // Once the line is there, the capture is open and its read is stalled. Deleting the feed
    // earlier might let it go before it ever opened, which is another case.
    QTRY_VERIFY_WITH_TIMEOUT(gate.lines().contains("grab"), 30000);
    bool released = false;
    feed->whenReleased(this, [&released] { released = true; });
    // Let go of while its read waits: nothing is released until the read
    // returns, and the camera opened next waits for that release.
    delete feed;
    CameraFeed next([&gate] {
        gate.note("open");
        return std::unique_ptr<CameraCapture>();
    });
    // With a bound of 0 this asks without waiting; false means that a release is still
    // outstanding.
    QVERIFY(!CameraFeed::awaitReleases(0));
    // Gives a release reported too early the chance to arrive; without it, the check below would
    // pass merely because no events had run.
    QCoreApplication::processEvents();
    QVERIFY(!released);
    QCOMPARE(gate.lines(), QStringList{"grab"});
    QTest::ignoreMessage(QtWarningMsg, "camera feed: no capture");
    gate.letThrough();
    QTRY_VERIFY_WITH_TIMEOUT(released, 30000);
    QVERIFY(CameraFeed::awaitReleases(0));
    next.waitForIdle();
    // "open" comes last: the next camera was opened after the old capture was gone, though its
    // feed was made while the read still stalled.
    QCOMPARE(gate.lines(), QStringList({"grab", "released", "open"}));
}

void TestCameraDevices::feedLetGoOfBeforeItOpenedNeverOpens()
{
    StalledCapture::Gate gate;
    const CapturesReleasedAtEnd releasedAtEnd;
    const GatesOpenedAtEnd opened{{&gate}};
    auto *earlier = new CameraFeed("/dev/video0", [&gate] { return std::make_unique<StalledCapture>(&gate); });
    earlier->requestCapture(QSize(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(gate.lines().contains("grab"), 30000);
    delete earlier;
    // The next feed of the device waits for that release to open, and is
    // let go of meanwhile: it neither opens nor waits for its own release.
    std::atomic<int> opens{0};
    // Counts on the feed's thread while the test reads on its own, hence the atomic.
    auto *next = new CameraFeed("/dev/video0", [&opens] {
        ++opens;
        return std::unique_ptr<CameraCapture>();
    });
    bool released = false;
    next->whenReleased(this, [&released] { released = true; });
    delete next;
    // The gate is still shut, so this release is reported although the earlier feed's is
    // outstanding. The awaitReleases(0) below, still false, confirms that the earlier one has not
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(released, 30000);
    QCOMPARE(gate.lines(), QStringList{"grab"});
    QCOMPARE(opens.load(), 0);
    QVERIFY(!CameraFeed::awaitReleases(0));
    gate.letThrough();
    QVERIFY(CameraFeed::awaitReleases(30000));
    // Checked once more, because the end of the earlier release is the moment at which a feed
    // still waiting would have opened.
    QCOMPARE(opens.load(), 0);
}

void TestCameraDevices::feedOpensOnceTheFeedsOfItsDeviceBeforeItAreReleased_data()
{
    QTest::addColumn<QString>("earlierDevice");
    QTest::addColumn<QString>("device");
    // The earlier feed let go of before the next is made, or just after (as
    // a session does that opens a camera in place of another).
    QTest::addColumn<bool>("letGoFirst");
    QTest::addColumn<bool>("waits");

    // Here the earlier feed is still alive and in use when the next is made. It holds up the next
    // one all the same, since both name the same device.
    QTest::newRow("replaced after the next is made") << "/dev/video0" << "/dev/video0" << false << true;
    QTest::newRow("replaced before the next is made") << "/dev/video0" << "/dev/video0" << true << true;
    QTest::newRow("another device, let go of after") << "/dev/video0" << "/dev/video2" << false << false;
    QTest::newRow("another device, let go of before") << "/dev/video0" << "/dev/video2" << true << false;
    // An empty name means that the device is not known. It could be the same one, so an unknown
    // device on either side makes the next feed wait.
    QTest::newRow("unknown device let go of before") << "" << "/dev/video0" << true << true;
    QTest::newRow("next of unknown device") << "/dev/video0" << "" << true << true;
}

void TestCameraDevices::feedOpensOnceTheFeedsOfItsDeviceBeforeItAreReleased()
{
    QFETCH(QString, earlierDevice);
    QFETCH(QString, device);
    QFETCH(bool, letGoFirst);
    QFETCH(bool, waits);
    // A feed whose wait runs out opens with this warning. An empty list at the end shows that it
    // opened because the release came, and not because its time was up.
    const WarningsNoted late("opening all the same");
    StalledCapture::Gate gate;
    const CapturesReleasedAtEnd releasedAtEnd;
    const GatesOpenedAtEnd opened{{&gate}};
    // The earlier feed's release waits for its read, which stalls.
    auto *earlier = new CameraFeed(earlierDevice, [&gate] { return std::make_unique<StalledCapture>(&gate); });
    earlier->requestCapture(QSize(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(gate.lines().contains("grab"), 30000);
    // The wait below has to come out the same whether the earlier feed is deleted here or after
    // the next one has begun to open.
    if (letGoFirst)
        delete earlier;
    QTest::ignoreMessage(QtWarningMsg, "camera feed: no capture");
    CameraFeed next(device, [&gate] {
        gate.note("next opened");
        return std::unique_ptr<CameraCapture>();
    });
    // Held up by the earlier feed, or opened beside it, before the earlier
    // one is let go of in the rows that let go of it after.
    if (waits)
        QTRY_COMPARE_WITH_TIMEOUT(cameraReleases().opensWaiting(), 1, 30000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(gate.lines().contains("next opened"), 30000);
    if (!letGoFirst)
        delete earlier;
    // While the next feed waits, the log must hold nothing but the stalled read. In the other rows
    // the gate stays shut until the test's end, so their log has no "released".
    if (waits) {
        QCOMPARE(gate.lines(), QStringList{"grab"});
        gate.letThrough();
    }
    QTRY_VERIFY_WITH_TIMEOUT(gate.lines().contains("next opened"), 30000);
    QCOMPARE(gate.lines(), waits ? QStringList({"grab", "released", "next opened"}) : QStringList({"grab", "next opened"}));
    QVERIFY2(late.noted().isEmpty(), qPrintable(late.noted().join('\n')));
}

void TestCameraDevices::feedWaitsOnceForAReleaseThatNeverEnds()
{
    StalledCapture::Gate gate;
    const CapturesReleasedAtEnd releasedAtEnd;
    const GatesOpenedAtEnd opened{{&gate}};
    auto *stalled = new CameraFeed("/dev/video0", [&gate] { return std::make_unique<StalledCapture>(&gate); });
    stalled->requestCapture(QSize(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(gate.lines().contains("grab"), 30000);
    delete stalled;
    // Makes an opening function that logs under the given name. The name is copied into the inner
    // lambda because that outlives this call. A close of 0 ms keeps the first feed's own release
    // from holding up the second.
    auto opener = [&gate](const QString &name) {
        return [&gate, name] {
            gate.note(name);
            return std::make_unique<SlowClosingCapture>(0);
        };
    };
    // The first open waits its whole bound and opens all the same; the
    // next does not wait for that release again.
    QTest::ignoreMessage(QtWarningMsg, "camera feed: a camera let go of is not released yet; opening all the same");
    auto *first = new CameraFeed("/dev/video0", opener("first opened"));
    QTRY_VERIFY_WITH_TIMEOUT(gate.lines().contains("first opened"), 30000);
    // Begins after the first feed has opened, so that its expected warning is not counted; another
    // one from here on would mean that the second feed had waited out the bound again.
    const WarningsNoted late("opening all the same");
    CameraFeed second("/dev/video0", opener("second opened"));
    delete first;
    second.waitForIdle();
    // There is no "released" in the list, so the second feed opened while the stalled capture was
    // still not let go of.
    QCOMPARE(gate.lines(), QStringList({"grab", "first opened", "second opened"}));
    QVERIFY2(late.noted().isEmpty(), qPrintable(late.noted().join('\n')));
}

void TestCameraDevices::feedWithASlowCloseLeavesItsMakerFree()
{
    const CapturesReleasedAtEnd releasedAtEnd;
    auto *feed = new CameraFeed("/dev/video0", [] { return std::make_unique<SlowClosingCapture>(1000); });
    // Polling and then waiting makes sure that the capture exists; a feed let go of before it
    // opened would have no slow close to test.
    feed->poll(QSize(10, 10));
    feed->waitForIdle();
    bool released = false;
    feed->whenReleased(this, [&released] { released = true; });
    QElapsedTimer clock;
    clock.start();
    const TurnWatch watch;
    delete feed;
    // Released once the close is done and its thread has ended; the thread
    // that made the feed ran its events all along.
    QTRY_VERIFY_WITH_TIMEOUT(released, 30000);
    // The close takes 1000 ms, so a report before that would have come ahead of the capture's end.
    QVERIFY(clock.elapsed() >= 1000);
    // Had the close run on this thread, the event loop would have stood still for about 1000 ms,
    // far beyond the 400 allowed.
    QVERIFY2(watch.longestMs() < 400, qPrintable(QString::number(watch.longestMs())));
}

void TestCameraDevices::valuesPerRoutine_data()
{
    QTest::addColumn<int>("camera");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<bool>("codec");

    // The lists fix the order as well as the values. Automatic focus is switched off before the
    // focus is set, since a camera commonly ignores or refuses a manual focus while the automatic
    // one is on.
    const QStringList fixed{"white-balance 0", "hue 0", "sharpness 25", "gamma 132", "gain 0"};
    const QStringList bottom = QStringList{"brightness -2", "contrast 30", "saturation 70"} + fixed
                               + QStringList{"auto-focus 0", "focus 300"};
    // The contrast of 16 and the saturation of 90 are the settings' defaults, as the test sets
    // neither for the top camera.
    const QStringList top = QStringList{"brightness 1", "contrast 16", "saturation 90"} + fixed
                            + QStringList{"auto-focus 0", "focus 120"};
    QTest::newRow("bottom main") << int(ScanCamera::Bottom) << int(CameraStage::Main)
                                 << QStringList{"select cam-b", "auto-exposure-mode 1"} + bottom << true;
    // Of the four cases, this is the one in which no codec is sent to the capture. The two warm-up
    // rows differ from the main ones in leaving out the exposure mode.
    QTest::newRow("top main keeps the codec") << int(ScanCamera::Top) << int(CameraStage::Main)
                                              << QStringList{"select cam-t", "auto-exposure-mode 1"} + top << false;
    QTest::newRow("bottom warm-up") << int(ScanCamera::Bottom) << int(CameraStage::WarmUp)
                                    << QStringList{"select cam-b"} + bottom << true;
    QTest::newRow("top warm-up") << int(ScanCamera::Top) << int(CameraStage::WarmUp)
                                 << QStringList{"select cam-t"} + top << true;
}

void TestCameraDevices::valuesPerRoutine()
{
    QFETCH(int, camera);
    QFETCH(int, stage);
    QFETCH(QStringList, controls);
    QFETCH(bool, codec);
    CamSettings settings;
    settings.brightnessB = -2;
    settings.contrastB = 30;
    settings.saturationB = 70;
    settings.focalB = 300;
    // None of the expected lines carries this value: of the exposure, the main stage sends the
    // mode alone.
    settings.exposureB = -7;
    settings.brightnessT = 1;
    settings.focalT = 120;
    const auto which = ScanCamera(camera);
    const CameraPictureValues values = pictureValues(settings, which);

    ListControls list;
    QStringList log;
    std::mutex mutex;
    const CapturesReleasedAtEnd releasedAtEnd;
    CameraFeed feed([&] { return std::make_unique<ScriptedCapture>(&log, &mutex, QString()); });
    applyCameraValues(list, &feed, which == ScanCamera::Bottom ? "cam-b" : "cam-t", which, CameraStage(stage), values);
    feed.waitForIdle();
    QCOMPARE(list.calls, controls);
    // The capture's log is compared whole. The feed is never polled, so there is no "grab", and it
    // is still alive, so there is no "released" yet.
    QStringList properties{QStringLiteral("prop %1 2592").arg(cv::CAP_PROP_FRAME_WIDTH),
                           QStringLiteral("prop %1 1944").arg(cv::CAP_PROP_FRAME_HEIGHT)};
    if (codec)
        properties << QStringLiteral("prop %1 %2").arg(cv::CAP_PROP_FOURCC).arg(cv::VideoWriter::fourcc('M', 'J', 'P', 'G'));
    // Declared last and so unlocked first when the test ends. The capture needs this mutex to log
    // its release, which releasedAtEnd waits for after the feed is gone.
    std::lock_guard<std::mutex> lock(mutex);
    QCOMPARE(log, properties);
}

void TestCameraDevices::valuesWithoutCameraOrControls()
{
    ListControls list;
    const CameraPictureValues values = pictureValues(CamSettings(), ScanCamera::Bottom);
    // The default focus of a CamSettings that nobody has changed.
    QCOMPARE(values.focus, 240);
    // A closed camera still gets its control values.
    applyCameraValues(list, nullptr, "cam-b", ScanCamera::Bottom, CameraStage::Main, values);
    // One selection, the exposure mode, three picture values, the five fixed ones, automatic focus
    // and focus make 12. Brightness is the first after the selection and the mode, hence position
    // 2.
    QCOMPARE(list.calls.size(), 12);
    QCOMPARE(list.calls.at(2), QString("brightness 0"));
    // A camera the controls do not know gets only its capture values.
    list.calls.clear();
    QStringList log;
    std::mutex mutex;
    const CapturesReleasedAtEnd releasedAtEnd;
    CameraFeed feed([&] { return std::make_unique<ScriptedCapture>(&log, &mutex, QString()); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no controls for .*cam-x"));
    applyCameraValues(list, &feed, "cam-x", ScanCamera::Bottom, CameraStage::Main, values);
    feed.waitForIdle();
    // After the failed selection no value is even tried, so the list stops at the attempt itself.
    QCOMPARE(list.calls, QStringList{"select cam-x"});
    std::lock_guard<std::mutex> lock(mutex);
    // Width, height and codec: the capture gets its values through the feed, whether or not the
    // controls know the camera.
    QCOMPARE(log.size(), 3);
}

QTEST_MAIN(TestCameraDevices)
#include "tst_cameradevices.moc"
