/*
 * Copies a fixed list of model fields into a spare mesh and back, so that one list serves both
 * capture and restore and the two cannot drift apart.
 */
#include "view/meshsnapshot.h"

#include "mesh/mesh.h"

// Every model field the import or its failure path rewrites; the file
// objects are only work space of the import.
#define MESH_SNAPSHOT_FIELDS(X) \
    X(bbox) X(modelScale) X(modelCenter) X(selection) X(textureImage) X(textureImageOriginal) \
    X(fileVertices) X(fileColors) X(fileUVs) X(fileIndices) \
    X(baseVertices) X(baseNormals) X(baseColors) X(baseUVs) X(baseIndices) \
    X(currentVertices) X(currentNormals) X(currentColors) X(currentUVs) X(currentIndices) \
    X(workingIndices) X(indicesTemp) X(undo_StepRecord) X(undo_currentStep) \
    X(cutPending) X(repairEnabled) X(texture_path) X(textureSource) X(import_path) \
    X(normalUsing) X(colorUsing) X(textureUsing) X(faceUsing) X(indicesTempSize) X(repair_loop)

namespace {
void copyModel(const Mesh &from, Mesh &to)
{
// X(bbox) becomes to.bbox = from.bbox; and so on through the list. A new field that the import
// rewrites must join the list, or a failed load would leave it changed.
#define COPY(field) to.field = from.field;
    MESH_SNAPSHOT_FIELDS(COPY)
#undef COPY
}
}

// Defined here, where Mesh is complete: the header only declares it, and unique_ptr needs the full
// type to delete it.
MeshSnapshot::MeshSnapshot() = default;
MeshSnapshot::~MeshSnapshot() = default;
MeshSnapshot::MeshSnapshot(MeshSnapshot &&) noexcept = default;
MeshSnapshot &MeshSnapshot::operator=(MeshSnapshot &&) noexcept = default;

MeshSnapshot MeshSnapshot::capture(const Mesh &mesh)
{
    MeshSnapshot s;
    s.m_saved = std::make_unique<Mesh>();
    copyModel(mesh, *s.m_saved);
    return s;
}

void MeshSnapshot::restoreInto(Mesh &mesh) const
{
    // Null for a default-made or moved-from snapshot.
    if (m_saved)
        copyModel(*m_saved, mesh);
}
