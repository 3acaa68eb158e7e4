/*
 * Places a collider shape in the world once, then answers closest-point, cast and overlap queries
 * from the stored result. Spheres, capsules and boxes are handled as a core (point, segment or
 * box) grown by a radius, while height fields and meshes are handled as loose triangles fed to a
 * visitor by ForEachTriangle. Each query picks its path by IsConvex. Build must succeed first: the
 * public queries turn away an invalid shape before any of its data is read.
 */
#include "Engine/Physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

float MaxAbs(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

geom::Aabb TriangleBounds(const geom::Triangle& tri) {
    return geom::Aabb{glm::min(tri.a, glm::min(tri.b, tri.c)), glm::max(tri.a, glm::max(tri.b, tri.c))};
}

}  // namespace

WorldShape WorldShape::Build(const ColliderShape& shape, const Pose& pose) {
    WorldShape world;
    world._kind = shape.kind;
    world._valid = true;
    glm::vec3 scale = glm::abs(pose.scale);
    // Scale, then rotation, then translation. The signed scale is used here so that a mirrored
    // object also mirrors its offsets; sizes below use the absolute scale, since a length can't be
    // negative.
    auto toWorld = [&](glm::vec3 local) { return pose.position + pose.rotation * (pose.scale * local); };
    switch (shape.kind) {
        case ShapeKind::Sphere: {
            world._a = toWorld(shape.center);
            // Taking the largest scale keeps the shape a true sphere under uneven scaling: radius
            // 0.5 with scale (1, 2, 3) gives 1.5.
            world._radius = std::abs(shape.radius) * MaxAbs(scale);
            world._bounds = geom::Aabb{world._a - glm::vec3(world._radius), world._a + glm::vec3(world._radius)};
            break;
        }
        case ShapeKind::Capsule: {
            int axis = std::clamp(shape.direction, 0, 2);
            // The radius grows with the larger scale of the two axes across the capsule; the scale
            // along it affects only the height.
            float across = 0;
            for (int i = 0; i < 3; ++i) {
                if (i != axis) {
                    across = std::max(across, scale[i]);
                }
            }
            world._radius = std::abs(shape.radius) * across;
            // The height includes both round caps, so the radius is taken off each end: height 2
            // and radius 0.5 at unit scale leave a half segment of 0.5. A capsule shorter than its
            // two caps gets 0, which makes both ends meet and leaves a sphere.
            float half = std::max(0.0f, std::abs(shape.height) * scale[axis] * 0.5f - world._radius);
            glm::vec3 axisDir(0.0f);
            axisDir[axis] = 1.0f;
            glm::vec3 center = toWorld(shape.center);
            glm::vec3 worldAxis = pose.rotation * axisDir;
            world._a = center - worldAxis * half;
            world._b = center + worldAxis * half;
            world._bounds = geom::Aabb{glm::min(world._a, world._b) - glm::vec3(world._radius),
                                       glm::max(world._a, world._b) + glm::vec3(world._radius)};
            break;
        }
        case ShapeKind::Box: {
            world._box.center = toWorld(shape.center);
            glm::vec3 extent(0.0f);
            for (int i = 0; i < 3; ++i) {
                glm::vec3 axis(0.0f);
                axis[i] = 1.0f;
                world._box.axes[i] = glm::normalize(pose.rotation * axis);
                world._box.half[i] = std::abs(shape.size[i]) * scale[i] * 0.5f;
                // Summing each axis's absolute reach gives the tight world box around a turned
                // box. A unit cube turned 45 degrees about y reaches 0.354 + 0.354 = 0.707 along
                // x.
                extent += glm::abs(world._box.axes[i]) * world._box.half[i];
            }
            world._bounds = geom::Aabb{world._box.center - extent, world._box.center + extent};
            break;
        }
        case ShapeKind::HeightField: {
            // Terrain follows its object's position and scale, never its rotation.
            if (!shape.heightField || !shape.heightField->Valid()) {
                world._valid = false;
                break;
            }
            const HeightFieldData& data = *shape.heightField;
            world._heightField = shape.heightField;
            // Scaled and moved but not rotated, unlike toWorld, which keeps the samples in a grid
            // aligned with world x and z.
            world._origin = pose.position + pose.scale * shape.center;
            world._step = glm::vec3(data.cellSizeX, 1.0f, data.cellSizeZ) * pose.scale;
            auto [low, high] = std::minmax_element(data.heights.begin(), data.heights.end());
            // A row of n samples spans n - 1 cells: 5 columns with a step of 2 end 8 units from
            // the origin.
            glm::vec3 far = world._origin + glm::vec3((data.columns - 1) * world._step.x, 0, (data.rows - 1) * world._step.z);
            glm::vec3 lowCorner(world._origin.x, world._origin.y + *low * world._step.y, world._origin.z);
            glm::vec3 highCorner(far.x, world._origin.y + *high * world._step.y, far.z);
            // A negative scale can swap the corners on any axis, so minimum and maximum are taken
            // again.
            world._bounds = geom::Aabb{glm::min(lowCorner, highCorner), glm::max(lowCorner, highCorner)};
            break;
        }
        case ShapeKind::Mesh: {
            if (!shape.mesh || !shape.mesh->Valid()) {
                world._valid = false;
                break;
            }
            const TriangleMeshData& data = *shape.mesh;
            world._bounds = geom::Aabb::Empty();
            world._triangles.reserve(data.indices.size() / 3);
            // The bound on i + 2 keeps an incomplete last triple from being read.
            for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
                geom::Triangle tri{toWorld(data.vertices[data.indices[i]]), toWorld(data.vertices[data.indices[i + 1]]),
                                   toWorld(data.vertices[data.indices[i + 2]])};
                world._bounds.Include(tri.a);
                world._bounds.Include(tri.b);
                world._bounds.Include(tri.c);
                world._triangles.push_back(tri);
            }
            break;
        }
    }
    return world;
}

