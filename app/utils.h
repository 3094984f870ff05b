#pragma once
// Small stateless helpers: folder removal and copy, RGB/HSV conversion and
// conversions between QImage and cv::Mat.
#include <QImage>
#include <QString>
#include <opencv2/core.hpp>

struct _RGB {
    float r;
    float g;
    float b;
};

struct _HSV {
    double h;
    double s;
    double v;
};

bool removeDir(const QString &dirName);
bool copyDir(QString source, QString target, bool flag);

_HSV RGBToHSV(_RGB rgb);
_RGB HSVToRGB(_HSV hsv);
double _Min(double a, double b);
double _Max(double a, double b);

cv::Mat QImageToCvMat(const QImage &image, bool cloneImageData);
QImage Mat2QImage(cv::Mat mat);
cv::Mat rotateImg90(cv::Mat src);
cv::Mat rotateImg270(cv::Mat src);
