/*
 * Ray-casts pictures of simple solids standing on a turntable disc and writes them as a two-camera
 * scan. A rig and the scan options fix one viewing ray per saved pixel, which CameraPictures
 * computes once and reuses. For each turntable angle the rays are turned into the object frame and
 * every ray takes the colour of the nearest surface it meets, shaded by viewing direction. The
 * scene stands still and the view moves round it. Bounds, volume, inside test and box face frames
 * come from the same shape parameters in closed form, so a reconstruction can be measured against
 * them. Throughout, camera 0 is the bottom one and camera 1 the top one.
 */
#include "support/syntheticscan.h"

#include "scan/calibrationdefaults.h"
#include "scan/scanpicturename.h"

#include <QImage>
#include <QString>

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace synthscan {

namespace {

// Infinity makes the first real hit nearer than "no hit", and it also serves as the open end of
// intervals and bounds.
constexpr double NoHit = std::numeric_limits<double>::infinity();
// The disc reaches this far down from turntableTop, so its upper face is the floor that the shapes
// stand on.
constexpr double TurntableThickness = 15.0;

// The nearest surface found so far along one ray. The hit functions share one Hit and overwrite it
// for a smaller positive t, so the order of the shapes matters at most for exact ties. The t
// values compare across shapes because all are measured along the same direction vector.
struct Hit {
    double t = NoHit;
    cv::Vec3d normal;
    cv::Vec3b albedo;
};

// Undistorts normalised coordinates by fixed-point iteration (the inverse of
// recon::distortNormalised for the mild distortion of a camera lens).
cv::Vec2d undistort(const double *d, double xd, double yd)
{
    // Starts from the distorted position and adds the remaining error in each pass. If the
    // distortion were a plain factor of 1.01 and xd = 0.5, x would go 0.5, 0.495, 0.49505, closing
    // in on 0.5 / 1.01. This converges as long as the distortion changes the position only
    // slightly.
    double x = xd, y = yd;
    for (int i = 0; i < 20; ++i) {
        const cv::Vec2d f = recon::distortNormalised(d, x, y);
        x += xd - f[0];
        y += yd - f[1];
    }
    return {x, y};
}

// A vector turned about +y by `degrees`.
cv::Vec3d turnedAboutY(const cv::Vec3d &v, double degrees)
{
    // The sign convention: +90 degrees takes +z to +x and +x to -z. Yaw in pictures, bounds and
    // inside tests all follow it.
    const double a = degrees * CV_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return cv::Vec3d(c * v[0] + s * v[2], v[1], -s * v[0] + c * v[2]);
}

// A direction in the box's own frame turned into the object frame.
cv::Vec3d boxToObject(const Box &b, const cv::Vec3d &v)
{
    return turnedAboutY(v, b.yawDegrees);
}

// A point of the object frame in a shape's own frame: its footprint's centre
// on the turntable at the origin, no yaw.
cv::Vec3d toShapeFrame(const cv::Vec3d &p, double x, double floorY, double z, double yawDegrees)
{
    // The shift has to come before the turn, since the yaw is about the shape's own centre and not
    // about the turntable axis.
    return turnedAboutY(p - cv::Vec3d(x, floorY, z), -yawDegrees);
}

// A prism's faces as half-spaces normal . p <= offset in its own frame:
// the sides first, then top and bottom.
struct HalfSpace {
    // Need not have unit length. Scaling normal and offset together changes neither the inequality
    // nor the ray parameter, so a normal has to be normalised only where it is used for shading.
    cv::Vec3d normal;
    double offset;
};

// The order of the list is relied on: hitPrism takes an index below p.sides as a side and the rest
// as the ends. The height must not be zero, because the taper is divided by it.
std::vector<HalfSpace> prismFaces(const Prism &p)
{
    std::vector<HalfSpace> faces;
    // Distance from the axis to the middle of a side at the base, where radius reaches to the
    // corners: for 6 sides and radius 26 it is 26 * cos(30 degrees), about 22.5.
    const double apothem = p.radius * std::cos(CV_PI / p.sides);
    // Sides lean inwards by the taper.
    const double lean = apothem * (1.0 - p.topScale) / p.height;
    for (int k = 0; k < p.sides; ++k) {
        // The half step points the normal at the middle of a side. The corners lie at whole steps,
        // as sceneBounds places them.
        const double phi = 2.0 * CV_PI * (k + 0.5) / p.sides;
        // With 4 sides, radius 32, topScale 0.5 and height 72 the apothem is 22.63 and lean 0.157.
        // At the top this leaves 22.63 - 0.157 * 72 = 11.3, half the base apothem, as the scale
        // demands.
        faces.push_back({cv::Vec3d(std::cos(phi), lean, std::sin(phi)), apothem});
    }
    faces.push_back({cv::Vec3d(0, 1, 0), p.height});
    faces.push_back({cv::Vec3d(0, -1, 0), 0.0});
    return faces;
}

// Adds up the triangles between the centre and neighbouring corners, so radius is the corner
// distance. A square with radius 32 gives 0.5 * 4 * 1024 * 1 = 2048.
double polygonArea(int sides, double radius)
{
    return 0.5 * sides * radius * radius * std::sin(2.0 * CV_PI / sides);
}

// Clips the ray against the three pairs of parallel faces. The ray is inside the box from the
// latest entry to the earliest exit, and the face of the latest entry is the one seen.
void hitBox(const Box &b, double floorY, const cv::Vec3d &o, const cv::Vec3d &d, Hit &best)
{
    // Into the box's frame: footprint centre at the origin, no yaw.
    const double a = -b.yawDegrees * CV_PI / 180.0;
    // A turn and a shift keep lengths, so a t found in the box's frame holds unchanged in the
    // object frame.
    const double c = std::cos(a), s = std::sin(a);
    auto toLocal = [&](const cv::Vec3d &v) { return cv::Vec3d(c * v[0] + s * v[2], v[1], -s * v[0] + c * v[2]); };
    const cv::Vec3d lo = toLocal(o - cv::Vec3d(b.x, floorY, b.z));
    const cv::Vec3d ld = toLocal(d);
    const double mins[3] = {-b.width / 2, 0.0, -b.depth / 2};
    const double maxs[3] = {b.width / 2, b.height, b.depth / 2};
    double tNear = -NoHit, tFar = NoHit;
    int axis = -1;
    bool fromMin = false;
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to this pair of faces would divide by zero. It misses if it runs outside
        // them; otherwise the pair sets no limit.
        if (std::fabs(ld[k]) < 1e-12) {
            if (lo[k] < mins[k] || lo[k] > maxs[k])
                return;
            continue;
        }
        double t1 = (mins[k] - lo[k]) / ld[k];
        double t2 = (maxs[k] - lo[k]) / ld[k];
        bool minFirst = true;
        // Makes t1 the entry. With width 40, a ray from x = 100 towards -x gives t1 = 120 at the
        // min face and t2 = 80 at the max face; after the swap it enters at 80 through the max
        // face, which minFirst = false records.
        if (t1 > t2) {
            std::swap(t1, t2);
            minFirst = false;
        }
        if (t1 > tNear) {
            tNear = t1;
            axis = k;
            fromMin = minFirst;
        }
        tFar = std::min(tFar, t2);
    }
    // Drops rays that leave one pair of faces before entering another, boxes behind the origin or
    // around it, and boxes hidden by a nearer hit. The axis check also covers a direction with no
    // usable component.
    if (axis < 0 || tNear > tFar || tNear <= 0.0 || tNear >= best.t)
        return;
    int face = FaceTop;
    cv::Vec3d localNormal(0, 0, 0);
    // The outward normal points against the axis when the ray came in through the min face.
    localNormal[axis] = fromMin ? -1.0 : 1.0;
    if (axis == 0)
        face = fromMin ? FaceMinusX : FacePlusX;
    else if (axis == 1)
        face = fromMin ? FaceBottom : FaceTop;
    else
        face = fromMin ? FaceMinusZ : FacePlusZ;
    best.t = tNear;
    // Back to the object frame (the inverse turn).
    best.normal = boxToObject(b, localNormal);
    best.albedo = b.faceBgr[face];
}

// Tests the side wall and the top disc separately; whichever is nearer stays in best. It serves
// the turntable as well as the scene's cylinders, so the height range is passed in as absolute
// values.
void hitCylinder(double cx, double cz, double radius, double bottom, double top, const cv::Vec3b &side,
                 const cv::Vec3b &cap, const cv::Vec3d &o, const cv::Vec3d &d, Hit &best)
{
    const double ox = o[0] - cx, oz = o[2] - cz;
    // Seen from above, the wall is a circle, so the quadratic uses x and z alone. For radius 10,
    // an origin 50 from the axis and a unit level ray straight at it: a = 1, b = -100, c = 2400,
    // disc = 400, and t = (100 - 20) / 2 = 40.
    const double a = d[0] * d[0] + d[2] * d[2];
    const double b = 2.0 * (ox * d[0] + oz * d[2]);
    const double c = ox * ox + oz * oz - radius * radius;
    const double disc = b * b - 4.0 * a * c;
    // For a vertical ray a is zero and the division below must not happen; such a ray can still
    // meet the top.
    if (a > 1e-12 && disc >= 0.0) {
        const double t = (-b - std::sqrt(disc)) / (2.0 * a);
        const double y = o[1] + t * d[1];
        // The quadratic describes an endless cylinder, so a hit above the top or below the bottom
        // has to be rejected here.
        if (t > 0.0 && t < best.t && y >= bottom && y <= top) {
            best.t = t;
            // The point lies at distance radius from the axis, so dividing by radius gives a unit
            // normal.
            best.normal = cv::Vec3d(ox + t * d[0], 0.0, oz + t * d[2]) / radius;
            best.albedo = side;
        }
    }
    // A level ray has no single crossing with the plane of the top.
    if (std::fabs(d[1]) > 1e-12) {
        const double t = (top - o[1]) / d[1];
        const double x = ox + t * d[0], z = oz + t * d[2];
        if (t > 0.0 && t < best.t && x * x + z * z <= radius * radius) {
            best.t = t;
            best.normal = cv::Vec3d(0, 1, 0);
            best.albedo = cap;
        }
    }
}

// The same clipping as in hitBox, but against a list of planes instead of pairs of faces. It
// relies on the prism being convex, so that the ray is inside for one unbroken stretch.
void hitPrism(const Prism &p, double floorY, const cv::Vec3d &o, const cv::Vec3d &d, Hit &best)
{
    const cv::Vec3d lo = toShapeFrame(o, p.x, floorY, p.z, p.yawDegrees);
    const cv::Vec3d ld = turnedAboutY(d, -p.yawDegrees);
    const std::vector<HalfSpace> faces = prismFaces(p);
    double tNear = -NoHit, tFar = NoHit;
    int entered = -1;
    for (int f = 0; f < int(faces.size()); ++f) {
        // along is how fast the ray moves outwards per unit of t, and room is how far the origin
        // still is inside the plane. For a top at 70, an origin at height 170 and a y direction of
        // -0.5, room is -100, along is -0.5 and the plane is reached at t = 200.
        const double along = faces[size_t(f)].normal.dot(ld);
        const double room = faces[size_t(f)].offset - faces[size_t(f)].normal.dot(lo);
        if (std::fabs(along) < 1e-12) {
            if (room < 0.0)
                return;
            continue;
        }
        const double t = room / along;
        // Moving against an outward normal means entering that half-space, so the latest such
        // crossing counts; the other planes are exits, of which the earliest counts.
        if (along < 0.0) {
            if (t > tNear) {
                tNear = t;
                entered = f;
            }
        } else {
            tFar = std::min(tFar, t);
        }
    }
    if (entered < 0 || tNear > tFar || tNear <= 0.0 || tNear >= best.t)
        return;
    best.t = tNear;
    // Side normals carry the lean as an extra y part and are longer than 1 on a tapered prism.
    // Shading needs unit length, and the yaw has to be put back.
    best.normal = turnedAboutY(cv::normalize(faces[size_t(entered)].normal), p.yawDegrees);
    // Sides alternate between two colours by index, so neighbours differ when the number of sides
    // is even. Both ends use topBgr.
    best.albedo = entered < p.sides ? p.sideBgr[entered % 2] : p.topBgr;
}

// Solves the quadratic with its leading factor taken as 1, so d must have unit length; cameraRays
// normalises the rays and turning them keeps that.
void hitSphere(const Sphere &s, double floorY, const cv::Vec3d &o, const cv::Vec3d &d, Hit &best)
{
    // One radius above the floor, so that the ball rests on the turntable.
    const cv::Vec3d centre(s.x, floorY + s.radius, s.z);
    const cv::Vec3d oc = o - centre;
    const double b = oc.dot(d);
    const double disc = b * b - (oc.dot(oc) - s.radius * s.radius);
    if (disc < 0.0)
        return;
    // The smaller root is the near side. Aimed straight at the centre of a ball of radius 32 from
    // 332 away, b = -332 and disc = 1024, so t = 332 - 32 = 300.
    const double t = -b - std::sqrt(disc);
    if (t <= 0.0 || t >= best.t)
        return;
    best.t = t;
    best.normal = (oc + t * d) / s.radius;
    best.albedo = s.bgr;
}

// Returns the colour seen along one ray, with origin and direction in the object frame. The
// direction must be a unit vector for the sphere test, the background gradient and the light
// alike.
cv::Vec3b shade(const Scene &scene, const cv::Vec3d &o, const cv::Vec3d &d)
{
    Hit hit;
    const double floorY = scene.turntableTop;
    hitCylinder(0.0, 0.0, scene.turntableRadius, floorY - TurntableThickness, floorY, scene.turntableSideBgr,
                scene.turntableTopBgr, o, d, hit);
    for (const Box &b : scene.boxes)
        hitBox(b, floorY, o, d, hit);
    for (const Cylinder &c : scene.cylinders)
        hitCylinder(c.x, c.z, c.radius, floorY, floorY + c.height, c.sideBgr, c.topBgr, o, d, hit);
    for (const Prism &p : scene.prisms)
        hitPrism(p, floorY, o, d, hit);
    for (const Sphere &sphere : scene.spheres)
        hitSphere(sphere, floorY, o, d, hit);
    if (hit.t == NoHit) {
        // The lit background: near white, a little brighter towards the top.
        const double lift = 8.0 * d[1];
        // The y part of a unit direction lies between -1 and 1, so the lift stays within 8 grey
        // levels: straight up gives 244, 247, 250.
        return cv::Vec3b(cv::saturate_cast<uchar>(236 + lift), cv::saturate_cast<uchar>(239 + lift),
                         cv::saturate_cast<uchar>(242 + lift));
    }
    // Soft light from around the cameras.
    const double facing = std::fabs(hit.normal.dot(d));
    // Depends on the angle between ray and surface: full colour when seen head on, 82 % when
    // grazed. At 60 degrees from the normal facing is 0.5 and light 0.91, so a channel of 200
    // becomes 182.
    const double light = 0.82 + 0.18 * facing;
    return cv::Vec3b(cv::saturate_cast<uchar>(hit.albedo[0] * light), cv::saturate_cast<uchar>(hit.albedo[1] * light),
                     cv::saturate_cast<uchar>(hit.albedo[2] * light));
}

// A region width or height of zero or less stands for the full picture. The scaled size is rounded
// and kept at 1 pixel or more: 1000 x 601 at scale 0.5 gives 500 x 301.
cv::Size savedSize(const Rig &rig, const ScanOptions &options, int camera)
{
    const recon::PictureRegion &r = rig.region[camera];
    const int w = r.width > 0 ? r.width : recon::FullPictureWidth;
    const int h = r.height > 0 ? r.height : recon::FullPictureHeight;
    return cv::Size(std::max(1, int(std::lround(w * options.scale))), std::max(1, int(std::lround(h * options.scale))));
}

// Viewing rays of every pixel in the camera's frame; NaN where the pixel lies
// outside the camera's full picture (the saver fills black there).
cv::Mat cameraRays(const Rig &rig, const ScanOptions &options, int camera, const recon::SeriesCamera &series)
{
    const cv::Size size = savedSize(rig, options, camera);
    cv::Mat rays(size, CV_64FC3);
    const cv::Matx33d Kinv = series.K.inv();
    const recon::PictureRegion &region = rig.region[camera];
    // Each row is written by a single task, so the parallel loop needs no locking.
    cv::parallel_for_(cv::Range(0, size.height), [&](const cv::Range &range) {
        for (int y = range.start; y < range.end; ++y)
            for (int x = 0; x < size.width; ++x) {
                // Takes the centre of a saved pixel back to full-picture pixels. With region.x =
                // 100 and scale 0.5, column 0 lies at 100 + 0.5 / 0.5 = 101. The result decides
                // whether the pixel exists in the full picture; the ray itself is computed from
                // the saved pixel.
                const double fullX = region.x + (x + 0.5) / options.scale;
                const double fullY = region.y + (y + 0.5) / options.scale;
                cv::Vec3d &ray = rays.at<cv::Vec3d>(y, x);
                if (fullX < 0 || fullY < 0 || fullX > recon::FullPictureWidth || fullY > recon::FullPictureHeight) {
                    ray = cv::Vec3d::all(std::numeric_limits<double>::quiet_NaN());
                    continue;
                }
                // series.K was made for this region and scale, so it takes saved pixel coordinates
                // directly, with pixel centres at + 0.5.
                const cv::Vec3d n = Kinv * cv::Vec3d(x + 0.5, y + 0.5, 1.0);
                const cv::Vec2d u = undistort(series.distortion, n[0], n[1]);
                // Unit length is a precondition of hitSphere and shade.
                ray = cv::normalize(cv::Vec3d(u[0], u[1], 1.0));
            }
    });
    return rays;
}

// Passing region and scale makes the resulting K refer to pixels of the saved picture.
recon::SeriesCamera seriesCamera(const Rig &rig, const ScanOptions &options, int camera)
{
    return recon::makeSeriesCamera(rig.placement[camera], rig.lens[camera], rig.region[camera], options.scale);
}

} // namespace

