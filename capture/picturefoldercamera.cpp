// Picture-folder cameras (PictureFolderCameraBackend in camerabackend.h):
// cameras without a device, for tests and demonstrations.
#include "capture/camerabackend.h"

#include "app/logging.h"
#include "capture/cameracontrol.h"
#include "capture/cameradiscovery.h"
#include "capture/turntablemotion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The largest frame a picture camera scales to: a little above the scanner
// cameras' 2592 x 1944.
constexpr int kMaxFrameSide = 8192;

// The longest close a picture camera can be told to take.
constexpr int kMaxCloseMs = 60000;

// What a picture camera does with each frame query.
struct PictureScript {
    QString pattern;     // G good, E empty, repeated; empty: always good
    int emptyAfter = -1; // queries after which all are empty; -1 never
    int hangAfter = -1;  // queries after which each never returns; -1 never
    int closeMs = 0;     // how long the capture's close takes
    cv::Size frameSize;  // frames scaled to it; empty: as the files are

    bool emptyAt(qint64 query) const
    {
        if (emptyAfter >= 0 && query >= emptyAfter)
            return true;
        return !pattern.isEmpty() && pattern.at(int(query % pattern.size())) == QLatin1Char('E');
    }

    // A camera that stopped answering: the read never returns, as a device
    // whose driver waits for a frame that never comes.
    void hangAt(qint64 query, const QString &name) const
    {
        if (hangAfter < 0 || query < hangAfter)
            return;
        qCDebug(lcCamera).noquote() << name + QStringLiteral(": read") << query + 1 << "hangs for good";
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
};

// The capture's close, as slow as the script says, on the thread that
// closes it.
class ScriptedClose
{
public:
    ScriptedClose(QString name, int ms) : m_name(std::move(name)), m_ms(ms) {}
    ~ScriptedClose()
    {
        if (m_ms <= 0)
            return;
        qCDebug(lcCamera).noquote() << m_name + QStringLiteral(": closing takes") << m_ms << "ms";
        std::this_thread::sleep_for(std::chrono::milliseconds(m_ms));
        qCDebug(lcCamera).noquote() << m_name + QStringLiteral(": closed");
    }
    ScriptedClose(const ScriptedClose &) = delete;
    ScriptedClose &operator=(const ScriptedClose &) = delete;

private:
    QString m_name;
    int m_ms;
};

cv::Mat readPicture(const QString &file, const cv::Size &frameSize)
{
    cv::Mat picture = cv::imread(QFile::encodeName(file).toStdString(), cv::IMREAD_COLOR);
    if (picture.empty() || frameSize.empty() || picture.size() == frameSize)
        return picture;
    cv::Mat scaled;
    cv::resize(picture, scaled, frameSize, 0, 0, cv::INTER_LINEAR);
    return scaled;
}

// "<width>x<height>" with both sides 1 to kMaxFrameSide; empty otherwise.
cv::Size frameSizeFromText(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,5})\\s*x\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return cv::Size();
    const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
    if (w < 1 || h < 1 || w > kMaxFrameSide || h > kMaxFrameSide)
        return cv::Size();
    return cv::Size(w, h);
}

class CaptureProperties
{
public:
    bool set(int property, double value)
    {
        m_properties[property] = value;
        return true;
    }
    double get(int property) const
    {
        const auto it = m_properties.find(property);
        return it == m_properties.end() ? 0.0 : it->second;
    }

private:
    std::map<int, double> m_properties;
};

