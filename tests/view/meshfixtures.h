#pragma once
// Small models built directly in the mesh's lists (normalised units, one
// entry per corner), for drawing tests that need no file reader.
#include "mesh/mesh.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace meshfixtures {

// A square of side 4 in the x-z plane facing the eye (+y), centred on the
// origin. Seen from the eye, world +x is on the left, so the corner
// (+2, +2) is the top left of the screen; its texture coordinate (0, 1) is
// the top left of the picture.
inline void addSquare(Mesh &mesh, bool colours, bool uvs, QVector4D colour = QVector4D(0.5f, 0.25f, 0.1f, 1))
{
    const MyVector3D tl{2, 0, 2}, tr{-2, 0, 2}, bl{2, 0, -2}, br{-2, 0, -2};
    const QVector2D uvTl(0, 1), uvTr(1, 1), uvBl(0, 0), uvBr(1, 0);
    // Counter-clockwise on the screen: front facing.
    const MyVector3D corners[] = {bl, br, tr, bl, tr, tl};
    const QVector2D cornerUVs[] = {uvBl, uvBr, uvTr, uvBl, uvTr, uvTl};
    for (int k = 0; k < 6; ++k) {
        mesh.fileVertices.append(corners[k]);
        mesh.currentVertices.append(corners[k]);
        mesh.currentNormals.append(MyVector3D{0, 1, 0});
        mesh.currentIndices.append(unsigned(mesh.currentIndices.size()));
        if (colours)
            mesh.currentColors.append(colour);
        if (uvs)
            mesh.currentUVs.append(cornerUVs[k]);
    }
    mesh.faceUsing = true;
    mesh.normalUsing = true;
    mesh.colorUsing = colours;
    mesh.textureUsing = uvs;
}

// A grid of points covering the same square.
inline void addPointGrid(Mesh &mesh, bool colours, QVector4D colour = QVector4D(0.0f, 0.8f, 0.2f, 1))
{
    for (int i = 0; i <= 40; ++i) {
        for (int j = 0; j <= 40; ++j) {
            const MyVector3D p{-2 + i * 0.1, 0, -2 + j * 0.1};
            mesh.fileVertices.append(p);
            mesh.currentVertices.append(p);
            if (colours)
                mesh.currentColors.append(colour);
        }
    }
    mesh.faceUsing = false;
    mesh.normalUsing = false;
    mesh.colorUsing = colours;
}

// Four quadrants: red top left, green top right, blue bottom left, white bottom right.
inline QImage quadrantPicture(int size = 64)
{
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    const int h = size / 2;
    p.fillRect(0, 0, h, h, QColor(255, 0, 0));
    p.fillRect(h, 0, h, h, QColor(0, 255, 0));
    p.fillRect(0, h, h, h, QColor(0, 0, 255));
    p.fillRect(h, h, h, h, QColor(255, 255, 255));
    return image;
}

}