Rig Rig::builtIn()
{
    namespace cd = calibrationdefaults;
    Rig rig;
    rig.placement[0] = {cd::bottomCameraRadius, cd::bottomCameraHeight, cd::botppx, cd::botppy, {}};
    rig.placement[1] = {cd::topCameraRadius, cd::topCameraHeight, cd::topppx, cd::topppy, {}};
    // The rotation was left empty in the braces above, so it has to be copied in, nine values per
    // camera.
    std::copy(cd::matrixA, cd::matrixA + 9, rig.placement[0].rotation);
    std::copy(cd::matrixB, cd::matrixB + 9, rig.placement[1].rotation);
    return rig;
}

// Tilts both cameras about their own x axis and moves the reference points to match, so that the
// change of rotation alone does not shift the principal point.
Rig Rig::pitched(double degrees)
{
    Rig rig = builtIn();
    const double a = degrees * CV_PI / 180.0;
    const cv::Matx33d tilt(1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a));
    for (int camera = 0; camera < 2; ++camera) {
        recon::CameraPlacement &p = rig.placement[camera];
        // The principal point as the built-in calibration places it.
        const recon::SeriesCamera before = recon::makeSeriesCamera(p, rig.lens[camera], {}, 1.0);
        // Multiplying on the right applies the tilt in the camera's own frame, before the
        // placement's rotation.
        const cv::Matx33d turned = cv::Matx33d(p.rotation) * tilt;
        // Overwrites the rotation that `before` was computed from, so `before` has to be made
        // first.
        std::copy(turned.val, turned.val + 9, p.rotation);
        // The direction from a camera at (0, height, radius) to the origin, in the tilted camera's
        // frame. The next lines project it with the old focal lengths and principal point to get
        // the new reference point; o[2] must not be zero.
        const cv::Vec3d o = turned.t() * -cv::Vec3d(0.0, p.height, p.radius);
        // The - 0.5 goes from coordinates with pixel centres at + 0.5 to ones with centres at
        // whole numbers, as in calibrationRecord.
        p.referenceX = before.K(0, 2) - 0.5 + before.K(0, 0) * o[0] / o[2];
        p.referenceY = before.K(1, 2) - 0.5 + before.K(1, 1) * o[1] / o[2] - recon::ReferenceRowShift;
    }
    return rig;
}

