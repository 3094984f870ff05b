/*
 * Recolours a loaded model for the palette away from the GUI thread. A request takes the next
 * number from m_latest and is queued to the worker, which recolours the texture and builds its mip
 * chain, or recolours the vertex colours, in stripes that OpenCV spreads over the cores. The
 * result is then queued back to the recolourer's own thread. The number is compared before each
 * stripe and at the hand-overs, so a newer request or a cancel ends older work. Call request,
 * cancel and busy from the recolourer's own thread: m_delivered is not atomic.
 */
#include "view/palette_recolour.h"

#include "view/palette_colour.h"

#include <QMetaObject>
#include <QtGlobal>
#include <algorithm>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

// Settings of 75 give 1.25 for brightness and contrast and 1.5 for saturation. applyPalette works
// out the same factors itself, so a changed scale here reaches textures but not vertex colours.
PaletteFactors paletteFactors(const Color_Adjustments &a)
{
    return {a.brightness / 100.0 + 0.5, a.contrast / 100.0 + 0.5, a.saturation / 100.0 * 2.0};
}

namespace {

// Rows per work unit: small enough to stop soon after a cancel, large
// enough to keep the bookkeeping out of the way.
constexpr int RowsPerStripe = 64;

// One pixel in the 0 to 255 hue-saturation-value model: value is the
// largest channel, saturation the spread over it; the hue is the middle
// channel's place between the other two, kept as is while the largest and
// smallest channel move to their new value and saturation.
inline QRgb recolourPixel(QRgb pixel, double sF, double bF, const uchar *contrastLut)
{
    // With saturation doubled and brightness neutral, (200, 100, 50) has sat 191, which doubles to
    // 382 and stops at 255; newLo becomes 0, scale 200/150, and the colour before contrast is
    // (200, 67, 0).
    const int c[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int hi = std::max({c[0], c[1], c[2]});
    const int lo = std::min({c[0], c[1], c[2]});
    const int spread = hi - lo;
    const int sat = hi == 0 ? 0 : (spread * 255 + hi / 2) / hi;
    const int newValue = std::min(255, int(hi * bF));
    const int newSat = std::min(255, int(sat * sF));
    int out[3];
    // Grey and black pixels have no hue to keep, and their zero spread would be a divisor below.
    if (spread == 0 || newSat == 0) {
        out[0] = out[1] = out[2] = newValue;
    } else {
        const float newHi = float(newValue);
        const float newLo = newHi * float(255 - newSat) / 255.0f;
        const float scale = (newHi - newLo) / float(spread);
        for (int k = 0; k < 3; ++k)
            out[k] = int(newLo + float(c[k] - lo) * scale + 0.5f);
    }
    return qRgb(contrastLut[out[0]], contrastLut[out[1]], contrastLut[out[2]]);
}

}

QImage recolourTexture(const QImage &original, const Color_Adjustments &adjustments,
                       const std::function<bool()> &cancelled)
{
    if (original.isNull())
        return QImage();
    // The loops read each row as QRgb, so the source needs 32 bits per pixel in that channel
    // order.
    const QImage source = original.format() == QImage::Format_RGB32 || original.format() == QImage::Format_ARGB32
                              ? original
                              : original.convertToFormat(QImage::Format_RGB32);
    const PaletteFactors f = paletteFactors(adjustments);
    uchar contrastLut[256];
    // At contrast 100 the factor is 1.5: 0 maps to -63 and is clamped to 0, 255 maps to 319 and is
    // clamped to 255, and 127 stays put.
    for (int x = 0; x < 256; ++x)
        contrastLut[x] = uchar(qBound(0, int((x - 127) * f.contrast + 127), 255));

    QImage result(source.size(), QImage::Format_RGB32);
    std::atomic<bool> stopped{false};
    const int rows = source.height();
    const int width = source.width();
    // The stripe count rounds up: 100 rows make two stripes, the second ending at row 100.
    cv::parallel_for_(cv::Range(0, (rows + RowsPerStripe - 1) / RowsPerStripe), [&](const cv::Range &r) {
        for (int stripe = r.start; stripe < r.end; ++stripe) {
            // Several pool threads call cancelled at once, so it must tolerate that; the first to
            // see a cancel sets stopped for the others.
            if (stopped.load(std::memory_order_relaxed) || (cancelled && cancelled())) {
                stopped = true;
                return;
            }
            const int end = std::min(rows, (stripe + 1) * RowsPerStripe);
            for (int y = stripe * RowsPerStripe; y < end; ++y) {
                const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
                // The non-const scanLine detaches a shared image, so result must have no second
                // copy while the stripes write.
                QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
                for (int x = 0; x < width; ++x)
                    out[x] = recolourPixel(in[x], f.saturation, f.brightness, contrastLut);
            }
        }
    });
    return stopped ? QImage() : result;
}

QVector<QVector4D> recolourVertexColours(const QVector<QVector4D> &base, const Color_Adjustments &adjustments,
                                         const std::function<bool()> &cancelled)
{
    QVector<QVector4D> result(base.size());
    std::atomic<bool> stopped{false};
    const QVector4D *in = base.constData();
    // Taken once before the threads start, so no thread goes through the vector's own detach
    // check.
    QVector4D *out = result.data();
    constexpr int PerStripe = 16384;
    cv::parallel_for_(cv::Range(0, (base.size() + PerStripe - 1) / PerStripe), [&](const cv::Range &r) {
        for (int stripe = r.start; stripe < r.end; ++stripe) {
            if (stopped.load(std::memory_order_relaxed) || (cancelled && cancelled())) {
                stopped = true;
                return;
            }
            const int end = std::min(base.size(), (stripe + 1) * PerStripe);
            for (int i = stripe * PerStripe; i < end; ++i) {
                const PaletteColour c = applyPalette({in[i].x(), in[i].y(), in[i].z()}, adjustments.brightness,
                                                     adjustments.contrast, adjustments.saturation);
                out[i] = QVector4D(c.r, c.g, c.b, in[i].w());
            }
        }
    });
    return stopped ? QVector<QVector4D>() : result;
}

QVector<QImage> textureLevels(const QImage &picture)
{
    QVector<QImage> levels;
    if (picture.isNull())
        return levels;
    levels.append(picture.convertToFormat(QImage::Format_RGBA8888).mirrored());
    // An odd size rounds down and a side stops at 1: 5 x 2 is followed by 2 x 1, then 1 x 1.
    while (levels.last().width() > 1 || levels.last().height() > 1) {
        const QImage &above = levels.last();
        QImage level(std::max(1, above.width() / 2), std::max(1, above.height() / 2), QImage::Format_RGBA8888);
        // Both matrices wrap the images' own memory, padding included; because the target already
        // has the right size and type, resize writes straight into level.
        const cv::Mat from(above.height(), above.width(), CV_8UC4, const_cast<uchar *>(above.constBits()),
                           size_t(above.bytesPerLine()));
        cv::Mat to(level.height(), level.width(), CV_8UC4, level.bits(), size_t(level.bytesPerLine()));
        cv::resize(from, to, to.size(), 0, 0, cv::INTER_AREA);
        levels.append(level);
    }
    return levels;
}

PaletteRecolourer::PaletteRecolourer(QObject *parent)
    : QObject(parent)
    , m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("palette"));
    // The worker has no parent because Qt refuses to move an object that has one; it serves only
    // as the context that makes queued lambdas run in m_thread.
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

