/*
 * Collects the pictures an OBJ's faces use. Library lines arrive through define() and
 * setPicture(), face lines through use() and faceRead(), and picturesInUse() joins the two by
 * material name only when asked. Both sides draw on one character allowance.
 */
#include "formats/objmaterials.h"

#include "app/logging.h"

bool ObjMaterials::take(int characters)
{
    if (characters > m_room) {
        if (!m_full)
            qCDebug(lcFormats) << "more material names than are kept; the rest are left out";
        m_full = true;
        return false;
    }
    m_room -= characters;
    return true;
}

void ObjMaterials::define(const QString &name)
{
    m_defining = name;
    // A known name is tested first, so repeating it costs no room; one that does not fit has its
    // pictures skipped too.
    m_definingFirst = !m_defined.contains(name) && take(name.size());
    if (m_definingFirst)
        m_defined.insert(name, QFileInfo());
}

void ObjMaterials::setPicture(const QFileInfo &picture)
{
    if (!m_definingFirst)
        return;
    QFileInfo &kept = m_defined[m_defining];
    // Where the new picture does not fit, the earlier one stands.
    if (!take(picture.filePath().size()))
        return;
    kept = picture;
}

void ObjMaterials::endLibrary()
{
    m_defining.clear();
    m_definingFirst = false;
}

void ObjMaterials::use(const QString &name)
{
    m_inUse = name;
    m_inUseHasFace = false;
}

QFileInfo ObjMaterials::faceRead()
{
    if (m_inUseHasFace)
        return QFileInfo();
    m_inUseHasFace = true;
    // A name without room is missing from picturesInUse(), though its picture is still returned
    // here.
    if (!m_used.contains(m_inUse) && take(m_inUse.size())) {
        m_used.insert(m_inUse);
        m_usedOrder.append(m_inUse);
    }
    return m_defined.value(m_inUse);
}

QVector<QFileInfo> ObjMaterials::picturesInUse() const
{
    QVector<QFileInfo> pictures;
    QSet<QString> names;
    for (const QString &material : m_usedOrder) {
        const QFileInfo picture = m_defined.value(material);
        if (picture.fileName().isEmpty() || names.contains(picture.fileName()))
            continue;
        names.insert(picture.fileName());
        pictures.append(picture);
    }
    return pictures;
}

void ObjMaterials::clear()
{
    *this = ObjMaterials();
}
