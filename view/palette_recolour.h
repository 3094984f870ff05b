#pragma once
// The palette's recolouring of a whole model: the texture picture or the
// vertex colours, always from the colours as loaded, so settings never add
// up. A 4096 x 4096 picture is recoloured on every core; the recolourer runs
// it off the GUI thread and drops a request as soon as a newer one arrives.
#include "view/color_adjustments.h"

#include <QImage>
#include <QObject>
#include <QThread>
#include <QVector4D>
#include <QVector>

#include <atomic>
#include <functional>

// Factors of a setting: brightness and contrast 0.5 to 1.5, saturation 0 to
// 2; 50 gives 1 for all three.
struct PaletteFactors {
    double brightness;
    double contrast;
    double saturation;
};
PaletteFactors paletteFactors(const Color_Adjustments &adjustments);

// The picture recoloured pixel by pixel: saturation and value (0 to 255)
// scaled and clamped with the hue kept, then each channel's distance from
// 127 scaled by the contrast factor and clamped to 0 to 255; opaque. Returns
// a null image when `cancelled` says so part way.
QImage recolourTexture(const QImage &original, const Color_Adjustments &adjustments,
                       const std::function<bool()> &cancelled = {});

// The vertex colours recoloured (alpha kept); channels clamped to 0 to 1.
// Empty when `cancelled` says so part way.
QVector<QVector4D> recolourVertexColours(const QVector<QVector4D> &base, const Color_Adjustments &adjustments,
                                         const std::function<bool()> &cancelled = {});

// The picture as a GL texture's mip chain: full size first, each level half
// the one before down to 1 x 1, rows bottom-up in RGBA byte order.
QVector<QImage> textureLevels(const QImage &picture);

// One recolouring's result: the picture with its mip chain, or the colours.
struct PaletteResult {
    Color_Adjustments adjustments;
    QImage texture;
    QVector<QImage> textureLevels;
    QVector<QVector4D> colours;
};

// Recolours on a thread of its own. Each request supersedes the ones before
// it: a superseded request is skipped or stopped part way and never
// delivered. `recoloured` is emitted in the owner's thread.
class PaletteRecolourer : public QObject
{
    Q_OBJECT
public:
    explicit PaletteRecolourer(QObject *parent = nullptr);
    ~PaletteRecolourer() override;

    // Recolours `texture` when it is not null, otherwise `colours`.
    void request(const QImage &texture, const QVector<QVector4D> &colours, const Color_Adjustments &adjustments);
    // Drops every request not yet delivered.
    void cancel();
    bool busy() const { return m_latest.load() != m_delivered; }

signals:
    void recoloured(const PaletteResult &result);

private:
    QThread m_thread;
    QObject *m_worker;
    std::atomic<int> m_latest{0};
    int m_delivered = 0;
};
