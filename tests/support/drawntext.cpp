#include "support/drawntext.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

namespace drawntext {

namespace {

// Takes every feature, so that the painter hands text over as text with its
// transform instead of turning it into paths; draws nothing.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine(const QWidget *widget, QVector<Run> &runs)
        : QPaintEngine(QPaintEngine::AllFeatures), m_widget(widget), m_runs(runs)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &baseline, const QTextItem &item) override
    {
        // The item's text is the stretch drawn in one font, so its outline
        // in that font (or the fallback the font database gives for its
        // letters) is what shows.
        const QString text = item.text();
        const QRectF letters = QFontMetricsF(item.font(), m_widget).tightBoundingRect(text);
        const QRectF box(baseline.x(), baseline.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        m_runs.append({text, m_transform.mapRect(letters.translated(baseline)), m_transform.mapRect(box)});
    }

private:
    const QWidget *m_widget;
    QVector<Run> &m_runs;
    QTransform m_transform;
};

// A device of the widget's metrics, larger than it, so that nothing drawn
// past its edges is lost before it is recorded.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(const QWidget *widget, QVector<Run> &runs) : m_widget(widget), m_engine(widget, runs) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const int room = 4 * std::max(m_widget->width(), m_widget->height()) + 1000;
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return room;
        case PdmWidthMM:
        case PdmHeightMM:
            return room * 254 / (10 * m_widget->logicalDpiX());
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
            return m_widget->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_widget->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_widget->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget *m_widget;
    mutable RecordingEngine m_engine;
};

}

QVector<Run> paintedBy(QWidget *widget)
{
    QVector<Run> runs;
    RecordingDevice device(widget, runs);
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return runs;
}

}
