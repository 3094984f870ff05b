#pragma once
// ASCII PLY: the format of the scan results (point clouds and the textured
// mesh) and an export target.
#include "formats/simple_file.h"

class Simple_PLY : public Simple_FILE
{
    Q_OBJECT
public:
    explicit Simple_PLY(QObject *parent = nullptr);
    ~Simple_PLY() override;

    void loadFromDevice(QIODevice &device) override;

public slots:
    void load() override;
    void save() override;
};
