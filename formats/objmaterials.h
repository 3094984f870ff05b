#pragma once
// Which texture pictures an OBJ's faces show: the diffuse maps of the
// materials its faces are read under, as its material libraries define them.
//
// The model is drawn with one texture, so what counts is the set of pictures
// the faces use, not what the libraries define: a library of ten textured
// materials of which the faces use one gives that one's picture, and faces
// under two materials that share one picture (an atlas) give that picture.
// A material without a picture, or one no library defines, adds none: its
// faces take the model's texture where their coordinates fall, as they did
// when a file had a single material.
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class ObjMaterials
{
public:
    // What a library's lines define, in their order: "newmtl" starts a
    // material, "map_Kd" sets its picture (its last such line wins). A name
    // defined again, in the same library or a later one, keeps its first
    // definition. endLibrary() after each library: the next one's first
    // lines belong to no material.
    void define(const QString &name);
    void setPicture(const QFileInfo &picture);
    void endLibrary();

    // "usemtl": the faces read from now on are under this material.
    void use(const QString &name);
    // A face was read under the material in use. Returns that material's
    // picture at its first face since its "usemtl" where a library read so
    // far defines one; an empty file info otherwise.
    QFileInfo faceRead();

    // The distinct pictures of the materials faces were read under, told
    // apart by file name (the model's picture is looked for beside it by
    // that; a name without one, "textures/", is no picture), in the order
    // their faces came.
    QVector<QFileInfo> picturesInUse() const;

    void clear();

private:
    // Names and pictures are outside text of up to a line each; together
    // they are kept to this many characters (8 MB), far more than any
    // model's materials, so that a file of millions of long names cannot
    // fill memory. What does not fit is left out, and said once.
    static constexpr int StoredCharacters = 1 << 22;
    bool take(int characters);

    QHash<QString, QFileInfo> m_defined;  // empty file info: no picture
    QString m_defining;                   // the material a "map_Kd" belongs to
    bool m_definingFirst = false;         // and whether this is its first definition
    QString m_inUse;
    bool m_inUseHasFace = true;           // no face has been read since "usemtl"
    QStringList m_usedOrder;
    QSet<QString> m_used;
    int m_room = StoredCharacters;
    bool m_full = false;
};