const char *shapeName(Shape shape)
{
    switch (shape) {
    case Shape::TurnedBox:
        return "turned box";
    case Shape::HexagonalPrism:
        return "hexagonal prism";
    case Shape::PyramidFrustum:
        return "pyramid frustum";
    case Shape::Ball:
        return "ball";
    case Shape::Step:
        return "step";
    }
    // Reached for a value that has no case above.
    return "?";
}

// The step's low box leaves an inner corner against the tall one, which a convex hull would fill.
bool shapeConvex(Shape shape)
{
    return shape != Shape::Step;
}

// Builds one test object on a turntable of the given grey. The turned box, the prisms and the ball
// stand off the turn axis, so their outlines shift from picture to picture as the table turns.
Scene sceneOf(Shape shape, int turntableGrey)
{
    Scene scene;
    scene.setTurntableGrey(turntableGrey);
    switch (shape) {
    case Shape::TurnedBox: {
        Box b;
        b.x = 14.0;
        b.z = -10.0;
        b.width = 40.0;
        b.depth = 30.0;
        b.height = 75.0;
        b.yawDegrees = 20.0;
        scene.boxes.push_back(b);
        break;
    }
    case Shape::HexagonalPrism: {
        // The number of sides and the top scale keep the defaults of Prism here.
        Prism p;
        p.x = -10.0;
        p.z = 8.0;
        p.radius = 26.0;
        p.height = 70.0;
        p.yawDegrees = 10.0;
        scene.prisms.push_back(p);
        break;
    }
    case Shape::PyramidFrustum: {
        Prism p;
        p.x = 6.0;
        p.z = -8.0;
        p.sides = 4;
        // Measured to the corners: the square base has sides of 32 * sqrt(2), about 45.3, and the
        // top, at half scale, about 22.6.
        p.radius = 32.0;
        p.topScale = 0.5;
        p.height = 72.0;
        p.yawDegrees = 30.0;
        scene.prisms.push_back(p);
        break;
    }
    case Shape::Ball: {
        Sphere ball;
        ball.x = 10.0;
        ball.z = 5.0;
        ball.radius = 32.0;
        scene.spheres.push_back(ball);
        break;
    }
    case Shape::Step: {
        // A tall box and a low one side by side (x from -20 to 0 and from 0
        // to 30): the step shows in the silhouettes seen from either side.
        Box tall;
        tall.x = -10.0;
        tall.width = 20.0;
        tall.depth = 30.0;
        tall.height = 75.0;
        // Copying keeps depth and z equal, so the front and back faces of the two boxes are flush.
        Box low = tall;
        low.x = 15.0;
        low.width = 30.0;
        low.height = 30.0;
        scene.boxes.push_back(tall);
        scene.boxes.push_back(low);
        break;
    }
    }
    return scene;
}