PaletteRecolourer::~PaletteRecolourer()
{
    // Cancelling first lets a running job stop at its next stripe; the wait is needed because jobs
    // read m_latest through this.
    cancel();
    m_thread.quit();
    m_thread.wait();
}

void PaletteRecolourer::request(const QImage &texture, const QVector<QVector4D> &colours,
                                const Color_Adjustments &adjustments)
{
    const int generation = ++m_latest;
    QMetaObject::invokeMethod(m_worker, [this, generation, texture, colours, adjustments] {
        const auto superseded = [this, generation] { return m_latest.load() != generation; };
        if (superseded())
            return;
        PaletteResult result;
        result.adjustments = adjustments;
        if (!texture.isNull()) {
            result.texture = recolourTexture(texture, adjustments, superseded);
            if (result.texture.isNull())
                return;
            // Laid out for the GPU here: the GUI thread only copies it.
            result.textureLevels = textureLevels(result.texture);
        } else {
            result.colours = recolourVertexColours(colours, adjustments, superseded);
        }
        // Needed for the colours too: an empty vector can mean a stopped job or an empty model, so
        // the number decides.
        if (superseded())
            return;
        // A newer request or a cancel may arrive while this call waits in the event queue, hence
        // one more comparison on arrival.
        QMetaObject::invokeMethod(this, [this, generation, result] {
            if (m_latest.load() != generation)
                return;
            // Set before the signal, so busy() is already false in directly connected slots and a
            // request made there keeps its own number.
            m_delivered = generation;
            emit recoloured(result);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void PaletteRecolourer::cancel()
{
    // A new number supersedes everything queued or running; nothing is
    // delivered until the next request.
    m_delivered = ++m_latest;
}