// Hands the visitor the triangles that may touch the region, until it returns false. The filter
// compares boxes only, so a visitor must still do its own exact test. A valid shape is required,
// because the height field path reads its data without a null check.
void WorldShape::ForEachTriangle(const geom::Aabb& region,
                                 const std::function<bool(const geom::Triangle&)>& visit) const {
    if (!region.Overlaps(_bounds)) {
        return;
    }
    if (_kind == ShapeKind::Mesh) {
        for (const auto& tri : _triangles) {
            if (TriangleBounds(tri).Overlaps(region) && !visit(tri)) {
                return;
            }
        }
        return;
    }
    if (_kind != ShapeKind::HeightField) {
        return;
    }
    const HeightFieldData& data = *_heightField;
    // Cell ranges along x and z; a negative scale flips the grid.
    auto range = [&](float lo, float hi, float origin, float step, int samples) {
        // Turns a world interval into cell indices. With origin 10 and step -2, the interval 3 to
        // 7 gives 3.5 and 1.5, which are swapped and floored to cells 1 to 3.
        float a = (lo - origin) / step, b = (hi - origin) / step;
        if (a > b) {
            std::swap(a, b);
        }
        int first = std::max(0, static_cast<int>(std::floor(a)));
        // Cell i uses samples i and i + 1, so the last cell is samples - 2. An interval beside the
        // grid leaves last below first, and the loops then do nothing.
        int last = std::min(samples - 2, static_cast<int>(std::floor(b)));
        return std::pair<int, int>(first, last);
    };
    auto [x0, x1] = range(region.min.x, region.max.x, _origin.x, _step.x, data.columns);
    auto [z0, z1] = range(region.min.z, region.max.z, _origin.z, _step.z, data.rows);
    auto sample = [&](int x, int z) {
        return glm::vec3(_origin.x + x * _step.x, _origin.y + data.At(x, z) * _step.y, _origin.z + z * _step.z);
    };
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            glm::vec3 p00 = sample(x, z), p10 = sample(x + 1, z), p01 = sample(x, z + 1), p11 = sample(x + 1, z + 1);
            float lowY = std::min({p00.y, p10.y, p01.y, p11.y});
            float highY = std::max({p00.y, p10.y, p01.y, p11.y});
            // The x and z ranges ignore height, so cells wholly above or below the region are
            // dropped here.
            if (highY < region.min.y || lowY > region.max.y) {
                continue;
            }
            // Both triangles share the diagonal from p00 to p11, which leaves no gap inside the
            // cell.
            if (!visit(geom::Triangle{p00, p01, p11}) || !visit(geom::Triangle{p00, p11, p10})) {
                return;
            }
        }
    }
}

// Nearest point on the core, without the radius. The default branch treats the shape as a box, so
// this and the other core methods may be called only on convex shapes.
glm::vec3 WorldShape::CoreClosest(glm::vec3 p) const {
    switch (_kind) {
        case ShapeKind::Sphere: return _a;
        case ShapeKind::Capsule: return geom::ClosestOnSegment(p, _a, _b);
        default: return geom::ClosestOnBox(p, _box);
    }
}

glm::vec3 WorldShape::CoreCenter() const {
    switch (_kind) {
        case ShapeKind::Sphere: return _a;
        case ShapeKind::Capsule: return (_a + _b) * 0.5f;
        default: return _box.center;
    }
}

float WorldShape::CoreRadius() const { return _kind == ShapeKind::Box ? 0.0f : _radius; }

std::optional<glm::vec3> WorldShape::ClosestPoint(glm::vec3 p, float maxDistance) const {
    if (!_valid) {
        return std::nullopt;
    }
    if (IsConvex()) {
        glm::vec3 core = CoreClosest(p);
        glm::vec3 offset = p - core;
        float len = glm::length(offset);
        float radius = CoreRadius();
        // Inside the shape the answer is p itself, which also avoids dividing by a zero length
        // when p lies on the core. Outside, the core point is moved out by the radius: with radius
        // 1 and p 3 away, the surface point lies 1 from the core and 2 from p.
        glm::vec3 surface = len <= radius ? p : core + offset * (radius / len);
        if (glm::length(p - surface) > maxDistance) {
            return std::nullopt;
        }
        return surface;
    }
    std::optional<glm::vec3> best;
    float bestDistance = maxDistance;
    geom::Aabb region{p - glm::vec3(maxDistance), p + glm::vec3(maxDistance)};
    ForEachTriangle(region, [&](const geom::Triangle& tri) {
        glm::vec3 q = geom::ClosestOnTriangle(p, tri);
        float d = glm::length(p - q);
        // The limit is inclusive, so a point exactly maxDistance away still counts.
        if (d <= bestDistance) {
            bestDistance = d;
            best = q;
        }
        return true;
    });
    return best;
}

