#pragma once
// The seven GLSL programs the 3D view draws with, one draw function per
// program, and the vertex-buffer upload. Every triangle corner has its own
// entry in each attribute buffer, and a draw covers consecutive runs
// ("ranges") of triangles given by their counts, either in buffer order or
// through a list of corner indices (a part of an uploaded model).
//
// Everything except the constructor needs the owning view's GL context current.
#include <QList>
#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLShaderProgram>
#include <QString>
#include <QVector>
#include <QVector3D>

#include <initializer_list>

class QOpenGLFunctions;
class QOpenGLFunctions_2_1;

class GLDrawerExtension_V1
{
public:
    GLDrawerExtension_V1();

    // Builds all seven programs from prefix + name + ".vert" / ".frag". True
    // only when every program compiled and linked; otherwise every draw of
    // this set only logs and returns.
    bool initializeShaderProgram_Extension(QString prefix, QOpenGLFunctions *functions);
    bool _initShaderProgram(QOpenGLShaderProgram &program, QString vertexPath, QString fragmentPath);

    void drawTriangle_VertexColor(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                  QOpenGLBuffer &positions, QOpenGLBuffer &normals, QOpenGLBuffer &colors,
                                  QList<int> ranges, bool transparent);
    void drawTriangle_VertexColor_NoLight(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                          QOpenGLBuffer &positions, QOpenGLBuffer &colors,
                                          QList<int> ranges);
    void drawTriangle_Texture(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                              QOpenGLBuffer &positions, QOpenGLBuffer &normals, QOpenGLBuffer &uvs,
                              QList<int> &ranges, QList<unsigned int> &textureIds, bool transparent);
    void drawTriangle_Texture_NoLight(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                      QOpenGLBuffer &positions, QOpenGLBuffer &uvs,
                                      QList<int> &ranges, QList<unsigned int> &textureIds);
    void drawTriangle_SingleColor(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                  QOpenGLBuffer &positions, QOpenGLBuffer &normals,
                                  QVector3D &color, QList<int> ranges, bool transparent);
    void drawPointCloud_Color(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                              QOpenGLBuffer &positions, QOpenGLBuffer &colors, int pointCount);
    void drawPointCloud_SingleColor(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                    QOpenGLBuffer &positions, QVector3D &color, int pointCount);

    void _drawArray_Triangles(QOpenGLShaderProgram &program, int alphaLocation,
                              QList<int> &ranges, bool transparent);
    void _drawArray_Triangles_TextureMapping(QOpenGLShaderProgram &program, int textureLocation,
                                             int alphaLocation, QList<int> &ranges,
                                             QList<unsigned int> &textureIds, bool transparent);

    // (Re)creates the buffer as a static-draw copy of the floats.
    void createVBOData(QOpenGLBuffer &buffer, QVector<float> &data);
    void createVBOData(QOpenGLBuffer &buffer, const float *data, int count);
    // (Re)creates the buffer as an index buffer of the corner numbers.
    void createIndexData(QOpenGLBuffer &buffer, const QVector<unsigned int> &corners);

    // While set, triangle draws take their corners through this index buffer
    // instead of running through the attribute buffers in order, and their
    // ranges count triangles of the index list: a subset of an uploaded
    // model is drawn without uploading it again. Null draws in order.
    // `firstIndex`: where the draws' ranges start in the index buffer.
    void setCornerIndices(QOpenGLBuffer *indices, int firstIndex = 0)
    {
        cornerIndices = indices;
        cornerIndexStart = firstIndex;
    }
    void _createVBOData(QOpenGLBuffer &buffer, QVector<float> &data);

    // Transpose of the inverse: the normal matrix of a transform with scaling.
    QMatrix4x4 _generateNormalMatrix(QMatrix4x4 &matrix);

    bool initialized;
    QString name;
    QOpenGLShaderProgram program_Triangle_VertexColor;
    QOpenGLShaderProgram program_Triangle_VertexColor_NoLighting;
    QOpenGLShaderProgram program_Triangle_TextureMapping;
    QOpenGLShaderProgram program_Triangle_TextureMapping_NoLighting;
    QOpenGLShaderProgram program_Triangle_SingleColor;
    QOpenGLShaderProgram program_PointCloud_Color;
    QOpenGLShaderProgram program_PointCloud_SingleColor;
    QOpenGLFunctions *functions;

private:
    struct Attribute
    {
        const char *name;
        QOpenGLBuffer *buffer;
        int tupleSize;
    };

    // Common frame of every draw: false when the set is not usable.
    bool begin(QOpenGLShaderProgram &program, std::initializer_list<Attribute> attributes,
               QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform, const QVector3D *color);
    void end(QOpenGLShaderProgram &program, std::initializer_list<Attribute> attributes);
    void setPointSize(float size);
    // Draws `corners` triangle corners from corner `first` on, in order or
    // through the corner indices.
    void drawTriangles(int first, int corners);
    // Saves all attribute state, sets the blend function and enables
    // blending, depth test and culling, then saves again for the pass.
    void beginTranslucent();
    // Restores the pass state and then the caller's.
    void endTranslucent();
    void bindTexture(QList<unsigned int> &textureIds, int i, int textureLocation, QOpenGLShaderProgram &program);

    // Fixed-function entry points (attribute stack, polygon mode, stipple,
    // point size); null on a context without the compatibility profile, where
    // only the blend state is set and restored.
    QOpenGLFunctions_2_1 *legacy = nullptr;
    QOpenGLBuffer *cornerIndices = nullptr;
    int cornerIndexStart = 0;
};