void Scene::setTurntableGrey(int grey)
{
    // The disc's edge, turned to the cameras, takes the light a little
    // differently from its top.
    turntableTopBgr = cv::Vec3b::all(cv::saturate_cast<uchar>(grey));
    // Saturation keeps dark greys from wrapping round: 200 gives 192, and 5 gives 0 rather than a
    // bright value.
    turntableSideBgr = cv::Vec3b::all(cv::saturate_cast<uchar>(grey - 8));
}

// Hands over what a capture would know about the rig: lenses, regions and, if measured, the
// rotations. Radius, height and reference point are not part of it.
recon::CaptureSetup Rig::captureSetup(int gridCells) const
{
    recon::CaptureSetup setup;
    setup.bottomLens = lens[0];
    setup.topLens = lens[1];
    recon::CameraOrientation *orientation[2] = {&setup.bottomOrientation, &setup.topOrientation};
    // With orientationMeasured false the loop does not run at all and both orientations stay at
    // their defaults.
    for (int camera = 0; camera < 2 && orientationMeasured; ++camera) {
        orientation[camera]->measured = true;
        std::copy(placement[camera].rotation, placement[camera].rotation + 9, orientation[camera]->rotation);
    }
    setup.bottomRegion = region[0];
    setup.topRegion = region[1];
    setup.gridCells = gridCells;
    return setup;
}

