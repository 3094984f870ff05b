#pragma once
// One model file held in the plain lists of a file format. The mesh model owns
// one object per format, clears it, sets a path and calls load() or save();
// the readers and writers never show anything to the user.
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QVector2D>
#include <QVector4D>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

#include "formats/modellimits.h"
#include "formats/polygonfaces.h"
#include "geometry/myvector3d.h"

class OutputSet;
class QIODevice;

class Simple_FILE : public QObject
{
    Q_OBJECT
public:
    // Read failure codes shared with the view and the main window.
    enum ReadCode {
        ReadOk = -1,
        ReadStlAsciiError = 0,
        ReadFileError = 1,
        ReadPlyVerticesError = 2,
        ReadPlyFacesError = 3,
        ReadUnsupported = 4,
    };
    // Write failure codes.
    enum WriteCode {
        WriteOk = -1,
        WriteFileError = 1,
        WriteUnsupported = 4,
    };

    // The debug line of a read failure code ("STL ascii Read Error." ...);
    // nullptr for a code that is not a read failure.
    static const char *readCodeText(int code);

    explicit Simple_FILE(QObject *parent = nullptr);
    ~Simple_FILE() override;

    int vertexCount;
    int faceCount;
    int materialIndex;
    QFileInfo ImportFilePath;
    QFileInfo ExportFilePath;
    QFileInfo textureName;
    // The distinct texture pictures the faces use, as the file names them
    // (an OBJ's faces, by the materials they are read under). Where there
    // are several, no one of them is the model's texture and textureName is
    // left empty. Formats with one picture for the whole file leave it empty.
    QVector<QFileInfo> texturePictures;
    QString mtlFileName;
    QString materialName;
    // Why the material library the model names could not be read ("cannot
    // open .../model.mtl: no such file"); empty when it was or none is named.
    QString materialLibraryProblem;
    QVector<MyVector3D> vertexList;
    QVector<MyVector3D> normalList;
    QVector<QVector4D> colorList;
    QVector<QVector2D> texcoordTable;
    QVector<QVector2D> uvList;
    QVector<unsigned int> indexList;

    // How large a model load() takes; larger files fail with their cause
    // before anything is reserved for them.
    ModelLimits limits;

    // Called by a reader as soon as it knows the model's texture name, before
    // the geometry where the format allows, so that the picture can be read
    // beside it. An OBJ's later faces may use other pictures too, and then
    // it is not the model's (texturePictures). Not touched by clear().
    std::function<void(const QFileInfo &)> textureNameKnown;

    // Read every few thousand lines, facets or rows and now and then while a
    // face of many corners is split: once true, load() stops with "the import
    // was abandoned" (and stoppedAbandoned()). Not touched by clear().
    const std::atomic<bool> *abandoned = nullptr;

    // Where save() writes: null, save() puts its files in place itself;
    // otherwise it only writes them into this set, whose owner puts them in
    // place together with its own (the texture picture). Not touched by clear().
    OutputSet *outputs = nullptr;

    // Outcome of the last load() or save(): a ReadCode/WriteCode and the
    // precise cause (line number, what was wrong) for the log and the tests.
    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }
    bool failed() const { return m_errorCode != ReadOk; }
    bool stoppedAbandoned() const { return m_stoppedAbandoned; }

    // Reads a model from an open device instead of ImportFilePath. Used by
    // load() and by the fuzz targets; companion files (an OBJ's MTL) are
    // still looked for beside ImportFilePath when it is set.
    virtual void loadFromDevice(QIODevice &device);

    // Output path: the export path's folder and complete base name (every
    // dot but the suffix's kept) with the given suffix; the export path
    // itself when its suffix is that one in any letter case.
    QString exportPathWithSuffix(const QString &suffix) const;

public slots:
    virtual void load();
    virtual void save();
    virtual void clear();

signals:
    void signal_load_finished();
    void signal_load_failed(int code);
    void signal_save_finished();
    void signal_save_failed(int code);

protected:
    // Records a failure; the first cause is kept, later ones are dropped.
    void setError(int code, const QString &cause);
    // Splits the face of the file's `line` into `triangles`
    // (polygonfaces::split); false, with the error set, when it is refused
    // or the import abandoned.
    bool splitFace(const MyVector3D *points, int n, polygonfaces::Corners &triangles, qint64 line, int code);
    // At every 65536th count: true, with the error set, when the import has
    // been abandoned. A large file is read in seconds; this lets a close
    // during its read end the program at once, while a small file is still
    // read whole (an abandoned import then only goes without its picture).
    bool stopIfAbandoned(qint64 count);
    void resetError();
    // Opens ImportFilePath and hands it to loadFromDevice(); false (with the
    // error set) when it cannot be opened or is not a regular file.
    bool loadFromImportPath();
    // The set save() writes into: outputs, or a set of its own that
    // finishSave() puts in place.
    OutputSet &beginSave();
    // Puts the files of save()'s own set in place; with an outside set it
    // only reports. False (with the error set) on failure.
    bool finishSave();

private:
    int m_errorCode = ReadOk;
    bool m_stoppedAbandoned = false;
    QString m_errorText;
    std::unique_ptr<OutputSet> m_ownOutputs;
};
