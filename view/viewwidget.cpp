#include "view/viewwidget.h"

#include <QCursor>
#include <QDebug>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>

ViewWidget::ViewWidget(QWidget *parent) : QOpenGLWidget(parent)
{
    m_appDataPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    m_tempPath = m_appDataPath + QStringLiteral("/temp");
    m_iniPath = m_appDataPath + QStringLiteral("/config.ini");
    loadBGColor();
    m_meshThread.setObjectName(QStringLiteral("mesh I/O"));
    m_meshThread.start(QThread::InheritPriority);
}

ViewWidget::~ViewWidget()
{
    m_meshThread.quit();
    m_meshThread.wait();
}

void ViewWidget::modeSwitch(bool planeCut)
{
    flag_isPlaneCut = planeCut;
    if (planeCut)
        setCursor(QCursor(QPixmap(QStringLiteral(":/icon/picture/ic_slice_cursor.png")), 0, 0));
    else
        setCursor(Qt::ArrowCursor);
}

void ViewWidget::slot_loadMesh(QFileInfo file)
{
    qDebug() << "slot_loadMesh" << file.filePath();
}

void ViewWidget::slot_exportMesh(QFileInfo file)
{
    qDebug() << "slot_exportMesh" << file.filePath();
}

void ViewWidget::slot_openQCT(bool enabled)
{
    m_openQCT = enabled;
}

void ViewWidget::loadBGColor()
{
    QSettings settings(m_iniPath, QSettings::IniFormat);
    const int r = settings.value(QStringLiteral("BackgroundColorR"), 140).toInt();
    const int g = settings.value(QStringLiteral("BackgroundColorG"), 140).toInt();
    const int b = settings.value(QStringLiteral("BackgroundColorB"), 140).toInt();
    m_bgRed = r / 255.0f;
    m_bgGreen = g / 255.0f;
    m_bgBlue = b / 255.0f;
    update();
    qDebug() << "Kesta BGColorR = " << r;
    qDebug() << "Kesta BGColorG = " << g;
    qDebug() << "Kesta BGColorB = " << b;
}

void ViewWidget::initializeGL()
{
    initializeOpenGLFunctions();
}

void ViewWidget::paintGL()
{
    glClearColor(m_bgRed, m_bgGreen, m_bgBlue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