// m_rays is computed from m_series, so m_series must stay declared before m_rays in the class:
// members are initialised in declaration order, whatever the order written here.
CameraPictures::CameraPictures(const Rig &rig, const ScanOptions &options, int camera)
    : m_series(seriesCamera(rig, options, camera)), m_rays(cameraRays(rig, options, camera, m_series))
{
}

// Renders one turntable angle. It reads the stored rays without changing them, so one object can
// serve any number of angles and scenes.
cv::Mat CameraPictures::at(const Scene &scene, double angleDegrees) const
{
    const recon::ViewCamera view = recon::viewCamera(m_series, angleDegrees);
    // view.R turns object directions into the camera's frame; its transpose is its inverse and
    // takes the rays the other way.
    const cv::Matx33d toObject = view.R.t();
    cv::Mat picture(m_rays.size(), CV_8UC3);
    cv::parallel_for_(cv::Range(0, m_rays.rows), [&](const cv::Range &range) {
        for (int y = range.start; y < range.end; ++y)
            for (int x = 0; x < m_rays.cols; ++x) {
                const cv::Vec3d &ray = m_rays.at<cv::Vec3d>(y, x);
                // cameraRays sets all three parts to NaN together, so testing the first is enough.
                picture.at<cv::Vec3b>(y, x) = std::isnan(ray[0]) ? cv::Vec3b(0, 0, 0)
                                                                 : shade(scene, view.centre, toObject * ray);
            }
    });
    return picture;
}

