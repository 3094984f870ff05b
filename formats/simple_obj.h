#pragma once
// Wavefront OBJ with its MTL material libraries and the diffuse texture name
// of the materials its faces use.
#include "formats/objmaterials.h"
#include "formats/simple_file.h"

#include <QSet>
#include <QStringList>

class Simple_OBJ : public Simple_FILE
{
    Q_OBJECT
public:
    explicit Simple_OBJ(QObject *parent = nullptr);
    ~Simple_OBJ() override;

    // Besides the lists, sets texturePictures and textureName from the
    // materials the faces are read under.
    void loadFromDevice(QIODevice &device) override;
    // Adds the materials an MTL file's text defines to those the faces of
    // the next loadFromDevice() are looked up in (clear() forgets them).
    // Returns why the text could not be read to its end; empty when it was.
    QString readMaterialLibrary(QIODevice &device);

public slots:
    void load() override;
    void save() override;
    void clear() override;

private:
    // Reads the libraries named so far that are not read yet, once the OBJ
    // has named a material in use.
    void readNamedLibraries();
    void readLibraryBeside(const QString &fileName);

    ObjMaterials m_materials;
    // The text of each "mtllib" line, in file order, and how many of them
    // have been read.
    QStringList m_librariesNamed;
    int m_librariesTaken = 0;
    QSet<QString> m_librariesOpened;
    bool m_librariesFull = false;
    bool m_materialNamed = false;
};
