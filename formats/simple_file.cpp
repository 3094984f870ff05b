/*
 * Holds what the format readers and writers share: the model's lists, one error state and the
 * handling of input and output files. A read goes through loadFromImportPath(), which opens the
 * file and passes it to the virtual loadFromDevice(). A save is bracketed by beginSave() and
 * finishSave(), and whatever setError() records in between decides whether its files are put in
 * place.
 */
#include "formats/simple_file.h"

#include "app/logging.h"

#include <QDir>
#include <QFile>

#include "formats/fileaccess.h"

// Takes read codes only: the write codes reuse the numbers, so WriteFileError (1) would give the
// read text.
const char *Simple_FILE::readCodeText(int code)
{
    switch (code) {
    case ReadStlAsciiError:
        return "STL ascii Read Error.";
    case ReadFileError:
        return "Read File Error.";
    case ReadPlyVerticesError:
        return "PLY Vertices Number Error.";
    case ReadPlyFacesError:
        return "PLY Faces Number Error.";
    case ReadUnsupported:
        return "ERROR: Unreadable format";
    default:
        return nullptr;
    }
}

Simple_FILE::Simple_FILE(QObject *parent)
    : QObject(parent)
    , vertexCount(0)
    , faceCount(0)
    , materialIndex(0)
{
}

Simple_FILE::~Simple_FILE() = default;

void Simple_FILE::load()
{
}

void Simple_FILE::save()
{
}

void Simple_FILE::loadFromDevice(QIODevice &)
{
    setError(ReadUnsupported, QStringLiteral("no reader for this format"));
}

void Simple_FILE::clear()
{
    vertexCount = 0;
    faceCount = 0;
    materialIndex = 0;
    ImportFilePath = QFileInfo();
    ExportFilePath = QFileInfo();
    textureName = QFileInfo();
    texturePictures = {};
    mtlFileName = QString();
    materialName = QString();
    materialLibraryProblem = QString();
    // Let go rather than clear(): the lists are shared with the mesh model,
    // and clear() on a shared list first copies it.
    vertexList = {};
    normalList = {};
    colorList = {};
    texcoordTable = {};
    uvList = {};
    indexList = {};
    resetError();
}

QString Simple_FILE::exportPathWithSuffix(const QString &suffix) const
{
    // The chosen name is kept as typed, "MODEL.OBJ" included.
    if (ExportFilePath.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return ExportFilePath.absoluteFilePath();
    // With the suffix "obj", "scan.v2.ply" becomes "scan.v2.obj".
    return ExportFilePath.absolutePath() + QLatin1Char('/') + ExportFilePath.completeBaseName()
        + QLatin1Char('.') + suffix;
}

void Simple_FILE::setError(int code, const QString &cause)
{
    // ReadOk and WriteOk are both -1, so this one test serves loading and saving.
    if (m_errorCode != ReadOk)
        return;
    m_errorCode = code;
    m_errorText = cause;
    qCDebug(lcFormats).noquote() << "file error" << code << ":" << cause;
}

bool Simple_FILE::splitFace(const MyVector3D *points, int n, polygonfaces::Corners &triangles, qint64 line, int code)
{
    switch (polygonfaces::split(points, n, triangles, limits.faceSplitWork, abandoned)) {
    case polygonfaces::Outcome::Split:
        return true;
    case polygonfaces::Outcome::TooIntricate:
        setError(code, QStringLiteral("line %1: a face of %2 corners too intricate to split into triangles").arg(line).arg(n));
        return false;
    case polygonfaces::Outcome::Abandoned:
        // The code here is the caller's, while stopIfAbandoned() uses ReadFileError;
        // stoppedAbandoned() tells an abandoned import from a real failure.
        setError(code, QStringLiteral("the import was abandoned"));
        m_stoppedAbandoned = true;
        return false;
    }
    return false;
}

bool Simple_FILE::stopIfAbandoned(qint64 count)
{
    // The low 16 bits are zero at 65536, 131072 and so on, so the flag is read only there; zero
    // itself is excluded.
    if (count <= 0 || (count & 0xFFFF) != 0 || !abandoned || !abandoned->load(std::memory_order_relaxed))
        return false;
    setError(ReadFileError, QStringLiteral("the import was abandoned"));
    m_stoppedAbandoned = true;
    return true;
}

void Simple_FILE::resetError()
{
    m_errorCode = ReadOk;
    m_errorText.clear();
    m_stoppedAbandoned = false;
}

bool Simple_FILE::loadFromImportPath()
{
    resetError();
    QFile file(ImportFilePath.absoluteFilePath());
    QString cause;
    if (!fileaccess::openRegularFile(file, &cause)) {
        setError(ReadFileError, cause);
        return false;
    }
    loadFromDevice(file);
    // True means only that the file was opened: a failure while reading it shows in failed().
    return true;
}

OutputSet &Simple_FILE::beginSave()
{
    // Clears the last outcome, so errors of this save must be set after this call.
    resetError();
    if (outputs)
        return *outputs;
    m_ownOutputs = std::make_unique<OutputSet>();
    return *m_ownOutputs;
}

bool Simple_FILE::finishSave()
{
    // Taking the set out of the member ends its life with this call, whichever way it returns, and
    // the next save starts with none.
    std::unique_ptr<OutputSet> own = std::move(m_ownOutputs);
    if (failed()) {
        // Nothing of a failed save is put in place; an outside set's owner
        // learns it from the error.
        if (own)
            own->cancel();
        emit signal_save_failed(errorCode());
        return false;
    }
    QString cause;
    // With an outside set `own` is null and nothing is committed here; success emits no signal
    // either way.
    if (own && !own->commit(&cause)) {
        setError(WriteFileError, cause);
        emit signal_save_failed(errorCode());
        return false;
    }
    return true;
}
