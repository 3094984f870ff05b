#include "scan/reconstruction/pictureangles.h"

#include "scan/scanpicturename.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cmath>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

namespace recon {

namespace {

// Far above the largest series (two cameras of a few hundred pictures).
constexpr qint64 MaxFileBytes = 64 * 1024;
constexpr size_t MaxPictures = 2000;

std::string joinFolder(const std::string &folder)
{
    return folder.empty() || folder.back() == '/' ? folder + PictureAnglesFileName
                                                  : folder + '/' + PictureAnglesFileName;
}

void setError(std::string *error, const std::string &text)
{
    if (error)
        *error = text;
}

} // namespace

std::string pictureAnglesText(const std::vector<PictureAngle> &angles)
{
    std::string text = "# picture, degrees turned since the turn's start\n";
    for (const PictureAngle &a : angles) {
        char degrees[32];
        std::snprintf(degrees, sizeof degrees, "%.3f", a.degrees);
        text += scanPictureFileName(ScanCamera(a.camera), a.number) + ' ' + degrees + '\n';
    }
    return text;
}

std::optional<std::vector<PictureAngle>> parsePictureAngles(const std::string &text, std::string *error)
{
    if (text.size() > size_t(MaxFileBytes)) {
        setError(error, "larger than any series");
        return std::nullopt;
    }
    static const std::regex line(R"(^([01])_00(\d+)\.jpg[ \t]+([0-9]+(\.[0-9]+)?)[ \t]*\r?$)");
    std::vector<PictureAngle> angles;
    std::set<std::pair<int, int>> seen;
    std::istringstream in(text);
    std::string row;
    int lineNumber = 0;
    while (std::getline(in, row)) {
        ++lineNumber;
        if (row.empty() || row[0] == '#' || row == "\r")
            continue;
        std::smatch m;
        if (!std::regex_match(row, m, line) || m[2].length() > 6) {
            setError(error, "line " + std::to_string(lineNumber) + ": not a picture's name and angle");
            return std::nullopt;
        }
        PictureAngle a;
        a.camera = m[1].str() == "1" ? 1 : 0;
        a.number = std::stoi(m[2].str());
        a.degrees = std::stod(m[3].str());
        // The names as the series writes them: four digits up to 99.
        if (scanPictureFileName(ScanCamera(a.camera), a.number) != m[0].str().substr(0, m[0].str().find_first_of(" \t"))) {
            setError(error, "line " + std::to_string(lineNumber) + ": not a picture name of the series");
            return std::nullopt;
        }
        if (!std::isfinite(a.degrees) || a.degrees >= 360.0) {
            setError(error, "line " + std::to_string(lineNumber) + ": angle out of range");
            return std::nullopt;
        }
        if (!seen.insert({a.camera, a.number}).second) {
            setError(error, "line " + std::to_string(lineNumber) + ": picture named twice");
            return std::nullopt;
        }
        if (angles.size() >= MaxPictures) {
            setError(error, "more pictures than any series");
            return std::nullopt;
        }
        angles.push_back(a);
    }
    return angles;
}

std::optional<std::vector<PictureAngle>> readPictureAngles(const std::string &folder, bool *present, std::string *error)
{
    const QString path = QString::fromStdString(joinFolder(folder));
    if (present)
        *present = QFile::exists(path);
    if (!QFile::exists(path))
        return std::vector<PictureAngle>();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, "cannot be read: " + file.errorString().toStdString());
        return std::nullopt;
    }
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    return parsePictureAngles(bytes.toStdString(), error);
}

bool writePictureAngles(const std::string &folder, const std::vector<PictureAngle> &angles)
{
    QSaveFile file(QString::fromStdString(joinFolder(folder)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = pictureAnglesText(angles);
    return file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit();
}

} // namespace recon