// Returns the folder's pictures in name order, one per read, over and over.
class PictureCapture : public CameraCapture
{
public:
    PictureCapture(QString name, QStringList files, PictureScript script, PictureFolderCameraBackend::Clock clock)
        : m_name(std::move(name)), m_files(std::move(files)), m_script(std::move(script)), m_clock(std::move(clock)),
          m_close(m_name, m_script.closeMs)
    {
    }
    cv::Mat grabFrame() override
    {
        m_script.hangAt(m_queries, m_name);
        m_frameTime = m_clock();
        if (m_script.emptyAt(m_queries++) || m_files.isEmpty())
            return cv::Mat();
        const QString file = m_files.at(m_next);
        m_next = (m_next + 1) % m_files.size();
        return readPicture(file, m_script.frameSize);
    }
    bool setProperty(int property, double value) override { return m_properties.set(property, value); }
    double property(int property) const override { return m_properties.get(property); }
    std::optional<qint64> frameTimeMs() const override { return m_frameTime; }

private:
    QString m_name;
    QStringList m_files;
    PictureScript m_script;
    PictureFolderCameraBackend::Clock m_clock;
    qint64 m_frameTime = 0;
    qint64 m_queries = 0;
    int m_next = 0;
    CaptureProperties m_properties;
    ScriptedClose m_close;
};

// Returns the picture made for the angle nearest the turntable's at the
// moment of each read, so that which picture a read gives depends on when it
// is made and not on how many reads came before (previews included).
class TurntablePictureCapture : public CameraCapture
{
public:
    struct Picture {
        double angle;
        QString file;
    };

    TurntablePictureCapture(QString name, std::vector<Picture> pictures, PictureScript script, QString motionFile,
                            PictureFolderCameraBackend::Clock clock)
        : m_name(std::move(name)), m_pictures(std::move(pictures)), m_script(std::move(script)),
          m_motionFile(std::move(motionFile)), m_clock(std::move(clock)), m_close(m_name, m_script.closeMs)
    {
    }

    cv::Mat grabFrame() override
    {
        m_script.hangAt(m_queries, m_name);
        m_frameTime = m_clock();
        if (m_script.emptyAt(m_queries++) || m_pictures.empty())
            return cv::Mat();
        const double angle = currentAngle(m_frameTime);
        const int nearest = nearestPicture(angle);
        if (nearest != m_shown) {
            m_frame = readPicture(m_pictures[size_t(nearest)].file, m_script.frameSize);
            m_shown = m_frame.empty() ? -1 : nearest;
            qCDebug(lcCamera).noquote() << m_name + QStringLiteral(": turntable at") << QString::number(angle, 'f', 2)
                                        << "degrees: picture" << QFileInfo(m_pictures[size_t(nearest)].file).fileName()
                                        << "(frame at" << m_frameTime << "ms)";
        }
        // The caller owns its frame; the kept one stays for the next read.
        return m_frame.clone();
    }
    bool setProperty(int property, double value) override { return m_properties.set(property, value); }
    double property(int property) const override { return m_properties.get(property); }
    std::optional<qint64> frameTimeMs() const override { return m_frameTime; }

private:
    double currentAngle(qint64 now)
    {
        // A file being replaced or not yet written leaves the last motion read.
        if (!m_motionFile.isEmpty()) {
            if (const std::optional<TurntableMotion> motion = readTurntableMotion(m_motionFile))
                m_motion = *motion;
            else if (!m_warned && !m_motion) {
                m_warned = true;
                qCWarning(lcCamera).noquote() << "no turntable motion in" << m_motionFile
                                              << "yet; the turntable stands at 0";
            }
        }
        return m_motion ? m_motion->angleAt(now) : 0.0;
    }

    int nearestPicture(double angle) const
    {
        int best = 0;
        double bestDistance = 1e300;
        for (size_t i = 0; i < m_pictures.size(); ++i) {
            double d = std::fmod(std::fabs(m_pictures[i].angle - angle), 360.0);
            d = std::min(d, 360.0 - d);
            if (d < bestDistance) {
                bestDistance = d;
                best = int(i);
            }
        }
        return best;
    }

    QString m_name;
    std::vector<Picture> m_pictures;
    PictureScript m_script;
    QString m_motionFile;
    PictureFolderCameraBackend::Clock m_clock;
    qint64 m_frameTime = 0;
    std::optional<TurntableMotion> m_motion;
    bool m_warned = false;
    qint64 m_queries = 0;
    int m_shown = -1;
    cv::Mat m_frame;
    CaptureProperties m_properties;
    ScriptedClose m_close;
};