// Lays the rig out as the flat list of floats of a calibration record. The matrices go in row by
// row from their start index, for the full picture at scale 1 whatever region the rig saves.
CalibrationRecord Rig::calibrationRecord() const
{
    namespace cr = calibrationrecord;
    CalibrationRecord record{};
    const int matrix[2] = {cr::BottomCameraMatrix, cr::TopCameraMatrix};
    const int distortion[2] = {cr::BottomDistortion, cr::TopDistortion};
    const int orientation[2] = {cr::BottomOrientation, cr::TopOrientation};
    for (int camera = 0; camera < 2; ++camera) {
        // The principal point the placement implies, in full-picture pixels.
        const recon::SeriesCamera full = recon::makeSeriesCamera(placement[camera], lens[camera], {}, 1.0);
        // The record counts pixel centres at whole numbers, while K has them at + 0.5; hence the
        // half pixel taken off the principal point.
        const double k[9] = {full.K(0, 0), 0, full.K(0, 2) - 0.5, 0, full.K(1, 1), full.K(1, 2) - 0.5, 0, 0, 1};
        for (int i = 0; i < 9; ++i)
            record[size_t(matrix[camera] + i)] = float(k[i]);
        for (int i = 0; i < 5; ++i)
            record[size_t(distortion[camera] + i)] = float(lens[camera].distortion[i]);
        // Without a measured orientation the identity is stored: i % 4 == 0 picks the elements 0,
        // 4 and 8, the diagonal.
        for (int i = 0; i < 9; ++i)
            record[size_t(orientation[camera] + i)] =
                float(orientationMeasured ? placement[camera].rotation[i] : (i % 4 == 0 ? 1.0 : 0.0));
    }
    record[cr::BottomDistance] = float(placement[0].radius);
    record[cr::TopDistance] = float(placement[1].radius);
    record[cr::BottomHeight] = float(placement[0].height);
    record[cr::TopHeight] = float(placement[1].height);
    record[cr::BottomReferenceX] = float(placement[0].referenceX);
    record[cr::BottomReferenceY] = float(placement[0].referenceY);
    record[cr::TopReferenceX] = float(placement[1].referenceX);
    record[cr::TopReferenceY] = float(placement[1].referenceY);
    return record;
}

