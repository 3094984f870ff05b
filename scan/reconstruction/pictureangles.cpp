#include "scan/reconstruction/pictureangles.h"

#include "formats/fileaccess.h"
#include "scan/scanpicturename.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace recon {

namespace {

// Far above the largest series (two cameras of a few hundred pictures).
constexpr qint64 MaxFileBytes = 64 * 1024;
constexpr size_t MaxPictures = 2000;
// The degrees as written: three decimals, as many as the capture's clock
// gives meaning to.
constexpr int WrittenDecimals = 3;
// A series number has at most this many digits after the name's "00".
constexpr size_t MaxNumberDigits = 6;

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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

enum class LineOutcome { Picture, Malformed, NotOfTheSeries, OutOfRange };

// One line "<camera>_00<number>.jpg <degrees>", read by hand: the name as
// the series writes it, then blanks, then a decimal without sign or
// exponent, then nothing but blanks.
LineOutcome parseLine(std::string_view line, PictureAngle &out)
{
    size_t at = 0;
    if (line.size() < 4 || (line[0] != '0' && line[0] != '1') || line.substr(1, 3) != "_00")
        return LineOutcome::Malformed;
    at = 4;
    const size_t numberStart = at;
    while (at < line.size() && isDigit(line[at]))
        ++at;
    const std::string_view number = line.substr(numberStart, at - numberStart);
    if (number.empty() || number.size() > MaxNumberDigits || line.substr(at, 4) != ".jpg")
        return LineOutcome::Malformed;
    at += 4;
    const std::string_view name = line.substr(0, at);
    if (at >= line.size() || !isBlank(line[at]))
        return LineOutcome::Malformed;
    while (at < line.size() && isBlank(line[at]))
        ++at;
    const size_t degreesStart = at;
    while (at < line.size() && isDigit(line[at]))
        ++at;
    const size_t wholeEnd = at;
    if (wholeEnd == degreesStart)
        return LineOutcome::Malformed;
    if (at < line.size() && line[at] == '.') {
        ++at;
        const size_t fractionStart = at;
        while (at < line.size() && isDigit(line[at]))
            ++at;
        if (at == fractionStart)
            return LineOutcome::Malformed;
    }
    const std::string_view degrees = line.substr(degreesStart, at - degreesStart);
    while (at < line.size() && isBlank(line[at]))
        ++at;
    if (at != line.size())
        return LineOutcome::Malformed;

    // The names as the series writes them: four digits up to 99.
    if (!parsePictureName(name, out.camera, out.number))
        return LineOutcome::NotOfTheSeries;
    // More than three whole digits is beyond a turn whatever follows. A
    // number too small for a double (0.000...01) is out of range as the
    // model readers take it, not the turn's start.
    size_t firstWhole = degreesStart;
    while (firstWhole + 1 < wholeEnd && line[firstWhole] == '0')
        ++firstWhole;
    if (wholeEnd - firstWhole > 3)
        return LineOutcome::OutOfRange;
    double value = 0.0;
    const std::from_chars_result r =
        std::from_chars(degrees.data(), degrees.data() + degrees.size(), value, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range)
        return LineOutcome::OutOfRange;
    if (r.ec != std::errc() || r.ptr != degrees.data() + degrees.size())
        return LineOutcome::Malformed;
    const bool zero = degrees.find_first_of("123456789") == std::string_view::npos;
    if (!std::isfinite(value) || value < 0.0 || value >= 360.0 || (!zero && value < DBL_MIN))
        return LineOutcome::OutOfRange;
    out.degrees = value;
    return LineOutcome::Picture;
}

std::string lineCause(int lineNumber, const std::string &what)
{
    return "line " + std::to_string(lineNumber) + ": " + what;
}

// Each camera's angles, in the order of its pictures' numbers, go forward
// round the turntable: each a little beyond the one before, past the full
// turn into the next where a turn was begun before the first picture, and
// all of them within one turn. Equal angles are taken only at the turn's
// start, before the turntable set off: a camera's first pictures may all
// stand at 0 (its queue may hand over several frames taken before the
// start), none after a picture that stands elsewhere.
bool anglesGoForward(const std::vector<PictureAngle> &angles, const std::vector<int> &lines, std::string *error)
{
    // A smaller angle is the next turn's only when it is a short step
    // forward past the full turn (neighbouring pictures of a usable series
    // lie a few degrees apart); otherwise it goes back.
    constexpr double LongestPassOfTheTurn = 180.0;
    std::vector<size_t> order(angles.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return angles[a].camera != angles[b].camera ? angles[a].camera < angles[b].camera
                                                    : angles[a].number < angles[b].number;
    });
    const auto refuse = [&](size_t at, const PictureAngle &other, const char *how) {
        const PictureAngle &a = angles[order[at]];
        setError(error, lineCause(lines[order[at]], "the angle of "
                                                        + scanPictureFileName(ScanCamera(a.camera), a.number) + " ("
                                                        + writtenDegrees(a.degrees) + ") " + how + " that of "
                                                        + scanPictureFileName(ScanCamera(other.camera), other.number)
                                                        + " (" + writtenDegrees(other.degrees) + ")"));
        return false;
    };
    size_t first = 0;
    double turned = 0.0;
    for (size_t k = 1; k < order.size(); ++k) {
        const PictureAngle &before = angles[order[k - 1]];
        const PictureAngle &after = angles[order[k]];
        if (before.camera != after.camera) {
            first = k;
            turned = 0.0;
            continue;
        }
        // Nothing has turned yet while every picture so far stands at 0.
        if (after.degrees == 0.0 && before.degrees == 0.0 && turned == 0.0 && angles[order[first]].degrees == 0.0)
            continue;
        double step = after.degrees - before.degrees;
        if (step == 0.0)
            return refuse(k, before, "repeats");
        if (step < 0.0) {
            step += 360.0;
            if (step >= LongestPassOfTheTurn)
                return refuse(k, before, "goes back from");
        }
        turned += step;
        if (turned >= 360.0)
            return refuse(k, angles[order[first]], "comes round past");
    }
    return true;
}

} // namespace

