/*
 * Finds closest points on segments, triangles and boxes, and the first contact of a moving sphere
 * with a sphere, capsule, box or triangle. The casts build on each other: a box or triangle cast
 * settles flat faces itself and hands edges and corners to CastCapsule, which falls back to
 * CastSphere for its ends. KeepEarlier merges such partial results. Directions must have unit
 * length, since t is read as a distance and CastSphere leaves out the squared length of dir.
 * Nothing here keeps state between calls.
 */
#include "Engine/Physics/Geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine::geom {

namespace {

constexpr float kTiny = 1e-12f;

void KeepEarlier(std::optional<CastHit>& best, const std::optional<CastHit>& candidate) {
    // Strictly less, so on a tie the hit found first stays.
    if (candidate && (!best || candidate->t < best->t)) {
        best = candidate;
    }
}

bool InsideTriangle(glm::vec3 q, const Triangle& tri, glm::vec3 normal) {
    // Slightly negative, so that a point on a shared edge is not lost by both triangles to
    // rounding. The normal must follow the a, b, c winding, or points well inside fail the tests.
    const float eps = -1e-6f;
    return glm::dot(glm::cross(tri.b - tri.a, q - tri.a), normal) >= eps &&
           glm::dot(glm::cross(tri.c - tri.b, q - tri.b), normal) >= eps &&
           glm::dot(glm::cross(tri.a - tri.c, q - tri.c), normal) >= eps;
}

}  // namespace

bool Aabb::Overlaps(const Aabb& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
}

Aabb Aabb::Expanded(float amount) const { return Aabb{min - glm::vec3(amount), max + glm::vec3(amount)}; }

void Aabb::Include(glm::vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Aabb Aabb::Empty() {
    // Inverted, so that the first Include sets both min and max to that point; until then Overlaps
    // is false against ordinary boxes.
    const float big = std::numeric_limits<float>::max();
    return Aabb{glm::vec3(big), glm::vec3(-big)};
}

glm::vec3 ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 < kTiny) {
        return a;
    }
    float s = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

glm::vec3 ClosestOnTriangle(glm::vec3 p, const Triangle& tri) {
    // Walk the Voronoi regions of the vertices and edges before the face.
    glm::vec3 ab = tri.b - tri.a, ac = tri.c - tri.a, ap = p - tri.a;
    // d1 to d6 are the projections of p, seen from a, b and c in turn, on the edges ab and ac;
    // their signs pick the region.
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) {
        return tri.a;
    }
    glm::vec3 bp = p - tri.b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        return tri.b;
    }
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        // For an edge of length 4 with p level with a point 1 along it, d1 = 4 and d3 = -12,
        // giving 4 / 16 = 0.25 of ab.
        return tri.a + ab * (d1 / (d1 - d3));
    }
    glm::vec3 cp = p - tri.c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        return tri.c;
    }
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return tri.a + ac * (d2 / (d2 - d6));
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return tri.b + (tri.c - tri.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    float sum = va + vb + vc;
    if (std::abs(sum) < kTiny) {
        return tri.a;
    }
    return tri.a + ab * (vb / sum) + ac * (vc / sum);
}

glm::vec3 ClosestOnBox(glm::vec3 p, const Box& box) {
    glm::vec3 d = p - box.center;
    glm::vec3 result = box.center;
    for (int i = 0; i < 3; ++i) {
        float along = std::clamp(glm::dot(d, box.axes[i]), -box.half[i], box.half[i]);
        result += box.axes[i] * along;
    }
    return result;
}

std::optional<CastHit> CastSphere(glm::vec3 origin, glm::vec3 dir, float radius, glm::vec3 center, float sphereRadius,
                                  float maxT) {
    float r = radius + sphereRadius;
    glm::vec3 m = origin - center;
    float b = glm::dot(m, dir);
    float c = glm::dot(m, m) - r * r;
    if (c > 0 && b > 0) {
        return std::nullopt;
    }
    float disc = b * b - c;
    if (disc < 0) {
        return std::nullopt;
    }
    // The smaller root is the entry point. With the centre 5 straight ahead and radii of 1 and
    // 0.5, b = -5 and c = 22.75, so disc = 2.25 and t = 5 - 1.5 = 3.5. A start inside the sphere
    // makes this root negative and reports no hit.
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxT) {
        return std::nullopt;
    }
    glm::vec3 offset = origin + dir * t - center;
    float len = glm::length(offset);
    return CastHit{t, len > 1e-6f ? offset / len : -dir};
}

std::optional<CastHit> CastCapsule(glm::vec3 origin, glm::vec3 dir, float radius, glm::vec3 a, glm::vec3 b,
                                   float capsuleRadius, float maxT) {
    float r = radius + capsuleRadius;
    std::optional<CastHit> best;
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 > kTiny) {
        glm::vec3 ao = origin - a;
        float dAlong = glm::dot(dir, ab) / len2;
        float mAlong = glm::dot(ao, ab) / len2;
        // Removing the part along ab turns the side test into a ray against a circle of radius r.
        glm::vec3 dPerp = dir - ab * dAlong;
        glm::vec3 mPerp = ao - ab * mAlong;
        float qa = glm::dot(dPerp, dPerp);
        float qb = glm::dot(mPerp, dPerp);
        float qc = glm::dot(mPerp, mPerp) - r * r;
        float disc = qb * qb - qa * qc;
        if (qa > kTiny && disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            float s = mAlong + dAlong * t;
            if (t >= 0 && t <= maxT && s >= 0 && s <= 1) {
                glm::vec3 n = mPerp + dPerp * t;
                float len = glm::length(n);
                best = CastHit{t, len > 1e-6f ? n / len : -dir};
            }
        }
    }
    // The capsule lies within its endless cylinder, so a hit on the side between the ends comes
    // before any hit on the end spheres.
    if (best) {
        return best;
    }
    KeepEarlier(best, CastSphere(origin, dir, radius, a, capsuleRadius, maxT));
    KeepEarlier(best, CastSphere(origin, dir, radius, b, capsuleRadius, maxT));
    return best;
}

