#pragma once
// The 3D view: draws the scanned or opened model and runs model file input
// and output in a mesh thread of its own.
#include <QFileInfo>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QString>
#include <QThread>

class ViewWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit ViewWidget(QWidget *parent = nullptr);
    ~ViewWidget() override;

    // Slice mode on or off: the cursor becomes the slice cursor, or the
    // selection is cleared and the cursor is the arrow again.
    void modeSwitch(bool planeCut);

    bool flag_isPlaneCut = false;

    QString appDataPath() const { return m_appDataPath; }
    QString tempPath() const { return m_tempPath; }
    QString iniPath() const { return m_iniPath; }
    float backgroundRed() const { return m_bgRed; }
    float backgroundGreen() const { return m_bgGreen; }
    float backgroundBlue() const { return m_bgBlue; }
    bool openQCT() const { return m_openQCT; }

public slots:
    void slot_loadMesh(QFileInfo file);
    void slot_exportMesh(QFileInfo file);
    void slot_openQCT(bool enabled);
    // Reads the background colour from the settings file and repaints.
    void loadBGColor();

signals:
    void signal_loadMesh_finished();
    void signal_exportMesh_finished();
    void signal_loadMesh_failed(int code);
    void signal_mouse_release(int count);
    void signal_mouse_move_Mac();
    void signal_mouse_press();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    QThread m_meshThread;
    QString m_appDataPath;
    QString m_tempPath;
    QString m_iniPath;
    float m_bgRed = 140.0f / 255.0f;
    float m_bgGreen = 140.0f / 255.0f;
    float m_bgBlue = 140.0f / 255.0f;
    bool m_openQCT = false;
};
