// libFuzzer target for the reader of the pictures' angle file: the bytes are
// the file in the working folder. Whatever they are, the reader refuses them
// with a cause or gives at least one picture of the series, each once, at
// angles within a turn that go forward round it in each camera's numbers,
// where only a camera's first pictures, taken before the turntable set off,
// share an angle (0); the file read from the disk gives what its text gives;
// what is accepted, written again, reads back as the same pictures at the
// same angles to the writer's thousandth; and the writer, handed any angle
// (the input's first bytes as a number), writes only what the reader takes.
#include "fuzz/fuzz_common.h"
#include "scan/reconstruction/pictureangles.h"
#include "scan/scanpicturename.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <string>

namespace {

QTemporaryDir *folder = nullptr;

void checkAccepted(const std::vector<recon::PictureAngle> &angles)
{
    std::set<std::pair<int, int>> seen;
    for (const recon::PictureAngle &a : angles) {
        if (a.camera != 0 && a.camera != 1)
            __builtin_trap();
        if (a.number < 0 || !seen.insert({a.camera, a.number}).second)
            __builtin_trap();
        if (!std::isfinite(a.degrees) || a.degrees < 0.0 || a.degrees >= 360.0)
            __builtin_trap();
    }
    if (angles.empty() || angles.size() > 2000)
        __builtin_trap();
    std::vector<recon::PictureAngle> byNumber = angles;
    std::sort(byNumber.begin(), byNumber.end(), [](const recon::PictureAngle &a, const recon::PictureAngle &b) {
        return a.camera != b.camera ? a.camera < b.camera : a.number < b.number;
    });
    // Forward round the turntable, less than a turn in all; a repeated 0
    // only while every picture of the camera so far stands at 0.
    double turned = 0.0;
    bool stillAtTheStart = !byNumber.empty() && byNumber.front().degrees == 0.0;
    for (size_t k = 1; k < byNumber.size(); ++k) {
        const recon::PictureAngle &before = byNumber[k - 1];
        const recon::PictureAngle &after = byNumber[k];
        if (before.camera != after.camera) {
            turned = 0.0;
            stillAtTheStart = after.degrees == 0.0;
            continue;
        }
        if (after.degrees == before.degrees && !stillAtTheStart)
            __builtin_trap();
        stillAtTheStart = stillAtTheStart && after.degrees == 0.0;
        if (stillAtTheStart)
            continue;
        double step = after.degrees - before.degrees;
        if (step < 0.0)
            step += 360.0;
        if (step <= 0.0 || (after.degrees < before.degrees && step >= 180.0))
            __builtin_trap();
        turned += step;
        if (turned >= 360.0)
            __builtin_trap();
    }
}

// The writer refuses with a cause, or writes what the reader takes.
std::optional<std::vector<recon::PictureAngle>> writtenAndRead(const std::vector<recon::PictureAngle> &angles,
                                                                std::string &error)
{
    const std::optional<std::string> text = recon::writablePictureAnglesText(angles, &error);
    if (!text) {
        if (error.empty())
            __builtin_trap();
        return std::nullopt;
    }
    std::string refused;
    const auto again = recon::parsePictureAngles(*text, &refused);
    if (!again)
        __builtin_trap();
    return again;
}

void checkWrittenAgain(const std::vector<recon::PictureAngle> &angles)
{
    std::string error;
    const auto again = writtenAndRead(angles, error);
    if (!again) {
        // Three decimals may make two angles of a camera one, or close a
        // turn that was just short of one.
        if (error.find(" repeats that of ") == std::string::npos
            && error.find(" comes round past that of ") == std::string::npos)
            __builtin_trap();
        return;
    }
    if (again->size() != angles.size())
        __builtin_trap();
    for (size_t i = 0; i < angles.size(); ++i) {
        const recon::PictureAngle &a = angles[i];
        const recon::PictureAngle &b = (*again)[i];
        // Written to a thousandth, and just short of a full turn as 359.999.
        const double off = a.degrees > 359.999 ? 0.00101 : 0.00051;
        if (a.camera != b.camera || a.number != b.number || std::fabs(a.degrees - b.degrees) > off)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceQtMessages();
    folder = new QTemporaryDir(QStringLiteral("/dev/shm/fuzz_pictureangles.XXXXXX"));
    if (!folder->isValid())
        folder = new QTemporaryDir();
    return 0;
}

// Any number the capture could hand the writer (a NaN, an infinity, a
// negative zero, one past a turn) beside a picture it takes.
void checkAnyAngleWritten(const uint8_t *data, size_t size)
{
    double degrees = 0.0;
    if (size < sizeof degrees)
        return;
    std::memcpy(&degrees, data, sizeof degrees);
    std::string error;
    if (const auto again = writtenAndRead({{1, 0, 0.0}, {0, 3, degrees}}, error)) {
        const double written = (*again)[1].degrees;
        if (std::signbit(written) || std::fabs(written - degrees) > 0.00101)
            __builtin_trap();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkAnyAngleWritten(data, size);
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::string error;
    const auto angles = recon::parsePictureAngles(text, &error);
    if (!angles) {
        if (error.empty())
            __builtin_trap();
    } else {
        checkAccepted(*angles);
        checkWrittenAgain(*angles);
    }

    {
        QFile file(folder->filePath(QString::fromLatin1(recon::PictureAnglesFileName)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(text.data(), qint64(size)) != qint64(size))
            __builtin_trap();
    }
    bool present = false;
    std::string readError;
    const auto read = recon::readPictureAngles(folder->path().toStdString(), &present, &readError);
    if (!present || bool(read) != bool(angles) || (!read && size <= 65536 && readError != error))
        __builtin_trap();
    if (read) {
        if (read->size() != angles->size())
            __builtin_trap();
        for (size_t i = 0; i < read->size(); ++i)
            if ((*read)[i].camera != (*angles)[i].camera || (*read)[i].number != (*angles)[i].number
                || (*read)[i].degrees != (*angles)[i].degrees)
                __builtin_trap();
    }
    return 0;
}