// Ids in device.ini: decimal, or hexadecimal with "0x" in either case.
QString pictureDeviceId(const QString &text)
{
    const QString t = text.trimmed();
    const bool hex = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const std::optional<quint16> id = usbIdFromText(t, hex ? 16 : 10);
    return id ? QString::number(*id) : QString();
}

} // namespace

PictureFolderCameraBackend::PictureFolderCameraBackend(QString root, QString turntableFile, Clock clock)
    : m_root(std::move(root)), m_turntableFile(std::move(turntableFile)),
      m_clock(clock ? std::move(clock) : Clock(turntableClockMs))
{
}

QList<CameraDeviceInfo> PictureFolderCameraBackend::devices() const
{
    QList<CameraDeviceInfo> list;
    QDir root(m_root);
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        const QString path = root.filePath(folder);
        const QString ini = path + QStringLiteral("/device.ini");
        if (!QFileInfo(ini).isFile())
            continue;
        QSettings s(ini, QSettings::IniFormat);
        CameraDeviceInfo info;
        info.name = s.value(QStringLiteral("name"), folder).toString();
        info.vendorId = pictureDeviceId(s.value(QStringLiteral("vendorId")).toString());
        info.productId = pictureDeviceId(s.value(QStringLiteral("productId")).toString());
        info.uniqueId = s.value(QStringLiteral("uniqueId"), folder).toString();
        info.location = path;
        list.append(info);
    }
    return list;
}

std::unique_ptr<CameraCapture> PictureFolderCameraBackend::openDevice(const CameraDeviceInfo &device)
{
    QDir dir(device.location);
    QSettings s(dir.filePath(QStringLiteral("device.ini")), QSettings::IniFormat);
    if (!s.value(QStringLiteral("opens"), true).toBool()) {
        qCWarning(lcCamera).noquote() << "cannot open" << device.location;
        return nullptr;
    }
    PictureScript script;
    script.pattern = s.value(QStringLiteral("pattern")).toString().toUpper();
    script.emptyAfter = s.value(QStringLiteral("emptyAfter"), -1).toInt();
    script.hangAfter = s.value(QStringLiteral("hangAfter"), -1).toInt();
    // Bounded: a close is a test's stand-in for a slow device, not a stall.
    script.closeMs = qBound(0, s.value(QStringLiteral("closeMs"), 0).toInt(), kMaxCloseMs);
    if (s.contains(QStringLiteral("frameSize"))) {
        script.frameSize = frameSizeFromText(s.value(QStringLiteral("frameSize")).toString());
        if (script.frameSize.empty())
            qCWarning(lcCamera).noquote() << "frameSize of" << device.location << "is no <width>x<height>; left out";
    }
    const QStringList names = dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")},
                                            QDir::Files, QDir::Name);
    // A test tells by it that a camera opened only once the one it replaces
    // had closed.
    qCDebug(lcCamera).noquote() << dir.dirName() + QStringLiteral(": opened");
    if (!s.value(QStringLiteral("turntable"), false).toBool()) {
        QStringList files;
        for (const QString &name : names)
            files.append(dir.filePath(name));
        return std::make_unique<PictureCapture>(dir.dirName(), files, script, m_clock);
    }
    std::vector<TurntablePictureCapture::Picture> pictures;
    for (const QString &name : names) {
        bool ok = false;
        const double angle = QFileInfo(name).completeBaseName().toDouble(&ok);
        if (ok && std::isfinite(angle))
            pictures.push_back({angle, dir.filePath(name)});
        else
            qCWarning(lcCamera).noquote() << "picture" << name << "of" << device.location
                                          << "is named by no turntable angle; left out";
    }
    return std::make_unique<TurntablePictureCapture>(dir.dirName(), std::move(pictures), script, m_turntableFile,
                                                     m_clock);
}

std::unique_ptr<CameraControls> PictureFolderCameraBackend::createControls()
{
    return std::make_unique<RecordingCameraControls>([this] { return devices(); },
                                                     QDir(m_root).filePath(QStringLiteral("controls.log")));
}