bool parsePictureName(std::string_view name, int &camera, int &number)
{
    if (name.size() < 9 || (name[0] != '0' && name[0] != '1') || name.substr(1, 3) != "_00"
        || name.substr(name.size() - 4) != ".jpg")
        return false;
    const std::string_view digits = name.substr(4, name.size() - 8);
    if (digits.size() > MaxNumberDigits || !std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    camera = name[0] - '0';
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return scanPictureFileName(ScanCamera(camera), number) == name;
}

std::string writtenDegrees(double degrees)
{
    char text[32];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed, WrittenDecimals);
    return r.ec == std::errc() ? std::string(text, r.ptr) : std::string("?");
}

std::string pictureAnglesText(const std::vector<PictureAngle> &angles)
{
    std::string text = "# picture, degrees turned since the turn's start\n";
    // Nothing within a thousandth below a full turn is written as a full
    // turn, which the reader refuses; a zero of either sign is 0.000.
    constexpr double Last = 359.999;
    for (const PictureAngle &a : angles)
        text += scanPictureFileName(ScanCamera(a.camera), a.number) + ' '
            + writtenDegrees(a.degrees == 0.0 ? 0.0 : std::min(a.degrees, Last)) + '\n';
    return text;
}

std::optional<std::string> writablePictureAnglesText(const std::vector<PictureAngle> &angles, std::string *error)
{
    for (const PictureAngle &a : angles) {
        const bool namable = (a.camera == 0 || a.camera == 1) && a.number >= 0 && a.number < 1000000;
        if (!namable) {
            setError(error, "no picture of the series is camera " + std::to_string(a.camera) + "'s number "
                                + std::to_string(a.number));
            return std::nullopt;
        }
        if (!(a.degrees >= 0.0 && a.degrees < 360.0)) {
            char text[32];
            const std::to_chars_result r = std::to_chars(text, text + sizeof text, a.degrees, std::chars_format::general);
            setError(error, "the angle of " + scanPictureFileName(ScanCamera(a.camera), a.number) + " ("
                                + std::string(text, r.ec == std::errc() ? r.ptr : text)
                                + ") is not within a turn");
            return std::nullopt;
        }
    }
    // What the reader would refuse is not written: the file would only
    // stop the reconstruction later.
    std::string text = pictureAnglesText(angles);
    std::string refused;
    if (!parsePictureAngles(text, &refused)) {
        setError(error, "the angles would be refused as written: " + refused);
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<PictureAngle>> parsePictureAngles(const std::string &text, std::string *error)
{
    if (text.size() > size_t(MaxFileBytes)) {
        setError(error, "larger than any series");
        return std::nullopt;
    }
    std::vector<PictureAngle> angles;
    std::vector<int> lines;
    std::set<std::pair<int, int>> seen;
    const std::string_view all(text);
    int lineNumber = 0;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view row = all.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!row.empty() && row.back() == '\r')
            row.remove_suffix(1);
        // Lines ended by a carriage return alone would read as one remark.
        if (row.find('\r') != std::string_view::npos) {
            setError(error, lineCause(lineNumber, "a carriage return without a line feed ends a line"));
            return std::nullopt;
        }
        if (row.empty() || row[0] == '#')
            continue;
        PictureAngle a;
        switch (parseLine(row, a)) {
        case LineOutcome::Picture:
            break;
        case LineOutcome::Malformed:
            setError(error, lineCause(lineNumber, "not a picture's name and angle"));
            return std::nullopt;
        case LineOutcome::NotOfTheSeries:
            setError(error, lineCause(lineNumber, "not a picture name of the series"));
            return std::nullopt;
        case LineOutcome::OutOfRange:
            setError(error, lineCause(lineNumber, "angle out of range"));
            return std::nullopt;
        }
        if (!seen.insert({a.camera, a.number}).second) {
            setError(error, lineCause(lineNumber, "picture named twice"));
            return std::nullopt;
        }
        if (angles.size() >= MaxPictures) {
            setError(error, "more pictures than any series");
            return std::nullopt;
        }
        angles.push_back(a);
        lines.push_back(lineNumber);
    }
    if (angles.empty()) {
        setError(error, "it names no picture");
        return std::nullopt;
    }
    if (!anglesGoForward(angles, lines, error))
        return std::nullopt;
    return angles;
}

