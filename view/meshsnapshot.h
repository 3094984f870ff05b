#pragma once
// The model as the view showed it before a load started, so that a load
// that fails can put it back. The mesh's lists are implicitly shared: taking
// a snapshot copies no model data, and the old model stays in memory only
// until the load has ended.
#include <memory>

class Mesh;

class MeshSnapshot
{
public:
    MeshSnapshot();
    ~MeshSnapshot();
    MeshSnapshot(MeshSnapshot &&) noexcept;
    MeshSnapshot &operator=(MeshSnapshot &&) noexcept;

    static MeshSnapshot capture(const Mesh &mesh);
    // Puts the captured model back; nothing happens for an empty snapshot.
    void restoreInto(Mesh &mesh) const;

private:
    std::unique_ptr<Mesh> m_saved;
};