// Computes all the rays anew for a single picture. For a series, keep one CameraPictures per
// camera, as writeScan does.
cv::Mat renderPicture(const Scene &scene, const Rig &rig, const ScanOptions &options, int camera, int number)
{
    // The count passed is that of both cameras together, hence twice picturesPerCamera. writeScan
    // must use the same expression for its files to match these pictures.
    const double angle = recon::pictureAngle(camera, number, 2 * options.picturesPerCamera, options.startAngle);
    return CameraPictures(rig, options, camera).at(scene, angle);
}

std::string picturePath(const std::string &folder, int camera, int number)
{
    return folder + "/" + scanPictureFileName(camera == 0 ? ScanCamera::Bottom : ScanCamera::Top, number);
}

// Expects 8-bit pictures with three channels. The QImage borrows the pixels without copying them,
// and the row step is passed along so that padded rows are read correctly. Returns false when the
// file cannot be saved.
bool writePicture(const cv::Mat &bgr, const std::string &path, int quality)
{
    // As the savers write them: the toolkit's JPEG writer.
    const QImage picture(bgr.data, bgr.cols, bgr.rows, int(bgr.step), QImage::Format_BGR888);
    return picture.save(QString::fromStdString(path), "JPG", quality);
}

// Stops at the first picture that cannot be written and leaves the earlier ones in place. The
// folder must already exist, as saving does not create it.
bool writeScan(const Scene &scene, const Rig &rig, const ScanOptions &options, const std::string &folder)
{
    for (int camera = 0; camera < 2; ++camera) {
        // Made once per camera, outside the picture loop, because undistorting every pixel is the
        // part worth sharing.
        const CameraPictures pictures(rig, options, camera);
        for (int number = 0; number < options.picturesPerCamera; ++number) {
            const double angle = recon::pictureAngle(camera, number, 2 * options.picturesPerCamera, options.startAngle);
            const cv::Mat picture = pictures.at(scene, angle);
            if (!writePicture(picture, picturePath(folder, camera, number), options.jpegQuality))
                return false;
        }
    }
    return true;
}

// The bounds of the objects without the turntable. An empty scene leaves lo at plus and hi at
// minus infinity, which callers can recognise by lo > hi.
void sceneBounds(const Scene &scene, cv::Vec3d &lo, cv::Vec3d &hi)
{
    lo = cv::Vec3d::all(NoHit);
    hi = cv::Vec3d::all(-NoHit);
    auto include = [&](double x, double y, double z) {
        const cv::Vec3d p(x, y, z);
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    };
    const double floorY = scene.turntableTop;
    for (const Box &b : scene.boxes) {
        for (int sx : {-1, 1})
            for (int sz : {-1, 1}) {
                const double lx = sx * b.width / 2, lz = sz * b.depth / 2;
                // The yaw widens the bounds: a 40 x 30 box turned by 20 degrees reaches 20 * 0.940
                // + 15 * 0.342 = 23.9 from its centre in x, not 20.
                const cv::Vec3d corner = boxToObject(b, cv::Vec3d(lx, 0.0, lz));
                const double x = b.x + corner[0], z = b.z + corner[2];
                include(x, floorY, z);
                include(x, floorY + b.height, z);
            }
    }
    for (const Cylinder &cy : scene.cylinders) {
        // Two opposite corners are enough, since a cylinder has no yaw and include treats each
        // axis by itself.
        include(cy.x - cy.radius, floorY, cy.z - cy.radius);
        include(cy.x + cy.radius, floorY + cy.height, cy.z + cy.radius);
    }
    for (const Prism &p : scene.prisms)
        for (int k = 0; k < p.sides; ++k) {
            // Corners at whole steps, half a step from the side normals in prismFaces. Both rings
            // are included, so the bounds hold whether the top is narrower or wider than the base.
            const double theta = 2.0 * CV_PI * k / p.sides;
            const cv::Vec3d corner = turnedAboutY(cv::Vec3d(std::cos(theta), 0.0, std::sin(theta)), p.yawDegrees);
            include(p.x + p.radius * corner[0], floorY, p.z + p.radius * corner[2]);
            include(p.x + p.topScale * p.radius * corner[0], floorY + p.height, p.z + p.topScale * p.radius * corner[2]);
        }
    for (const Sphere &sp : scene.spheres) {
        include(sp.x - sp.radius, floorY, sp.z - sp.radius);
        include(sp.x + sp.radius, floorY + 2.0 * sp.radius, sp.z + sp.radius);
    }
}

