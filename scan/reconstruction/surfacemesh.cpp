#include "scan/reconstruction/surfacemesh.h"

#include "scan/reconstruction/parallel.h"
#include "app/logging.h"

#include <opencv2/imgproc.hpp>

#include <vtkCallbackCommand.h>
#include <vtkCellArray.h>
#include <vtkFlyingEdges3D.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkWindowedSincPolyDataFilter.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace recon {

namespace {

// Logs the time since the previous step of the surface extraction.
class StepClock
{
public:
    void step(const char *what)
    {
        const auto now = std::chrono::steady_clock::now();
        qCDebug(lcReconstruction, "  surface step %s: %.0f ms", what,
                std::chrono::duration<double, std::milli>(now - m_last).count());
        m_last = now;
    }

private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

// Share of the work of each VTK filter, after the smoothing and resampling.
constexpr double SmoothShare = 0.25;
constexpr double Share[] = {0.15, 0.60};
constexpr double ShareStart = 0.25;
// Empty cells around the grid: the surface stays closed where the object
// reaches the grid's side, and the smoothing has room to spread.
constexpr int Pad = 3;
constexpr double SmoothSigma = 1.0;
// Triangles the extracted surface has per cell face between an occupied and
// an empty cell (measured on turntable scans; checked after extraction).
constexpr double TrianglesPerCellFace = 2.0;

// A scalar field on a regular grid: value (i, j, k) at origin + (i, j, k) * spacing.
struct Field {
    int nx = 0, ny = 0, nz = 0;
    double origin[3] = {0, 0, 0};
    double spacing = 1.0;
    std::vector<float> values;
    size_t slice() const { return size_t(nx) * size_t(ny); }
    float at(int i, int j, int k) const { return values[size_t(i) + size_t(nx) * size_t(j) + slice() * size_t(k)]; }
};

// One axis of the smoothing and sampling: each sample of the field is a
// weighted sum of a few cells of the volume along this axis.
struct AxisTaps {
    int samples = 0;
    std::vector<int> begin;            // per sample, into cells and weights
    std::vector<int> cells;
    std::vector<float> weights;
};

// The padded occupancy (Pad empty cells each side) smoothed by `kernel`
// (odd length, centred), then sampled every `factor` padded cells (linear
// between the smoothed values; factor 1 takes them as they are).
AxisTaps axisTaps(int cells, double factor, const cv::Mat &kernel)
{
    AxisTaps taps;
    const int padded = cells + 2 * Pad;
    const int radius = kernel.rows / 2;
    taps.samples = factor > 1.0 ? std::max(2, int(std::ceil((padded - 1) / factor)) + 1) : padded;
    for (int o = 0; o < taps.samples; ++o) {
        taps.begin.push_back(int(taps.cells.size()));
        int at = o;
        double f = 0.0;
        if (factor > 1.0) {
            const double x = std::min(o * factor, padded - 1.0);
            at = std::min(int(x), padded - 2);
            f = x - at;
        }
        // Smoothed value at padded index q: sum over d of kernel[d] * cell(q + d - radius - Pad).
        for (int t = at - radius; t <= at + 1 + radius; ++t) {
            const int cell = t - Pad;
            if (cell < 0 || cell >= cells)
                continue;
            double w = 0.0;
            if (t - at <= radius)
                w += (1.0 - f) * kernel.at<float>(t - at + radius);
            if (f > 0.0 && t - at - 1 >= -radius)
                w += f * kernel.at<float>(t - at - 1 + radius);
            if (w != 0.0) {
                taps.cells.push_back(cell);
                taps.weights.push_back(float(w));
            }
        }
    }
    taps.begin.push_back(int(taps.cells.size()));
    return taps;
}

// The occupancy as 0 and 1, padded, smoothed by a separable Gaussian and
// sampled every `factor` cells: along x and y slice by slice, then across
// the slices. False when stopped.
bool smoothedField(const VoxelVolume &volume, double factor, const MeshControl &control, int threads, Field &field)
{
    // The kernels a Gaussian blur of the slices and the sum across them use.
    const cv::Mat inSlice = cv::getGaussianKernel(2 * int(std::ceil(4 * SmoothSigma)) + 1, SmoothSigma, CV_32F);
    const cv::Mat across = cv::getGaussianKernel(2 * int(std::ceil(3 * SmoothSigma)) + 1, SmoothSigma, CV_32F);
    const AxisTaps tx = axisTaps(volume.nx, factor, inSlice);
    const AxisTaps ty = axisTaps(volume.ny, factor, inSlice);
    const AxisTaps tz = axisTaps(volume.nz, factor, across);
    field = Field();
    field.nx = tx.samples;
    field.ny = ty.samples;
    field.nz = tz.samples;
    field.spacing = volume.spacing * factor;
    for (int a = 0; a < 3; ++a)
        field.origin[a] = volume.origin[a] + (0.5 - Pad) * volume.spacing;

    std::atomic<bool> stopped{false};
    auto stopNow = [&]() {
        if (!stopped && control.stopRequested && control.stopRequested())
            stopped = true;
        return stopped.load();
    };
    const size_t slice = field.slice();
    // One slice of the volume smoothed and sampled along x and y.
    const auto planeOf = [&](int k, float *plane, std::vector<float> &rows) {
        rows.assign(size_t(field.nx) * size_t(volume.ny), 0.0f);
        for (int j = 0; j < volume.ny; ++j) {
            const std::uint8_t *cells = &volume.cells[volume.index(0, j, k)];
            float *row = &rows[size_t(j) * size_t(field.nx)];
            for (int o = 0; o < field.nx; ++o) {
                float sum = 0.0f;
                for (int t = tx.begin[size_t(o)]; t < tx.begin[size_t(o) + 1]; ++t)
                    sum += cells[tx.cells[size_t(t)]] ? tx.weights[size_t(t)] : 0.0f;
                row[o] = sum;
            }
        }
        std::fill(plane, plane + slice, 0.0f);
        for (int o = 0; o < field.ny; ++o) {
            float *out = plane + size_t(o) * size_t(field.nx);
            for (int t = ty.begin[size_t(o)]; t < ty.begin[size_t(o) + 1]; ++t) {
                const float w = ty.weights[size_t(t)];
                const float *row = &rows[size_t(ty.cells[size_t(t)]) * size_t(field.nx)];
                for (int x = 0; x < field.nx; ++x)
                    out[x] += w * row[x];
            }
        }
    };
    // Each thread sums its run of the field's slices from the few volume
    // slices each needs, kept in a small ring (the slices of one field slice
    // are consecutive and move on as the field slice does).
    constexpr int Ring = 16;
    field.values.assign(slice * size_t(field.nz), 0.0f);
    const int runs = std::max(1, std::min(threads, field.nz));
    std::atomic<int> slicesDone{0};
    parallelFor(runs, runs, [&](int run) {
        const int first = int(std::llround(double(field.nz) * run / runs));
        const int last = int(std::llround(double(field.nz) * (run + 1) / runs));
        std::vector<float> ring(slice * Ring), rows;
        std::vector<int> held(Ring, -1);
        for (int o = first; o < last; ++o) {
            if (stopNow())
                return;
            float *out = &field.values[slice * size_t(o)];
            for (int t = tz.begin[size_t(o)]; t < tz.begin[size_t(o) + 1]; ++t) {
                const int k = tz.cells[size_t(t)];
                float *plane = &ring[slice * size_t(k % Ring)];
                if (held[size_t(k % Ring)] != k) {
                    planeOf(k, plane, rows);
                    held[size_t(k % Ring)] = k;
                }
                const float w = tz.weights[size_t(t)];
                for (size_t c = 0; c < slice; ++c)
                    out[c] += w * plane[c];
            }
            if (control.progress)
                control.progress(SmoothShare * double(++slicesDone) / field.nz);
        }
    });
    if (control.progress)
        control.progress(SmoothShare);
    return !stopped;
}

// Faces between occupied and empty cells.
size_t boundaryFaces(const VoxelVolume &v)
{
    size_t faces = 0;
    for (int k = 0; k < v.nz; ++k)
        for (int j = 0; j < v.ny; ++j)
            for (int i = 0; i < v.nx; ++i) {
                if (!v.occupied(i, j, k))
                    continue;
                faces += (i == 0 || !v.occupied(i - 1, j, k)) + (i + 1 == v.nx || !v.occupied(i + 1, j, k))
                    + (j == 0 || !v.occupied(i, j - 1, k)) + (j + 1 == v.ny || !v.occupied(i, j + 1, k))
                    + (k == 0 || !v.occupied(i, j, k - 1)) + (k + 1 == v.nz || !v.occupied(i, j, k + 1));
            }
    return faces;
}

vtkSmartPointer<vtkImageData> imageOf(Field &field)
{
    auto image = vtkSmartPointer<vtkImageData>::New();
    image->SetDimensions(field.nx, field.ny, field.nz);
    image->SetSpacing(field.spacing, field.spacing, field.spacing);
    image->SetOrigin(field.origin);
    vtkNew<vtkFloatArray> scalars;
    // The image reads the field's values in place; the field outlives it.
    scalars->SetArray(field.values.data(), vtkIdType(field.values.size()), 1);
    image->GetPointData()->SetScalars(scalars);
    return image;
}

// Carries the stop request into VTK: a filter that reports progress checks
// its abort flag, so the observer sets it once a stop is asked for.
struct FilterWatch {
    const MeshControl *control = nullptr;
    double from = 0.0;
    double share = 0.0;
};

void onProgress(vtkObject *caller, unsigned long, void *clientData, void *callData)
{
    auto *watch = static_cast<FilterWatch *>(clientData);
    auto *algorithm = vtkAlgorithm::SafeDownCast(caller);
    if (watch->control->stopRequested && watch->control->stopRequested() && algorithm)
        algorithm->SetAbortExecute(1);
    if (watch->control->progress && callData)
        watch->control->progress(watch->from + watch->share * *static_cast<double *>(callData));
}

class Stage
{
public:
    Stage(vtkAlgorithm *algorithm, const MeshControl &control, int index)
    {
        m_watch.control = &control;
        m_watch.from = ShareStart;
        for (int i = 0; i < index; ++i)
            m_watch.from += Share[i];
        m_watch.share = Share[index];
        m_command->SetCallback(onProgress);
        m_command->SetClientData(&m_watch);
        algorithm->AddObserver(vtkCommand::ProgressEvent, m_command);
    }

private:
    FilterWatch m_watch;
    vtkNew<vtkCallbackCommand> m_command;
};

// The extracted surface winds all its triangles one way; turns them
// counter-clockwise seen from outside (positive enclosed volume) and sets the
// area-weighted vertex normals.
void orientOutwards(SurfaceMesh &mesh)
{
    double volume = 0.0;
    for (const cv::Vec3i &t : mesh.triangles)
        volume += mesh.points[size_t(t[0])].dot(mesh.points[size_t(t[1])].cross(mesh.points[size_t(t[2])]));
    if (volume < 0.0)
        for (cv::Vec3i &t : mesh.triangles)
            std::swap(t[1], t[2]);
    mesh.normals.assign(mesh.points.size(), cv::Vec3d(0, 0, 0));
    for (const cv::Vec3i &t : mesh.triangles) {
        const cv::Vec3d &a = mesh.points[size_t(t[0])];
        const cv::Vec3d n = (mesh.points[size_t(t[1])] - a).cross(mesh.points[size_t(t[2])] - a);
        for (int c = 0; c < 3; ++c)
            mesh.normals[size_t(t[c])] += n;
    }
    for (cv::Vec3d &n : mesh.normals) {
        const double len = cv::norm(n);
        n = len > 0.0 ? n / len : cv::Vec3d(0, 1, 0);
    }
}

bool stopped(const MeshControl &control)
{
    return control.stopRequested && control.stopRequested();
}

} // namespace

MeshOutcome buildSurfaceMesh(const VoxelVolume &volume, const MeshControl &control, SurfaceMesh &mesh)
{
    mesh = SurfaceMesh();
    const int threads = workerThreads(0);
    StepClock clock;
    // A surface with more faces than wanted is extracted from a coarser
    // sampling of the smoothed occupancy rather than decimated afterwards.
    double factor = 1.0;
    const double expected = TrianglesPerCellFace * double(boundaryFaces(volume));
    clock.step("face estimate");
    if (control.maxFaces > 0 && expected > control.maxFaces)
        factor = std::sqrt(expected / control.maxFaces) * 1.01;
    vtkSmartPointer<vtkPolyData> current;
    Field field;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (stopped(control) || !smoothedField(volume, factor, control, threads, field))
            return MeshOutcome::Stopped;
        clock.step("smoothing");
        vtkNew<vtkFlyingEdges3D> surface;
        Stage surfaceStage(surface, control, 0);
        surface->SetInputData(imageOf(field));
        surface->SetValue(0, 0.5);
        surface->ComputeNormalsOff();
        surface->ComputeGradientsOff();
        surface->ComputeScalarsOff();
        surface->Update();
        clock.step("flying edges");
        if (stopped(control))
            return MeshOutcome::Stopped;
        current = vtkSmartPointer<vtkPolyData>::New();
        current->DeepCopy(surface->GetOutput());
        const vtkIdType faces = current->GetNumberOfPolys();
        qCDebug(lcReconstruction) << "surface of" << faces << "faces, cells" << factor << "times the grid's";
        if (control.maxFaces <= 0 || faces <= control.maxFaces)
            break;
        factor *= std::sqrt(double(faces) / control.maxFaces) * 1.01;
    }
    field = Field();
    if (current->GetNumberOfPolys() == 0 || (control.maxFaces > 0 && current->GetNumberOfPolys() > control.maxFaces))
        return MeshOutcome::Empty;

