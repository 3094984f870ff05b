#pragma once
// Wavefront OBJ with its MTL material file and diffuse texture name.
#include "formats/simple_file.h"

class Simple_OBJ : public Simple_FILE
{
    Q_OBJECT
public:
    explicit Simple_OBJ(QObject *parent = nullptr);
    ~Simple_OBJ() override;

    void loadFromDevice(QIODevice &device) override;
    // Reads the diffuse map name from an MTL file's text.
    void readMaterialLibrary(QIODevice &device);

public slots:
    void load() override;
    void save() override;

private:
    // Reads the material library once the OBJ has named it and a material in
    // use; true once that is settled (read, or found missing).
    bool readMaterialLibraryOnce();
};