std::optional<CastHit> CastBox(glm::vec3 origin, glm::vec3 dir, float radius, const Box& box, float maxT) {
    glm::vec3 lo, ld;
    for (int i = 0; i < 3; ++i) {
        lo[i] = glm::dot(origin - box.center, box.axes[i]);
        ld[i] = glm::dot(dir, box.axes[i]);
    }
    glm::vec3 grown = box.half + glm::vec3(radius);
    float tEnter = -std::numeric_limits<float>::max();
    float tExit = std::numeric_limits<float>::max();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < kTiny) {
            if (std::abs(lo[i]) > grown[i]) {
                return std::nullopt;
            }
            continue;
        }
        // Entry and exit for one pair of faces. With half 0.5, radius 0.25 and a start 3 in front
        // of the centre, grown is 0.75 and a head-on cast gives 2.25 and 3.75.
        float t1 = (-grown[i] - lo[i]) / ld[i];
        float t2 = (grown[i] - lo[i]) / ld[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) {
            return std::nullopt;
        }
    }
    if (tExit < 0) {
        return std::nullopt;
    }
    // A start inside the grown box is classified where it stands, as it may still lie outside a
    // rounded edge.
    float tHit = std::max(tEnter, 0.0f);
    if (tHit > maxT) {
        return std::nullopt;
    }
    glm::vec3 p = lo + ld * tHit;
    // Which sides of the unrounded box the entry point lies beyond: none or
    // one is a face, two an edge, three a corner of the rounded box.
    unsigned below = 0, above = 0;
    for (int i = 0; i < 3; ++i) {
        if (p[i] < -box.half[i] - 1e-6f) {
            below |= 1u << i;
        } else if (p[i] > box.half[i] + 1e-6f) {
            above |= 1u << i;
        }
    }
    int outside = std::popcount(below | above);
    if (radius <= 0 || outside <= 1) {
        if (tEnter < 0 || enterAxis < 0) {
            return std::nullopt;
        }
        glm::vec3 n = box.axes[enterAxis] * (ld[enterAxis] > 0 ? -1.0f : 1.0f);
        return CastHit{tEnter, n};
    }
    glm::vec3 corner;
    for (int i = 0; i < 3; ++i) {
        corner[i] = (above & (1u << i)) ? box.half[i] : -box.half[i];
    }
    std::optional<CastHit> best;
    for (int k = 0; k < 3; ++k) {
        bool free = !((below | above) & (1u << k));
        // Beyond two sides, only the edge along the remaining axis counts; beyond three, each of
        // the three edges that meet at the corner is tried.
        if (outside == 2 && !free) {
            continue;
        }
        glm::vec3 a = corner, b = corner;
        if (outside == 2) {
            a[k] = -box.half[k];
            b[k] = box.half[k];
        } else {
            b[k] = -corner[k];
        }
        KeepEarlier(best, CastCapsule(lo, ld, 0, a, b, radius, maxT));
    }
    if (best) {
        // The capsule casts ran in the box's own axes, so the normal is turned back; t does not
        // change under a rotation.
        glm::vec3 n = best->normal;
        best->normal = box.axes[0] * n.x + box.axes[1] * n.y + box.axes[2] * n.z;
    }
    return best;
}

std::optional<CastHit> CastTriangle(glm::vec3 origin, glm::vec3 dir, float radius, const Triangle& tri, float maxT) {
    glm::vec3 n0 = glm::cross(tri.b - tri.a, tri.c - tri.a);
    float len = glm::length(n0);
    std::optional<CastHit> best;
    if (len > kTiny) {
        n0 /= len;
        glm::vec3 n = n0;
        float s = glm::dot(origin - tri.a, n);
        // n is turned to face the origin, while n0 keeps the winding that InsideTriangle needs.
        if (s < 0) {
            n = -n;
            s = -s;
        }
        float approach = -glm::dot(dir, n);
        if (approach > kTiny) {
            // Time until the sphere's nearest point, not its centre, meets the plane: s = 3,
            // radius 1 and approach 0.5 give 4.
            float t = (s - radius) / approach;
            if (t >= 0 && t <= maxT && InsideTriangle(origin + dir * t - n * radius, tri, n0)) {
                return CastHit{t, n};
            }
        }
    }
    // Without a face contact the sphere can only meet an edge or a corner first; a plain ray has
    // no thickness to catch them.
    if (radius > 0) {
        KeepEarlier(best, CastCapsule(origin, dir, 0, tri.a, tri.b, radius, maxT));
        KeepEarlier(best, CastCapsule(origin, dir, 0, tri.b, tri.c, radius, maxT));
        KeepEarlier(best, CastCapsule(origin, dir, 0, tri.c, tri.a, radius, maxT));
    }
    return best;
}

}  // namespace engine::geom