bool WorldShape::Contains(glm::vec3 p) const {
    // Triangles have no inside, so terrain and meshes contain no point.
    if (!_valid || !IsConvex()) {
        return false;
    }
    return glm::length(p - CoreClosest(p)) <= CoreRadius();
}

std::optional<geom::CastHit> WorldShape::CastConvex(glm::vec3 origin, glm::vec3 dir, float radius, float maxT) const {
    switch (_kind) {
        case ShapeKind::Sphere: return geom::CastSphere(origin, dir, radius, _a, _radius, maxT);
        case ShapeKind::Capsule: return geom::CastCapsule(origin, dir, radius, _a, _b, _radius, maxT);
        default: return geom::CastBox(origin, dir, radius, _box, maxT);
    }
}

std::optional<WorldShape::Cast> WorldShape::CastAlong(glm::vec3 origin, glm::vec3 dir, float radius,
                                                      float maxDistance) const {
    if (!_valid) {
        return std::nullopt;
    }
    std::optional<geom::CastHit> best;
    if (IsConvex()) {
        best = CastConvex(origin, dir, radius, maxDistance);
    } else {
        // The box around the whole path, grown by the radius below so that triangles the sphere
        // only brushes sideways are visited too.
        geom::Aabb region{glm::min(origin, origin + dir * maxDistance), glm::max(origin, origin + dir * maxDistance)};
        ForEachTriangle(region.Expanded(radius), [&](const geom::Triangle& tri) {
            // Each hit shortens the cast for the remaining triangles; on equal distances the first
            // one found stays.
            auto hit = geom::CastTriangle(origin, dir, radius, tri, best ? best->t : maxDistance);
            if (hit && (!best || hit->t < best->t)) {
                best = hit;
            }
            return true;
        });
    }
    if (!best) {
        return std::nullopt;
    }
    // At contact the sphere's centre is one radius from the surface, so stepping back along the
    // normal gives the touching point. A sphere of radius 0.5 dropped from height 5 onto ground at
    // 0 stops at distance 4.5, with its centre at 0.5 and the point at 0.
    return Cast{best->t, origin + dir * best->t - best->normal * radius, best->normal};
}

bool WorldShape::ConvexOverlapsTriangle(const geom::Triangle& tri) const {
    // Alternating projection between two convex sets closes in on their
    // nearest pair; a few rounds settle for the shapes used here.
    glm::vec3 onCore = CoreCenter();
    glm::vec3 onTri = geom::ClosestOnTriangle(onCore, tri);
    for (int i = 0; i < 16; ++i) {
        glm::vec3 nextCore = CoreClosest(onTri);
        onTri = geom::ClosestOnTriangle(nextCore, tri);
        bool settled = glm::length(nextCore - onCore) < 1e-5f;
        onCore = nextCore;
        if (settled) {
            break;
        }
    }
    // The small tolerance lets shapes that just touch count as overlapping despite rounding.
    return glm::length(onCore - onTri) <= CoreRadius() + 1e-5f;
}

// Symmetric in outcome for mixed pairs: whichever side is convex is tested against the other's
// triangles. Only surfaces count there, so a sphere wholly inside a closed mesh, touching no
// triangle, does not overlap it.
bool WorldShape::Overlaps(const WorldShape& other) const {
    if (!_valid || !other._valid || !_bounds.Overlaps(other._bounds)) {
        return false;
    }
    if (IsConvex() && other.IsConvex()) {
        glm::vec3 mine = CoreCenter();
        glm::vec3 theirs = other.CoreClosest(mine);
        for (int i = 0; i < 16; ++i) {
            glm::vec3 nextMine = CoreClosest(theirs);
            theirs = other.CoreClosest(nextMine);
            bool settled = glm::length(nextMine - mine) < 1e-5f;
            mine = nextMine;
            if (settled) {
                break;
            }
        }
        // The cores are compared, so both radii are added back: two spheres of radius 1 with
        // centres 2 apart count as touching.
        return glm::length(mine - theirs) <= CoreRadius() + other.CoreRadius() + 1e-5f;
    }
    const WorldShape* convex = IsConvex() ? this : other.IsConvex() ? &other : nullptr;
    if (!convex) {
        return false;  // two triangle soups never overlap for triggers
    }
    const WorldShape& soup = convex == this ? other : *this;
    bool found = false;
    soup.ForEachTriangle(convex->_bounds, [&](const geom::Triangle& tri) {
        found = convex->ConvexOverlapsTriangle(tri);
        // Stops at the first overlapping triangle, so a later miss can't overwrite found.
        return !found;
    });
    return found;
}

}  // namespace engine