std::optional<std::vector<PictureAngle>> readPictureAngles(const std::string &folder, bool *present, std::string *error)
{
    const QString path = QString::fromStdString(joinFolder(folder));
    const QFileInfo info(path);
    // A link that leads nowhere is there all the same.
    const bool there = info.exists() || info.isSymLink();
    if (present)
        *present = there;
    if (!there)
        return std::vector<PictureAngle>();
    if (!fileaccess::staysInItsFolder(path)) {
        setError(error, "cannot read " + path.toStdString() + ": it is a link out of its folder");
        return std::nullopt;
    }
    QByteArray bytes;
    QString cause;
    if (!fileaccess::readRegularFile(path, MaxFileBytes, bytes, &cause)) {
        setError(error, cause.toStdString());
        return std::nullopt;
    }
    return parsePictureAngles(bytes.toStdString(), error);
}

bool writePictureAngles(const std::string &folder, const std::vector<PictureAngle> &angles, std::string *error)
{
    // Written beside its name and renamed into place: a link at the name is
    // replaced, never written through.
    const std::optional<std::string> written = writablePictureAnglesText(angles, error);
    if (!written)
        return false;
    const QByteArray text = QByteArray::fromStdString(*written);
    OutputSet output;
    QString cause;
    OutputFile *file = output.open(QString::fromStdString(joinFolder(folder)), &cause);
    const bool done = file && OutputSet::write(*file, text, &cause) && output.commit(&cause);
    if (!done)
        setError(error, cause.toStdString());
    return done;
}

} // namespace recon