// True for a point in at least one object, its surface included. The turntable does not count as
// an object.
bool insideObjects(const Scene &scene, const cv::Vec3d &point)
{
    const double floorY = scene.turntableTop;
    for (const Box &b : scene.boxes) {
        const cv::Vec3d l = toShapeFrame(point, b.x, floorY, b.z, b.yawDegrees);
        if (std::fabs(l[0]) <= b.width / 2 && std::fabs(l[2]) <= b.depth / 2 && l[1] >= 0.0 && l[1] <= b.height)
            return true;
    }
    for (const Cylinder &c : scene.cylinders) {
        const double up = point[1] - floorY;
        if (up >= 0.0 && up <= c.height && std::hypot(point[0] - c.x, point[2] - c.z) <= c.radius)
            return true;
    }
    for (const Prism &p : scene.prisms) {
        const cv::Vec3d l = toShapeFrame(point, p.x, floorY, p.z, p.yawDegrees);
        bool inside = true;
        // Uses the very planes that hitPrism draws, so the test and the pictures agree on the
        // shape.
        for (const HalfSpace &h : prismFaces(p))
            inside = inside && h.normal.dot(l) <= h.offset;
        if (inside)
            return true;
    }
    for (const Sphere &sp : scene.spheres)
        if (cv::norm(point - cv::Vec3d(sp.x, floorY + sp.radius, sp.z)) <= sp.radius)
            return true;
    return false;
}

// Describes a face by its centre, outward normal and two axes in its plane: its points are centre
// + u * axisU + v * axisV with u and v within the half sizes. Opposite faces share their axes, so
// the cross product of the axes does not give the outward normal for both; use the normal field.
BoxFaceFrame boxFaceFrame(const Box &b, double turntableTop, BoxFace face)
{
    BoxFaceFrame f;
    const cv::Vec3d base(b.x, turntableTop, b.z);
    // The yaw is about y, so the upward axis needs no turn.
    const cv::Vec3d ex = boxToObject(b, {1, 0, 0}), ey(0, 1, 0), ez = boxToObject(b, {0, 0, 1});
    const cv::Vec3d middle = base + ey * (b.height / 2);
    switch (face) {
    case FacePlusX:
    case FaceMinusX:
        f.normal = face == FacePlusX ? ex : -ex;
        f.centre = middle + f.normal * (b.width / 2);
        f.axisU = ez;
        f.halfU = b.depth / 2;
        f.axisV = ey;
        f.halfV = b.height / 2;
        break;
    case FacePlusZ:
    case FaceMinusZ:
        f.normal = face == FacePlusZ ? ez : -ez;
        f.centre = middle + f.normal * (b.depth / 2);
        f.axisU = ex;
        f.halfU = b.width / 2;
        f.axisV = ey;
        f.halfV = b.height / 2;
        break;
    default:
        f.normal = face == FaceTop ? ey : -ey;
        // The top and bottom faces share this branch; the bottom's centre is the footprint's
        // centre on the turntable.
        f.centre = base + (face == FaceTop ? ey * b.height : cv::Vec3d(0, 0, 0));
        f.axisU = ex;
        f.halfU = b.width / 2;
        f.axisV = ez;
        f.halfV = b.depth / 2;
        break;
    }
    return f;
}

// Adds up the shapes one by one, so a volume where shapes overlap would count twice. The two boxes
// of the step merely touch at x = 0, which gives 45000 + 27000 = 72000.
double sceneVolume(const Scene &scene)
{
    double v = 0.0;
    for (const Box &b : scene.boxes)
        v += b.width * b.depth * b.height;
    for (const Cylinder &c : scene.cylinders)
        v += CV_PI * c.radius * c.radius * c.height;
    for (const Prism &p : scene.prisms) {
        const double base = polygonArea(p.sides, p.radius);
        // Areas go with the square of the scale.
        const double top = base * p.topScale * p.topScale;
        // The volume of a frustum. For the pyramid frustum, base 2048 and top 512 give 72 / 3 *
        // (2048 + 512 + 1024) = 86016; with topScale 1 it reduces to base times height.
        v += p.height / 3.0 * (base + top + std::sqrt(base * top));
    }
    for (const Sphere &sp : scene.spheres)
        v += 4.0 / 3.0 * CV_PI * sp.radius * sp.radius * sp.radius;
    return v;
}

} // namespace synthscan