    vtkNew<vtkWindowedSincPolyDataFilter> relax;
    Stage relaxStage(relax, control, 1);
    relax->SetInputData(current);
    relax->SetNumberOfIterations(std::max(1, control.smoothingIterations));
    relax->SetPassBand(0.1);
    relax->BoundarySmoothingOff();
    relax->FeatureEdgeSmoothingOff();
    relax->NonManifoldSmoothingOn();
    relax->NormalizeCoordinatesOn();
    relax->Update();
    clock.step("windowed sinc");
    if (stopped(control))
        return MeshOutcome::Stopped;
    vtkPolyData *out = relax->GetOutput();

    vtkPoints *points = out->GetPoints();
    if (!points || out->GetNumberOfPolys() == 0)
        return MeshOutcome::Empty;
    mesh.points.resize(size_t(points->GetNumberOfPoints()));
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
        double p[3];
        points->GetPoint(i, p);
        mesh.points[size_t(i)] = cv::Vec3d(p[0], p[1], p[2]);
    }
    vtkCellArray *polys = out->GetPolys();
    mesh.triangles.reserve(size_t(polys->GetNumberOfCells()));
    vtkNew<vtkIdList> ids;
    for (polys->InitTraversal(); polys->GetNextCell(ids);)
        if (ids->GetNumberOfIds() == 3)
            mesh.triangles.emplace_back(int(ids->GetId(0)), int(ids->GetId(1)), int(ids->GetId(2)));
    if (stopped(control))
        return MeshOutcome::Stopped;
    orientOutwards(mesh);
    clock.step("copy out");
    if (control.progress)
        control.progress(1.0);
    return mesh.triangles.empty() ? MeshOutcome::Empty : MeshOutcome::Done;
}

} // namespace recon
